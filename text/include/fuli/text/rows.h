// SPDX-License-Identifier: GPL-3.0-or-later
// A document's lines cut into rows at a width. A line shorter than
// kLongLineLength wraps at break opportunities (after blanks, around wide
// East Asian characters), or anywhere within a word wider than a row. A
// longer line wraps anywhere after a fixed count of characters a row: the
// width divided by the advance of the widest character in that line (two
// code units at least), so its rows are found by arithmetic, never by
// measuring the line again.
//
// Rows are found on demand: a line not yet laid out counts as one row, and
// the row counts of all lines are kept in BlockSums for the scroll bar.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "fuli/text/block_sums.h"
#include "fuli/text/document.h"
#include "fuli/text/measure.h"
#include "fuli/text/position.h"

namespace fuli::text {

constexpr Position kLongLineLength = 10'000;

class Rows {
 public:
  Rows(const Document& text, const Measure& measure);
  ~Rows();

  // The width rows wrap at, in pixels; a change forgets every layout.
  void set_width(double width);
  double width() const { return width_; }
  // The font changed: every layout and measured advance is forgotten.
  void measure_changed();

  // Keeps the rows in step with the document: call after every edit. An
  // edit that removes text is told first, while the text is still there,
  // so that a long line's widest advance follows without measuring the
  // line again; a removal not told so forgets it.
  void changing(Position position, Position removed);
  void changed(const Change& change);
  void text_set();

  struct Range {
    Position start;
    Position end;
  };
  struct Place {
    Position line;
    Position row;
    friend bool operator==(Place, Place) = default;
    friend bool operator<(Place a, Place b) {
      return a.line < b.line || (a.line == b.line && a.row < b.row);
    }
  };
  Position row_count(Position line);  // lays the line out
  Range row(Position line, Position row);
  Range row(Place place) { return row(place.line, place.row); }
  // The row that holds `position`; a position at a row's end belongs to the
  // next row of its line, if there is one.
  Place place_of(Position position);
  bool wraps_at_fixed_count(Position line) const;

  // Rows as the scroll bar counts them (lines not laid out count one).
  Position total_rows() const;
  Position rows_before(Position line) const;
  Place place_of_row(Position row) const;
  // `rows` rows on from `place`, stopping at the first or last row.
  Place step(Place place, Position rows);

  // The x of a position within its row, and the caret stop in a row nearest
  // to an x (a row's last stop is before a wrapped row's trailing break).
  double x_of(Position position);
  Position position_in_row(Place place, double x);

 private:
  struct Layouts;
  // A long line's widest advance and how many of its characters have it.
  struct Widest {
    double advance = 0;
    Position count = 0;
  };
  struct Removal {
    Position position = -1;
    Position removed = -1;
  };
  // Whether `position` lies between the two halves of a pair.
  bool splits_pair_at(Position position) const;
  Position characters_per_row(Position line);
  Position fixed_row_start(Position line, Position row, Position per_row) const;
  const std::vector<Position>& wrapped_row_starts(Position line);

  const Document& text_;
  const Measure& measure_;
  double width_ = 1;
  BlockSums counts_;
  std::unique_ptr<Layouts> layouts_;
  Removal pending_removal_;
};

}  // namespace fuli::text
