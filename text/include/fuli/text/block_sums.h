// SPDX-License-Identifier: GPL-3.0-or-later
// A sequence of non-negative counts (a line's length, a line's rows) kept in
// blocks of bounded size, each block knowing its own sum, with a Fenwick tree
// over the blocks' entry counts and sums. Reading a prefix sum and finding
// the entry that holds a running total cost a descent of the tree plus one
// block; setting an entry, or inserting and erasing entries within a block,
// a climb of it. Only a block split, joined, added or removed rebuilds the
// tree, in a pass over the blocks. So an edit near the start of 2,000,000
// entries never rewrites the entries after it, and a reading in their middle
// costs as little as one near an end.
//
// Indices out of range never fault: at() gives 0 and set() does nothing
// there, insert() and sum_before() clamp the index to [0, size()], and
// erase() takes the part of its range that lies in [0, size()).
#pragma once

#include <cstdint>
#include <vector>

#include "fuli/text/position.h"

namespace fuli::text {

class BlockSums {
 public:
  Position size() const;
  bool empty() const { return size() == 0; }
  Position total() const;
  Position at(Position index) const;
  void set(Position index, Position value);
  // The sum of the entries before `index` (0 ≤ index ≤ size()).
  Position sum_before(Position index) const;
  // The entry whose span [sum_before(i), sum_before(i) + at(i)) holds
  // `offset`, and the offset within it; an offset at or past the total gives
  // the last entry. Entries of 0 are skipped.
  struct Found {
    Position index;
    Position offset;
  };
  Found find(Position offset) const;

  void insert(Position index, Position value);
  void insert(Position index, const Position* values, Position count);
  void erase(Position index, Position count);
  void push_back(Position value);
  void assign(Position count, Position value);
  void clear();

 private:
  struct Block {
    std::vector<Position> values;
    Position sum = 0;
  };
  // An entry's block and its offset there.
  struct Place {
    Position block;
    Position offset;
  };
  // The entries and the sum of a run of blocks.
  struct Totals {
    Position entries = 0;
    Position sum = 0;
  };
  Place locate(Position index) const;
  void split(Position block);
  void rebalance(Position block);

  // The tree: node i (from 1) holds the totals of blocks [i - (i & -i), i).
  void rebuild_tree();
  void add_to_tree(Position block, Totals change);
  // The blocks before the first block whose totals with those before it
  // pass `limit` in entries (by_sum false) or in sum, and their totals.
  struct Descent {
    Position block;
    Totals before;
  };
  Descent descend(Position limit, bool by_sum) const;

  std::vector<Block> blocks_;  // none empty
  std::vector<Totals> tree_ = std::vector<Totals>(1);  // node 0 unused
  Position size_ = 0;
  Position total_ = 0;
};

}  // namespace fuli::text
