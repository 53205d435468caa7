// SPDX-License-Identifier: GPL-3.0-or-later
// BlockSums against a plain vector of counts, through seeded random edits
// large enough to split, join and empty many blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "fuli/text/block_sums.h"

namespace fuli::text {
namespace {

using Model = std::vector<Position>;

// The model's prefix sums: prefix[i] is the sum of the entries before i.
std::vector<Position> prefix_sums(const Model& model) {
  std::vector<Position> prefix(model.size() + 1, 0);
  std::partial_sum(model.begin(), model.end(), prefix.begin() + 1);
  return prefix;
}

BlockSums::Found model_find(const std::vector<Position>& prefix, Position offset) {
  const Position size = Position(prefix.size()) - 1;
  if (size == 0) return {0, offset};
  if (offset >= prefix.back()) return {size - 1, offset - prefix[size_t(size - 1)]};
  const Position index = Position(std::upper_bound(prefix.begin() + 1, prefix.end(), offset) - prefix.begin()) - 1;
  return {index, offset - prefix[size_t(index)]};
}

void expect_found(const BlockSums& sums, const std::vector<Position>& prefix, Position offset) {
  const BlockSums::Found found = sums.find(offset);
  const BlockSums::Found expected = model_find(prefix, offset);
  ASSERT_EQ(found.index, expected.index) << "find(" << offset << ")";
  ASSERT_EQ(found.offset, expected.offset) << "find(" << offset << ")";
}

void expect_at(const BlockSums& sums, const Model& model, const std::vector<Position>& prefix, Position index) {
  ASSERT_EQ(sums.sum_before(index), prefix[size_t(index)]) << "sum_before(" << index << ")";
  if (index == Position(model.size())) return;
  ASSERT_EQ(sums.at(index), model[size_t(index)]) << "at(" << index << ")";
  if (model[size_t(index)] == 0) return;
  expect_found(sums, prefix, prefix[size_t(index)]);
  expect_found(sums, prefix, prefix[size_t(index) + 1] - 1);
}

// With `every_entry`, each entry, and the prefix sum and span of every
// seventh; else a few places, always with the ends.
void expect_same(const BlockSums& sums, const Model& model, std::mt19937_64& random, bool every_entry) {
  ASSERT_EQ(sums.size(), Position(model.size()));
  const std::vector<Position> prefix = prefix_sums(model);
  const Position total = prefix.back();
  ASSERT_EQ(sums.total(), total);
  if (every_entry) {
    for (Position i = 0; i < Position(model.size()); ++i) ASSERT_EQ(sums.at(i), model[size_t(i)]) << "at(" << i << ")";
    for (Position i = 0; i <= Position(model.size()); i += 7) ASSERT_NO_FATAL_FAILURE(expect_at(sums, model, prefix, i));
    ASSERT_NO_FATAL_FAILURE(expect_at(sums, model, prefix, Position(model.size())));
    return;
  }
  std::vector<Position> indices{0, Position(model.size())};
  for (int n = 0; n < 8; ++n) indices.push_back(Position(random() % (model.size() + 1)));
  for (const Position i : indices) ASSERT_NO_FATAL_FAILURE(expect_at(sums, model, prefix, i));
  for (const Position offset : {Position{0}, total - 1, total, total + 3, Position(random() % (total + 1))})
    ASSERT_NO_FATAL_FAILURE(expect_found(sums, prefix, std::max(offset, Position{0})));
}

void expect_same(const BlockSums& sums, const Model& model) {
  std::mt19937_64 unused;
  expect_same(sums, model, unused, true);
}

Position random_count(std::mt19937_64& random) { return Position(random() % 6); }

Model random_counts(std::mt19937_64& random, Position count) {
  Model counts(static_cast<size_t>(count));
  for (Position& value : counts) value = random_count(random);
  return counts;
}

TEST(TextBlockSums, FollowsAVectorThroughRandomEdits) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937_64 random(seed);
    BlockSums sums;
    Model model;
    for (int step = 0; step < 2000; ++step) {
      SCOPED_TRACE(testing::Message() << "step " << step);
      const Position size = Position(model.size());
      const Position index = Position(random() % (size + 1));
      // Long erases keep the sequence between a few and a few dozen blocks.
      switch (size > 40'000 ? 5 : random() % 10) {
        case 0:
        case 1: {  // one entry
          const Position value = random_count(random);
          sums.insert(index, value);
          model.insert(model.begin() + index, value);
          break;
        }
        case 2: {  // many entries, often more than a block holds
          const Model values = random_counts(random, Position(random() % 5000));
          sums.insert(index, values.data(), Position(values.size()));
          model.insert(model.begin() + index, values.begin(), values.end());
          break;
        }
        case 3:
        case 4: {  // a few entries
          const Position count = std::min(Position(random() % 4), size - index);
          sums.erase(index, count);
          model.erase(model.begin() + index, model.begin() + index + count);
          break;
        }
        case 5: {  // a long run, across blocks
          const Position count = std::min(Position(random() % 6000), size - index);
          sums.erase(index, count);
          model.erase(model.begin() + index, model.begin() + index + count);
          break;
        }
        case 6:
        case 7: {
          if (size == 0) break;
          const Position at = std::min(index, size - 1);
          const Position value = random_count(random);
          sums.set(at, value);
          model[size_t(at)] = value;
          break;
        }
        case 8: {
          for (Position n = Position(random() % 3000); n > 0; --n) {
            const Position value = random_count(random);
            sums.push_back(value);
            model.push_back(value);
          }
          break;
        }
        case 9: {
          if (random() % 10 != 0) break;
          const Position count = Position(random() % 9000);
          const Position value = random_count(random);
          sums.assign(count, value);
          model.assign(size_t(count), value);
          break;
        }
      }
      ASSERT_NO_FATAL_FAILURE(expect_same(sums, model, random, step % 200 == 0));
    }
    expect_same(sums, model);
  }
}

// Ends of blocks as push_back and assign leave them: entries 2047, 2048, 2049.
TEST(TextBlockSums, EditsAtTheEdgesOfFullBlocks) {
  for (const Position edge : {Position{2047}, Position{2048}, Position{2049}, Position{4096}}) {
    SCOPED_TRACE(testing::Message() << "at " << edge);
    BlockSums sums;
    sums.assign(3 * 2048, 1);
    Model model(3 * 2048, 1);
    sums.insert(edge, 5);
    model.insert(model.begin() + edge, 5);
    expect_same(sums, model);
    sums.erase(edge - 1, 3);
    model.erase(model.begin() + edge - 1, model.begin() + edge + 2);
    expect_same(sums, model);
    sums.erase(edge / 2, 2048);
    model.erase(model.begin() + edge / 2, model.begin() + edge / 2 + 2048);
    expect_same(sums, model);
  }
}

// Sequences of many full blocks, as a results pane's lines make them: block
// counts on both sides of powers of two, whole blocks of zeros (which the
// search by sum must pass), and edits at each block's start.
struct ManyBlocksCase {
  const char* name;
  Position blocks;
  // The value of entry `index` before the edits.
  Position (*value)(Position index);
};

void PrintTo(const ManyBlocksCase& c, std::ostream* out) { *out << c.name; }

class TextBlockSumsManyBlocks : public testing::TestWithParam<ManyBlocksCase> {};

TEST_P(TextBlockSumsManyBlocks, FollowsAVector) {
  const ManyBlocksCase& c = GetParam();
  BlockSums sums;
  Model model;
  for (Position i = 0; i < c.blocks * 2048; ++i) {
    sums.push_back(c.value(i));
    model.push_back(c.value(i));
  }
  ASSERT_NO_FATAL_FAILURE(expect_same(sums, model));
  // One entry set in every block, which changes no block; then one inserted
  // and one erased in every block, from the last back, so each block splits
  // or shrinks at least once.
  for (Position block = 0; block < c.blocks; ++block) {
    sums.set(block * 2048, 3);
    model[size_t(block * 2048)] = 3;
  }
  ASSERT_NO_FATAL_FAILURE(expect_same(sums, model));
  for (Position block = c.blocks - 1; block >= 0; --block) {
    const Position first = block * 2048;
    sums.insert(first + 1, 4);
    model.insert(model.begin() + first + 1, 4);
    sums.erase(first + 2, 1);
    model.erase(model.begin() + first + 2);
  }
  ASSERT_NO_FATAL_FAILURE(expect_same(sums, model));
  sums.erase(2048 / 2, 2048 * c.blocks / 2);
  model.erase(model.begin() + 2048 / 2, model.begin() + 2048 / 2 + 2048 * c.blocks / 2);
  ASSERT_NO_FATAL_FAILURE(expect_same(sums, model));
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, TextBlockSumsManyBlocks,
    testing::Values(
        ManyBlocksCase{"one_block_of_result_lines", 1, [](Position i) { return 20 + i % 7; }},
        ManyBlocksCase{"seven_blocks_of_result_lines", 7, [](Position i) { return 20 + i % 7; }},
        ManyBlocksCase{"eight_blocks_of_result_lines", 8, [](Position i) { return 20 + i % 7; }},
        ManyBlocksCase{"thirty_three_blocks_of_result_lines", 33, [](Position i) { return 20 + i % 7; }},
        ManyBlocksCase{"every_other_block_all_zeros", 16, [](Position i) { return (i / 2048) % 2 == 0 ? Position{0} : i % 5; }},
        ManyBlocksCase{"zeros_but_one_entry_a_block", 9, [](Position i) { return i % 2048 == 1000 ? Position{1} : Position{0}; }}),
    [](const testing::TestParamInfo<ManyBlocksCase>& info) { return std::string(info.param.name); });

TEST(TextBlockSums, FindSkipsEntriesOfZero) {
  BlockSums sums;
  const Position values[] = {0, 2, 0, 0, 3, 0};
  sums.insert(0, values, 6);
  EXPECT_EQ(sums.find(0).index, 1);
  EXPECT_EQ(sums.find(1).index, 1);
  EXPECT_EQ(sums.find(2).index, 4);
  EXPECT_EQ(sums.find(2).offset, 0);
  EXPECT_EQ(sums.find(4).index, 4);
  // At or past the total: the last entry, even one of 0.
  EXPECT_EQ(sums.find(5).index, 5);
  EXPECT_EQ(sums.find(5).offset, 0);
  EXPECT_EQ(sums.find(9).offset, 4);
}

TEST(TextBlockSums, IndicesOutOfRangeAreClamped) {
  BlockSums sums;
  EXPECT_EQ(sums.find(3).index, 0);
  EXPECT_EQ(sums.find(3).offset, 3);
  sums.insert(-4, 7);   // at the start
  sums.insert(99, 8);   // at the end
  EXPECT_EQ(sums.at(0), 7);
  EXPECT_EQ(sums.at(1), 8);
  EXPECT_EQ(sums.at(-1), 0);
  EXPECT_EQ(sums.at(2), 0);
  sums.set(2, 100);
  sums.set(-1, 100);
  EXPECT_EQ(sums.total(), 15);
  EXPECT_EQ(sums.sum_before(-3), 0);
  EXPECT_EQ(sums.sum_before(9), 15);
  EXPECT_EQ(sums.find(-2).index, 0);
  sums.erase(1, 50);
  EXPECT_EQ(sums.size(), 1);
  sums.erase(-5, 1);  // [-5, -4) holds nothing
  EXPECT_EQ(sums.size(), 1);
  sums.erase(0, -1);
  EXPECT_EQ(sums.size(), 1);
  sums.erase(-5, 6);  // [-5, 1) holds entry 0
  EXPECT_EQ(sums.size(), 0);
}

TEST(TextBlockSums, ClearLeavesNothing) {
  BlockSums sums;
  sums.assign(5000, 2);
  sums.clear();
  EXPECT_TRUE(sums.empty());
  EXPECT_EQ(sums.total(), 0);
  sums.push_back(4);
  EXPECT_EQ(sums.sum_before(1), 4);
}

}  // namespace
}  // namespace fuli::text
