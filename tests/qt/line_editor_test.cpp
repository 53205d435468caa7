// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line editor of the fields and the unit box: editing keys as a
// table, undo and redo, the clipboard, the context menu, the mouse, input
// methods, accessibility and a 10 MB text, each as QLineEdit behaves.
#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>
#include <memory>

#include "editing_key_table.h"
#include "editor_accessibility.h"
#include "line_editor.h"

using fuli::LineEditor;

namespace {

// An editor shown in a window of its own, with the focus.
struct Shown {
  // The window is declared first, so it exists when the editor is made its child; the window owns
  // the editor and deletes it when a Shown goes out of scope.
  QWidget window;
  LineEditor* editor = new LineEditor(&window);
  Shown() {
    // 121 by 21 pixels inside a 200-pixel-wide window leaves room to the right of the editor,
    // where the drag tests press, move or release at its width plus a few pixels.
    editor->setGeometry(10, 10, 121, 21);
    window.resize(200, 60);
    window.show();
    // The window is activated and awaited so that focus and key handling behave as in use; if
    // activation times out, only a warning is printed and the test goes on.
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) qWarning("the editor's window did not become active");
    // The focus makes the editor the object QGuiApplication::inputMethod() queries, which
    // inputMethodAsksAtAPoint relies on.
    editor->setFocus(Qt::OtherFocusReason);
  }
};

// The menu's texts, shortcuts included.
QStringList action_texts(const QMenu& menu) {
  // Separators are skipped, so the list holds only entries with text, in menu order; each text may
  // carry its shortcut after a tab, which callers cut off with section(u'\t', 0, 0) where they
  // want the bare wording.
  QStringList texts;
  for (QAction* action : menu.actions())
    if (!action->isSeparator()) texts << action->text();
  return texts;
}

}  // namespace

// Each private slot is one test; a slot named with _data fills the rows that the slot of the same
// name without it runs once per row.
class LineEditorTest : public QObject {
  Q_OBJECT
 private slots:
  void editingKeys_data();
  void editingKeys();
  void keysLeftToTheWindow_data();
  void keysLeftToTheWindow();
  void undoRedo_data();
  void undoRedo();
  void clipboard();
  void pastedLineBreaksAsInQLineEdit();
  void contextMenu();
  void drop_data();
  void drop();
  void sizeAsQLineEdit();
  void selectionDrawnHighlighted();
  void mouse();
  void dragPastTheRightEdgeAsQLineEdit();
  void inputMethod_data();
  void inputMethod();
  void inputMethodCommitAsQLineEdit_data();
  void inputMethodCommitAsQLineEdit();
  void inputMethodSeesBoundedText();
  void inputMethodQueriesAsQLineEdit_data();
  void inputMethodQueriesAsQLineEdit();
  void inputMethodAsksAtAPoint();
  void accessibleText();
  void accessibleEditsKeepTheCaret_data();
  void accessibleEditsKeepTheCaret();
  void accessibleBoundariesInTenMegabytes();
  void accessibleBoundaries_data();
  void accessibleBoundaries();
  void accessibleEventsCarryThePiece_data();
  void accessibleEventsCarryThePiece();
  void tenMegabyteText_data();
  void tenMegabyteText();
};

// Every row starts from a fresh editor with the given text, caret and anchor, sends one key and
// compares text, caret and selection.
void LineEditorTest::editingKeys_data() {
  fuli::test::add_editing_key_columns();
  const int none = Qt::NoModifier;
  const int shift = Qt::ShiftModifier;
  const int ctrl = Qt::ControlModifier;
  // Four UTF-16 units: the pair sits at 1 and 2, so a caret before it is at 1 and after it at 3.
  const QString emoji = QStringLiteral("a\U0001F600b");   // a, a surrogate pair, b
  // Three units; e and its mark make one character, so one Right from 0 ends at 2.
  const QString accent = QStringLiteral("e\u0301x");      // e and a combining acute
  // The values are streamed in the column order of add_editing_key_columns: text, caret, anchor,
  // key, modifiers, then the three after.
  auto row = [](const char* name, QString text, int caret, int anchor, int key, int mods,
                QString after, int caret_after, int anchor_after) {
    QTest::newRow(name) << text << caret << anchor << key << mods << after << caret_after
                        << anchor_after;
  };
  row("Right", "abc", 0, 0, Qt::Key_Right, none, "abc", 1, 1);
  row("Left", "abc", 2, 2, Qt::Key_Left, none, "abc", 1, 1);
  // Anchor 2 and caret 0 select "ab"; Right drops the selection and leaves the caret at 2, its far
  // end, rather than moving from 0.
  row("Right ends a selection at its end", "abc", 0, 2, Qt::Key_Right, none, "abc", 2, 2);
  row("Left ends a selection at its start", "abc", 2, 0, Qt::Key_Left, none, "abc", 0, 0);
  row("Shift+Right selects", "abc", 1, 1, Qt::Key_Right, shift, "abc", 2, 1);
  // Caret 3, anchor 0 is all selected; Shift+Left moves only the caret, to 2, keeping the anchor
  // at 0.
  row("Shift+Left shrinks the selection", "abc", 3, 0, Qt::Key_Left, shift, "abc", 2, 0);
  // From 1, one Right skips both units of the pair and lands at 3, never between them.
  row("Right over a surrogate pair", emoji, 1, 1, Qt::Key_Right, none, emoji, 3, 3);
  row("Left over a surrogate pair", emoji, 3, 3, Qt::Key_Left, none, emoji, 1, 1);
  row("Right over a combining mark", accent, 0, 0, Qt::Key_Right, none, accent, 2, 2);
  row("Right at the end stays", "abc", 3, 3, Qt::Key_Right, none, "abc", 3, 3);
  row("Home", "abc", 2, 2, Qt::Key_Home, none, "abc", 0, 0);
  row("End", "abc", 1, 1, Qt::Key_End, none, "abc", 3, 3);
  row("Shift+Home selects to the start", "abc", 2, 2, Qt::Key_Home, shift, "abc", 0, 2);
  row("Shift+End selects to the end", "abc", 1, 1, Qt::Key_End, shift, "abc", 3, 1);
  // The caret goes to the end, 3, and the anchor to 0.
  row("Ctrl+A selects all", "abc", 1, 1, Qt::Key_A, ctrl, "abc", 3, 0);
  // From 0 in "one two", the caret passes "one" and the blank and stops at 4, the start of "two".
  row("Ctrl+Right to the next word", "one two", 0, 0, Qt::Key_Right, ctrl, "one two", 4, 4);
  // From the first of two blanks at 3, the caret stops at 5, the start of "two".
  row("Ctrl+Right from a blank", "one  two", 3, 3, Qt::Key_Right, ctrl, "one  two", 5, 5);
  // In "a.,b c", from 1 the caret stops at 3, so ".," counts as a stop of its own before "b".
  row("Ctrl+Right over separators", "a.,b c", 1, 1, Qt::Key_Right, ctrl, "a.,b c", 3, 3);
  row("Ctrl+Right through digits", "12345", 0, 0, Qt::Key_Right, ctrl, "12345", 5, 5);
  row("Ctrl+Left to the word start", "one two", 6, 6, Qt::Key_Left, ctrl, "one two", 4, 4);
  row("Ctrl+Left over blanks", "one two", 4, 4, Qt::Key_Left, ctrl, "one two", 0, 0);
  row("Ctrl+Shift+Right selects a word", "one two", 0, 0, Qt::Key_Right, ctrl + shift,
      "one two", 4, 0);
  row("Backspace", "abc", 2, 2, Qt::Key_Backspace, none, "ac", 1, 1);
  row("Backspace at the start", "abc", 0, 0, Qt::Key_Backspace, none, "abc", 0, 0);
  // Caret at 3, just after the pair: Backspace removes both units at once, leaving "ab" with the
  // caret at 1.
  row("Backspace takes a surrogate pair", emoji, 3, 3, Qt::Key_Backspace, none, "ab", 1, 1);
  // Backspace after the mark removes only the mark, giving "ex"; compare the Delete row below,
  // where e and its mark go together.
  row("Backspace takes a combining mark alone", accent, 2, 2, Qt::Key_Backspace, none, "ex", 1, 1);
  // Anchor 3, caret 1 selects "bc"; Backspace removes it and leaves the caret at the selection's
  // start.
  row("Backspace takes the selection", "abcd", 1, 3, Qt::Key_Backspace, none, "ad", 1, 1);
  row("Delete", "abc", 1, 1, Qt::Key_Delete, none, "ac", 1, 1);
  row("Delete takes a whole character", accent, 0, 0, Qt::Key_Delete, none, "x", 0, 0);
  // The selection here runs the other way (caret 3, anchor 1) and gives the same result as the
  // Backspace row.
  row("Delete takes the selection", "abcd", 3, 1, Qt::Key_Delete, none, "ad", 1, 1);
  // From the end of "one two", the word "two" goes and the blank before it stays.
  row("Ctrl+Backspace takes the word before", "one two", 7, 7, Qt::Key_Backspace, ctrl, "one ",
      4, 4);
  row("Ctrl+Delete takes the word after", "one two", 0, 0, Qt::Key_Delete, ctrl, "two", 0, 0);
  row("a letter types", "ac", 1, 1, Qt::Key_B, none, "abc", 2, 2);
  row("a letter replaces the selection", "abcd", 1, 3, Qt::Key_X, none, "axd", 2, 2);
  // Ctrl with a letter neither types nor moves anything.
  row("Ctrl+letter types nothing", "ab", 1, 1, Qt::Key_Q, ctrl, "ab", 1, 1);
}

// Runs one editingKeys_data row.
void LineEditorTest::editingKeys() {
  QFETCH(QString, text);
  QFETCH(int, caret);
  QFETCH(int, anchor);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, textAfter);
  QFETCH(int, caretAfter);
  QFETCH(int, anchorAfter);
  Shown shown;
  shown.editor->setText(text);
  // A negative length (caret - anchor) sets a backward selection: anchor 2, caret 0 gives
  // setSelection(2, -2), leaving the caret at 0 and the anchor at 2.
  shown.editor->setSelection(anchor, caret - anchor);
  // The table stores the key and modifiers as int, so they are cast back to Qt's types here.
  QTest::keyClick(shown.editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QCOMPARE(shown.editor->text(), textAfter);
  QCOMPARE(int(shown.editor->cursorPosition()), caretAfter);
  // With no selection after, the caret and anchor in the row are equal, so both ends are expected
  // at the caret; otherwise the ends are the smaller and larger of the two.
  const int selection_start = std::min(caretAfter, anchorAfter);
  QCOMPARE(int(shown.editor->selectionStart()), selection_start);
  QCOMPARE(int(shown.editor->selectionEnd()), std::max(caretAfter, anchorAfter));
}

// Keys the window and the unit box need: the editor leaves them unaccepted.
// (Alt with a letter types the letter, as in QLineEdit; the window's
// AltLetterKeys takes those first.)
void LineEditorTest::keysLeftToTheWindow_data() {
  // Each row is a key and modifiers that the editor must not consume.
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
  // A keypad Enter arrives with KeypadModifier, which is sent here to match.
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
  QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
  QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier);
  QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier);
  QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
}

void LineEditorTest::keysLeftToTheWindow() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  Shown shown;
  shown.editor->setText(QStringLiteral("abc"));
  // The event is built by hand, not sent with QTest::keyClick, so its accepted flag can be read
  // after delivery; a handler that leaves a key to its parent marks the event ignored.
  QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
  QApplication::sendEvent(shown.editor, &press);
  QVERIFY(!press.isAccepted());
  // Besides being passed on, the key must not alter the text.
  QCOMPARE(shown.editor->text(), QStringLiteral("abc"));
}

// Rows: what is done, then the text and the selected text after. Steps:
// "t<chars>" types, "L" Left, "A" Ctrl+A, "B" Backspace, "U" undo, "R" redo.
void LineEditorTest::undoRedo_data() {
  // Each row's steps start from an empty editor.
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QString>("textAfter");
  QTest::addColumn<QString>("selectedAfter");
  // "ab" typed in one go is one undo step, so a single undo leaves nothing.
  QTest::newRow("typing in a row is one step") << "tab U" << "" << "";
  // ab, Left, c gives "acb"; the caret move splits the typing, so undo removes only "c" and leaves
  // "ab".
  QTest::newRow("a caret move starts a new step") << "tab L tc U" << "ab" << "";
  // Two Backspaces from "abcd" merge into one step, so one undo brings "abcd" back.
  QTest::newRow("Backspaces in a row are one step") << "tabcd B B U" << "abcd" << "";
  // One undo reverses only the Backspace, restoring "abc".
  QTest::newRow("typing then Backspace are two steps") << "tabc B U" << "abc" << "";
  QTest::newRow("redo") << "tab U R" << "ab" << "";
  // Select all of "abc", type x; undo restores "abc" and reselects it, which selectedAfter checks.
  QTest::newRow("typing over a selection undone brings it back") << "tabc A tx U" << "abc"
                                                                 << "abc";
  // After undoing "ab", typing "c" clears the redo history, so the redo does nothing and "c"
  // remains.
  QTest::newRow("a new edit drops the redo") << "tab U tc R" << "c" << "";
  // Undo on an empty history leaves the empty text as it is.
  QTest::newRow("undo with nothing to undo") << "U" << "" << "";
}

void LineEditorTest::undoRedo() {
  QFETCH(QString, steps);
  QFETCH(QString, textAfter);
  QFETCH(QString, selectedAfter);
  Shown shown;
  LineEditor* editor = shown.editor;
  // Steps are split at single spaces, so text typed by a "t" step cannot itself contain a space.
  for (const QString& step : steps.split(u' ')) {
    // A "t" step types everything after its first letter.
    if (step.startsWith(u't')) QTest::keyClicks(editor, step.mid(1));
    else if (step == u"L") QTest::keyClick(editor, Qt::Key_Left);
    else if (step == u"A") QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    else if (step == u"B") QTest::keyClick(editor, Qt::Key_Backspace);
    else if (step == u"U") QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    else if (step == u"R") QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  }
  QCOMPARE(editor->text(), textAfter);
  QCOMPARE(editor->selectedText(), selectedAfter);
}

// Copy, cut, paste and undo in turn, each through its shortcut on the system clipboard.
void LineEditorTest::clipboard() {
  Shown shown;
  LineEditor* editor = shown.editor;
  editor->setText(QStringLiteral("hello"));
  // Start 1, length 3 selects "ell" in "hello".
  editor->setSelection(1, 3);
  QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ell"));
  // The selection is still there after copying, so Ctrl+X cuts the same "ell" and leaves "ho".
  QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(editor->text(), QStringLiteral("ho"));
  QTest::keyClick(editor, Qt::Key_End);
  // The paste goes in at the end, giving "hoell".
  QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(editor->text(), QStringLiteral("hoell"));
  // One undo takes back the whole paste.
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(editor->text(), QStringLiteral("ho"));
}

// QLineEdit keeps a pasted line break in its text and shows it as a blank.
void LineEditorTest::pastedLineBreaksAsInQLineEdit() {
  // The unshown QLineEdit gets the same clipboard text, and the two results must match.
  Shown shown;
  QLineEdit reference;
  // A line feed, a carriage return with a line feed, and a tab are on the clipboard at once.
  QGuiApplication::clipboard()->setText(QStringLiteral("a\nb\r\nc\td"));
  shown.editor->paste();
  reference.paste();
  QCOMPARE(shown.editor->text(), reference.text());
}

// Checks the wording, order and enabled state of the menu entries, then triggers one of them.
void LineEditorTest::contextMenu() {
  Shown shown;
  LineEditor* editor = shown.editor;
  editor->setText(QStringLiteral("abc"));
  // Putting text on the clipboard is what makes Paste enabled below.
  QGuiApplication::clipboard()->setText(QStringLiteral("x"));
  // The caller owns the menu, so the unique_ptr deletes it.
  std::unique_ptr<QMenu> menu(editor->createStandardContextMenu());
  QStringList plain;
  // Shortcuts come after a tab; only the part before it is compared with the expected wording.
  for (const QString& text : action_texts(*menu)) plain << text.section(u'\t', 0, 0);
  QCOMPARE(plain, QStringList({"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete",
                               "Select All"}));
  // Each entry as QLineEdit words it, shortcut included.
  QLineEdit reference;
  std::unique_ptr<QMenu> reference_menu(reference.createStandardContextMenu());
  const QStringList reference_texts = action_texts(*reference_menu);
  // Every full entry text, shortcut included, must be found in the QLineEdit menu.
  for (const QString& text : action_texts(*menu))
    QVERIFY2(reference_texts.contains(text), qPrintable(text));
  QStringList enabled;
  for (QAction* action : menu->actions())
    if (!action->isSeparator() && action->isEnabled()) enabled << action->text().section(u'\t', 0, 0);
  // With no selection and nothing to undo or redo, only Paste and Select All are enabled.
  QCOMPARE(enabled, QStringList({"&Paste", "Select All"}));

  // Selecting "ab" enables Cut, so the menu is created again to pick that up.
  editor->setSelection(0, 2);
  menu.reset(editor->createStandardContextMenu());
  // actions() includes separators, so index 3 is Cut only if one separator follows Redo; the next
  // line checks the text.
  QAction* cut = menu->actions().at(3);
  QCOMPARE(cut->text().section(u'\t', 0, 0), QStringLiteral("Cu&t"));
  // Triggering Cut moves "ab" to the clipboard and leaves "c".
  cut->trigger();
  QCOMPARE(editor->text(), QStringLiteral("c"));
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ab"));
}

// Rows: the selection in "abcdef" (start, length), what is dropped from
// another program ("" for data that is no text) and on which character's
// left edge, then the text, caret and selected text after. (Drags by mouse,
// moves and Ctrl copies within a field and between fields, run on X in
// e2e_line_editor.sh.)
void LineEditorTest::drop_data() {
  // Each row starts from "abcdef" with the caret at its end.
  QTest::addColumn<int>("selectionStart");
  QTest::addColumn<int>("selectionLength");
  QTest::addColumn<QString>("dropped");
  QTest::addColumn<int>("at");
  QTest::addColumn<QString>("textAfter");
  QTest::addColumn<int>("caretAfter");
  // "XY" dropped at the left edge of character 3 gives "abcXYdef", and the caret lands after it at
  // 5.
  QTest::newRow("text goes in at the drop point") << 0 << 0 << "XY" << 3 << "abcXYdef" << 5;
  // With "ab" selected, the drop of "X" at 4 leaves "ab" in place and gives "abcdXef", caret 5.
  QTest::newRow("a selection elsewhere stays in the text") << 0 << 2 << "X" << 4 << "abcdXef"
                                                           << 5;
  // The drop is refused, so the text stays and the caret stays at the end, 6.
  QTest::newRow("data that is no text is refused") << 0 << 0 << "" << 3 << "abcdef" << 6;
}

// Sends a drag enter, then a drop, as another program would, and checks acceptance, text and
// caret.
void LineEditorTest::drop() {
  QFETCH(int, selectionStart);
  QFETCH(int, selectionLength);
  QFETCH(QString, dropped);
  QFETCH(int, at);
  QFETCH(QString, textAfter);
  QFETCH(int, caretAfter);
  Shown shown;
  LineEditor* editor = shown.editor;
  editor->setText(QStringLiteral("abcdef"));
  // A zero length means no selection is set.
  if (selectionLength > 0) editor->setSelection(selectionStart, selectionLength);
  QVERIFY(editor->acceptDrops());
  QMimeData data;
  // With no text format in the data, only an octet-stream entry, the editor must refuse it.
  if (dropped.isEmpty()) data.setData(QStringLiteral("application/octet-stream"), "\x01\x02");
  else data.setText(dropped);
  // The point is the left edge of character `at`, halfway down the editor.
  const QPointF point(editor->characterRect(at).left(), editor->height() / 2);
  QDragEnterEvent enter(point.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(editor, &enter);
  // The enter is accepted for text and refused for other data.
  QCOMPARE(enter.isAccepted(), !dropped.isEmpty());
  QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(editor, &drop);
  QCOMPARE(drop.isAccepted(), !dropped.isEmpty());
  QCOMPARE(editor->text(), textAfter);
  QCOMPARE(int(editor->cursorPosition()), caretAfter);
  // After a text drop no selection remains; a refused drop is not checked here.
  QVERIFY(!editor->hasSelectedText() || dropped.isEmpty());
  // One undo takes the drop back; for a refused drop the text is already "abcdef".
  editor->undo();
  QCOMPARE(editor->text(), QStringLiteral("abcdef"));
}

// Both widgets take the parent's 11-pixel font, so their size hints can be compared exactly.
void LineEditorTest::sizeAsQLineEdit() {
  QWidget parent;
  QFont font;
  font.setPixelSize(11);
  parent.setFont(font);
  LineEditor editor(&parent);
  QLineEdit reference(&parent);
  QCOMPARE(editor.sizeHint(), reference.sizeHint());
  QCOMPARE(editor.minimumSizeHint(), reference.minimumSizeHint());
}

// Counts pixels of exactly the palette's highlight color in a grab of the editor.
void LineEditorTest::selectionDrawnHighlighted() {
  Shown shown;
  // Wide letters give the selection enough area to show.
  shown.editor->setText(QStringLiteral("MMMMMM"));
  const QRgb highlight = shown.editor->palette().color(QPalette::Highlight).rgb();
  const auto highlighted = [&] {
    const QImage image = shown.editor->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == highlight;
    return count;
  };
  // With nothing selected, no pixel may match the highlight color.
  QCOMPARE(highlighted(), 0);
  shown.editor->selectAll();
  // Once all is selected, more than 20 pixels must be highlighted.
  QVERIFY(highlighted() > 20);
}

// Clicks, a shift-click, a double click, a further click, then a drag past the right edge.
void LineEditorTest::mouse() {
  Shown shown;
  LineEditor* editor = shown.editor;
  editor->setText(QStringLiteral("one two three"));
  const int y = editor->height() / 2;
  // A click at the left edge of character 0 puts the caret at 0.
  QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->characterRect(0).left(), y));
  QCOMPARE(int(editor->cursorPosition()), 0);
  // A shift-click at character 4 selects from 0 to 4, "one ".
  QTest::mouseClick(editor, Qt::LeftButton, Qt::ShiftModifier,
                    QPoint(editor->characterRect(4).left(), y));
  QCOMPARE(editor->selectedText(), QStringLiteral("one "));
  // Character 5 is the "w" of "two" (o0 n1 e2 blank3 t4 w5).
  const QPoint on_two(editor->characterRect(5).center().x(), y);
  QTest::mouseDClick(editor, Qt::LeftButton, {}, on_two);
  QCOMPARE(editor->selectedText(), QStringLiteral("two"));
  // A click at the same point right after the double click counts as a third click and selects the
  // whole text.
  QTest::mouseClick(editor, Qt::LeftButton, {}, on_two);
  QCOMPARE(editor->selectedText(), QStringLiteral("one two three"));

  // Dragging past the right edge selects on and scrolls the line.
  editor->setText(QString(300, u'8'));
  // home(false) moves the caret to 0 without selecting, which also brings the start into view.
  editor->home(false);
  QTest::mousePress(editor, Qt::LeftButton, {}, QPoint(editor->characterRect(0).left(), y));
  // Fifty moves alternate between two x positions just past the right edge, so each move carries a
  // new position while the button is held.
  for (int i = 0; i < 50; ++i) QTest::mouseMove(editor, QPoint(editor->width() + 5 + i % 2, y));
  QTest::mouseRelease(editor, Qt::LeftButton, {}, QPoint(editor->width() + 5, y));
  // firstVisible() above 0 shows that the line scrolled.
  QVERIFY(editor->firstVisible() > 0);
  QCOMPARE(int(editor->selectionStart()), 0);
  // The selection starts at 0 and ends past the first visible character, out of the first view.
  QVERIFY(editor->selectionEnd() > editor->firstVisible());
}

// A drag from the text to a point right of the editor selects to the
// character under that point, out of view, as QLineEdit's drag does: the
// two side by side, of one size and font, with a line longer than they show.
void LineEditorTest::dragPastTheRightEdgeAsQLineEdit() {
  // The editor and a QLineEdit of the same size sit 30 pixels apart, get the same line, and are
  // dragged the same way.
  Shown shown;
  LineEditor* editor = shown.editor;
  QLineEdit reference(&shown.window);
  // Same geometry, only moved down, so both show the same width.
  reference.setGeometry(editor->geometry().translated(0, 30));
  reference.show();
  // 100 digits, wider than either widget.
  const QString text = QStringLiteral("0123456789").repeated(10);
  // A drag is a press at from_x, one move to 12 pixels past the right edge, and a release there.
  const auto drag = [&](QWidget* widget, int from_x) {
    const int y = widget->height() / 2;
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
      QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
      QApplication::sendEvent(widget, &event);
    };
    const QPoint past(widget->width() + 12, y);
    send(QEvent::MouseButtonPress, QPoint(from_x, y), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, past, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, past, Qt::LeftButton, Qt::NoButton);
  };
  editor->setText(text);
  editor->home(false);
  reference.setText(text);
  reference.home(false);
  // The editor's drag starts at the middle of character 2.
  drag(editor, editor->characterRect(2).center().x());
  // Scans from x = 0 for the first point where the QLineEdit puts the caret at 2, then presses one
  // pixel past it, so its drag starts from position 2 as well.
  int reference_x = 0;
  while (reference.cursorPositionAt(QPoint(reference_x, reference.height() / 2)) < 2) ++reference_x;
  drag(&reference, reference_x + 1);
  // A caret above 0 rules out both drags having left the caret at the start.
  QVERIFY(editor->cursorPosition() > 0);
  QCOMPARE(int(editor->cursorPosition()), reference.cursorPosition());
  QCOMPARE(int(editor->selectionStart()), reference.selectionStart());
}

// Rows: text, caret and anchor before, the event's commit text, replacement
// start and length, preedit text; then text and caret after.
void LineEditorTest::inputMethod_data() {
  // Rows cover a commit at the caret, over a selection, and over a range before the caret, plus a
  // preedit with and without a selection.
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("caret");
  QTest::addColumn<int>("anchor");
  QTest::addColumn<QString>("commit");
  QTest::addColumn<int>("replaceFrom");
  QTest::addColumn<int>("replaceLength");
  QTest::addColumn<QString>("preedit");
  QTest::addColumn<QString>("textAfter");
  QTest::addColumn<int>("caretAfter");
  // "你" committed at caret 1 in "ab" gives "a你b", caret 2.
  QTest::newRow("commit at the caret") << "ab" << 1 << 1 << "你" << 0 << 0 << "" << "a你b" << 2;
  // Anchor 3, caret 1 selects "bc", which the commit replaces: "a好d", caret 2.
  QTest::newRow("commit over the selection") << "abcd" << 1 << 3 << "好" << 0 << 0 << ""
                                             << "a好d" << 2;
  // Start -1, length 1 from caret 2 covers "b", so the commit gives "aXc" with the caret after X
  // at 2.
  QTest::newRow("commit replacing the character before") << "abc" << 2 << 2 << "X" << -1 << 1
                                                         << "" << "aXc" << 2;
  // A preedit only, with no commit, leaves the text and the caret at 1.
  QTest::newRow("preedit leaves the text") << "ab" << 1 << 1 << "" << 0 << 0 << "ni" << "ab" << 1;
  // A preedit with "bc" selected removes the selection, leaving "ad", caret 1.
  QTest::newRow("preedit takes the selection away") << "abcd" << 1 << 3 << "" << 0 << 0 << "ni"
                                                     << "ad" << 1;
}

void LineEditorTest::inputMethod() {
  QFETCH(QString, text);
  QFETCH(int, caret);
  QFETCH(int, anchor);
  QFETCH(QString, commit);
  QFETCH(int, replaceFrom);
  QFETCH(int, replaceLength);
  QFETCH(QString, preedit);
  QFETCH(QString, textAfter);
  QFETCH(int, caretAfter);
  Shown shown;
  shown.editor->setText(text);
  shown.editor->setSelection(anchor, caret - anchor);
  // The preedit string with no attributes; an empty string means no preedit.
  QInputMethodEvent event(preedit, {});
  // The replacement start counts from the caret, so -1 reaches one character back.
  event.setCommitString(commit, replaceFrom, replaceLength);
  QApplication::sendEvent(shown.editor, &event);
  QCOMPARE(shown.editor->text(), textAfter);
  QCOMPARE(int(shown.editor->cursorPosition()), caretAfter);
}

// Rows: the anchor and caret in "abcdef", the commit text, the replacement
// start and length, then the text and caret after. A QLineEdit given the
// same event must agree: the selection goes first, and the range counts from
// where it began.
void LineEditorTest::inputMethodCommitAsQLineEdit_data() {
  // Every row starts from "abcdef"; it differs only in the selection and the commit.
  QTest::addColumn<int>("anchor");
  QTest::addColumn<int>("caret");
  QTest::addColumn<QString>("commit");
  QTest::addColumn<int>("replaceFrom");
  QTest::addColumn<int>("replaceLength");
  QTest::addColumn<QString>("textAfter");
  QTest::addColumn<int>("caretAfter");
  // Removing "cd" first leaves "abef" with the caret at 2; -2 and 2 from there cover "ab", giving
  // "中ef" with the caret at 1.
  QTest::newRow("cd selected, 中 over the two before") << 2 << 4 << "中" << -2 << 2 << "中ef" << 1;
  QTest::newRow("cd selected backwards, 中 over the two before") << 4 << 2 << "中" << -2 << 2
                                                                 << "中ef" << 1;
  // Start 0 from 2 covers "e", giving "ab中f", caret 3.
  QTest::newRow("cd selected, 中 over the one at its start") << 2 << 4 << "中" << 0 << 1
                                                            << "ab中f" << 3;
  QTest::newRow("cd selected, 中 over the one before") << 2 << 4 << "中" << -1 << 1 << "a中ef" << 2;
  // Start 1 from 2 covers "f", giving "abe中", caret 4.
  QTest::newRow("cd selected, 中 over one past its start") << 2 << 4 << "中" << 1 << 1 << "abe中"
                                                          << 4;
  // -1 and 2 from 2 cover "be", giving "a中f", caret 2.
  QTest::newRow("cd selected, 中 over a range across its start") << 2 << 4 << "中" << -1 << 2
                                                                 << "a中f" << 2;
  // A zero length inserts: at 0 this gives "中abef", caret 1.
  QTest::newRow("cd selected, 中 inserted two before") << 2 << 4 << "中" << -2 << 0 << "中abef"
                                                      << 1;
  // An empty commit over "ab" deletes it, leaving "ef" with the caret at 0.
  QTest::newRow("cd selected, the two before removed") << 2 << 4 << "" << -2 << 2 << "ef" << 0;
  // The range starts before the text, and the row expects the same result as the -2, 2 row.
  QTest::newRow("cd selected, a range before the text's start") << 2 << 4 << "中" << -5 << 2
                                                                << "中ef" << 1;
  // Without a selection the range counts from caret 3: "bc" goes, giving "a中def", caret 2.
  QTest::newRow("nothing selected, 中 over the two before") << 3 << 3 << "中" << -2 << 2
                                                           << "a中def" << 2;
}

void LineEditorTest::inputMethodCommitAsQLineEdit() {
  QFETCH(int, anchor);
  QFETCH(int, caret);
  QFETCH(QString, commit);
  QFETCH(int, replaceFrom);
  QFETCH(int, replaceLength);
  QFETCH(QString, textAfter);
  QFETCH(int, caretAfter);
  Shown shown;
  QLineEdit reference;
  // Both widgets get the same text, selection and event in turn.
  for (QWidget* widget : {static_cast<QWidget*>(shown.editor), static_cast<QWidget*>(&reference)}) {
    if (widget == shown.editor) {
      shown.editor->setText(QStringLiteral("abcdef"));
      shown.editor->setSelection(anchor, caret - anchor);
    } else {
      reference.setText(QStringLiteral("abcdef"));
      reference.setSelection(anchor, caret - anchor);
    }
    // An empty preedit, so only the commit applies.
    QInputMethodEvent event(QString(), {});
    event.setCommitString(commit, replaceFrom, replaceLength);
    QApplication::sendEvent(widget, &event);
  }
  // The QLineEdit is checked first, so a failing row shows whether the expected values themselves
  // differ from QLineEdit.
  QCOMPARE(reference.text(), textAfter);
  QCOMPARE(reference.cursorPosition(), caretAfter);
  QCOMPARE(shown.editor->text(), textAfter);
  QCOMPARE(int(shown.editor->cursorPosition()), caretAfter);
  QVERIFY(!shown.editor->hasSelectedText());
  // The commit is one undo step.
  shown.editor->undo();
  QCOMPARE(shown.editor->text(), QStringLiteral("abcdef"));
}

// A 10,001-character line with a '|' in the middle; the queries must return bounded pieces around
// the caret.
void LineEditorTest::inputMethodSeesBoundedText() {
  Shown shown;
  const QString text = QString(5000, u'a') + u'|' + QString(5000, u'b');
  shown.editor->setText(text);
  // The caret sits at 5000, just before the '|'.
  shown.editor->setCursorPosition(5000);
  const QString around = shown.editor->inputMethodQuery(Qt::ImSurroundingText).toString();
  const int at = shown.editor->inputMethodQuery(Qt::ImCursorPosition).toInt();
  // At most 2000 characters come back, not the whole 10,001.
  QVERIFY(around.size() <= 2000);
  // The cursor position counts within the returned piece, so it must point at the '|'.
  QCOMPARE(around.at(at), u'|');
  // The absolute position still counts from the start of the whole text.
  QCOMPARE(shown.editor->inputMethodQuery(Qt::ImAbsolutePosition).toInt(), 5000);
  QVERIFY(shown.editor->inputMethodQuery(Qt::ImTextBeforeCursor).toString().size() <= 1000);
  // Text after the cursor starts at the caret, so its first character is the '|'.
  QVERIFY(shown.editor->inputMethodQuery(Qt::ImTextAfterCursor).toString().startsWith(u'|'));
  QVERIFY(shown.editor->inputMethodQuery(Qt::ImTextAfterCursor).toString().size() <= 1000);
  // The caret's box must overlap the editor's own rectangle.
  QVERIFY(shown.editor->inputMethodQuery(Qt::ImCursorRectangle).toRect().intersects(
      shown.editor->rect()));
}

// Rows: an input-method query. The editor and a QLineEdit of the same
// size, font, text, caret and selection must answer alike (the boxes
// around a position at the same x).
void LineEditorTest::inputMethodQueriesAsQLineEdit_data() {
  // Each row is one query, asked of both widgets.
  QTest::addColumn<int>("query");
  const auto row = [](const char* name, Qt::InputMethodQuery query) {
    QTest::newRow(name) << int(query);
  };
  row("enabled", Qt::ImEnabled);
  row("read-only", Qt::ImReadOnly);
  row("hints", Qt::ImHints);
  row("maximum length", Qt::ImMaximumTextLength);
  row("cursor position", Qt::ImCursorPosition);
  row("absolute position", Qt::ImAbsolutePosition);
  row("anchor position", Qt::ImAnchorPosition);
  row("surrounding text", Qt::ImSurroundingText);
  row("text before the cursor", Qt::ImTextBeforeCursor);
  row("text after the cursor", Qt::ImTextAfterCursor);
  row("current selection", Qt::ImCurrentSelection);
  row("cursor rectangle", Qt::ImCursorRectangle);
  row("anchor rectangle", Qt::ImAnchorRectangle);
}

void LineEditorTest::inputMethodQueriesAsQLineEdit() {
  QFETCH(int, query);
  const auto asked = Qt::InputMethodQuery(query);
  Shown shown;
  // The window owns the QLineEdit, so it is deleted along with the window.
  auto* reference = new QLineEdit(&shown.window);
  reference->setGeometry(shown.editor->geometry().translated(0, 25));
  reference->show();
  // The caret at 4, after "abcd"; the anchor at 1.
  shown.editor->setText(QStringLiteral("abcdef"));
  shown.editor->setSelection(1, 3);
  reference->setText(QStringLiteral("abcdef"));
  reference->setSelection(1, 3);
  const QVariant answer = shown.editor->inputMethodQuery(asked);
  const QVariant expected = reference->inputMethodQuery(asked);
  // For the two rectangle queries only the x of the centers is compared, within one pixel; every
  // other answer must be equal.
  if (asked == Qt::ImCursorRectangle || asked == Qt::ImAnchorRectangle) {
    QVERIFY2(std::abs(answer.toRect().center().x() - expected.toRect().center().x()) <= 1,
             qPrintable(QStringLiteral("%1 against %2").arg(answer.toRect().center().x())
                            .arg(expected.toRect().center().x())));
  } else {
    QCOMPARE(answer, expected);
  }
}

// An input method asks for the position under a point (for reconversion).
void LineEditorTest::inputMethodAsksAtAPoint() {
  // The editor has the focus, so the input method's queries reach it.
  Shown shown;
  shown.editor->setText(QStringLiteral("abcdef"));
  // The point is the left edge of character 3, halfway down its box.
  const QRect box = shown.editor->characterRect(3);
  const QPointF point(box.left(), box.center().y());
  QInputMethod* method = QGuiApplication::inputMethod();
  // Queried at that point, the absolute position is 3 and the text before it is "abc", the
  // position under the point rather than the caret's.
  QCOMPARE(method->queryFocusObject(Qt::ImAbsolutePosition, point).toInt(), 3);
  QCOMPARE(method->queryFocusObject(Qt::ImTextBeforeCursor, point).toString(),
           QStringLiteral("abc"));
}

// Rows: the anchor and caret in "abcdef", what a screen reader does
// ("i<offset> <text>" inserts, "d<start> <end>" deletes, "r<start> <end>
// <text>" replaces), then the text, the anchor and the caret after: the
// user's caret and selection stay on their characters.
void LineEditorTest::accessibleEditsKeepTheCaret_data() {
  // Each row starts from "abcdef" with the given selection, then applies one edit through the
  // accessibility interface.
  QTest::addColumn<int>("anchor");
  QTest::addColumn<int>("caret");
  QTest::addColumn<QString>("edit");
  QTest::addColumn<QString>("textAfter");
  QTest::addColumn<int>("anchorAfter");
  QTest::addColumn<int>("caretAfter");
  // Inserting "XY" at 4, after the caret at 1, leaves the caret at 1.
  QTest::newRow("insert after the caret") << 1 << 1 << "i4 XY" << "abcdXYef" << 1 << 1;
  QTest::newRow("delete after the caret") << 1 << 1 << "d3 5" << "abcf" << 1 << 1;
  QTest::newRow("replace after the caret") << 1 << 1 << "r3 5 Z" << "abcZf" << 1 << 1;
  // Inserting two characters at 1, before the caret at 4, moves it to 6.
  QTest::newRow("insert before the caret") << 4 << 4 << "i1 XY" << "aXYbcdef" << 6 << 6;
  // Deleting 0 to 2 before the caret at 4 moves it back by two, to 2.
  QTest::newRow("delete before the caret") << 4 << 4 << "d0 2" << "cdef" << 2 << 2;
  // Deleting 2 to 5 around the caret at 3 puts it at 2, where the deletion starts.
  QTest::newRow("delete around the caret") << 3 << 3 << "d2 5" << "abf" << 2 << 2;
  // An insertion at the caret's own offset 2 leaves the caret after the inserted X, at 3.
  QTest::newRow("insert at the caret puts it after") << 2 << 2 << "i2 X" << "abXcdef" << 3 << 3;
  // Anchor 3 and caret 5 select "de"; deleting "a" shifts both down by one, to 2 and 4, still on
  // "de".
  QTest::newRow("a selection after the change keeps its characters") << 3 << 5 << "d0 1"
                                                                     << "bcdef" << 2 << 4;
  // An insertion at 5, after the selection 0 to 2, leaves the selection as it was.
  QTest::newRow("a selection before the change stays") << 0 << 2 << "i5 X" << "abcdeXf" << 0
                                                       << 2;
}

void LineEditorTest::accessibleEditsKeepTheCaret() {
  QFETCH(int, anchor);
  QFETCH(int, caret);
  QFETCH(QString, edit);
  QFETCH(QString, textAfter);
  QFETCH(int, anchorAfter);
  QFETCH(int, caretAfter);
  Shown shown;
  shown.editor->setText(QStringLiteral("abcdef"));
  shown.editor->setSelection(anchor, caret - anchor);
  QAccessibleEditableTextInterface* editable =
      QAccessible::queryAccessibleInterface(shown.editor)->editableTextInterface();
  // The first character names the edit and the rest splits at spaces, so the inserted text cannot
  // contain a space.
  const QStringList parts = edit.mid(1).split(u' ');
  if (edit.startsWith(u'i')) editable->insertText(parts[0].toInt(), parts[1]);
  else if (edit.startsWith(u'd')) editable->deleteText(parts[0].toInt(), parts[1].toInt());
  else editable->replaceText(parts[0].toInt(), parts[1].toInt(), parts[2]);
  QCOMPARE(shown.editor->text(), textAfter);
  QCOMPARE(int(shown.editor->cursorPosition()), caretAfter);
  // The selection's ends are the smaller and larger of anchor and caret.
  const auto [first, last] = std::minmax(anchorAfter, caretAfter);
  QCOMPARE(int(shown.editor->selectionStart()), first);
  QCOMPARE(int(shown.editor->selectionEnd()), last);
  // One undo takes back the accessible edit.
  shown.editor->undo();
  QCOMPARE(shown.editor->text(), QStringLiteral("abcdef"));
}

// Role, name, value and state, then the text interface's reads and selection, then edits through
// the editable interface.
void LineEditorTest::accessibleText() {
  Shown shown;
  LineEditor* editor = shown.editor;
  editor->setAccessibleName(QStringLiteral("基数"));
  editor->setText(QStringLiteral("hello"));
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(editor);
  QVERIFY(iface);
  QCOMPARE(iface->role(), QAccessible::EditableText);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("基数"));
  QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("hello"));
  QVERIFY(iface->state().editable);
  QAccessibleTextInterface* text = iface->textInterface();
  QVERIFY(text);
  QCOMPARE(text->characterCount(), 5);
  // Offsets 1 to 3 give "el", the end offset left out.
  QCOMPARE(text->text(1, 3), QStringLiteral("el"));
  // setText leaves the caret at the end, 5.
  QCOMPARE(text->cursorPosition(), 5);
  // Selection number 0, from 1 to 4, is "ell".
  text->setSelection(0, 1, 4);
  QCOMPARE(editor->selectedText(), QStringLiteral("ell"));
  int start = 0, end = 0;
  text->selection(0, &start, &end);
  QCOMPARE(std::pair(start, end), std::pair(1, 4));
  QCOMPARE(text->selectionCount(), 1);
  const QRect box = text->characterRect(1);
  QVERIFY(!box.isEmpty());
  // One pixel into character 1's box, at mid-height, gives offset 1.
  QCOMPARE(text->offsetAtPoint(box.topLeft() + QPoint(1, box.height() / 2)), 1);
  QAccessibleEditableTextInterface* editable = iface->editableTextInterface();
  QVERIFY(editable);
  // Replacing all five characters gives "1000".
  editable->replaceText(0, 5, QStringLiteral("1000"));
  QCOMPARE(editor->text(), QStringLiteral("1000"));
  // ".5" goes in at the end to make "1000.5", then deleting offset 0 to 1 leaves "000.5".
  editable->insertText(4, QStringLiteral(".5"));
  editable->deleteText(0, 1);
  QCOMPARE(editor->text(), QStringLiteral("000.5"));
}

// The word at an offset deep in a text of 10^7 characters.
void LineEditorTest::accessibleBoundariesInTenMegabytes() {
  // "abc " 2.5 million times gives 10^7 characters, with a word starting at every multiple of 4.
  Shown shown;
  shown.editor->setText(QStringLiteral("abc ").repeated(2'500'000));
  QAccessibleTextInterface* text =
      QAccessible::queryAccessibleInterface(shown.editor)->textInterface();
  int start = 0, end = 0;
  // Offset 5,000,001 lies inside the word that starts at 5,000,000, so the answer is "abc" from
  // 5,000,000 to 5,000,003.
  QCOMPARE(text->textAtOffset(5'000'001, QAccessible::WordBoundary, &start, &end),
           QStringLiteral("abc"));
  QCOMPARE(std::pair(start, end), std::pair(5'000'000, 5'000'003));
}

// Rows: the boundary, the query (-1 before, 0 at, 1 after the offset) and
// the offset in "One two, three. Four é́ five!" (-2: the caret, at the end),
// then the piece and where it starts (-1: none).
void LineEditorTest::accessibleBoundaries_data() {
  // The text has 28 visible characters, yet the rows put its end at 29, so é takes two units that
  // the character row returns together.
  QTest::addColumn<int>("boundary");
  QTest::addColumn<int>("which");
  QTest::addColumn<int>("offset");
  QTest::addColumn<QString>("piece");
  QTest::addColumn<int>("start");
  const int character = QAccessible::CharBoundary;
  const int word = QAccessible::WordBoundary;
  const int sentence = QAccessible::SentenceBoundary;
  const int line = QAccessible::LineBoundary;
  // The character at 1 is "n".
  QTest::newRow("character") << character << 0 << 1 << "n" << 1;
  QTest::newRow("character with its accent") << character << 0 << 21 << "é" << 21;
  QTest::newRow("character before") << character << -1 << 1 << "O" << 0;
  QTest::newRow("word") << word << 0 << 5 << "two" << 4;
  QTest::newRow("word at its start") << word << 0 << 9 << "three" << 9;
  // Before offset 9, the start of "three", the previous piece is the blank at 8.
  QTest::newRow("word before is the blank") << word << -1 << 9 << " " << 8;
  // After offset 4, inside "two" (4 to 7), the next piece is the comma at 7.
  QTest::newRow("word after") << word << 1 << 4 << "," << 7;
  QTest::newRow("sentence") << sentence << 0 << 3 << "One two, three. " << 0;
  // Offset -2 stands for the caret, at the end here, where the sentence is empty and starts at 29.
  QTest::newRow("sentence at the caret") << sentence << 0 << -2 << "" << 29;
  QTest::newRow("sentence before") << sentence << -1 << 18 << "One two, three. " << 0;
  // After offset 3, in the first sentence, comes the second sentence, from 16.
  QTest::newRow("sentence after") << sentence << 1 << 3 << "Four é five!" << 16;
  // When there is no piece, the text is empty and the start is -1.
  QTest::newRow("no sentence before the first") << sentence << -1 << 3 << "" << -1;
  QTest::newRow("no sentence after the last") << sentence << 1 << 20 << "" << -1;
  QTest::newRow("the line") << line << 0 << 5 << "One two, three. Four é five!" << 0;
  // The whole text is one line, so nothing comes after it.
  QTest::newRow("no line after") << line << 1 << 5 << "" << -1;
}

void LineEditorTest::accessibleBoundaries() {
  QFETCH(int, boundary);
  QFETCH(int, which);
  QFETCH(int, offset);
  QFETCH(QString, piece);
  QFETCH(int, start);
  Shown shown;
  shown.editor->setText(QStringLiteral("One two, three. Four é five!"));
  QAccessibleTextInterface* text =
      QAccessible::queryAccessibleInterface(shown.editor)->textInterface();
  const auto type = QAccessible::TextBoundaryType(boundary);
  int got_start = 0, got_end = 0;
  // A negative `which` asks for the piece before the offset, a positive one for the piece after,
  // and zero for the piece at it.
  const QString got = which < 0   ? text->textBeforeOffset(offset, type, &got_start, &got_end)
                      : which > 0 ? text->textAfterOffset(offset, type, &got_start, &got_end)
                                  : text->textAtOffset(offset, type, &got_start, &got_end);
  QCOMPARE(got, piece);
  QCOMPARE(got_start, start);
  // The end is the start plus the piece's length, or -1 with it when there is no piece.
  QCOMPARE(got_end, start < 0 ? -1 : start + int(piece.size()));
}

// Rows: the text before and after a change, then the piece an accessibility
// event carries: its position, the removed and the inserted text.
void LineEditorTest::accessibleEventsCarryThePiece_data() {
  // Each row gives the text before and after and the piece expected: where the two differ, what
  // went out and what came in.
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("removed");
  QTest::addColumn<QString>("inserted");
  const QString a(1000, u'a');
  const QString b(1000, u'b');
  // An X between a thousand a's and a thousand b's is found at 1000.
  QTest::newRow("a character inserted") << a + b << a + u'X' + b << 1000 << "" << "X";
  QTest::newRow("a character removed") << a + u'X' + b << a + b << 1000 << "X" << "";
  QTest::newRow("a character replaced") << a + u'X' + b << a + u'Y' + b << 1000 << "X" << "Y";
  QTest::newRow("appended") << a << a + b << 1000 << "" << b;
  QTest::newRow("all replaced") << a << b << 0 << a << b;
  // When nothing changed, the position is the text's length, 1000, and both pieces are empty.
  QTest::newRow("unchanged") << a << a << 1000 << "" << "";
  // Adding one "a" to "aaa" is reported at 3, the end, not at an earlier a.
  QTest::newRow("repeated letters") << "aaa" << "aaaa" << 3 << "" << "a";
}

void LineEditorTest::accessibleEventsCarryThePiece() {
  QFETCH(QString, before);
  QFETCH(QString, after);
  QFETCH(int, position);
  QFETCH(QString, removed);
  QFETCH(QString, inserted);
  // text_change works on the two strings alone; no widget is involved.
  const fuli::TextChange change = fuli::text_change(before, after);
  QCOMPARE(int(change.position), position);
  QCOMPARE(change.removed, removed);
  QCOMPARE(change.inserted, inserted);
}

// Rows: where the caret goes in a text of 10^7 characters. The edits land
// there, and the caret stays in view.
void LineEditorTest::tenMegabyteText_data() {
  // Each row is a caret position in the 10^7-character text, including its very end.
  QTest::addColumn<int>("at");
  QTest::newRow("start") << 0;
  QTest::newRow("middle") << 5'000'000;
  QTest::newRow("end") << 10'000'000;
}

void LineEditorTest::tenMegabyteText() {
  QFETCH(int, at);
  Shown shown;
  LineEditor* editor = shown.editor;
  // Sevens with a '1' at every thousandth index, so an edit put in the wrong place shifts the
  // pattern and the prefix and suffix checks catch it.
  QString text(10'000'000, u'7');
  for (int i = 0; i < text.size(); i += 1000) text[i] = u'1';
  editor->setText(text);
  editor->setCursorPosition(at);
  // Typing "ab" then Backspace leaves one "a" at `at` with the caret after it; Right then moves
  // one further, unless the caret is already at the end.
  QTest::keyClicks(editor, QStringLiteral("ab"));
  QTest::keyClick(editor, Qt::Key_Backspace);
  QTest::keyClick(editor, Qt::Key_Right);
  QCOMPARE(editor->text().size(), text.size() + 1);
  QCOMPARE(editor->text().mid(at, 1), QStringLiteral("a"));
  QCOMPARE(editor->text().left(at), text.left(at));
  QCOMPARE(editor->text().mid(at + 1), text.mid(at));
  // At 10,000,000 the caret after "a" is 10,000,001, the new end, where Right cannot move it,
  // hence the min with size + 1.
  QCOMPARE(int(editor->cursorPosition()), std::min(at + 2, int(text.size()) + 1));
  QVERIFY(editor->cursorRect().intersects(editor->rect()));
  // The caret must be in view and at or after the first visible character.
  QVERIFY(editor->firstVisible() <= editor->cursorPosition());
  // Typing and the Backspace are two undo steps, so two undos restore the original text.
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(editor->text(), text);
}

// Creates the application and runs every test slot of LineEditorTest.
QTEST_MAIN(LineEditorTest)
#include "line_editor_test.moc"
