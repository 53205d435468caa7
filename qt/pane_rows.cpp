/*
 * Maps each line of the pane's text to screen rows at the current font and width. Lines shorter
 * than kLongLineLength are wrapped by QTextLayout at word boundaries and their row starts are
 * cached; longer lines are cut into rows of a fixed character count derived from the line's widest
 * character. Character advances, each line's widest advance and row counts are all cached, so
 * set_font, set_width, text_set and the lines_* calls must follow every change to keep them in
 * step with the text.
 */
#include "pane_rows.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace fuli {
namespace {

// Laid out lines kept between edits; scrolling through millions of lines
// starts afresh now and then instead of keeping them all.
constexpr qsizetype kKeptLayouts = 10'000;

}  // namespace

PaneRows::PaneRows(const PaneText& text) : text_(text) { counts_.reset(1); }

void PaneRows::set_font(const QFont& font) {
  font_ = font;
  // A slot for each UTF-16 unit, where -1 means not yet measured; characters beyond that range are
  // kept in wide_advances_.
  advances_.assign(0x10000, -1.0f);
  wide_advances_.clear();
  widest_.clear();
  forget_layouts();
}

void PaneRows::set_width(qreal width) {
  // The width never goes below 1, and an unchanged width keeps the cached layouts.
  width = std::max<qreal>(width, 1);
  if (width == width_) return;
  width_ = width;
  forget_layouts();
}

void PaneRows::forget_layouts() {
  row_starts_.clear();
  counts_.reset(text_.line_count());
}

bool PaneRows::wraps_at_fixed_count(qsizetype line) const {
  return text_.line_length(line) >= kLongLineLength;
}

// A tab measures a whole tab stop: in a row it advances at most that far.
qreal PaneRows::advance_of(char32_t c) {
  if (c < 0x10000) {
    float& known = advances_[c];
    if (known < 0) {
      known = float(QFontMetricsF(font_).horizontalAdvance(QString(QChar(char16_t(c)))));
    }
    return known;
  }
  auto it = wide_advances_.find(c);
  if (it == wide_advances_.end()) {
    const char32_t one[] = {c};
    it = wide_advances_.insert(c, QFontMetricsF(font_).horizontalAdvance(QString::fromUcs4(one, 1)));
  }
  return *it;
}

qreal PaneRows::widest_advance(QStringView text) {
  float widest = 0;
  const char16_t* p = text.utf16();
  const char16_t* end = p + text.size();
  for (; p != end; ++p) {
    float advance = advances_[*p];
    // A measured unit is used as it is. Surrogates and unmeasured units are measured through
    // advance_of, with a valid pair measured as one character; a lone surrogate is measured by
    // itself.
    if (advance < 0 || QChar::isSurrogate(*p)) {
      if (QChar::isHighSurrogate(*p) && p + 1 != end && QChar::isLowSurrogate(p[1])) {
        advance = float(advance_of(QChar::surrogateToUcs4(p[0], p[1])));
        ++p;
      } else {
        advance = float(advance_of(*p));
      }
    }
    widest = std::max(widest, advance);
  }
  return widest;
}

qreal PaneRows::widest_advance_of_line(qsizetype line) {
  auto it = widest_.find(line);
  if (it == widest_.end()) it = widest_.emplace(line, widest_advance(text_.line(line))).first;
  return it->second;
}

qsizetype PaneRows::characters_per_row(qsizetype line) {
  const qreal widest = widest_advance_of_line(line);
  // For a width of 400 and a widest advance of 8, 50 characters fit in a row; a width of 5 still
  // gives 1. With a widest of 0, the line gets kLongLineLength per row.
  return widest > 0 ? std::max<qsizetype>(1, qsizetype(std::floor(width_ / widest))) : kLongLineLength;
}

const std::vector<qsizetype>& PaneRows::wrapped_row_starts(qsizetype line) {
  auto it = row_starts_.find(line);
  if (it != row_starts_.end()) return *it;
  // When 10,000 lines are cached, the whole cache is dropped instead of evicting lines one at a
  // time.
  if (row_starts_.size() >= kKeptLayouts) row_starts_.clear();
  std::vector<qsizetype> starts;
  const QString text = text_.line(line).toString();
  QTextLayout layout(text, font_);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
    row.setLineWidth(width_);
    starts.push_back(row.textStart());
  }
  layout.endLayout();
  // At least one row starting at 0, so even a line with no laid-out row counts as one.
  if (starts.empty()) starts.push_back(0);
  counts_.set(line, qsizetype(starts.size()));
  return *row_starts_.insert(line, std::move(starts));
}

qsizetype PaneRows::row_count(qsizetype line) {
  if (!wraps_at_fixed_count(line)) return qsizetype(wrapped_row_starts(line).size());
  const qsizetype per_row = characters_per_row(line);
  // Rows are rounded up: a length of 120 at 50 per row gives 3.
  qsizetype rows = (text_.line_length(line) + per_row - 1) / per_row;
  // The row before may have taken the whole of the last one: a pair's second half.
  if (fixed_row_start(line, rows - 1, per_row) == text_.line_end(line)) --rows;
  counts_.set(line, rows);
  return rows;
}

// A fixed-count row never starts inside a surrogate pair: the row before
// takes the pair's second half, one code unit more but one character fewer.
qsizetype PaneRows::fixed_row_start(qsizetype line, qsizetype row, qsizetype per_row) const {
  const qsizetype start = text_.line_start(line);
  const qsizetype end = text_.line_end(line);
  const qsizetype at = std::min(start + row * per_row, end);
  // With 50 per row, if unit 50 is a pair's second half, the second row starts at 51.
  return at < end && at > start && text_.text()[at].isLowSurrogate() ? at + 1 : at;
}

PaneRows::Range PaneRows::row(qsizetype line, qsizetype row) {
  const qsizetype start = text_.line_start(line);
  const qsizetype end = text_.line_end(line);
  if (!wraps_at_fixed_count(line)) {
    const std::vector<qsizetype>& starts = wrapped_row_starts(line);
    const size_t r = size_t(row);
    // Row starts are offsets within the line; the last row ends at the line's end.
    return {start + starts[r], r + 1 < starts.size() ? start + starts[r + 1] : end};
  }
  const qsizetype per_row = characters_per_row(line);
  return {fixed_row_start(line, row, per_row), fixed_row_start(line, row + 1, per_row)};
}

qsizetype PaneRows::row_of(qsizetype line, qsizetype position) {
  const qsizetype offset = position - text_.line_start(line);
  const qsizetype rows = row_count(line);
  if (!wraps_at_fixed_count(line)) {
    const std::vector<qsizetype>& starts = wrapped_row_starts(line);
    // The last start not after the offset: with starts {0, 40, 85}, offset 40 gives row 1 and
    // offset 39 gives row 0.
    return qsizetype(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
  }
  // The row is estimated by division and capped at the last row. It steps back one when a
  // surrogate pair pushed that row's start past the position: at offset 50 with row 1 starting at
  // 51, the result is row 0.
  qsizetype r = std::min(offset / characters_per_row(line), rows - 1);
  if (row(line, r).start > position) --r;
  return r;
}

void PaneRows::lines_replaced(qsizetype line, qsizetype removed, qsizetype added,
                              QStringView inserted) {
  // A single line replaced by a single line drops only that line's layout. Its widest advance can
  // only grow here, raised to cover the inserted text, and its count is 1 until it is measured
  // again.
  if (removed == 1 && added == 1) {
    row_starts_.remove(line);
    const auto it = widest_.find(line);
    if (it != widest_.end()) it->second = std::max(it->second, widest_advance(inserted));
    counts_.set(line, 1);
    return;
  }
  // Every layout is dropped. Widest entries before the change keep their index, those inside it
  // are dropped, and those after it shift: with 2 lines removed and 3 added at 5, the entry for 9
  // moves to 10.
  row_starts_.clear();
  std::map<qsizetype, qreal> kept;
  for (const auto& [at, widest] : widest_) {
    if (at < line) kept.emplace(at, widest);
    else if (at >= line + removed) kept.emplace(at - removed + added, widest);
  }
  widest_ = std::move(kept);
  counts_.replace_lines(line, removed, added);
}

void PaneRows::lines_appended(qsizetype first_changed, qsizetype added) {
  // The line that received appended text loses its layout and widest advance, and the new lines
  // are added to the counts.
  row_starts_.remove(first_changed);
  widest_.erase(first_changed);
  counts_.set(first_changed, 1);
  counts_.append_lines(added);
}

// Replaced text invalidates every line's widest advance and layout.
void PaneRows::text_set() {
  widest_.clear();
  forget_layouts();
}

}  // namespace fuli
