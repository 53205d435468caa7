// SPDX-License-Identifier: GPL-3.0-or-later
#include "pane_accessible.h"

#include <QAccessibleWidget>
#include <algorithm>

#include "accessible_items.h"
#include "results_pane.h"

namespace fuli {
namespace {

// Presents a ResultsPane as one editable multi-line text, whose single selection is the span
// between the pane's caret and anchor.
class PaneAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
 public:
  explicit PaneAccessible(ResultsPane* pane) : QAccessibleWidget(pane, QAccessible::EditableText) {}

  // Text and editable-text requests get this same object seen through the matching base; any other
  // interface type goes to QAccessibleWidget.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // The widget's own state, with the flags that mark it as selectable, editable, multi-line text
  // added.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return pane()->text();
    return QAccessibleWidget::text(t);
  }

  // QAccessibleTextInterface
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // Index 0 is the only selection there is; when the caret and anchor coincide, 0..0 is reported
    // and selectionCount() says 0.
    if (index != 0 || pane()->caret() == pane()->anchor()) return;
    *start = int(std::min(pane()->caret(), pane()->anchor()));
    *end = int(std::max(pane()->caret(), pane()->anchor()));
  }
  int selectionCount() const override { return pane()->caret() == pane()->anchor() ? 0 : 1; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  // The caret is set again to its own position, which is how the selection is dropped.
  void removeSelection(int index) override {
    if (index == 0) pane()->set_caret(pane()->caret());
  }
  void setSelection(int index, int start, int end) override {
    // The caret goes to `end` and `start` is passed as the second argument; only index 0 is acted
    // on.
    if (index == 0) pane()->set_caret(end, start);
  }
  int cursorPosition() const override { return int(pane()->caret()); }
  void setCursorPosition(int position) override { pane()->set_caret(position); }
  // A negative end means the end of the text, and both ends are clamped, so with 10 characters (4,
  // -1) reads 4..10 and (12, 3) reads an empty 10..10.
  QString text(int start, int end) const override {
    const int size = characterCount();
    start = std::clamp(start, 0, size);
    end = std::clamp(end < 0 ? size : end, start, size);
    return pane()->text(start, end);
  }
  // The document's size as an int, which every offset here is clamped against.
  int characterCount() const override { return int(pane()->editor().document().size()); }
  QRect characterRect(int offset) const override { return pane()->screen_rect_of(offset); }
  int offsetAtPoint(const QPoint& point) const override {
    // The point comes in global screen coordinates and is mapped into the viewport before the
    // lookup.
    return int(pane()->position_at(pane()->viewport()->mapFromGlobal(point)));
  }
  // Moving the caret to the start is all this does; the end argument is ignored.
  void scrollToSubstring(int start, int) override { pane()->set_caret(start); }
  // No attributes: the run reported is the offset alone.
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    return item(offset, type, text::Relative::At, start, end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    return item(offset, type, text::Relative::Before, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    return item(offset, type, text::Relative::After, start, end);
  }

  // QAccessibleEditableTextInterface
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  // Ends are clamped so that start ≤ end ≤ size; with 5 characters, (3, 1, "x") becomes an
  // insertion at 3, because end is raised to 3. The pane gets a start and a length.
  void replaceText(int start, int end, const QString& text) override {
    const int size = characterCount();
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    pane()->replace_elsewhere(start, end - start, text);
  }

 private:
  ResultsPane* pane() const { return static_cast<ResultsPane*>(widget()); }

  // The character, word, sentence, line or whole text at, before or after
  // an offset, as the engine finds them: a line is a row on screen, as in
  // Qt's own text views, so a screen reader reading the line at the caret
  // never gets a whole line of 10 MB; a paragraph is a line of the text.
  QString item(int offset, QAccessible::TextBoundaryType type, text::Relative which, int* start,
               int* end) const {
    // The offset is clamped before the search, and start and end are always written; when nothing
    // is found an empty string is returned alongside them.
    const int size = characterCount();
    offset = std::clamp(offset, 0, size);
    const text::TextSpan span = accessible_span(pane()->editor(), offset, type, which);
    *start = int(span.start);
    *end = int(span.end);
    return span.found() ? text(*start, *end) : QString();
  }
};

// Interfaces are made only for widgets whose meta-object class name is ResultsPane's; any other
// object gets null.
QAccessibleInterface* pane_interface(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String(ResultsPane::staticMetaObject.className()) && object->isWidgetType())
    return new PaneAccessible(static_cast<ResultsPane*>(object));
  return nullptr;
}

}  // namespace

void install_pane_accessibility() {
  // The factory is installed by this static local's initialiser, which runs on the first call
  // only, so later calls do nothing.
  static const bool installed = [] {
    QAccessible::installFactory(pane_interface);
    return true;
  }();
  Q_UNUSED(installed);
}

}  // namespace fuli
