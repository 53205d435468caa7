/*
 * Keeps each line's row count in counts_, a Fenwick tree over those counts in tree_, and their sum
 * in total_. set changes one line in O(log n), rows_before sums the lines above one, and place_of
 * walks down the tree to find the line that holds a row. reset and replace_lines rebuild the whole
 * tree from counts_ in O(n), while append_lines only adds nodes at the end.
 */
#include "row_counts.h"

namespace fuli {
namespace {

// The lowest set bit by two's complement, for example 12 gives 4.
size_t lowbit(size_t i) { return i & (~i + 1); }

}  // namespace

void RowCounts::set(qsizetype line, qsizetype rows) {
  const qsizetype delta = rows - counts_[size_t(line)];
  if (delta == 0) return;
  counts_[size_t(line)] = rows;
  total_ += delta;
  for (size_t i = size_t(line) + 1; i <= tree_.size(); i += lowbit(i)) tree_[i - 1] += delta;
}

qsizetype RowCounts::rows_before(qsizetype line) const {
  qsizetype sum = 0;
  for (size_t i = size_t(line); i > 0; i -= lowbit(i)) sum += tree_[i - 1];
  return sum;
}

RowCounts::Place RowCounts::place_of(qsizetype row) const {
  // A row at or past the total maps to the last row of the last line.
  if (row >= total_) {
    const qsizetype last = line_count() - 1;
    return {last, counts_[size_t(last)] - 1};
  }
  // The descent starts at the largest power of two not above the tree's size, for example 4 for 6
  // nodes.
  size_t step = 1;
  while (step * 2 <= tree_.size()) step *= 2;
  size_t index = 0;  // lines [0, index) hold at most `row` rows
  for (; step > 0; step /= 2) {
    if (index + step <= tree_.size() && tree_[index + step - 1] <= row) {
      index += step;
      row -= tree_[index - 1];
    }
  }
  return {qsizetype(index), row};
}

void RowCounts::reset(qsizetype lines) {
  counts_.assign(size_t(lines), 1);
  rebuild();
}

// Each new node sums its own line and the nodes it covers, so appending
// costs O(log n) a line and a batch of appends never rebuilds the tree.
void RowCounts::append_lines(qsizetype added) {
  for (qsizetype n = 0; n < added; ++n) {
    counts_.push_back(1);
    const size_t i = counts_.size();
    qsizetype node = 1;
    // For example, with i = 6, below = 5 adds tree_[4], and the loop stops at 4, so node 6 covers
    // lines (4, 6].
    for (size_t below = i - 1; below > i - lowbit(i); below -= lowbit(below)) node += tree_[below - 1];
    tree_.push_back(node);
    ++total_;
  }
}

void RowCounts::replace_lines(qsizetype line, qsizetype removed, qsizetype added) {
  const auto at = counts_.begin() + line;
  counts_.erase(at, at + removed);
  counts_.insert(counts_.begin() + line, size_t(added), 1);
  rebuild();
}

void RowCounts::rebuild() {
  tree_.assign(counts_.begin(), counts_.end());
  total_ = 0;
  for (size_t i = 1; i <= tree_.size(); ++i) {
    total_ += counts_[i - 1];
    // Each node adds its sum into the node that covers it, for example node 3 into node 4.
    const size_t parent = i + lowbit(i);
    if (parent <= tree_.size()) tree_[parent - 1] += tree_[i - 1];
  }
}

}  // namespace fuli
