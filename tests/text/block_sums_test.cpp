// BlockSums against a plain vector of counts, through seeded random edits
// large enough to split, join and empty many blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "fuli/text/block_sums.h"

namespace fuli::text {
namespace {

using Model = std::vector<Position>;

Position model_sum_before(const Model& model, Position index) {
  return std::accumulate(model.begin(), model.begin() + index, Position{0});
}

BlockSums::Found model_find(const Model& model, Position offset) {
  if (model.empty()) return {0, offset};
  Position start = 0;
  for (Position i = 0; i < Position(model.size()); ++i) {
    if (start + model[size_t(i)] > offset) return {i, offset - start};
    start += model[size_t(i)];
  }
  const Position last = Position(model.size()) - 1;
  return {last, offset - (start - model.back())};
}

void expect_found(const BlockSums& sums, const Model& model, Position offset) {
  const BlockSums::Found found = sums.find(offset);
  const BlockSums::Found expected = model_find(model, offset);
  EXPECT_EQ(found.index, expected.index) << "find(" << offset << ")";
  EXPECT_EQ(found.offset, expected.offset) << "find(" << offset << ")";
}

// Every entry, prefix sum and entry start.
void expect_same(const BlockSums& sums, const Model& model) {
  ASSERT_EQ(sums.size(), Position(model.size()));
  Position prefix = 0;
  for (Position i = 0; i < Position(model.size()); ++i) {
    ASSERT_EQ(sums.at(i), model[size_t(i)]) << "at(" << i << ")";
    ASSERT_EQ(sums.sum_before(i), prefix) << "sum_before(" << i << ")";
    if (model[size_t(i)] > 0) {
      for (const Position within : {Position{0}, model[size_t(i)] - 1}) {
        const BlockSums::Found found = sums.find(prefix + within);
        ASSERT_EQ(found.index, i) << "find(" << prefix + within << ")";
        ASSERT_EQ(found.offset, within) << "find(" << prefix + within << ")";
      }
    }
    prefix += model[size_t(i)];
  }
  EXPECT_EQ(sums.total(), prefix);
  EXPECT_EQ(sums.sum_before(sums.size()), prefix);
}

// A few places, always with the ends.
void expect_same_here_and_there(const BlockSums& sums, const Model& model, std::mt19937_64& random) {
  ASSERT_EQ(sums.size(), Position(model.size()));
  const Position total = std::accumulate(model.begin(), model.end(), Position{0});
  ASSERT_EQ(sums.total(), total);
  std::vector<Position> indices{0, Position(model.size())};
  for (int n = 0; n < 8; ++n) indices.push_back(Position(random() % (model.size() + 1)));
  for (const Position i : indices) {
    EXPECT_EQ(sums.sum_before(i), model_sum_before(model, i)) << "sum_before(" << i << ")";
    if (i < Position(model.size())) {
      EXPECT_EQ(sums.at(i), model[size_t(i)]) << "at(" << i << ")";
    }
  }
  for (const Position offset : {Position{0}, total - 1, total, total + 3, Position(random() % (total + 1))})
    expect_found(sums, model, std::max(offset, Position{0}));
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
    for (int step = 0; step < 3000; ++step) {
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
      if (step % 200 == 0)
        ASSERT_NO_FATAL_FAILURE(expect_same(sums, model));
      else
        ASSERT_NO_FATAL_FAILURE(expect_same_here_and_there(sums, model, random));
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
