// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's text and commands on the text engine, and its view.
#include "line_editor.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLine>
#include <algorithm>

#include "editor_accessibility.h"
#include "fuli/text/boundaries.h"
#include "pane_strings.h"

namespace fuli {
namespace {

// QLineEdit's room between its contents rectangle and the text.
constexpr int kHorizontalMargin = 2;
// These margins are shared by sizeHint, minimumSizeHint and line_rect, so the hinted size and the
// drawn line agree.
constexpr int kVerticalMargin = 1;

// As QLineEdit shows its text: control characters and line or paragraph
// separators as blanks.
QString shown(std::u16string_view piece) {
  // Each character is replaced in place and tabs are kept. The shown string has the same length as
  // the text, so layout indices equal offsets from the stretch's start.
  QString out = to_qstring(piece);
  for (QChar& c : out)
    if ((c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator)
      c = u' ';
  return out;
}

}  // namespace

LineEditor::LineEditor(QWidget* parent) : QWidget(parent) {
  // The engine reports every change and caret move back through text_changing, text_changed and
  // caret_moved. It reads and writes the clipboard through read and write.
  editor_.set_listener(this);
  editor_.set_clipboard(this);
  install_editor_accessibility();
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setAttribute(Qt::WA_MacShowFocusRect);
  setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
  setBackgroundRole(QPalette::Base);
  setCursor(Qt::IBeamCursor);
  setAcceptDrops(true);
}

QString LineEditor::text() const { return text(0, textLength()); }

QString LineEditor::text(qsizetype start, qsizetype end) const {
  return to_qstring(document().view(start, end - start));
}

// The whole text is told to assistive technology as the piece that differs.
void LineEditor::setText(const QString& text) {
  // Resetting the scroll before the edit lets keep_caret_visible scroll afresh from the start to
  // the new caret. The flag makes text_changed send the whole-text accessibility event rather than
  // a piece change.
  first_ = 0;
  replacing_whole_text_ = true;
  edit([&] { editor_.set_text(utf16_view(text)); });
  replacing_whole_text_ = false;
}

QString LineEditor::selectedText() const { return to_qstring(editor_.selected_text()); }

void LineEditor::setCursorPosition(qsizetype position) { move_caret(position, false); }

void LineEditor::setSelection(qsizetype start, qsizetype length) {
  // The anchor is at `start` and the caret `length` further on. A negative length puts the caret
  // before the anchor; for example (10, -4) selects 6..10 with the caret at 6.
  editor_.set_caret(start + length, start);
}

void LineEditor::selectAll() { setSelection(0, textLength()); }

void LineEditor::deselect() {
  // The selection collapses onto the caret, wherever the caret is, rather than onto either end.
  if (hasSelectedText()) setSelection(cursorPosition(), 0);
}

void LineEditor::insert(const QString& text) { replace(selectionStart(), selectionEnd(), text); }

void LineEditor::replace(qsizetype start, qsizetype end, const QString& text) {
  edit([&] { editor_.replace(start, end, utf16_view(text)); });
}

void LineEditor::replace_elsewhere(qsizetype start, qsizetype end, const QString& text) {
  // With this landing, the caret and the anchor are not moved onto the new text.
  edit([&] { editor_.replace_elsewhere(start, end, utf16_view(text), text::Editor::Landing::AfterNewText); });
}

void LineEditor::run(text::Command command) {
  edit([&] { editor_.run(command); });
}

// An edit that leaves the caret where it was still changes what is shown.
void LineEditor::follow_edit() {
  // edited_ is set only by the listener callbacks. An engine command that changed nothing and
  // moved nothing skips the scrolling, blinking and repaint.
  if (!edited_) return;
  edited_ = false;
  keep_caret_visible();
  restart_blink();
  update();
  updateMicroFocus();
}

// A caret put where it is changes nothing, so typing after it goes on in the
// same undo step, as in QLineEdit.
void LineEditor::move_caret(qsizetype position, bool mark) {
  // An out-of-range request is pulled into the text; in a text of 5 characters, position 9 becomes
  // 5.
  position = std::clamp<qsizetype>(position, 0, textLength());
  // Marking keeps the old anchor, so the selection stretches to the new caret. Without marking,
  // the anchor joins the caret.
  const qsizetype anchor = mark ? editor_.anchor() : position;
  if (position == cursorPosition() && anchor == editor_.anchor()) return;
  editor_.set_caret(position, anchor);
}

// The clipboards get copies of their own: the engine's text is never shared.
std::u16string LineEditor::read() {
  // paste_source_ is chosen per key by run_key. It is the X11 selection only for the selection
  // paste key.
  return std::u16string(utf16_view(QGuiApplication::clipboard()->text(paste_source_)));
}

void LineEditor::write(std::u16string_view text) { QGuiApplication::clipboard()->setText(to_qstring(text)); }

void LineEditor::copy_to_x11_selection() const {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (hasSelectedText() && clipboard->supportsSelection())
    clipboard->setText(selectedText(), QClipboard::Selection);
}

void LineEditor::setFrame(bool frame) {
  frame_ = frame;
  update();
}

// Only while an assistive technology listens is the removed piece copied,
// for the event that tells of the change.
void LineEditor::text_changing(text::Position position, text::Position removed) {
  // The removed piece must be read here, before the engine changes the text, since text_changed
  // only sees the new text.
  if (QAccessible::isActive()) removed_ = text(position, position + removed);
}

void LineEditor::text_changed(const text::Change& change) {
  // The text may have shrunk below the first visible index, which would point past its end.
  first_ = std::min(first_, textLength());
  if (QAccessible::isActive()) {
    const QString inserted = text(change.position, change.position + change.inserted);
    if (replacing_whole_text_) notify_text_replaced(this, removed_, inserted);
    else notify_text_change(this, change.position, removed_, inserted);
  }
  // removed_ is cleared after every change so that its copy of a possibly large piece is not held
  // on to.
  removed_.clear();
  edited_ = true;
}

void LineEditor::caret_moved(text::Position old_caret, text::Position old_anchor) {
  // A caret move alone counts as an edit to the view, so follow_edit scrolls to it and restarts
  // the blink.
  edited_ = true;
  follow_edit();
  const qsizetype caret = cursorPosition();
  if (caret != old_caret) notify_caret(this, caret);
  // No selection event is sent when an empty selection merely moves. An event is sent only when a
  // selection exists now or existed before the move.
  if (caret != old_caret || editor_.anchor() != old_anchor)
    if (hasSelectedText() || old_caret != old_anchor)
      notify_selection(this, selectionStart(), selectionEnd());
}

// --- The view -------------------------------------------------------------------

void LineEditor::restart_blink() {
  // The caret is drawn only with focus. A flash time under 2 ms, which includes Qt's 0 for no
  // blinking, stops the timer and leaves the caret steady.
  caret_shown_ = hasFocus();
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  // Each timer tick lasts half the flash time, one tick for the shown phase and one for the hidden
  // phase.
  if (caret_shown_ && flash >= 2) blink_.start(flash / 2, this);
  else blink_.stop();
}

void LineEditor::changeEvent(QEvent* event) {
  // A new font or style changes both the size hints and the widths of the characters. Because of
  // that, the geometry and the scroll position are checked again.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    updateGeometry();
    keep_caret_visible();
  }
  update();
  QWidget::changeEvent(event);
}

void LineEditor::resizeEvent(QResizeEvent* event) {
  keep_caret_visible();
  QWidget::resizeEvent(event);
}

void LineEditor::init_style_option(QStyleOptionFrame* option) const {
  option->initFrom(this);
  option->rect = contentsRect();
  // Without a frame, the style is asked for no frame width at all.
  option->lineWidth = frame_ ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this) : 0;
  option->midLineWidth = 0;
  option->state |= QStyle::State_Sunken;
  option->features = QStyleOptionFrame::None;
}

// QLineEdit's size: room for 17 "x" and a line of the font.
QSize LineEditor::sizeHint() const {
  ensurePolished();
  const QFontMetrics metrics(font());
  const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
  // For example, a 16-pixel font with 16-pixel small icons gives max(16, max(14, 14)) + 2 = 18.
  const int height = std::max(metrics.height(), std::max(14, icon - 2)) + 2 * kVerticalMargin;
  // With an "x" 7 pixels wide the width is 7 × 17 + 4 = 123, before the style adds its frame.
  const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
  QStyleOptionFrame option;
  init_style_option(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize LineEditor::minimumSizeHint() const {
  ensurePolished();
  const QFontMetrics metrics = fontMetrics();
  // The font's leading replaces the vertical margins when the leading is larger.
  const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
  const int width = metrics.maxWidth() + 2 * kHorizontalMargin;
  QStyleOptionFrame option;
  init_style_option(&option);
  return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QRect LineEditor::line_rect() const {
  QStyleOptionFrame panel;
  init_style_option(&panel);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  const int height = fontMetrics().height();
  // The line is centred vertically, with odd space going below: contents 22 high and a font 15
  // high give a top offset of (22 − 15 + 1) / 2 = 4.
  return QRect(r.x() + kHorizontalMargin, r.y() + (r.height() - height + 1) / 2,
               r.width() - 2 * kHorizontalMargin, height);
}

// Every shown character is at least a pixel wide, but for combining marks
// and the like; the margin covers a few of those.
qsizetype LineEditor::stretch_length() const { return std::max(width(), 0) + 64; }

qsizetype LineEditor::preedit_at(qsizetype start, qsizetype end) const {
  const qsizetype caret = cursorPosition();
  // A caret equal to `end` still counts, so the preedit text can sit at the end of a stretch. The
  // result is an offset from `start`.
  return !preedit_.isEmpty() && caret >= start && caret <= end ? caret - start : -1;
}

void LineEditor::lay_out(QTextLayout& layout, qsizetype start, qsizetype end) const {
  // A high surrogate must not end the stretch without its pair.
  if (end < textLength() && end > start && QChar::isHighSurrogate(document().at(end - 1))) ++end;
  // Only the stretch is shaped, never the whole text. A preedit inserted below shifts every layout
  // index past `at` by the preedit's length.
  layout.setText(shown(document().view(start, end - start)));
  layout.setFont(font());
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(layoutDirection());
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  const qsizetype at = preedit_at(start, end);
  if (at >= 0) {
    layout.setPreeditArea(int(at), preedit_);
    QList<QTextLayout::FormatRange> formats = preedit_formats_;
    // The input method gives its format ranges relative to the preedit text, so they are moved to
    // where the preedit stands in this stretch.
    for (QTextLayout::FormatRange& range : formats) range.start += int(at);
    layout.setFormats(formats);
  }
  layout.beginLayout();
  // With wrapping off, the whole stretch stays on this one line.
  layout.createLine();
  layout.endLayout();
}

qsizetype LineEditor::fit_before(qsizetype end, int width) const {
  // The search starts at most stretch_length before `end`, set back onto a grapheme boundary so
  // the layout does not begin inside a cluster.
  const qsizetype from = std::max<qsizetype>(0, end - stretch_length());
  const qsizetype start = from == 0 ? 0 : text::previous_grapheme(document(), from + 1);
  QTextLayout layout;
  lay_out(layout, start, end);
  const QTextLine line = layout.lineAt(0);
  const qsizetype at = preedit_at(start, end);
  const qsizetype extra = at >= 0 ? preedit_.size() : 0;
  // This is how far the stretch overshoots the width. If `end` lies at x = 300 and the width is
  // 200, the first visible index is the first cursor position at x ≥ 100. Zero or less means
  // everything from `start` fits.
  const qreal target = line.cursorToX(int(end - start + extra)) - width;
  if (target <= 0) return start;
  int index = line.xToCursor(target, QTextLine::CursorBetweenCharacters);
  // xToCursor can land just left of the target. Stepping one position on keeps the end within the
  // width.
  if (line.cursorToX(index) < target) index = layout.nextCursorPosition(index);
  // Layout indices past the preedit text are mapped back to text positions. An index inside the
  // preedit is taken as its place `at`.
  if (at >= 0 && index > at) index = int(std::max(at, index - extra));
  return start + index;
}

void LineEditor::keep_caret_visible() {
  const qsizetype caret = cursorPosition();
  const qsizetype size = textLength();
  // With no width left, the caret itself becomes the first visible character.
  const int width = line_rect().width() - 1;
  if (width <= 0) {
    first_ = caret;
    return;
  }
  first_ = std::min(first_, size);
  const qsizetype extra = preedit_.size();
  // There are three cases: a caret left of the view scrolls to it, a caret far beyond the bounded
  // stretch is fitted directly, and otherwise the caret's x position decides.
  if (caret < first_) {
    first_ = caret;
  } else if (caret - first_ > stretch_length()) {
    first_ = fit_before(caret, width);
  } else {
    QTextLayout layout;
    lay_out(layout, first_, caret);
    if (layout.lineAt(0).cursorToX(int(caret - first_ + extra)) > width)
      first_ = fit_before(caret, width);
  }
  // No room left empty at the right while text is hidden at the left.
  if (first_ > 0 && size - first_ <= stretch_length()) {
    QTextLayout layout;
    lay_out(layout, first_, size);
    const qsizetype at = preedit_at(first_, size);
    const int end = int(size - first_ + (at >= 0 ? extra : 0));
    // For example, if the text from first_ to its end measures 80 pixels in a width of 200, first_
    // moves back so that the text ends at the right edge.
    if (layout.lineAt(0).cursorToX(end) < width) first_ = fit_before(size, width);
  }
}

qsizetype LineEditor::positionAt(QPoint point) const {
  return position_at(point, QTextLine::CursorBetweenCharacters);
}

// A point left of the first character shown names a place in the text
// scrolled out of view, as QLineEdit finds it on its whole line.
qsizetype LineEditor::position_at(QPoint point, QTextLine::CursorPosition rule) const {
  const int x = point.x() - line_rect().x();
  // A negative x means a point left of the line. The stretch before first_ is laid out, and x is
  // measured leftwards from first_'s own position.
  if (x < 0 && first_ > 0) {
    const qsizetype from = std::max<qsizetype>(0, first_ - stretch_length());
    const qsizetype start = from == 0 ? 0 : text::previous_grapheme(document(), from + 1);
    QTextLayout layout;
    lay_out(layout, start, first_);
    const QTextLine line = layout.lineAt(0);
    return start + line.xToCursor(line.cursorToX(int(first_ - start)) + x, rule);
  }
  const qsizetype end = std::min(textLength(), first_ + stretch_length());
  QTextLayout layout;
  lay_out(layout, first_, end);
  // An index inside or past the preedit text is mapped back to a text position. The result is then
  // clamped to the text's length.
  int index = layout.lineAt(0).xToCursor(x, rule);
  const qsizetype at = preedit_at(first_, end);
  if (at >= 0 && index > at) index = int(std::max(at, index - preedit_.size()));
  return std::min(textLength(), first_ + index);
}

QRect LineEditor::characterRect(qsizetype index) const {
  // Characters before the view, past the text or beyond the bounded stretch get an empty box.
  if (index < first_ || index >= textLength() || index - first_ > stretch_length()) return {};
  const qsizetype next = text::next_grapheme(document(), index);
  QTextLayout layout;
  lay_out(layout, first_, next);
  const QTextLine line = layout.lineAt(0);
  const qsizetype at = preedit_at(first_, next);
  // The preedit text stands at the caret, so only characters at or after the caret are pushed
  // right by it.
  const int shift = at >= 0 && index >= cursorPosition() ? int(preedit_.size()) : 0;
  const qreal left = line.cursorToX(int(index - first_) + shift);
  const qreal right = line.cursorToX(int(next - first_) + shift);
  const QRect box = line_rect();
  // A character that starts past the line's width is hidden at the right and gets an empty box.
  if (left > box.width()) return {};
  return QRect(box.x() + qRound(left), box.y(), std::max(1, qRound(right - left)), box.height());
}

QRect LineEditor::cursorRect() const { return position_rect(cursorPosition()); }

QRect LineEditor::position_rect(qsizetype position) const {
  const QRect box = line_rect();
  // A position outside the laid-out stretch gets a one-pixel box at the line's left edge.
  if (position < first_ || position - first_ > stretch_length())
    return QRect(box.topLeft(), QSize(1, box.height()));
  QTextLayout layout;
  lay_out(layout, first_, position);
  const qsizetype at = preedit_at(first_, position);
  // The preedit text stands at the caret: a position after it is shifted.
  qsizetype shift = 0;
  // Here position ≥ caret holds. The caret itself sits at the input method's cursor inside the
  // preedit, while later positions sit after the whole preedit.
  if (at >= 0) shift = position == cursorPosition() ? preedit_cursor_in_use() : preedit_.size();
  const qreal x = layout.lineAt(0).cursorToX(int(position - first_ + shift));
  return QRect(box.x() + qRound(x), box.y(), 1, box.height());
}

void LineEditor::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame panel;
  init_style_option(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
  // Clipping keeps a stretch wider than the line from drawing over the frame.
  painter.setClipRect(contents);

  // Only the bounded stretch is laid out and drawn, whatever the length of the text.
  const qsizetype end = std::min(textLength(), first_ + stretch_length());
  QTextLayout layout;
  lay_out(layout, first_, end);
  const QTextLine line = layout.lineAt(0);
  const QRect box = line_rect();
  // The baseline stays where the widget's font puts it, whatever fallback
  // font a character needs.
  const QPointF origin(box.x(), box.y() - (line.ascent() - fontMetrics().ascent()));
  const QPalette pal = palette();
  painter.setPen(pal.text().color());

  QList<QTextLayout::FormatRange> selections;
  const qsizetype first = std::max(selectionStart(), first_);
  const qsizetype last = std::min(selectionEnd(), end);
  // The highlight is hidden while text is being composed. Its range is clipped to the stretch and
  // made relative to first_; for example, selection 10..30 with first_ 20 gives start 0 and length
  // 10.
  if (preedit_.isEmpty() && first < last) {
    QTextLayout::FormatRange range;
    range.start = int(first - first_);
    range.length = int(last - first);
    range.format.setBackground(pal.highlight());
    range.format.setForeground(pal.highlightedText());
    selections << range;
  }
  layout.draw(&painter, origin, selections, contents);

  const bool blinks_in_selection =
      style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &panel, this);
  const int caret_width = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
  const qsizetype caret = cursorPosition();
  // The drop caret shows whether or not the editor has focus. Its value −1 means there is no drag,
  // and it never passes this check.
  if (drop_caret_ >= first_ && drop_caret_ <= end)
    layout.drawCursor(&painter, origin, int(drop_caret_ - first_), caret_width);
  // The caret is drawn when it is in its shown phase, has focus, and is not hidden by a selection
  // in a style that stops blinking there. While composing, it is also subject to the input
  // method's choice to show it.
  if (caret_shown_ && hasFocus() && (!hasSelectedText() || blinks_in_selection) &&
      (preedit_.isEmpty() || preedit_cursor_shown_) && caret >= first_ && caret <= end)
    layout.drawCursor(&painter, origin, int(caret - first_ + preedit_cursor_in_use()), caret_width);
}

}  // namespace fuli
