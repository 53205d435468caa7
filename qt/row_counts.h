// How many rows each line of the pane takes, summed in a Fenwick tree: the
// row at the top of a scrolled view and the first row of a line are found in
// O(log n) among millions of lines. A line not yet laid out counts as one row.
#pragma once

#include <QtGlobal>
#include <vector>

namespace fuli {

class RowCounts {
 public:
  qsizetype line_count() const { return qsizetype(counts_.size()); }
  qsizetype total() const { return total_; }
  qsizetype count(qsizetype line) const { return counts_[size_t(line)]; }
  void set(qsizetype line, qsizetype rows);
  // The rows above the line.
  qsizetype rows_before(qsizetype line) const;
  // The line that holds row `row` (counted from the top), and the row within it.
  struct Place {
    qsizetype line;
    qsizetype row;
  };
  Place place_of(qsizetype row) const;

  // Every line back to one row, for `lines` lines.
  void reset(qsizetype lines);
  void append_lines(qsizetype added);
  // Lines [line, line + removed) give way to `added` lines of one row each.
  void replace_lines(qsizetype line, qsizetype removed, qsizetype added);

 private:
  void rebuild();

  std::vector<qsizetype> counts_;
  std::vector<qsizetype> tree_;  // tree_[i - 1] sums counts of lines (i - lowbit(i), i]
  qsizetype total_ = 0;
};

}  // namespace fuli
