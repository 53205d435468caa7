// SPDX-License-Identifier: GPL-3.0-or-later
// The text engine held to Qt's own widgets: input-method commits applied
// by QLineEdit and QPlainTextEdit from a real QInputMethodEvent, and the Qt
// convention's chords against QKeySequence's standard keys on the platform
// (its X11 key scheme on xcb; the chords test runs under a virtual X display).
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "fuli/text/commands.h"
#include "fuli/text/editor.h"

namespace fuli::text {
namespace {

// The starting state shared by every runner: the text, then the selection as anchor and caret in
// UTF-16 positions. Anchor equal to caret means no selection, and anchor above caret is a backward
// selection.
struct Widgets {
  QString text;
  int anchor;
  int caret;
};

// What the editor and Qt's widgets make of one commit.
struct Outcome {
  QString text;
  // The caret after the commit, in UTF-16 units as Qt counts them.
  int caret;
};

// Runs the commit through a real QLineEdit and reads back the text and cursor it ends with.
Outcome by_line_edit(const Widgets& start, const QString& commit, int from, int length) {
  QLineEdit edit;
  edit.setText(start.text);
  // A negative length selects backward and leaves the cursor at the caret. For example, anchor 4
  // and caret 2 give setSelection(4, -2).
  edit.setSelection(start.anchor, start.caret - start.anchor);
  QInputMethodEvent event;
  // The replacement start counts from the cursor and the length is in UTF-16 units, as
  // QInputMethodEvent defines them. The event carries no pre-edit.
  event.setCommitString(commit, from, length);
  // sendEvent delivers at once, so the widget's state can be read right after.
  QApplication::sendEvent(&edit, &event);
  return {edit.text(), int(edit.cursorPosition())};
}

Outcome by_plain_text_edit(const Widgets& start, const QString& commit, int from, int length) {
  QPlainTextEdit edit;
  edit.setPlainText(start.text);
  QTextCursor cursor = edit.textCursor();
  // Setting the anchor first moves both ends there. The KeepAnchor call then moves only the caret,
  // giving a selection in either direction.
  cursor.setPosition(start.anchor);
  cursor.setPosition(start.caret, QTextCursor::KeepAnchor);
  // textCursor returns a copy, so the selection only reaches the widget through setTextCursor.
  edit.setTextCursor(cursor);
  QInputMethodEvent event;
  event.setCommitString(commit, from, length);
  QApplication::sendEvent(&edit, &event);
  return {edit.toPlainText(), int(edit.textCursor().position())};
}

// Runs the same commit through the engine, set up as a box of one line or of many.
Outcome by_editor(Lines lines, const Widgets& start, const QString& commit, int from, int length) {
  Editor editor(lines);
  // QString stores UTF-16, so its data is viewed as char16_t without conversion. The engine's
  // positions are then in the same units as Qt's.
  editor.set_text(std::u16string_view(reinterpret_cast<const char16_t*>(start.text.utf16()), size_t(start.text.size())));
  // set_caret takes the caret first and the anchor second, the reverse of the order of the Widgets
  // fields.
  editor.set_caret(start.caret, start.anchor);
  editor.commit_input(std::u16string_view(reinterpret_cast<const char16_t*>(commit.utf16()), size_t(commit.size())),
                      from, length);
  // The engine's document is read back as UTF-16 and turned into a QString for comparison with the
  // widgets.
  const std::u16string text = editor.document().text();
  return {QString::fromUtf16(text.data(), qsizetype(text.size())), int(editor.caret())};
}

// Pairs a Qt standard key with the command the Qt convention must give for every chord bound to
// it.
struct StandardChord {
  QKeySequence::StandardKey key;
  Command command;
};

// The standard keys of the commands, as Qt's editors look them up.
constexpr StandardChord kStandardKeys[] = {
    {QKeySequence::MoveToNextChar, Command::MoveNextChar},
    {QKeySequence::MoveToPreviousChar, Command::MovePreviousChar},
    {QKeySequence::SelectNextChar, Command::SelectNextChar},
    {QKeySequence::SelectPreviousChar, Command::SelectPreviousChar},
    {QKeySequence::MoveToNextWord, Command::MoveNextWord},
    {QKeySequence::MoveToPreviousWord, Command::MovePreviousWord},
    {QKeySequence::SelectNextWord, Command::SelectNextWord},
    {QKeySequence::SelectPreviousWord, Command::SelectPreviousWord},
    {QKeySequence::MoveToNextLine, Command::MoveNextLine},
    {QKeySequence::MoveToPreviousLine, Command::MovePreviousLine},
    {QKeySequence::SelectNextLine, Command::SelectNextLine},
    {QKeySequence::SelectPreviousLine, Command::SelectPreviousLine},
    {QKeySequence::MoveToNextPage, Command::MoveNextPage},
    {QKeySequence::MoveToPreviousPage, Command::MovePreviousPage},
    {QKeySequence::SelectNextPage, Command::SelectNextPage},
    {QKeySequence::SelectPreviousPage, Command::SelectPreviousPage},
    {QKeySequence::MoveToStartOfLine, Command::MoveStartOfLine},
    {QKeySequence::MoveToEndOfLine, Command::MoveEndOfLine},
    {QKeySequence::SelectStartOfLine, Command::SelectStartOfLine},
    {QKeySequence::SelectEndOfLine, Command::SelectEndOfLine},
    {QKeySequence::MoveToStartOfDocument, Command::MoveStartOfDocument},
    {QKeySequence::MoveToEndOfDocument, Command::MoveEndOfDocument},
    {QKeySequence::SelectStartOfDocument, Command::SelectStartOfDocument},
    {QKeySequence::SelectEndOfDocument, Command::SelectEndOfDocument},
    {QKeySequence::SelectAll, Command::SelectAll},
    {QKeySequence::Delete, Command::DeleteNextChar},
    {QKeySequence::DeleteStartOfWord, Command::DeleteStartOfWord},
    {QKeySequence::DeleteEndOfWord, Command::DeleteEndOfWord},
    {QKeySequence::DeleteEndOfLine, Command::DeleteEndOfLine},
    {QKeySequence::InsertParagraphSeparator, Command::InsertLineBreak},
    {QKeySequence::InsertLineSeparator, Command::InsertLineBreak},
    {QKeySequence::Undo, Command::Undo},
    {QKeySequence::Redo, Command::Redo},
    {QKeySequence::Cut, Command::Cut},
    {QKeySequence::Copy, Command::Copy},
    {QKeySequence::Paste, Command::Paste},
};

// Translates the Qt keys that may appear in the standard bindings into the engine's Key, with
// Enter and Return both mapping to Key::Enter. Any key outside this list gives nullopt, which the
// chords test reports as a failure naming the sequence.
std::optional<Key> key_of(Qt::Key key) {
  switch (key) {
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_End: return Key::End;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_Backspace: return Key::Backspace;
    case Qt::Key_Delete: return Key::Delete;
    case Qt::Key_Insert: return Key::Insert;
    case Qt::Key_Enter: case Qt::Key_Return: return Key::Enter;
    case Qt::Key_A: return Key::A;
    case Qt::Key_C: return Key::C;
    case Qt::Key_D: return Key::D;
    case Qt::Key_E: return Key::E;
    case Qt::Key_K: return Key::K;
    case Qt::Key_V: return Key::V;
    case Qt::Key_X: return Key::X;
    case Qt::Key_Y: return Key::Y;
    case Qt::Key_Z: return Key::Z;
    case Qt::Key_F14: return Key::F14;
    case Qt::Key_F16: return Key::F16;
    case Qt::Key_F18: return Key::F18;
    case Qt::Key_F20: return Key::F20;
    default: return std::nullopt;
  }
}

// Builds the engine's bit set from Shift, Control, Alt and Meta. Any other Qt modifier, such as
// the keypad flag, is dropped.
unsigned modifiers_of(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? kShift : 0u) | (modifiers & Qt::ControlModifier ? kControl : 0u) |
         (modifiers & Qt::AltModifier ? kAlt : 0u) | (modifiers & Qt::MetaModifier ? kMeta : 0u);
}

}  // namespace

class TextEngineAgreement : public QObject {
  Q_OBJECT
 private slots:
  // Each row gives the starting text and selection, the committed string, and the replacement
  // start and length as QInputMethodEvent takes them. Rows with anchor different from caret check
  // how the start is counted once the selection has gone.
  void commitsAsQtsWidgets_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("length");
    // The _qs literal builds the QString from UTF-16, so the Chinese character is kept exactly.
    QTest::newRow("plain commit") << "abc" << 2 << 2 << u"中"_qs << 0 << 0;
    QTest::newRow("over a selection") << "abcd" << 1 << 3 << u"中"_qs << 0 << 0;
    QTest::newRow("start with length 0") << "abcdef" << 4 << 4 << "X" << -1 << 0;
    QTest::newRow("before the caret") << "abcdef" << 4 << 4 << "XY" << -1 << 1;
    QTest::newRow("after the caret") << "abcdef" << 4 << 4 << "XY" << 1 << 1;
    QTest::newRow("away before the caret") << "abcdef" << 4 << 4 << "X" << -3 << 1;
    QTest::newRow("counted from a removed selection") << "abcdef" << 2 << 4 << u"中"_qs << -2 << 2;
    QTest::newRow("from a backward selection") << "abcdef" << 4 << 2 << u"中"_qs << -2 << 2;
    QTest::newRow("after a removed selection") << "abcdef" << 2 << 4 << "X" << 1 << 1;
    // Empty commits with a nonzero length check a replacement that inserts nothing.
    QTest::newRow("empty before the caret") << "abcdef" << 4 << 4 << "" << -1 << 1;
    QTest::newRow("empty over a selection") << "abcdef" << 2 << 4 << "" << -1 << 1;
  }

  // A replacement reaching before the text: QLineEdit clamps it to the
  // text, and so does the engine in both kinds of box (QTextCursor refuses
  // the position and replaces at the caret instead).
  void clampsAReplacementBeforeTheStartAsQLineEdit() {
    // The caret is at 1, so a start of -5 lies four positions before the text.
    const Widgets start{"abc", 1, 1};
    const Outcome line_edit = by_line_edit(start, "X", -5, 1);
    // Both kinds of engine box are compared with the one QLineEdit result.
    for (Lines lines : {Lines::One, Lines::Many}) {
      const Outcome editor = by_editor(lines, start, "X", -5, 1);
      QCOMPARE(editor.text, line_edit.text);
      QCOMPARE(editor.caret, line_edit.caret);
    }
  }

  // A box of one line leaves the text and the caret as QLineEdit does, a
  // box of many as QPlainTextEdit does.
  void commitsAsQtsWidgets() {
    QFETCH(QString, text);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QString, commit);
    QFETCH(int, from);
    QFETCH(int, length);
    // Each row runs four ways: the one-line engine against QLineEdit, and the many-line engine
    // against QPlainTextEdit, comparing both text and caret.
    const Widgets start{text, anchor, caret};
    const Outcome line_edit = by_line_edit(start, commit, from, length);
    const Outcome field = by_editor(Lines::One, start, commit, from, length);
    QCOMPARE(field.text, line_edit.text);
    QCOMPARE(field.caret, line_edit.caret);
    const Outcome plain = by_plain_text_edit(start, commit, from, length);
    const Outcome pane = by_editor(Lines::Many, start, commit, from, length);
    QCOMPARE(pane.text, plain.text);
    QCOMPARE(pane.caret, plain.caret);
  }

  // A replacement start with length 0 in a text of many lines.
  void commitsAfterALineBreakAsQPlainTextEdit() {
    // Caret 6 lies on the second line, between e and f. Only the text is compared here, not the
    // caret.
    const Widgets start{"abc\ndef", 6, 6};
    QCOMPARE(by_editor(Lines::Many, start, "X", -1, 0).text, by_plain_text_edit(start, "X", -1, 0).text);
  }

  // Every chord Qt gives a command's standard key runs that command; run
  // on xcb, where Qt uses its X11 key scheme.
  void chordsAreQtsStandardKeys() {
    // Other platforms give other bindings, so the test is skipped there rather than failed.
    if (QGuiApplication::platformName() != u"xcb"_qs) QSKIP("Qt's X11 key scheme is the xcb platform's");
    for (const StandardChord& standard : kStandardKeys) {
      // A standard key can have several bindings, and each one is checked.
      for (const QKeySequence& sequence : QKeySequence::keyBindings(standard.key)) {
        // Only the first chord of each sequence is read.
        const QKeyCombination combination = sequence[0];
        const std::optional<Key> key = key_of(combination.key());
        // The message names the sequence, so an untranslated key shows which binding it came from.
        QVERIFY2(key.has_value(), qPrintable(sequence.toString()));
        const Chord chord{*key, modifiers_of(combination.keyboardModifiers())};
        // The Qt convention must give exactly the paired command.
        QCOMPARE(command_for(Convention::Qt, chord), std::optional<Command>(standard.command));
      }
    }
  }
};

}  // namespace fuli::text

// QTEST_MAIN names the class with its namespace because main lies outside it.
QTEST_MAIN(fuli::text::TextEngineAgreement)
#include "text_engine_agreement_test.moc"
