#include "results_pane.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "offered_text.h"
#include "pane_accessible.h"

namespace fuli {
namespace {

// Blank space around the text, as QPlainTextEdit's document margin.
constexpr int kMargin = 4;

// Line breaks of any platform or paragraph mark become the pane's '\n'.
QString with_plain_breaks(QString text) {
  text.replace(u"\r\n"_qs, u"\n"_qs);
  for (QChar& c : text)
    if (c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = u'\n';
  return text;
}

}  // namespace

ResultsPane::ResultsPane(QWidget* parent) : QAbstractScrollArea(parent), rows_(text_) {
  install_pane_accessibility();
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_KeyCompression);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAcceptDrops(true);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  font_changed();
}

QString ResultsPane::text_crlf() const { return text_.text_crlf(); }

// The one way text changes: the store, the rows, the caret and the
// accessibility events follow it here.
void ResultsPane::replace(qsizetype position, qsizetype length, QStringView inserted) {
  text_changing(position, length, inserted.size());
  const qsizetype first_line = text_.line_of(position);
  const qsizetype removed_lines = text_.line_of(position + length) - first_line + 1;
  const bool tell = QAccessible::isActive();
  if (tell && length > 0) {
    QAccessibleTextRemoveEvent removed(this, int(position), text_.view(position, length).toString());
    QAccessible::updateAccessibility(&removed);
  }
  text_.remove(position, length);
  text_.insert(position, inserted);
  const qsizetype added_lines = inserted.count(u'\n') + 1;
  rows_.lines_replaced(first_line, removed_lines, added_lines, inserted);
  if (tell && !inserted.isEmpty()) {
    QAccessibleTextInsertEvent added(this, int(position), inserted.toString());
    QAccessible::updateAccessibility(&added);
  }
  const auto moved = [&](qsizetype at) {
    if (at <= position) return at;
    if (at < position + length) return position + inserted.size();
    return at - length + inserted.size();
  };
  caret_ = moved(caret_);
  anchor_ = moved(anchor_);
  if (top_.line >= text_.line_count() || top_.line > first_line) top_ = {first_line, 0};
  top_.row = std::min(top_.row, rows_.row_count(top_.line) - 1);
}

void ResultsPane::record_and_replace(qsizetype position, qsizetype length, const QString& plain,
                                     bool typed) {
  history_.record({position, text_.view(position, length).toString(), plain, caret_, anchor_}, typed);
  replace(position, length, plain);
  if (!typed) history_.close();
}

void ResultsPane::edit_as_user(qsizetype position, qsizetype length, const QString& text,
                               bool typed) {
  const QString plain = with_plain_breaks(text);
  if (length == 0 && plain.isEmpty()) return;
  record_and_replace(position, length, plain, typed);
  caret_ = anchor_ = position + plain.size();
  caret_moved();
}

void ResultsPane::replace_as_user(qsizetype position, qsizetype length, const QString& text) {
  edit_as_user(position, length, text, false);
}

void ResultsPane::replace_elsewhere(qsizetype position, qsizetype length, const QString& text) {
  const QString plain = with_plain_breaks(text);
  if (length == 0 && plain.isEmpty()) return;
  record_and_replace(position, length, plain, false);
  sync_scroll_bar();
  viewport()->update();
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

// The X11 selection offered from [offered_start_, offered_end_) follows an
// edit outside it and keeps a copy of itself before an edit within it.
void ResultsPane::text_changing(qsizetype position, qsizetype length, qsizetype inserted) {
  if (!offered_ || offered_->is_kept()) return;
  if (position < offered_end_ && position + length > offered_start_) {
    offered_->keep(text_.view(offered_start_, offered_end_ - offered_start_).toString());
  } else if (position <= offered_start_) {
    offered_start_ += inserted - length;
    offered_end_ += inserted - length;
  }
}

void ResultsPane::append_lines(const QStringList& lines) {
  append_lines(
      lines.size(), [&](qsizetype i) { return lines[i].size(); },
      [&](qsizetype i, char16_t* out) {
        std::copy(lines[i].utf16(), lines[i].utf16() + lines[i].size(), out);
        return lines[i].size();
      });
}

// The lines are written straight into the text, without a batch string
// between: with lines of 10 MB every copy counts.
void ResultsPane::append_lines(qsizetype count, const std::function<qsizetype(qsizetype)>& room,
                               const std::function<qsizetype(qsizetype, char16_t*)>& write) {
  if (count == 0) return;
  const qsizetype position = text_.size();
  const qsizetype last_line = text_.line_count() - 1;
  const qsizetype lines_before = text_.line_count();
  qsizetype size = 0;
  for (qsizetype i = 0; i < count; ++i) size += room(i) + 1;
  text_.reserve(position + size);
  // Whether the text ends without a line break; an empty line appended to
  // such a text leaves it ending with one.
  bool ends_open = !text_.isEmpty() && !text_.text().endsWith(u'\n');
  for (qsizetype i = 0; i < count; ++i) {
    if (ends_open) text_.append(u"\n");
    const qsizetype line_start = text_.size();
    text_.append_written(room(i), [&](char16_t* out) { return write(i, out); });
    const bool empty_line = text_.size() == line_start;
    if (ends_open) {
      ends_open = !empty_line;
    } else {
      text_.append(u"\n");
    }
  }
  rows_.lines_appended(last_line, text_.line_count() - lines_before);
  if (QAccessible::isActive()) {
    QAccessibleTextInsertEvent added(this, int(position), text_.text().sliced(position));
    QAccessible::updateAccessibility(&added);
  }
  // As the caret of a replaced selection would, it ends after the new text.
  caret_ = anchor_ = text_.size();
  program_edit_done();
}

void ResultsPane::empty() { set_text(QString()); }

void ResultsPane::set_text(const QString& text) {
  const QString plain = with_plain_breaks(text);
  text_changing(0, text_.size(), plain.size());
  if (QAccessible::isActive() && !text_.isEmpty()) {
    QAccessibleTextRemoveEvent removed(this, 0, text_.text());
    QAccessible::updateAccessibility(&removed);
  }
  text_.set(plain);
  rows_.text_set();
  if (QAccessible::isActive() && !plain.isEmpty()) {
    QAccessibleTextInsertEvent added(this, 0, plain);
    QAccessible::updateAccessibility(&added);
  }
  caret_ = anchor_ = 0;
  top_ = {0, 0};
  program_edit_done();
}

void ResultsPane::program_edit_done() {
  history_.clear();
  preedit_.clear();
  caret_moved();
}

QString ResultsPane::selected_text() const {
  const qsizetype start = std::min(caret_, anchor_);
  return text_.view(start, std::abs(caret_ - anchor_)).toString();
}

void ResultsPane::set_caret(qsizetype caret, qsizetype anchor) {
  caret_ = std::clamp<qsizetype>(caret, 0, text_.size());
  anchor_ = std::clamp<qsizetype>(anchor, 0, text_.size());
  history_.close();
  caret_moved();
}

void ResultsPane::select_all() {
  set_caret(text_.size(), 0);
  set_clipboard_selection();
}

void ResultsPane::undo() {
  const std::optional<PaneEdit> edit = history_.undo();
  if (!edit) return;
  replace(edit->position, edit->inserted.size(), edit->removed);
  caret_ = edit->caret_before;
  anchor_ = edit->anchor_before;
  caret_moved();
}

void ResultsPane::redo() {
  const std::optional<PaneEdit> edit = history_.redo();
  if (!edit) return;
  replace(edit->position, edit->removed.size(), edit->inserted);
  caret_ = anchor_ = edit->position + edit->inserted.size();
  caret_moved();
}

// After any move of the caret: shown at once, in view, and told to input
// methods and assistive technology.
void ResultsPane::caret_moved() {
  wanted_x_ = -1;
  restart_blink();
  ensure_caret_visible();
  viewport()->update();
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
  if (QAccessible::isActive()) {
    QAccessibleTextCursorEvent moved(this, int(caret_));
    QAccessible::updateAccessibility(&moved);
  }
}

void ResultsPane::font_changed() {
  rows_.set_font(font());
  // The tallest row a Chinese result line or a Latin text makes in this font
  // and its fallbacks: every row gets this height.
  QTextLayout sample(QStringLiteral("第年收益=:Ågjy|"), font());
  sample.beginLayout();
  QTextLine line = sample.createLine();
  sample.endLayout();
  row_height_ = std::max(1, int(std::ceil(std::max(line.height(), QFontMetricsF(font()).lineSpacing()))));
  verticalScrollBar()->setSingleStep(1);
  rows_.set_width(viewport()->width() - 2 * kMargin);
  sync_scroll_bar();
  viewport()->update();
}

void ResultsPane::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) font_changed();
  QAbstractScrollArea::changeEvent(event);
}

void ResultsPane::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  rows_.set_width(viewport()->width() - 2 * kMargin);
  top_.row = std::min(top_.row, rows_.row_count(top_.line) - 1);
  ensure_caret_visible();
  sync_scroll_bar();
}

int ResultsPane::page_rows() const {
  return std::max(1, (viewport()->height() - kMargin) / row_height_);
}

// ---- rows and places ----

ResultsPane::Place ResultsPane::place_of(qsizetype position) {
  const qsizetype line = text_.line_of(position);
  return {line, rows_.row_of(line, position)};
}

// The place `rows` rows below (or above, if negative), laying out only the
// lines passed; it stops at the first and the last row.
ResultsPane::Place ResultsPane::step(Place place, qsizetype rows) {
  while (rows > 0) {
    const qsizetype left = rows_.row_count(place.line) - 1 - place.row;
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
    place.row = rows_.row_count(place.line) - 1;
  }
  return place;
}

// The row's number from the top of the text, as far as lines are laid out.
qsizetype ResultsPane::row_index(Place place) const {
  return rows_.counts().rows_before(place.line) + place.row;
}

std::unique_ptr<QTextLayout> ResultsPane::row_layout(PaneRows::Range range) const {
  auto layout = std::make_unique<QTextLayout>(text_.view(range.start, range.end - range.start).toString(),
                                              font());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  return layout;
}

namespace {

QTextLine lay_out_row(QTextLayout& layout) {
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  return line;
}

}  // namespace

qsizetype ResultsPane::position_in_row(Place place, qreal x) {
  const PaneRows::Range range = rows_.row(place.line, place.row);
  auto layout = row_layout(range);
  const QTextLine line = lay_out_row(*layout);
  qsizetype position = range.start + line.xToCursor(x - kMargin);
  // The end of a row that wraps on shows as the start of the next one.
  if (position == range.end && range.end < text_.line_end(place.line) && position > range.start)
    position = previous_character(position);
  return position;
}

qreal ResultsPane::x_of(qsizetype position) {
  const Place place = place_of(position);
  const PaneRows::Range range = rows_.row(place.line, place.row);
  auto layout = row_layout(range);
  const QTextLine line = lay_out_row(*layout);
  return kMargin + line.cursorToX(int(position - range.start));
}

qreal ResultsPane::row_natural_width(qsizetype line, qsizetype row) {
  auto layout = row_layout(rows_.row(line, row));
  return lay_out_row(*layout).naturalTextWidth();
}

qsizetype ResultsPane::position_at(QPointF point) {
  const qsizetype rows = qsizetype(std::floor((point.y() - kMargin) / row_height_));
  const Place place = step(top_, rows);
  // The rows passed are laid out now, so their count is exact.
  const qsizetype moved = row_index(place) - row_index(top_);
  if (moved > rows) return 0;
  if (moved < rows) return text_.size();
  return position_in_row(place, point.x());
}

QRect ResultsPane::rect_of(qsizetype position) {
  const Place place = place_of(position);
  Place top = top_;
  qsizetype visible_row = 0;
  while (top < place && visible_row <= page_rows()) {
    top = step(top, 1);
    ++visible_row;
  }
  if (place < top_) visible_row = -1;
  return QRect(int(x_of(position)), kMargin + int(visible_row) * row_height_, 1, row_height_);
}

QRect ResultsPane::screen_rect_of(qsizetype position) {
  const QRect rect = rect_of(position);
  return QRect(viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

// ---- scrolling ----

void ResultsPane::ensure_caret_visible() {
  const Place caret = place_of(caret_);
  if (caret < top_) {
    scroll_to(caret);
    return;
  }
  const Place lowest_top = step(caret, -(page_rows() - 1));
  scroll_to(top_ < lowest_top ? lowest_top : top_);
}

void ResultsPane::scroll_to(Place top) {
  top_ = top;
  sync_scroll_bar();
  viewport()->update();
}

void ResultsPane::sync_scroll_bar() {
  QScrollBar* bar = verticalScrollBar();
  syncing_scroll_bar_ = true;
  const RowCounts& counts = rows_.counts();
  const qsizetype top = counts.rows_before(top_.line) + top_.row;
  const qsizetype last = std::max<qsizetype>(top, counts.total() - page_rows());
  constexpr qsizetype kLimit = std::numeric_limits<int>::max();
  bar->setRange(0, int(std::min(last, kLimit)));
  bar->setPageStep(page_rows());
  bar->setValue(int(std::min(top, kLimit)));
  syncing_scroll_bar_ = false;
}

void ResultsPane::scrollContentsBy(int, int) {
  if (syncing_scroll_bar_) return;
  const RowCounts::Place place = rows_.counts().place_of(verticalScrollBar()->value());
  top_ = {place.line, std::min(place.row, rows_.row_count(place.line) - 1)};
  viewport()->update();
}

// ---- painting ----

void ResultsPane::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setPen(palette().text().color());
  const qsizetype selection_start = std::min(caret_, anchor_);
  const qsizetype selection_end = std::max(caret_, anchor_);
  QTextCharFormat selected;
  selected.setBackground(palette().highlight());
  selected.setForeground(palette().highlightedText());
  const bool show_caret = caret_on_ && hasFocus();
  const qsizetype top_total = rows_.counts().total();
  Place place = top_;
  for (int y = kMargin; y < viewport()->height(); y += row_height_) {
    const PaneRows::Range range = rows_.row(place.line, place.row);
    auto layout = row_layout(range);
    const bool caret_here = caret_ >= range.start &&
                            (caret_ < range.end || (caret_ == range.end && range.end == text_.line_end(place.line)));
    const qsizetype caret_in_row = caret_ - range.start;
    if (caret_here && !preedit_.isEmpty()) layout->setPreeditArea(int(caret_in_row), preedit_);
    const QTextLine line = lay_out_row(*layout);
    QList<QTextLayout::FormatRange> formats;
    if (selection_start < range.end && selection_end > range.start) {
      const qsizetype from = std::max(selection_start, range.start) - range.start;
      formats.append({int(from), int(std::min(selection_end, range.end) - range.start - from), selected});
    }
    const qreal baseline_shift = (row_height_ - line.height()) / 2;
    const QPointF origin(kMargin, y + baseline_shift);
    layout->draw(&painter, origin, formats);
    if (caret_here && show_caret) {
      int at = int(caret_in_row);
      for (const QInputMethodEvent::Attribute& a : preedit_attributes_)
        if (a.type == QInputMethodEvent::Cursor) at += a.start;
      layout->drawCursor(&painter, origin, at, 1);
    }
    if (drop_caret_ >= range.start && drop_caret_ <= range.end)
      layout->drawCursor(&painter, origin, int(drop_caret_ - range.start), 1);
    const Place next = step(place, 1);
    if (!(place < next)) break;
    place = next;
  }
  // Laying out the rows shown may have corrected the count of rows.
  if (rows_.counts().total() != top_total) sync_scroll_bar();
}

// ---- caret blinking ----

void ResultsPane::restart_blink() {
  caret_on_ = true;
  const int flash = QApplication::cursorFlashTime();
  if (hasFocus() && flash > 0) blink_.start(flash / 2, this);
  else blink_.stop();
}

void ResultsPane::focusInEvent(QFocusEvent* event) {
  restart_blink();
  viewport()->update();
  QAbstractScrollArea::focusInEvent(event);
}

void ResultsPane::focusOutEvent(QFocusEvent* event) {
  blink_.stop();
  caret_on_ = false;
  viewport()->update();
  QAbstractScrollArea::focusOutEvent(event);
}

void ResultsPane::timerEvent(QTimerEvent* event) {
  if (event->timerId() == blink_.timerId()) {
    caret_on_ = !caret_on_;
    viewport()->update();
  } else if (event->timerId() == auto_scroll_.timerId()) {
    const int y = drag_point_.y();
    const qsizetype rows = y < 0 ? -1 : y > viewport()->height() ? 1 : 0;
    if (rows != 0) scroll_to(step(top_, rows));
    select_by_unit(position_at(QPointF(drag_point_.x(), std::clamp(y, 0, viewport()->height() - 1))));
    caret_moved();
  } else if (event->timerId() == triple_click_.timerId()) {
    triple_click_.stop();
  } else {
    QAbstractScrollArea::timerEvent(event);
  }
}

}  // namespace fuli
