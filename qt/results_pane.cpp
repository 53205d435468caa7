// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_pane.h"

#include <QAccessible>
#include <QClipboard>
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
#include "pane_strings.h"

namespace fuli {
namespace {

// Blank space around the text, as QPlainTextEdit's document margin.
constexpr int kMargin = 4;

}  // namespace

ResultsPane::ResultsPane(QWidget* parent) : QAbstractScrollArea(parent), rows_(editor_.document(), measure_) {
  editor_.set_rows(&rows_);
  editor_.set_listener(this);
  editor_.set_clipboard(this);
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

QString ResultsPane::text() const { return to_qstring(text_view()); }

QString ResultsPane::text(qsizetype start, qsizetype end) const {
  return to_qstring(document().view(start, end - start));
}

QString ResultsPane::text_crlf() const {
  const std::u16string_view all = text_view();
  QString crlf;
  crlf.reserve(qsizetype(all.size()) + line_count() - 1);
  std::size_t line_start = 0;
  for (std::size_t end = all.find(u'\n'); end != all.npos; end = all.find(u'\n', line_start)) {
    crlf.append(to_qstring(all.substr(line_start, end - line_start)));
    crlf.append(u"\r\n");
    line_start = end + 1;
  }
  crlf.append(to_qstring(all.substr(line_start)));
  return crlf;
}

// The offered X11 selection keeps what it was: a text about to move into an
// undo step whole is read there afterwards, and Undo or Redo moving it back
// brings the reading back to the pane.
void ResultsPane::text_exchanging(const std::shared_ptr<const text::Document>& other) {
  exchanging_ = true;
  if (!offered_ || offered_->is_kept()) return;
  if (!offered_elsewhere_) offered_elsewhere_ = other;
  else if (offered_elsewhere_ == other) offered_elsewhere_.reset();
}

// An edit that reaches into the offered X11 selection keeps a copy of it
// first, wherever the caret is.
void ResultsPane::text_changing(text::Position position, text::Position removed) {
  if (offers_own_text() && !exchanging_ && position < offered_end_ && position + removed > offered_start_)
    offered_->keep(offered_text());
}

// After every change of the text: the offered X11 selection follows an edit
// before it (a text typed into it keeps its copy), the view stays in the
// text, and assistive technology is told. As in Qt's own text views, a
// removal is told without the removed text.
void ResultsPane::text_changed(const text::Change& change) {
  if (offers_own_text() && !exchanging_) {
    const qsizetype shift = change.inserted - change.removed;
    if (change.position + change.removed <= offered_start_) {
      offered_start_ += shift;
      offered_end_ += shift;
    } else if (change.removed == 0 && change.position < offered_end_) {
      const qsizetype after = change.position + change.inserted;
      offered_->keep(text(offered_start_, change.position) + text(after, offered_end_ + shift));
    }
  }
  exchanging_ = false;
  if (QAccessible::isActive()) {
    if (change.removed > 0) {
      QAccessibleTextRemoveEvent removed(this, int(change.position), QString());
      QAccessible::updateAccessibility(&removed);
    }
    if (change.inserted > 0) {
      QAccessibleTextInsertEvent added(this, int(change.position), text(change.position, change.position + change.inserted));
      QAccessible::updateAccessibility(&added);
    }
  }
  if (top_.line >= line_count() || top_.line > change.first_line) top_ = {change.first_line, 0};
  top_.row = std::min(top_.row, rows_.row_count(top_.line) - 1);
  sync_scroll_bar();
  viewport()->update();
}

// After any move of the caret: shown at once, in view, and told to input
// methods and assistive technology.
void ResultsPane::caret_moved(text::Position, text::Position) {
  restart_blink();
  ensure_caret_visible();
  viewport()->update();
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
  if (QAccessible::isActive()) {
    QAccessibleTextCursorEvent moved(this, int(caret()));
    QAccessible::updateAccessibility(&moved);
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

// The lines are written straight into the text as one edit, without a batch
// string between: with lines of 10 MB every copy counts.
void ResultsPane::append_lines(qsizetype count, const std::function<qsizetype(qsizetype)>& room,
                               const std::function<qsizetype(qsizetype, char16_t*)>& write) {
  if (count == 0) return;
  text::Document& text = editor_.document();
  qsizetype size = 0;
  for (qsizetype i = 0; i < count; ++i) size += room(i) + 1;
  // Whether the text ends without a line break; an empty line appended to
  // such a text leaves it ending with one.
  bool ends_open = !text.empty() && text.at(text.size() - 1) != u'\n';
  const text::Change change = text.append_written(size, [&](char16_t* out) {
    char16_t* at = out;
    for (qsizetype i = 0; i < count; ++i) {
      if (ends_open) *at++ = u'\n';
      const qsizetype written = write(i, at);
      at += written;
      if (ends_open) ends_open = written > 0;
      else *at++ = u'\n';
    }
    return text::Position(at - out);
  });
  rows_.changed(change);
  text_changed(change);
  // As the caret of a replaced selection would, it ends after the new text.
  editor_.set_caret(text.size());
  program_edit_done();
}

void ResultsPane::empty() { set_text(QString()); }

void ResultsPane::set_text(const QString& text) {
  editor_.set_text(with_plain_breaks(text));
  top_ = {0, 0};
  program_edit_done();
}

void ResultsPane::program_edit_done() {
  editor_.history().clear();
  preedit_.clear();
  caret_moved(caret(), anchor());
}

QString ResultsPane::selected_text() const { return to_qstring(editor_.selected_text()); }

void ResultsPane::set_caret(qsizetype caret, qsizetype anchor) { editor_.set_caret(caret, anchor); }

void ResultsPane::select_all() { run(text::Command::SelectAll); }

void ResultsPane::replace_as_user(qsizetype position, qsizetype length, const QString& text) {
  editor_.replace(position, position + length, with_plain_breaks(text));
}

void ResultsPane::replace_elsewhere(qsizetype position, qsizetype length, const QString& text) {
  editor_.replace_elsewhere(position, position + length, with_plain_breaks(text));
}

bool ResultsPane::offers_own_text() const { return offered_ && !offered_->is_kept() && !offered_elsewhere_; }

QString ResultsPane::offered_text() const {
  const text::Document& source = offered_elsewhere_ ? *offered_elsewhere_ : document();
  return to_qstring(source.view(offered_start_, offered_end_ - offered_start_));
}

std::u16string ResultsPane::read() {
  return std::u16string(utf16_view(QGuiApplication::clipboard()->text(paste_source_)));
}

void ResultsPane::write(std::u16string_view text) { QGuiApplication::clipboard()->setText(to_qstring(text)); }

void ResultsPane::font_changed() {
  measure_.set_font(font());
  rows_.measure_changed();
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
  rows_.set_width(std::max(1, viewport()->width() - 2 * kMargin));
  top_.row = std::min(top_.row, rows_.row_count(top_.line) - 1);
  ensure_caret_visible();
  sync_scroll_bar();
}

// The rows wholly in view; as in QPlainTextEdit, a row that ends on the
// view's bottom edge is not.
int ResultsPane::page_rows() const {
  return std::max(1, (viewport()->height() - kMargin - 1) / row_height_);
}

// ---- rows and places ----

std::unique_ptr<QTextLayout> ResultsPane::row_layout(text::Rows::Range range) const {
  auto layout = std::make_unique<QTextLayout>(text(range.start, range.end), font());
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

qsizetype ResultsPane::position_in_row(Place place, qreal x) { return rows_.position_in_row(place, x - kMargin); }

qreal ResultsPane::row_natural_width(qsizetype line, qsizetype row) {
  auto layout = row_layout(rows_.row(line, row));
  return lay_out_row(*layout).naturalTextWidth();
}

qsizetype ResultsPane::position_at(QPointF point) {
  const qsizetype rows = qsizetype(std::floor((point.y() - kMargin) / row_height_));
  const Place place = rows_.step(top_, rows);
  // The rows passed are laid out now, so their count is exact.
  const qsizetype moved = row_index(place) - row_index(top_);
  if (moved > rows) return 0;
  if (moved < rows) return document().size();
  return position_in_row(place, point.x());
}

QRect ResultsPane::rect_of(qsizetype position) {
  const Place place = rows_.place_of(position);
  Place top = top_;
  qsizetype visible_row = 0;
  while (top < place && visible_row <= page_rows()) {
    top = rows_.step(top, 1);
    ++visible_row;
  }
  if (place < top_) visible_row = -1;
  return QRect(kMargin + int(rows_.x_of(position)), kMargin + int(visible_row) * row_height_, 1, row_height_);
}

QRect ResultsPane::screen_rect_of(qsizetype position) {
  const QRect rect = rect_of(position);
  return QRect(viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

// ---- scrolling ----

void ResultsPane::ensure_caret_visible() {
  const Place caret = rows_.place_of(this->caret());
  if (caret < top_) {
    scroll_to(caret);
    return;
  }
  const Place lowest_top = rows_.step(caret, -(page_rows() - 1));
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
  const qsizetype top = row_index(top_);
  const qsizetype last = std::max<qsizetype>(top, rows_.total_rows() - page_rows());
  constexpr qsizetype kLimit = std::numeric_limits<int>::max();
  bar->setRange(0, int(std::min(last, kLimit)));
  bar->setPageStep(page_rows());
  bar->setValue(int(std::min(top, kLimit)));
  syncing_scroll_bar_ = false;
}

void ResultsPane::scrollContentsBy(int, int) {
  if (syncing_scroll_bar_) return;
  const Place place = rows_.place_of_row(verticalScrollBar()->value());
  top_ = {place.line, std::min(place.row, rows_.row_count(place.line) - 1)};
  viewport()->update();
}

// ---- painting ----

void ResultsPane::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setPen(palette().text().color());
  const qsizetype caret = this->caret();
  const qsizetype selection_start = editor_.selection_start();
  const qsizetype selection_end = editor_.selection_end();
  QTextCharFormat selected;
  selected.setBackground(palette().highlight());
  selected.setForeground(palette().highlightedText());
  const bool show_caret = caret_on_ && hasFocus();
  const qsizetype total_before = rows_.total_rows();
  Place place = top_;
  for (int y = kMargin; y < viewport()->height(); y += row_height_) {
    const text::Rows::Range range = rows_.row(place);
    auto layout = row_layout(range);
    const bool caret_here = caret >= range.start &&
                            (caret < range.end || (caret == range.end && range.end == document().line_end(place.line)));
    const qsizetype caret_in_row = caret - range.start;
    if (caret_here && !preedit_.isEmpty()) layout->setPreeditArea(int(caret_in_row), preedit_);
    const QTextLine line = lay_out_row(*layout);
    QList<QTextLayout::FormatRange> formats;
    if (selection_start < range.end && selection_end > range.start) {
      const qsizetype from = std::max(selection_start, qsizetype(range.start)) - range.start;
      formats.append({int(from), int(std::min(selection_end, qsizetype(range.end)) - range.start - from), selected});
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
    const Place next = rows_.step(place, 1);
    if (!(place < next)) break;
    place = next;
  }
  // Laying out the rows shown may have corrected the count of rows.
  if (rows_.total_rows() != total_before) sync_scroll_bar();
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
    if (rows != 0) scroll_to(rows_.step(top_, rows));
    select_by_unit(position_at(QPointF(drag_point_)));
  } else if (event->timerId() == triple_click_.timerId()) {
    triple_click_.stop();
  } else {
    QAbstractScrollArea::timerEvent(event);
  }
}

}  // namespace fuli
