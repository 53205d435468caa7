// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/text/block_sums.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <numeric>

#include "clamped_range.h"

namespace fuli::text {
namespace {

// A block splits when it would pass kMaxBlock entries, and a block below
// kMinBlock joins a neighbour, so 2,000,000 entries make 1,000 to 8,000 blocks.
constexpr Position kMaxBlock = 2048;
// At 256 entries, a block is small enough for rebalance to join it to a neighbour. A join that
// passes kMaxBlock is cut again: 255 and 2048 entries make 2303, which split turns into 1151 and
// 1152.
constexpr Position kMinBlock = kMaxBlock / 8;

// Because accumulation starts from Position{0}, the sum is kept in Position.
template <typename Iterator>
Position sum_of(Iterator first, Iterator last) {
  return std::accumulate(first, last, Position{0});
}

}  // namespace

Position BlockSums::size() const { return size_; }

Position BlockSums::total() const { return total_; }

// Descending by entries takes every whole block that lies before the index, so descent.block is
// the 0-based block that holds it. With blocks of 3 and 3 entries, index 3 gives block 1, offset
// 0. An index equal to size_ lands past the last block, so callers handle that case first.
BlockSums::Place BlockSums::locate(Position index) const {
  const Descent descent = descend(index, false);
  return {descent.block, index - descent.before.entries};
}

Position BlockSums::at(Position index) const {
  // An index out of range reads as 0 and does not fail.
  if (index < 0 || index >= size_) return 0;
  const Place place = locate(index);
  return blocks_[place.block].values[place.offset];
}

void BlockSums::set(Position index, Position value) {
  if (index < 0 || index >= size_) return;
  const Place place = locate(index);
  Block& block = blocks_[place.block];
  Position& entry = block.values[place.offset];
  const Position change = value - entry;
  block.sum += change;
  total_ += change;
  entry = value;
  // The entry count is unchanged, so only the sum moves through the tree.
  add_to_tree(place.block, {0, change});
}

// The part of the block before the entry, summed from its nearer end.
Position BlockSums::sum_before(Position index) const {
  index = std::clamp(index, Position{0}, size_);
  // Without this check, descend would land one block past the end.
  if (index == size_) return total_;
  const Descent descent = descend(index, false);
  const Position offset = index - descent.before.entries;
  const Block& block = blocks_[descent.block];
  const auto& values = block.values;
  // Summing the shorter side keeps the work to half a block at most. In a block of 2000 entries,
  // offset 1500 sums the last 500 entries and subtracts them from block.sum.
  if (offset <= Position(values.size()) / 2) return descent.before.sum + sum_of(values.begin(), values.begin() + offset);
  return descent.before.sum + block.sum - sum_of(values.begin() + offset, values.end());
}

BlockSums::Found BlockSums::find(Position offset) const {
  offset = std::max(offset, Position{0});
  // With no entries, the whole offset lies before entry 0.
  if (size_ == 0) return {0, offset};
  // Past the total, the last entry is returned with an offset measured from its start, which may
  // exceed its value. For values 3 and 4 and offset 9, the result is {1, 6}.
  if (offset >= total_) return {size_ - 1, offset - (total_ - blocks_.back().values.back())};
  // The first block whose end passes `offset`, then the entry in it.
  const Descent descent = descend(offset, true);
  Position start = descent.before.sum;
  Position entry = 0;
  for (const Position value : blocks_[descent.block].values) {
    // Zero entries are stepped over, so an offset on a boundary belongs to the next entry. For
    // values 3 and 4, offset 3 gives entry 1, offset 0.
    if (start + value > offset) break;
    start += value;
    ++entry;
  }
  return {descent.before.entries + entry, offset - start};
}

void BlockSums::insert(Position index, Position value) { insert(index, &value, 1); }

void BlockSums::insert(Position index, const Position* values, Position count) {
  if (count <= 0) return;
  index = std::clamp(index, Position{0}, size_);
  // An index at the end goes into the last block, or a new one when that
  // is full, so appends leave full blocks behind them.
  if (blocks_.empty() || (index == size_ && Position(blocks_.back().values.size()) >= kMaxBlock)) {
    blocks_.emplace_back();
    rebuild_tree();
  }
  // Here locate would name a block past the end, so the place is written out directly.
  const Place place = index == size_ ? Place{Position(blocks_.size()) - 1, Position(blocks_.back().values.size())}
                                     : locate(index);
  const Position added = sum_of(values, values + count);
  Block& block = blocks_[place.block];
  block.values.insert(block.values.begin() + place.offset, values, values + count);
  block.sum += added;
  size_ += count;
  total_ += added;
  add_to_tree(place.block, {count, added});
  // A large insert in the middle can push the block past kMaxBlock.
  split(place.block);
}

void BlockSums::erase(Position index, Position count) {
  const ClampedRange range = clamped_range(index, count, size_);
  index = range.start;
  count = range.length;
  if (count == 0) return;
  const Place place = locate(index);
  size_ -= count;
  Position block = place.block;
  // Only the first block is cut from its offset; later blocks lose entries from their start.
  for (Position offset = place.offset; count > 0; ++block, offset = 0) {
    auto& values = blocks_[block].values;
    const Position taken = std::min(count, Position(values.size()) - offset);
    const Position removed = sum_of(values.begin() + offset, values.begin() + offset + taken);
    values.erase(values.begin() + offset, values.begin() + offset + taken);
    blocks_[block].sum -= removed;
    total_ -= removed;
    count -= taken;
    // No block is removed inside the loop, so block indices and the tree stay in step.
    add_to_tree(block, {-taken, -removed});
  }
  // At most the first and the last block touched keep entries; they are now
  // neighbours, and either may have become small.
  const auto touched_end = blocks_.begin() + block;
  // Emptied blocks are dropped in order, and the tree is rebuilt only when the block count
  // changed.
  const auto kept_end = std::remove_if(blocks_.begin() + place.block, touched_end,
                                       [](const Block& b) { return b.values.empty(); });
  const Position kept = Position(kept_end - (blocks_.begin() + place.block));
  if (kept_end != touched_end) {
    blocks_.erase(kept_end, touched_end);
    rebuild_tree();
  }
  // Running backward, a join or split at a later block leaves the indices of earlier survivors
  // where they were.
  for (Position survivor = place.block + kept - 1; survivor >= place.block; --survivor) rebalance(survivor);
}

void BlockSums::push_back(Position value) {
  if (blocks_.empty() || Position(blocks_.back().values.size()) >= kMaxBlock) {
    blocks_.emplace_back();
    // A new last block gets room for a full block, so pushes do not reallocate it.
    blocks_.back().values.reserve(size_t(kMaxBlock));
    rebuild_tree();
  }
  blocks_.back().values.push_back(value);
  blocks_.back().sum += value;
  ++size_;
  total_ += value;
  add_to_tree(Position(blocks_.size()) - 1, {1, value});
}

void BlockSums::assign(Position count, Position value) {
  clear();
  count = std::max(count, Position{0});
  for (Position left = count; left > 0;) {
    // Blocks are filled whole and the remainder goes last. For example, 5000 entries give 2048,
    // 2048 and 904, and this last block is not rebalanced.
    const Position taken = std::min(left, kMaxBlock);
    blocks_.push_back(Block{std::vector<Position>(size_t(taken), value), taken * value});
    left -= taken;
  }
  size_ = count;
  total_ = count * value;
  rebuild_tree();
}

void BlockSums::clear() {
  blocks_.clear();
  size_ = 0;
  total_ = 0;
  // The tree is left with node 0 alone, so descend sees no blocks.
  rebuild_tree();
}

// Cuts an overfull block into even pieces of at most kMaxBlock entries.
void BlockSums::split(Position index) {
  const Position entries = Position(blocks_[index].values.size());
  if (entries <= kMaxBlock) return;
  // Pieces are found by rounding up. With 2049 entries there are 2 pieces, cut at 1024, holding
  // 1024 and 1025 entries.
  const Position pieces = (entries + kMaxBlock - 1) / kMaxBlock;
  std::vector<Block> cut(static_cast<size_t>(pieces));
  const auto& values = blocks_[index].values;
  Position from = 0;
  for (Position piece = 0; piece < pieces; ++piece) {
    const Position to = entries * (piece + 1) / pieces;
    cut[piece].values.assign(values.begin() + from, values.begin() + to);
    cut[piece].sum = sum_of(cut[piece].values.begin(), cut[piece].values.end());
    from = to;
  }
  // The pieces are copied out before the old block is erased, because `values` refers into it.
  blocks_.erase(blocks_.begin() + index);
  blocks_.insert(blocks_.begin() + index, std::make_move_iterator(cut.begin()), std::make_move_iterator(cut.end()));
  rebuild_tree();
}

// Joins a small block to a neighbour, splitting the two again when together
// they overflow.
void BlockSums::rebalance(Position index) {
  // Nothing happens for an index past the end, a block that is not small, or a lone block.
  if (index >= Position(blocks_.size()) || Position(blocks_[index].values.size()) >= kMinBlock ||
      blocks_.size() == 1)
    return;
  // The block is paired with the next block, or with the previous one when it is last; `first` is
  // the left block of the pair.
  const Position first = index + 1 < Position(blocks_.size()) ? index : index - 1;
  Block& into = blocks_[first];
  Block& from = blocks_[first + 1];
  into.values.insert(into.values.end(), from.values.begin(), from.values.end());
  into.sum += from.sum;
  blocks_.erase(blocks_.begin() + first + 1);
  rebuild_tree();
  split(first);
}

// Each node adds itself to its parent, the next node whose run holds its own.
void BlockSums::rebuild_tree() {
  const Position blocks = Position(blocks_.size());
  // Node 0 is unused. Node k covers blocks k - (k & -k) + 1 through k.
  tree_.assign(std::size_t(blocks + 1), Totals{});
  for (Position node = 1; node <= blocks; ++node) {
    Totals& totals = tree_[std::size_t(node)];
    totals.entries += Position(blocks_[std::size_t(node - 1)].values.size());
    totals.sum += blocks_[std::size_t(node - 1)].sum;
    // The parent adds the lowest set bit, so node 6 feeds node 8.
    const Position parent = node + (node & -node);
    if (parent > blocks) continue;
    tree_[std::size_t(parent)].entries += totals.entries;
    tree_[std::size_t(parent)].sum += totals.sum;
  }
}

void BlockSums::add_to_tree(Position block, Totals change) {
  // Nodes are 1-based, so block 2 updates nodes 3, 4, 8 and so on.
  for (Position node = block + 1; node < Position(tree_.size()); node += node & -node) {
    tree_[std::size_t(node)].entries += change.entries;
    tree_[std::size_t(node)].sum += change.sum;
  }
}

// Takes the largest runs of blocks, halving, whose totals stay within `limit`.
BlockSums::Descent BlockSums::descend(Position limit, bool by_sum) const {
  const Position blocks = Position(tree_.size()) - 1;
  Descent descent{0, {}};
  // With no blocks, bit_floor(0) is 0 and the loop does not run.
  for (Position step = Position(std::bit_floor(std::size_t(blocks))); step > 0; step /= 2) {
    const Position node = descent.block + step;
    if (node > blocks) continue;
    const Totals& run = tree_[std::size_t(node)];
    // The test is strict, so a run that exactly reaches the limit is taken and a boundary belongs
    // to the next block.
    if ((by_sum ? descent.before.sum + run.sum : descent.before.entries + run.entries) > limit) continue;
    descent.block = node;
    descent.before.entries += run.entries;
    descent.before.sum += run.sum;
  }
  return descent;
}

}  // namespace fuli::text
