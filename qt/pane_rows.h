// The pane's lines cut into rows at a given width. A line shorter than
// 10,000 characters wraps as Qt wraps it, at word boundaries, or anywhere
// within a word wider than a row. A line of 10,000 characters or more wraps
// anywhere after a fixed count of characters a row: the width divided by the
// advance of the widest character in that line. Its rows are then found by
// arithmetic, never by laying out the line, and no row is wider than the
// width; the widest advance is measured once a line (a table of advances
// makes that a few milliseconds for 10^7 characters) and kept up to date
// as the line is edited.
#pragma once

#include <QFont>
#include <QHash>
#include <QStringView>
#include <map>
#include <vector>

#include "pane_text.h"
#include "row_counts.h"

namespace fuli {

// A line's length from which it wraps at a fixed count of characters a row:
// Qt's word wrap takes time with the square of a line's length without blanks.
constexpr qsizetype kLongLineLength = 10'000;

class PaneRows {
 public:
  explicit PaneRows(const PaneText& text);

  void set_font(const QFont& font);
  const QFont& font() const { return font_; }
  // The width rows wrap at, in pixels.
  void set_width(qreal width);
  qreal width() const { return width_; }

  // Rows are laid out on demand; laying out a line updates its count.
  const RowCounts& counts() const { return counts_; }
  qsizetype row_count(qsizetype line);
  // Positions of the row's first character and of its end, in the whole text.
  struct Range {
    qsizetype start;
    qsizetype end;
  };
  Range row(qsizetype line, qsizetype row);
  // The row of the line that holds `position`; a position at a row's end
  // belongs to the next row of the line, if there is one.
  qsizetype row_of(qsizetype line, qsizetype position);
  bool wraps_at_fixed_count(qsizetype line) const;

  // After the text's lines [line, line + removed) became [line, line + added);
  // `inserted` is the text that went in.
  void lines_replaced(qsizetype line, qsizetype removed, qsizetype added, QStringView inserted);
  void lines_appended(qsizetype first_changed, qsizetype added);
  void text_set();

 private:
  qreal advance_of(char32_t c);
  qreal widest_advance(QStringView text);
  qreal widest_advance_of_line(qsizetype line);
  qsizetype characters_per_row(qsizetype line);
  qsizetype fixed_row_start(qsizetype line, qsizetype row, qsizetype per_row) const;
  const std::vector<qsizetype>& wrapped_row_starts(qsizetype line);
  void forget_layouts();

  const PaneText& text_;
  QFont font_;
  qreal width_ = 1;
  RowCounts counts_;
  std::vector<float> advances_;          // by UTF-16 code unit, negative until measured
  QHash<char32_t, qreal> wide_advances_; // characters beyond U+FFFF
  std::map<qsizetype, qreal> widest_;    // long lines' widest advance, by line
  QHash<qsizetype, std::vector<qsizetype>> row_starts_;  // laid out lines' rows, from the line start
};

}  // namespace fuli
