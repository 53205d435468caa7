// A sequence of non-negative counts (a line's length, a line's rows) kept in
// blocks of bounded size, each block knowing its own sum. Reading a prefix
// sum, finding the entry that holds a running total, and inserting or
// erasing entries all cost a walk over the block sums plus one block, so an
// edit near the start of 2,000,000 entries never rewrites the entries after
// it.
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
  Place locate(Position index) const;
  void split(Position block);
  void rebalance(Position block);

  std::vector<Block> blocks_;  // none empty
  Position size_ = 0;
  Position total_ = 0;
};

}  // namespace fuli::text
