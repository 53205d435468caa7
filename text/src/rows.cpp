// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/text/rows.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "fuli/text/boundaries.h"
#include "utf16.h"
#include "wrapping.h"

namespace fuli::text {
namespace {

// Laid out lines kept between edits; scrolling through millions of lines
// starts afresh now and then instead of keeping them all.
constexpr std::size_t kKeptLayouts = 10'000;

}  // namespace

struct Rows::Layouts {
  std::vector<float> advances = std::vector<float>(0x10000, -1.0f);  // by code unit, negative until measured
  std::unordered_map<char32_t, double> wide_advances;                 // beyond U+FFFF
  std::map<Position, Widest> widest;                                  // long lines' widest advance
  std::unordered_map<Position, std::vector<Position>> row_starts;     // wrapped lines' rows

  double advance(const Measure& measure, char32_t c) {
    if (c < 0x10000) {
      float& known = advances[c];
      if (known < 0) known = float(measure.advance(c));
      return known;
    }
    const auto it = wide_advances.find(c);
    if (it != wide_advances.end()) return it->second;
    return wide_advances.emplace(c, measure.advance(c)).first->second;
  }

  Widest widest_advance(const Measure& measure, std::u16string_view text) {
    Widest widest;
    for (Position i = 0; i < Position(text.size()); ++i) {
      const char32_t c = code_point_at(text, i);
      if (c >= 0x10000) ++i;
      const double a = advance(measure, c);
      if (a > widest.advance) widest = {a, 0};
      if (a == widest.advance) ++widest.count;
    }
    return widest;
  }

  // How many characters of `text` have the advance `widest`.
  Position count_at(const Measure& measure, std::u16string_view text, double widest) {
    Position count = 0;
    for (Position i = 0; i < Position(text.size()); ++i) {
      const char32_t c = code_point_at(text, i);
      if (c >= 0x10000) ++i;
      if (advance(measure, c) == widest) ++count;
    }
    return count;
  }
};

Rows::Rows(const Document& text, const Measure& measure)
    : text_(text), measure_(measure), layouts_(std::make_unique<Layouts>()) {
  counts_.assign(text_.line_count(), 1);
}

Rows::~Rows() = default;

void Rows::set_width(double width) {
  width = std::max(width, 1.0);
  if (width == width_) return;
  width_ = width;
  layouts_->row_starts.clear();
  counts_.assign(text_.line_count(), 1);
}

void Rows::measure_changed() {
  layouts_ = std::make_unique<Layouts>();
  counts_.assign(text_.line_count(), 1);
}

void Rows::text_set() {
  layouts_->row_starts.clear();
  layouts_->widest.clear();
  counts_.assign(text_.line_count(), 1);
}

bool Rows::splits_pair_at(Position position) const {
  return position > 0 && is_high_surrogate(text_.at(position - 1)) && is_low_surrogate(text_.at(position));
}

// A removal within one line takes its characters out of the count at the
// line's widest advance; once none is left, or when a pair is cut apart
// (its halves then count as characters of their own), the line is measured
// again when next asked for.
void Rows::changing(Position position, Position removed) {
  pending_removal_ = {position, removed};
  if (removed <= 0) return;
  const Position line = text_.line_of(position);
  const auto it = layouts_->widest.find(line);
  if (it == layouts_->widest.end() || removed > text_.line_end(line) - position) return;
  Widest& widest = it->second;
  if (splits_pair_at(position) || splits_pair_at(position + removed)) {
    layouts_->widest.erase(it);
    return;
  }
  widest.count -= layouts_->count_at(measure_, text_.view(position, removed), widest.advance);
  if (widest.count <= 0) layouts_->widest.erase(it);
}

// The changed lines count one row until laid out again; the lines after
// keep their counts, and move with the lines inserted or removed.
void Rows::changed(const Change& change) {
  const Position line = change.first_line;
  Layouts& layouts = *layouts_;
  if (change.lines_removed == change.lines_added) {
    for (Position l = line; l <= line + change.lines_removed; ++l) {
      layouts.row_starts.erase(l);
      counts_.set(l, 1);
    }
    const bool told = pending_removal_.position == change.position && pending_removal_.removed == change.removed;
    pending_removal_ = {};
    if (change.lines_added == 0) {
      const auto it = layouts.widest.find(line);
      if (it == layouts.widest.end()) return;
      const Position end = change.position + change.inserted;
      // Inserted halves may join a pair with the text around them.
      if ((change.removed > 0 && !told) || splits_pair_at(change.position) || splits_pair_at(end) ||
          (change.inserted > 0 && (is_low_surrogate(text_.at(change.position)) || is_high_surrogate(text_.at(end - 1))))) {
        layouts.widest.erase(it);
        return;
      }
      const Widest added = layouts.widest_advance(measure_, text_.view(change.position, change.inserted));
      Widest& widest = it->second;
      if (added.advance > widest.advance) widest = added;
      else if (added.advance == widest.advance) widest.count += added.count;
    } else {
      layouts.widest.erase(layouts.widest.lower_bound(line), layouts.widest.upper_bound(line + change.lines_added));
    }
    return;
  }
  pending_removal_ = {};
  layouts.row_starts.clear();
  std::map<Position, Widest> widest;
  for (const auto& [at, known] : layouts.widest) {
    if (at < line) widest.emplace(at, known);
    else if (at > line + change.lines_removed) widest.emplace(at - change.lines_removed + change.lines_added, known);
  }
  layouts.widest = std::move(widest);
  counts_.set(line, 1);
  if (change.lines_removed > 0) counts_.erase(line + 1, change.lines_removed);
  if (change.lines_added > 0) {
    const std::vector<Position> ones(std::size_t(change.lines_added), 1);
    counts_.insert(line + 1, ones.data(), change.lines_added);
  }
}

bool Rows::wraps_at_fixed_count(Position line) const { return text_.line_length(line) >= kLongLineLength; }

Position Rows::characters_per_row(Position line) {
  auto it = layouts_->widest.find(line);
  if (it == layouts_->widest.end())
    it = layouts_->widest.emplace(line, layouts_->widest_advance(measure_, text_.view(text_.line_start(line), text_.line_length(line)))).first;
  const double widest = it->second.advance;
  // Two code units a row at least: a row of one could hold only half of a
  // pair, and the next row would be left empty.
  return widest > 0 ? std::max<Position>(2, Position(std::floor(width_ / widest))) : kLongLineLength;
}

// A fixed-count row never starts inside a surrogate pair: the row before
// takes the pair's second half, one code unit more but one character fewer.
Position Rows::fixed_row_start(Position line, Position row, Position per_row) const {
  const Position start = text_.line_start(line);
  const Position end = text_.line_end(line);
  const Position at = std::min(start + row * per_row, end);
  return at < end && at > start && is_low_surrogate(text_.at(at)) ? at + 1 : at;
}

const std::vector<Position>& Rows::wrapped_row_starts(Position line) {
  Layouts& layouts = *layouts_;
  const auto known = layouts.row_starts.find(line);
  if (known != layouts.row_starts.end()) return known->second;
  if (layouts.row_starts.size() >= kKeptLayouts) layouts.row_starts.clear();
  const std::u16string_view text = text_.view(text_.line_start(line), text_.line_length(line));
  std::vector<Position> starts = wrap(text, width_, [&](std::u16string_view cluster) {
    if (cluster.size() == 1) return layouts.advance(measure_, cluster[0]);
    return measure_.width(cluster);
  });
  counts_.set(line, Position(starts.size()));
  return layouts.row_starts.emplace(line, std::move(starts)).first->second;
}

Position Rows::row_count(Position line) {
  if (!wraps_at_fixed_count(line)) return Position(wrapped_row_starts(line).size());
  const Position per_row = characters_per_row(line);
  Position rows = (text_.line_length(line) + per_row - 1) / per_row;
  // The row before may have taken the whole of the last one: a pair's second half.
  if (fixed_row_start(line, rows - 1, per_row) == text_.line_end(line)) --rows;
  counts_.set(line, rows);
  return rows;
}

Rows::Range Rows::row(Position line, Position row) {
  const Position start = text_.line_start(line);
  const Position end = text_.line_end(line);
  if (!wraps_at_fixed_count(line)) {
    const std::vector<Position>& starts = wrapped_row_starts(line);
    const std::size_t r = std::size_t(row);
    return {start + starts[r], r + 1 < starts.size() ? start + starts[r + 1] : end};
  }
  const Position per_row = characters_per_row(line);
  return {fixed_row_start(line, row, per_row), fixed_row_start(line, row + 1, per_row)};
}

Rows::Place Rows::place_of(Position position) {
  const Position line = text_.line_of(position);
  const Position offset = position - text_.line_start(line);
  const Position rows = row_count(line);
  if (!wraps_at_fixed_count(line)) {
    const std::vector<Position>& starts = wrapped_row_starts(line);
    return {line, Position(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1};
  }
  Position r = std::min(offset / characters_per_row(line), rows - 1);
  if (row(line, r).start > position) --r;
  return {line, r};
}

Position Rows::total_rows() const { return counts_.total(); }

Position Rows::rows_before(Position line) const { return counts_.sum_before(line); }

Rows::Place Rows::place_of_row(Position row) const {
  if (row >= counts_.total()) {
    const Position last = counts_.size() - 1;
    return {last, counts_.at(last) - 1};
  }
  const BlockSums::Found found = counts_.find(std::max<Position>(row, 0));
  return {found.index, found.offset};
}

Rows::Place Rows::step(Place place, Position rows) {
  while (rows > 0) {
    const Position left = row_count(place.line) - 1 - place.row;
    if (rows <= left) return {place.line, place.row + rows};
    if (place.line + 1 >= text_.line_count()) return {place.line, place.row + left};
    rows -= left + 1;
    place = {place.line + 1, 0};
  }
  while (rows < 0) {
    if (-rows <= place.row) return {place.line, place.row + rows};
    if (place.line == 0) return {0, 0};
    rows += place.row + 1;
    place.line -= 1;
    place.row = row_count(place.line) - 1;
  }
  return place;
}

double Rows::x_of(Position position) {
  const Range range = row(place_of(position));
  return measure_.width(text_.view(range.start, position - range.start));
}

// The stop nearest to x among the row's grapheme stops, found by halving:
// the width of a row's prefix grows with its length.
Position Rows::position_in_row(Place place, double x) {
  const Range range = row(place);
  const std::u16string_view text = text_.view(range.start, range.end - range.start);
  std::vector<Position> stops{0};
  while (stops.back() < Position(text.size())) stops.push_back(next_grapheme(text, stops.back()));
  // A row that wraps on has its end shown as the next row's start.
  if (range.end < text_.line_end(place.line) && stops.size() > 1) stops.pop_back();
  const auto width_to = [&](Position stop) {
    return measure_.width(text_.view(range.start, stop));
  };
  std::size_t low = 0;
  std::size_t high = stops.size() - 1;
  while (low < high) {
    const std::size_t middle = (low + high) / 2;
    if (width_to(stops[middle]) < x) low = middle + 1;
    else high = middle;
  }
  if (low > 0 && x - width_to(stops[low - 1]) < width_to(stops[low]) - x) --low;
  return range.start + stops[low];
}

}  // namespace fuli::text
