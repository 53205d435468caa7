// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor_accessibility.h"

#include <QAccessibleWidget>
#include <algorithm>

#include "accessible_items.h"
#include "line_editor.h"
#include "unit_box.h"

namespace fuli {
namespace {

// Qt finds the text and editable-text interfaces through interface_cast below, so the one object
// serves all three roles.
class LineEditorAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
 public:
  explicit LineEditorAccessible(LineEditor* editor)
      : QAccessibleWidget(editor, QAccessible::EditableText) {}

  // Each interface is returned cast to its own base, since the pointers of the bases differ within
  // the object.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text type) const override {
    return type == QAccessible::Value ? editor()->text() : QAccessibleWidget::text(type);
  }
  // Setting the value replaces the whole text through the editor's replace.
  void setText(QAccessible::Text type, const QString& text) override {
    if (type == QAccessible::Value) editor()->replace(0, editor()->textLength(), text);
    else QAccessibleWidget::setText(type, text);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    return state;
  }

  // The text interface.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    // There is at most one selection; any other index, or no selection, reports 0 to 0.
    if (index != 0 || !editor()->hasSelectedText()) return;
    *start = int(editor()->selectionStart());
    *end = int(editor()->selectionEnd());
  }
  int selectionCount() const override { return editor()->hasSelectedText() ? 1 : 0; }
  // Adding a selection replaces the only one.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) editor()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    // The editor takes a start and a length, so start 3 and end 7 select 4 characters.
    if (index == 0) editor()->setSelection(start, end - start);
  }
  int cursorPosition() const override { return int(editor()->cursorPosition()); }
  void setCursorPosition(int position) override { editor()->setCursorPosition(position); }
  // start is clamped to 0..count and end to start..count: with 5 characters, text(3, 9) reads 3 to
  // 5 and text(4, 2) is empty.
  QString text(int start, int end) const override {
    start = std::clamp(start, 0, characterCount());
    end = std::clamp(end, start, characterCount());
    return editor()->text(start, end);
  }
  int characterCount() const override { return int(editor()->textLength()); }
  // The editor's box is local; it is moved to screen coordinates, and an empty box reports a null
  // rectangle.
  QRect characterRect(int offset) const override {
    const QRect box = editor()->characterRect(offset);
    return box.isEmpty() ? QRect() : QRect(editor()->mapToGlobal(box.topLeft()), box.size());
  }
  // A point outside the widget has no offset, reported as -1.
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = editor()->mapFromGlobal(point);
    return editor()->rect().contains(local) ? int(editor()->positionAt(local)) : -1;
  }
  // Moving the caret to the end and then to the start scrolls both ends into view and leaves the
  // caret at the start.
  void scrollToSubstring(int start, int end) override {
    editor()->setCursorPosition(end);
    editor()->setCursorPosition(start);
  }
  // There are no text attributes: one run spans the whole text.
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    return piece(text::Relative::Before, type, offset, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    return piece(text::Relative::After, type, offset, start, end);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    return piece(text::Relative::At, type, offset, start, end);
  }

  // The editable-text interface: each call is one undo step, and the
  // user's caret stays on its characters.
  void deleteText(int start, int end) override { editor()->replace_elsewhere(start, end, {}); }
  // An insertion is a replacement of the empty range at the offset.
  void insertText(int offset, const QString& text) override {
    editor()->replace_elsewhere(offset, offset, text);
  }
  void replaceText(int start, int end, const QString& text) override {
    editor()->replace_elsewhere(start, end, text);
  }

 private:
  // The widget is the LineEditor given to the constructor.
  LineEditor* editor() const { return static_cast<LineEditor*>(widget()); }

  // The character, word, sentence, line or whole text before, at or after
  // the offset, as the engine finds them on a window around it (Qt's default
  // answers read the whole text). A line or a paragraph is the whole text.
  QString piece(text::Relative which, QAccessible::TextBoundaryType type, int offset, int* start,
                int* end) const {
    if (offset == -2) offset = int(editor()->cursorPosition());  // -2 names the caret
    // start and end are written even when nothing is found, and only a found span returns text.
    const text::TextSpan span = accessible_span(editor()->editor(), offset, type, which);
    *start = int(span.start);
    *end = int(span.end);
    return span.found() ? text(*start, *end) : QString();
  }
};

// A combo box whose value is the current text, with a show-menu action added to the widget's
// actions.
class UnitBoxAccessible : public QAccessibleWidget {
 public:
  explicit UnitBoxAccessible(UnitBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text type) const override {
    return type == QAccessible::Value ? box()->currentText() : QAccessibleWidget::text(type);
  }
  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << showMenuAction();
  }
  void doAction(const QString& name) override {
    // The show-menu action opens the popup; other actions go to the base class.
    if (name == showMenuAction()) box()->showPopup();
    else QAccessibleWidget::doAction(name);
  }

 private:
  UnitBox* box() const { return static_cast<UnitBox*>(widget()); }
};

// qobject_cast matches subclasses too; UnitBox is tried first.
QAccessibleInterface* editor_interface(const QString&, QObject* object) {
  if (auto* box = qobject_cast<UnitBox*>(object)) return new UnitBoxAccessible(box);
  if (auto* editor = qobject_cast<LineEditor*>(object)) return new LineEditorAccessible(editor);
  return nullptr;
}

}  // namespace

// The static initialiser installs the factory on the first call only.
void install_editor_accessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(editor_interface);
    return true;
  }();
  (void)installed;
}

// Nothing is built unless an assistive technology listens; both pieces give an update, one gives a
// removal or an insertion, and none sends no event.
void notify_text_change(QObject* editor, qsizetype position, const QString& removed,
                        const QString& inserted) {
  if (!QAccessible::isActive()) return;
  if (!removed.isEmpty() && !inserted.isEmpty()) {
    QAccessibleTextUpdateEvent event(editor, int(position), removed, inserted);
    QAccessible::updateAccessibility(&event);
  } else if (!removed.isEmpty()) {
    QAccessibleTextRemoveEvent event(editor, int(position), removed);
    QAccessible::updateAccessibility(&event);
  } else if (!inserted.isEmpty()) {
    QAccessibleTextInsertEvent event(editor, int(position), inserted);
    QAccessible::updateAccessibility(&event);
  }
}

// The common head is found first and the tail is bounded by shorter - head so the two never
// overlap: "abcd" to "abXcd" gives head 2, tail 2, inserted "X"; "aaa" to "aa" gives head 2, tail
// 0, removed "a".
TextChange text_change(const QString& before, const QString& after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype head = 0;
  while (head < shorter && before[head] == after[head]) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  return {head, before.mid(head, before.size() - head - tail),
          after.mid(head, after.size() - head - tail)};
}

// The comparison of the two texts is skipped when no one listens.
void notify_text_replaced(QObject* editor, const QString& before, const QString& after) {
  if (!QAccessible::isActive()) return;
  const TextChange change = text_change(before, after);
  notify_text_change(editor, change.position, change.removed, change.inserted);
}

void notify_caret(QObject* editor, qsizetype caret) {
  if (!QAccessible::isActive()) return;
  QAccessibleTextCursorEvent event(editor, int(caret));
  QAccessible::updateAccessibility(&event);
}

void notify_selection(QObject* editor, qsizetype start, qsizetype end) {
  if (!QAccessible::isActive()) return;
  QAccessibleTextSelectionEvent event(editor, int(start), int(end));
  QAccessible::updateAccessibility(&event);
}

}  // namespace fuli
