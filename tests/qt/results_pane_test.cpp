// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane as a text editor: editing keys, rows and wrapping, Up and
// Down by rows, Undo and Redo, the clipboard, the mouse, drag and drop, the
// context menu, scrolling after an append, the accessibility interface, input
// methods, and a 10 MB line.
#include <QAccessible>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtTest>
#include <limits>

#include "editing_key_table.h"
#include "form_test_support.h"

using fuli::ResultsPane;
using fuli::TForm1;

namespace {

QString digits(qsizetype count) { return QString(count, u'7'); }

// The pane of a shown window, focused, holding `text` with the caret at `caret`.
struct ShownPane {
  std::unique_ptr<TForm1> form = fuli::test::shown_form();
  ResultsPane* pane = form->Memo1;

  explicit ShownPane(const QString& text = {}, qsizetype caret = 0, qsizetype anchor = -1) {
    pane->setFocus();
    pane->set_text(text);
    pane->set_caret(caret, anchor < 0 ? caret : anchor);
  }
};

QStringList action_texts(QMenu& menu) {
  QStringList texts;
  for (QAction* action : menu.actions())
    if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
  return texts;
}

QAction* action_named(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions())
    if (action->text().section(u'\t', 0, 0) == text) return action;
  return nullptr;
}

// The caret's rectangle in the viewport were it at `position`.
QRect rect_at(ResultsPane* pane, qsizetype position) {
  const qsizetype caret = pane->caret();
  const qsizetype anchor = pane->anchor();
  pane->set_caret(position);
  const QRect rect = pane->caret_rect();
  pane->set_caret(caret, anchor);
  return rect;
}

// Qt's offscreen platform drags nothing; X11 does (the e2e test qt_results_pane_x11).
bool can_drag() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

// The middle of the character at `position` in the pane's viewport.
QPoint point_at(ResultsPane* pane, qsizetype position) {
  const QRect here = rect_at(pane, position);
  const QRect next = rect_at(pane, position + 1);
  const int x = next.y() == here.y() && next.x() > here.x() ? (here.x() + next.x()) / 2 : here.x() + 2;
  return {x, here.center().y()};
}

// The point right of the row that holds `position`.
QPoint right_of_row(ResultsPane* pane, qsizetype position) {
  return {pane->viewport()->width() - 2, rect_at(pane, position).center().y()};
}

// Drags with the left button from `from` to `to` in `source`, dropping on
// `target` at `to` (in the target's coordinates) with `modifiers` held: the
// drag's own event loop gets the moves and the release.
void drag_and_drop(QWidget* source, QPoint from, QWidget* target, QPoint to,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, from);
  QTimer::singleShot(0, target, [=] {
    QTest::mouseMove(target, to - QPoint(1, 0));
    QTest::mouseMove(target, to);
    QTest::mouseRelease(target, Qt::LeftButton, modifiers, to);
  });
  const int away = QGuiApplication::styleHints()->startDragDistance() + 2;
  QTest::mouseMove(source, from + QPoint(away, 0));
  QTest::mouseMove(source, from + QPoint(away + 1, 0));
}

}  // namespace

class ResultsPaneTest : public QObject {
  Q_OBJECT
 private slots:
  void editingKeys_data();
  void editingKeys();
  void rowsFitTheWidth_data();
  void rowsFitTheWidth();
  void longLineRowsHaveFixedCount();
  void upDownKeepColumn();
  void upDownLandOnTheNearestDrawnStop_data();
  void upDownLandOnTheNearestDrawnStop();
  void endOfWrappedRow_data();
  void endOfWrappedRow();
  void typedCharacters_data();
  void typedCharacters();
  void pageDownMovesAPage();
  void pageNearTheEndsMovesAsFarAsTheView_data();
  void pageNearTheEndsMovesAsFarAsTheView();
  void undoRedo();
  void programEditClearsUndo();
  void clipboard();
  void mouseSelects();
  void doubleClickSelectsWord_data();
  void doubleClickSelectsWord();
  void dragAfterDoubleClickExtendsByWords();
  void tripleClickSelectsLine();
  void shiftClickAfterMultiClickExtendsByUnits_data();
  void shiftClickAfterMultiClickExtendsByUnits();
  void dragBeyondRowsReachesEnds_data();
  void dragBeyondRowsReachesEnds();
  void dragBeyondViewTakesRowUnderPointer_data();
  void dragBeyondViewTakesRowUnderPointer();
  void dragAndDropInPane_data();
  void dragAndDropInPane();
  void dragToAField();
  void dropFromAField();
  void contextMenu();
  void appendScrollsToCaret();
  void accessibleText();
  void accessibleLinesAreRows();
  void accessibleEdit();
  void accessibleEditKeepsCaret_data();
  void accessibleEditKeepsCaret();
  void inputMethod();
  void inputMethodReplaces_data();
  void inputMethodReplaces();
  void inputMethodQueries();
  void inputMethodSelectionAttribute_data();
  void inputMethodSelectionAttribute();
  void mousePressEndsComposition();
  void middleClickPastesSelection();
  void middleClickBelowTextPastesAtEnd();
  void selectionOfferedNotCopied();
  void wheelScrolls();
  void tenMegabyteLineEdits();
};

void ResultsPaneTest::editingKeys_data() {
  fuli::test::add_editing_key_columns();
  const int none = Qt::NoModifier;
  const int ctrl = Qt::ControlModifier;
  const int shift = Qt::ShiftModifier;
  const QString face = QStringLiteral("a\U0001F600b");
  // text, caret, anchor, key, modifiers -> text, caret, anchor
  QTest::newRow("type") << "ab" << 1 << 1 << int(Qt::Key_X) << none << "axb" << 2 << 2;
  QTest::newRow("type over a selection") << "abcd" << 3 << 1 << int(Qt::Key_X) << none << "axd" << 2 << 2;
  QTest::newRow("type beyond U+FFFF") << "ab" << 1 << 1 << 0 << none << QStringLiteral("a\U0001F600b") << 3 << 3;
  QTest::newRow("Ctrl+letter types nothing") << "ab" << 1 << 1 << int(Qt::Key_B) << ctrl << "ab" << 1 << 1;
  QTest::newRow("Enter") << "ab" << 1 << 1 << int(Qt::Key_Return) << none << "a\nb" << 2 << 2;
  QTest::newRow("Shift+Enter") << "ab" << 1 << 1 << int(Qt::Key_Return) << shift << "a\nb" << 2 << 2;
  QTest::newRow("Backspace") << "abc" << 2 << 2 << int(Qt::Key_Backspace) << none << "ac" << 1 << 1;
  QTest::newRow("Backspace at the start") << "abc" << 0 << 0 << int(Qt::Key_Backspace) << none << "abc" << 0 << 0;
  QTest::newRow("Backspace joins lines") << "a\nb" << 2 << 2 << int(Qt::Key_Backspace) << none << "ab" << 1 << 1;
  QTest::newRow("Backspace a selection") << "abcd" << 1 << 3 << int(Qt::Key_Backspace) << none << "ad" << 1 << 1;
  QTest::newRow("Backspace a surrogate pair") << face << 3 << 3 << int(Qt::Key_Backspace) << none << "ab" << 1 << 1;
  QTest::newRow("Delete") << "abc" << 1 << 1 << int(Qt::Key_Delete) << none << "ac" << 1 << 1;
  QTest::newRow("Delete at the end") << "abc" << 3 << 3 << int(Qt::Key_Delete) << none << "abc" << 3 << 3;
  QTest::newRow("Delete a line break") << "a\nb" << 1 << 1 << int(Qt::Key_Delete) << none << "ab" << 1 << 1;
  QTest::newRow("Ctrl+Backspace") << "one two" << 7 << 7 << int(Qt::Key_Backspace) << ctrl << "one " << 4 << 4;
  QTest::newRow("Ctrl+Delete") << "one two" << 0 << 0 << int(Qt::Key_Delete) << ctrl << "two" << 0 << 0;
  QTest::newRow("Right") << "abc" << 1 << 1 << int(Qt::Key_Right) << none << "abc" << 2 << 2;
  QTest::newRow("Right over a surrogate pair") << face << 1 << 1 << int(Qt::Key_Right) << none << face << 3 << 3;
  QTest::newRow("Right ends a selection at its end") << "abcd" << 1 << 3 << int(Qt::Key_Right) << none << "abcd" << 3 << 3;
  QTest::newRow("Left") << "abc" << 1 << 1 << int(Qt::Key_Left) << none << "abc" << 0 << 0;
  QTest::newRow("Left ends a selection at its start") << "abcd" << 3 << 1 << int(Qt::Key_Left) << none << "abcd" << 1 << 1;
  QTest::newRow("Shift+Right selects") << "abc" << 1 << 1 << int(Qt::Key_Right) << shift << "abc" << 2 << 1;
  QTest::newRow("Ctrl+Right") << "one two" << 0 << 0 << int(Qt::Key_Right) << ctrl << "one two" << 4 << 4;
  QTest::newRow("Ctrl+Left") << "one two" << 6 << 6 << int(Qt::Key_Left) << ctrl << "one two" << 4 << 4;
  QTest::newRow("Ctrl+Right at a line end") << "ab\ncd" << 2 << 2 << int(Qt::Key_Right) << ctrl << "ab\ncd" << 3 << 3;
  QTest::newRow("Home") << "ab\ncd" << 4 << 4 << int(Qt::Key_Home) << none << "ab\ncd" << 3 << 3;
  QTest::newRow("End") << "ab\ncd" << 1 << 1 << int(Qt::Key_End) << none << "ab\ncd" << 2 << 2;
  QTest::newRow("Shift+Home") << "ab\ncd" << 5 << 5 << int(Qt::Key_Home) << shift << "ab\ncd" << 3 << 5;
  QTest::newRow("Ctrl+Home") << "ab\ncd" << 4 << 4 << int(Qt::Key_Home) << ctrl << "ab\ncd" << 0 << 0;
  QTest::newRow("Ctrl+End") << "ab\ncd" << 1 << 1 << int(Qt::Key_End) << ctrl << "ab\ncd" << 5 << 5;
  QTest::newRow("Ctrl+Shift+End") << "ab\ncd" << 1 << 1 << int(Qt::Key_End) << ctrl + shift << "ab\ncd" << 5 << 1;
  QTest::newRow("Ctrl+A") << "ab\ncd" << 1 << 1 << int(Qt::Key_A) << ctrl << "ab\ncd" << 5 << 0;
  QTest::newRow("Down") << "abc\ndef" << 1 << 1 << int(Qt::Key_Down) << none << "abc\ndef" << 5 << 5;
  QTest::newRow("Up") << "abc\ndef" << 6 << 6 << int(Qt::Key_Up) << none << "abc\ndef" << 2 << 2;
  QTest::newRow("Up on the first row") << "abc\ndef" << 2 << 2 << int(Qt::Key_Up) << none << "abc\ndef" << 0 << 0;
  QTest::newRow("Down on the last row") << "abc\ndef" << 5 << 5 << int(Qt::Key_Down) << none << "abc\ndef" << 7 << 7;
  QTest::newRow("Shift+Down") << "abc\ndef" << 1 << 1 << int(Qt::Key_Down) << shift << "abc\ndef" << 5 << 1;
  // One word rule in every box: a result line's words end where the fields' do.
  const QString result = QStringLiteral("第1年收益=:1050");
  QTest::newRow("Ctrl+Right stops before the separators") << result << 0 << 0 << int(Qt::Key_Right) << ctrl << result << 5 << 5;
  QTest::newRow("Ctrl+Right over the separators") << result << 5 << 5 << int(Qt::Key_Right) << ctrl << result << 7 << 7;
  QTest::newRow("Ctrl+Left back to the word's start") << result << 7 << 7 << int(Qt::Key_Left) << ctrl << result << 5 << 5;
  // The caret steps over a grapheme cluster; Backspace takes its last code point, as in Qt.
  const QString accented = QStringLiteral("e\u0301x");
  QTest::newRow("Right over a combining mark") << accented << 0 << 0 << int(Qt::Key_Right) << none << accented << 2 << 2;
  QTest::newRow("Left over a combining mark") << accented << 2 << 2 << int(Qt::Key_Left) << none << accented << 0 << 0;
  QTest::newRow("Delete a letter with its mark") << accented << 0 << 0 << int(Qt::Key_Delete) << none << "x" << 0 << 0;
  QTest::newRow("Backspace a mark alone") << accented << 2 << 2 << int(Qt::Key_Backspace) << none << "ex" << 1 << 1;
  // Qt's X11 keys.
  QTest::newRow("Ctrl+K deletes to the line's end") << "abc\nde" << 1 << 1 << int(Qt::Key_K) << ctrl << "a\nde" << 1 << 1;
  QTest::newRow("Ctrl+K at a line's end joins the next") << "abc\nde" << 3 << 3 << int(Qt::Key_K) << ctrl << "abcde" << 3 << 3;
}

void ResultsPaneTest::editingKeys() {
  QFETCH(QString, text);
  QFETCH(int, caret);
  QFETCH(int, anchor);
  QFETCH(int, key);
  QFETCH(int, modifiers);
  ShownPane shown(text, caret, anchor);
  QKeyEvent face(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\U0001F600"));
  if (key == 0)
    QApplication::sendEvent(shown.pane, &face);
  else
    QTest::keyClick(shown.pane, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
  QTEST(shown.pane->text(), "textAfter");
  QTEST(int(shown.pane->caret()), "caretAfter");
  QTEST(int(shown.pane->anchor()), "anchorAfter");
}

// Every row fits the viewport; lines wider than it wrap, at blanks where
// there are any.
void ResultsPaneTest::rowsFitTheWidth_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<bool>("atBlanks");
  QTest::newRow("words") << QStringLiteral("income=:1050 ").repeated(40) << true;
  QTest::newRow("one word wider than a row") << digits(9'000) << false;
  QTest::newRow("long line of digits") << digits(20'000) << false;
  QTest::newRow("long line of Chinese and digits") << QStringLiteral("年1收益2").repeated(3'000) << false;
  QTest::newRow("long line with surrogate pairs") << QStringLiteral("a\U0001F600").repeated(6'000) << false;
  QTest::newRow("long line with tabs") << QStringLiteral("12\t").repeated(5'000) << false;
}

void ResultsPaneTest::rowsFitTheWidth() {
  QFETCH(QString, line);
  QFETCH(bool, atBlanks);
  ShownPane shown(line);
  ResultsPane* pane = shown.pane;
  QVERIFY(!pane->horizontalScrollBar()->isVisible());
  const qreal width = pane->row_width();
  QVERIFY(width <= pane->viewport()->width());
  const qsizetype rows = pane->row_count(0);
  QVERIFY(rows > 1);
  qsizetype end = 0;
  for (qsizetype row = 0; row < rows; ++row) {
    const auto range = pane->row(0, row);
    QCOMPARE(range.start, end);
    QVERIFY(range.start < range.end);
    end = range.end;
    QVERIFY2(pane->row_natural_width(0, row) <= width,
             qPrintable(QStringLiteral("row %1: %2 > %3").arg(row).arg(pane->row_natural_width(0, row)).arg(width)));
    QVERIFY(!line[range.start].isLowSurrogate());
    if (atBlanks && row + 1 < rows) QCOMPARE(line[range.end - 1], u' ');
  }
  QCOMPARE(end, line.size());
}

// A line of 10,000 characters or more: rows of one count of characters,
// the width over the widest character's advance.
void ResultsPaneTest::longLineRowsHaveFixedCount() {
  ShownPane shown(digits(9'999) + QStringLiteral("W"));
  ResultsPane* pane = shown.pane;
  QVERIFY(pane->wraps_at_fixed_count(0));
  const QFontMetricsF metrics(pane->font());
  const qreal widest = std::max(metrics.horizontalAdvance(u'7'), metrics.horizontalAdvance(u'W'));
  const qsizetype per_row = qsizetype(std::floor(pane->row_width() / widest));
  QCOMPARE(pane->row(0, 0).end, per_row);
  QCOMPARE(pane->row(0, 1).end - pane->row(0, 1).start, per_row);
  QCOMPARE(pane->row_count(0), (10'000 + per_row - 1) / per_row);
}

// Up and Down go by rows of a wrapped line and keep the column through a
// shorter line; Home and End go by rows too.
void ResultsPaneTest::upDownKeepColumn() {
  ShownPane shown(digits(20'000) + QStringLiteral("\nab\n") + digits(100), 10);
  ResultsPane* pane = shown.pane;
  const qsizetype per_row = pane->row(0, 0).end;
  QTest::keyClick(pane, Qt::Key_Down);
  QCOMPARE(pane->caret(), per_row + 10);
  QTest::keyClick(pane, Qt::Key_Up);
  QCOMPARE(pane->caret(), 10);
  // Home and End go to the ends of the row; a row that wraps on without a
  // blank ends where the next row starts, as QTextCursor's EndOfLine goes.
  pane->set_caret(per_row + 10);
  QTest::keyClick(pane, Qt::Key_Home);
  QCOMPARE(pane->caret(), per_row);
  QTest::keyClick(pane, Qt::Key_End);
  QCOMPARE(pane->caret(), 2 * per_row);
  pane->set_caret(20'000 - 20'000 % per_row + 5);  // the last row of the long line
  QTest::keyClick(pane, Qt::Key_Down);
  QCOMPARE(pane->caret(), 20'003);  // the end of "ab"
  QTest::keyClick(pane, Qt::Key_Down);
  QCOMPARE(pane->caret(), 20'004 + 5);
}

// Up and Down land on the grapheme stop of the next row nearest to the x the
// caret had, as the pane draws both rows, across clusters drawn as more than
// one glyph where no font draws the sequence whole (Qt's own hit test takes
// such a cluster to be as wide as its first glyph). The caret starts at every
// stop of the row it leaves, with Down from the row above and Shift+Up from
// the row below.
void ResultsPaneTest::upDownLandOnTheNearestDrawnStop_data() {
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("onto");
  const QString dots(14, u'.');
  const QString results_line = QStringLiteral("one two\uE000 \u67080.05 0.05");
  const QString joined_emoji = QStringLiteral("!+\U0001F600ab\u597D\u7684\U0001F469\u200D\U0001F4BB0");
  QTest::newRow("onto an emoji joined by U+200D") << results_line << joined_emoji;
  QTest::newRow("from an emoji joined by U+200D") << joined_emoji << results_line;
  QTest::newRow("onto two joined emoji side by side")
      << dots << QStringLiteral("a\U0001F469\u200D\U0001F4BB\U0001F469\u200D\U0001F4BBb");
  QTest::newRow("onto an emoji with a skin tone") << dots << QStringLiteral("ab\U0001F44D\U0001F3FDcd");
  QTest::newRow("onto a combining mark") << dots << QStringLiteral("xe\u0301y1");
}

void ResultsPaneTest::upDownLandOnTheNearestDrawnStop() {
  QFETCH(QString, from);
  QFETCH(QString, onto);
  ShownPane shown;
  ResultsPane* pane = shown.pane;
  const auto stops_of = [](const QString& line) {
    QList<qsizetype> stops{0};
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, line);
    while (clusters.toNextBoundary() > 0) stops << clusters.position();
    return stops;
  };
  const auto drawn_x = [&](const QString& line, qsizetype stop) {
    QTextLayout layout(line, pane->font());
    layout.beginLayout();
    const QTextLine row = layout.createLine();
    layout.endLayout();
    return row.cursorToX(int(stop));
  };
  const QList<qsizetype> onto_stops = stops_of(onto);
  for (const bool down : {true, false}) {
    const QString text = down ? from + u'\n' + onto : onto + u'\n' + from;
    const qsizetype from_start = down ? 0 : onto.size() + 1;
    const qsizetype onto_start = down ? from.size() + 1 : 0;
    for (const qsizetype stop : stops_of(from)) {
      pane->set_text(text);
      pane->set_caret(from_start + stop);
      QCOMPARE(pane->row_count(0), 1);
      QCOMPARE(pane->row_count(1), 1);
      QTest::keyClick(pane, down ? Qt::Key_Down : Qt::Key_Up, down ? Qt::NoModifier : Qt::ShiftModifier);
      const qreal x = drawn_x(from, stop);
      qreal nearest = std::numeric_limits<qreal>::max();
      for (const qsizetype at : onto_stops) nearest = std::min(nearest, std::abs(drawn_x(onto, at) - x));
      const qsizetype landed = pane->caret() - onto_start;
      QVERIFY2(onto_stops.contains(landed) && std::abs(drawn_x(onto, landed) - x) <= nearest + 1.0 / 64,
               qPrintable(QStringLiteral("%1 from %2 (x %3) landed on %4 (x %5)")
                              .arg(down ? "Down" : "Shift+Up")
                              .arg(stop)
                              .arg(x)
                              .arg(landed)
                              .arg(drawn_x(onto, landed))));
      QCOMPARE(pane->anchor(), down ? pane->caret() : from_start + stop);
    }
  }
}

// End and Shift+End on a row that wraps on: before the blank it ends with,
// or where the next row starts when it ends without one.
void ResultsPaneTest::endOfWrappedRow_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("beforeBlank");
  const QString words = QStringLiteral("income=:1050 ").repeated(40);
  QTest::newRow("End, wrapped at a blank") << words << int(Qt::NoModifier) << true;
  QTest::newRow("Shift+End, wrapped at a blank") << words << int(Qt::ShiftModifier) << true;
  QTest::newRow("End, wrapped in a long line") << digits(20'000) << int(Qt::NoModifier) << false;
  QTest::newRow("Shift+End, wrapped in a long line") << digits(20'000) << int(Qt::ShiftModifier) << false;
}

void ResultsPaneTest::endOfWrappedRow() {
  QFETCH(QString, line);
  QFETCH(int, modifiers);
  QFETCH(bool, beforeBlank);
  ShownPane shown(line, 2);
  ResultsPane* pane = shown.pane;
  const qsizetype row_end = pane->row(0, 0).end;
  QTest::keyClick(pane, Qt::Key_End, Qt::KeyboardModifiers(modifiers));
  QCOMPARE(pane->caret(), beforeBlank ? row_end - 1 : row_end);
  QCOMPARE(pane->anchor(), modifiers == Qt::ShiftModifier ? 2 : pane->caret());
  if (modifiers == Qt::ShiftModifier)
    QCOMPARE(pane->selected_text(), line.mid(2, pane->caret() - 2));
}

// A key's text is typed as in the fields: private-use characters and
// joiners too, control characters never.
void ResultsPaneTest::typedCharacters_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("textAfter");
  QTest::newRow("a private-use character") << QStringLiteral("\uE000") << QStringLiteral("a\uE000b");
  QTest::newRow("a zero-width joiner") << QStringLiteral("\u200D") << QStringLiteral("a\u200Db");
  QTest::newRow("a combining mark") << QStringLiteral("\u0301") << QStringLiteral("a\u0301b");
  QTest::newRow("a control character") << QStringLiteral("\u0007") << QStringLiteral("ab");
  QTest::newRow("DEL") << QStringLiteral("\u007F") << QStringLiteral("ab");
}

void ResultsPaneTest::typedCharacters() {
  QFETCH(QString, typed);
  ShownPane shown(QStringLiteral("ab"), 1);
  QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, typed);
  QApplication::sendEvent(shown.pane, &key);
  QTEST(shown.pane->text(), "textAfter");
}

void ResultsPaneTest::pageDownMovesAPage() {
  QStringList lines;
  for (int n = 0; n < 200; ++n) lines << QString::number(n);
  ShownPane shown;
  shown.pane->append_lines(lines);
  shown.pane->set_caret(0);
  const int page = shown.pane->verticalScrollBar()->pageStep();
  QVERIFY(page > 2);
  QTest::keyClick(shown.pane, Qt::Key_PageDown);
  QCOMPARE(shown.pane->caret(), shown.pane->text().indexOf(QString::number(page)));
  QCOMPARE(shown.pane->verticalScrollBar()->value(), page);
  QTest::keyClick(shown.pane, Qt::Key_PageUp);
  QCOMPARE(shown.pane->caret(), 0);
  QCOMPARE(shown.pane->verticalScrollBar()->value(), 0);
}

// Where the view scrolls less than a page, near the text's ends, a page
// key moves the caret as far as the view, keeping its row in view, as in
// QPlainTextEdit; the view goes no further than the text's last row at its
// bottom.
void ResultsPaneTest::pageNearTheEndsMovesAsFarAsTheView_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("PgUp near the start") << int(Qt::Key_PageUp);
  QTest::newRow("PgDn near the end") << int(Qt::Key_PageDown);
}

void ResultsPaneTest::pageNearTheEndsMovesAsFarAsTheView() {
  QFETCH(int, key);
  QStringList lines;
  for (int n = 100; n < 300; ++n) lines << QString::number(n);
  ShownPane shown;
  shown.pane->append_lines(lines);
  QScrollBar* bar = shown.pane->verticalScrollBar();
  constexpr int kRowsLeft = 3;  // the view can scroll this far
  constexpr int kCaretRowInView = 5;
  const bool up = key == Qt::Key_PageUp;
  const int top = up ? kRowsLeft : bar->maximum() - kRowsLeft;
  const auto line_start = [&](int row) { return shown.pane->text().indexOf(QString::number(100 + row)); };
  bar->setValue(top);
  shown.pane->set_caret(line_start(top + kCaretRowInView) + 1);
  QCOMPARE(bar->value(), top);
  QTest::keyClick(shown.pane, Qt::Key(key));
  const int scrolled = up ? -kRowsLeft : kRowsLeft;
  QCOMPARE(bar->value(), top + scrolled);
  QCOMPARE(shown.pane->caret(), line_start(top + kCaretRowInView + scrolled) + 1);
}

// Typing in a row makes one edit; a Backspace after it another.
void ResultsPaneTest::undoRedo() {
  ShownPane shown(QStringLiteral("x"), 1);
  ResultsPane* pane = shown.pane;
  QVERIFY(!pane->is_undo_available());
  QTest::keyClicks(pane, "abc");
  QTest::keyClick(pane, Qt::Key_Backspace);
  QCOMPARE(pane->text(), QStringLiteral("xab"));
  QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(pane->text(), QStringLiteral("xabc"));
  QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(pane->text(), QStringLiteral("x"));
  QCOMPARE(pane->caret(), 1);
  QVERIFY(!pane->is_undo_available());
  QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(pane->text(), QStringLiteral("xabc"));
  QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(pane->text(), QStringLiteral("xab"));
  QVERIFY(!pane->is_redo_available());
  // Backspaces one after another make one edit, and so do Deletes.
  QTest::keyClick(pane, Qt::Key_Backspace);
  QTest::keyClick(pane, Qt::Key_Backspace);
  QCOMPARE(pane->text(), QStringLiteral("x"));
  QTest::keyClick(pane, Qt::Key_Home);
  QTest::keyClick(pane, Qt::Key_Delete);
  QCOMPARE(pane->text(), QString());
  QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(pane->text(), QStringLiteral("x"));
  QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(pane->text(), QStringLiteral("xab"));
  QCOMPARE(pane->caret(), 3);
  // A move of the caret ends the typed edit.
  QTest::keyClicks(pane, "1");
  QTest::keyClick(pane, Qt::Key_Left);
  QTest::keyClicks(pane, "2");
  QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(pane->text(), QStringLiteral("xab1"));
}

void ResultsPaneTest::programEditClearsUndo() {
  ShownPane shown;
  QTest::keyClicks(shown.pane, "abc");
  QVERIFY(shown.pane->is_undo_available());
  shown.pane->append_lines({QStringLiteral("第1年收益=:1050")});
  QVERIFY(!shown.pane->is_undo_available());
  QTest::keyClick(shown.pane, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(shown.pane->text(), QStringLiteral("abc\n第1年收益=:1050"));
  QTest::keyClicks(shown.pane, "x");
  shown.pane->empty();
  QVERIFY(!shown.pane->is_undo_available());
}

void ResultsPaneTest::clipboard() {
  ShownPane shown(QStringLiteral("abcd"), 3, 1);
  ResultsPane* pane = shown.pane;
  QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("bc"));
  QTest::keyClick(pane, Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(pane->text(), QStringLiteral("ad"));
  QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2\r3"));
  QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(pane->text(), QStringLiteral("a1\n2\n3d"));
  QCOMPARE(pane->caret(), 6);
  QCOMPARE(pane->text_crlf(), QStringLiteral("a1\r\n2\r\n3d"));
  QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(pane->text(), QStringLiteral("ad"));
}

void ResultsPaneTest::mouseSelects() {
  ShownPane shown(QStringLiteral("one two three"), 0);
  ResultsPane* pane = shown.pane;
  QWidget* view = pane->viewport();
  const QRect first = pane->caret_rect();
  const QPoint row_middle(first.x(), first.center().y());
  pane->set_caret(4);
  const QPoint at_two(pane->caret_rect().x() + 1, row_middle.y());
  pane->set_caret(13);
  const QPoint at_end(pane->caret_rect().x() + 1, row_middle.y());
  shown.form->Edit1->setFocus();
  QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at_two);
  QCOMPARE(QApplication::focusWidget(), pane);
  QCOMPARE(pane->caret(), 4);
  QCOMPARE(pane->anchor(), 4);
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at_two);
  QTest::mouseMove(view, at_end);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at_end);
  QCOMPARE(pane->selected_text(), QStringLiteral("two three"));
  QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at_two + QPoint(3, 0));
  QCOMPARE(pane->selected_text(), QStringLiteral("two"));
}

// A double click selects the word it is on, by the fields' rule: between a
// word's last letter and a blank it is that word without the blank, and so
// is a double click right of a row that wraps at a blank.
void ResultsPaneTest::doubleClickSelectsWord_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("position");
  QTest::addColumn<bool>("rightOfRow");
  QTest::addColumn<QString>("word");
  const QString words = QStringLiteral("income=:1050 ").repeated(40);
  QTest::newRow("in a word") << "abc def" << 1 << false << "abc";
  QTest::newRow("at the first letter") << "abc def" << 4 << false << "def";
  QTest::newRow("between the last letter and a blank") << "abc def" << 3 << false << "abc";
  QTest::newRow("at the end of the text") << "abc def" << 7 << false << "def";
  QTest::newRow("right of a row that wraps at a blank") << words << 0 << true << "1050";
  QTest::newRow("right of a short line") << "abc def\nxyz" << 0 << true << "def";
}

void ResultsPaneTest::doubleClickSelectsWord() {
  QFETCH(QString, text);
  QFETCH(int, position);
  QFETCH(bool, rightOfRow);
  QFETCH(QString, word);
  ShownPane shown(text);
  ResultsPane* pane = shown.pane;
  const QPoint point = rightOfRow ? right_of_row(pane, position) : rect_at(pane, position).center();
  QTest::mouseDClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  QTest::mouseRelease(pane->viewport(), Qt::LeftButton, Qt::NoModifier, point);
  QCOMPARE(pane->selected_text(), word);
}

// A drag after a double click keeps the word and takes whole words, either way.
void ResultsPaneTest::dragAfterDoubleClickExtendsByWords() {
  ShownPane shown(QStringLiteral("one two three four"));
  ResultsPane* pane = shown.pane;
  QWidget* view = pane->viewport();
  QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, point_at(pane, 5));
  QCOMPARE(pane->selected_text(), QStringLiteral("two"));
  QTest::mouseMove(view, point_at(pane, 10));
  QCOMPARE(pane->selected_text(), QStringLiteral("two three"));
  QTest::mouseMove(view, point_at(pane, 1));
  QCOMPARE(pane->selected_text(), QStringLiteral("one two"));
  QCOMPARE(pane->caret(), 0);
  QTest::mouseMove(view, point_at(pane, 6));
  QCOMPARE(pane->selected_text(), QStringLiteral("two"));
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, point_at(pane, 6));
  QCOMPARE(pane->selected_text(), QStringLiteral("two"));
}

// A third click selects the line with its line break; a drag after it takes
// whole lines.
void ResultsPaneTest::tripleClickSelectsLine() {
  ShownPane shown(QStringLiteral("ab cd\nef gh\nij"));
  ResultsPane* pane = shown.pane;
  QWidget* view = pane->viewport();
  const QPoint on_cd = point_at(pane, 4);
  QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, on_cd);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, on_cd);
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, on_cd);
  QCOMPARE(pane->selected_text(), QStringLiteral("ab cd\n"));
  QTest::mouseMove(view, point_at(pane, 7));
  QCOMPARE(pane->selected_text(), QStringLiteral("ab cd\nef gh\n"));
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, point_at(pane, 7));
  // The last line has no line break to take.
  QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, point_at(pane, 13));
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, point_at(pane, 13));
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, point_at(pane, 13));
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, point_at(pane, 13));
  QCOMPARE(pane->selected_text(), QStringLiteral("ij"));
}

// A Shift+click after a double click extends the selection by whole words,
// after a triple click by whole lines, keeping the first word or line, as a
// drag does; a key in between ends that, and the Shift+click extends by
// characters.
void ResultsPaneTest::shiftClickAfterMultiClickExtendsByUnits_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("clicks");
  QTest::addColumn<int>("clickAt");
  QTest::addColumn<bool>("keyBetween");
  QTest::addColumn<int>("shiftClickAt");
  QTest::addColumn<int>("caretAfter");
  QTest::addColumn<int>("anchorAfter");
  const QString words = QStringLiteral("one two three four");
  const QString lines = QStringLiteral("ab cd\nef gh\nij kl");
  QTest::newRow("words forward") << words << 2 << 5 << false << 10 << 13 << 4;
  QTest::newRow("words backward") << words << 2 << 5 << false << 1 << 0 << 7;
  QTest::newRow("within the first word") << words << 2 << 5 << false << 6 << 7 << 4;
  QTest::newRow("lines forward") << lines << 3 << 4 << false << 13 << 17 << 0;
  QTest::newRow("lines backward") << lines << 3 << 13 << false << 7 << 6 << 17;
  QTest::newRow("characters after a key") << words << 2 << 5 << true << 10 << 10 << 7;
}

void ResultsPaneTest::shiftClickAfterMultiClickExtendsByUnits() {
  QFETCH(QString, text);
  QFETCH(int, clicks);
  QFETCH(int, clickAt);
  QFETCH(bool, keyBetween);
  QFETCH(int, shiftClickAt);
  ShownPane shown(text);
  ResultsPane* pane = shown.pane;
  QWidget* view = pane->viewport();
  const QPoint at = point_at(pane, clickAt);
  QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
  if (clicks == 3) QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
  if (keyBetween) QTest::keyClick(pane, Qt::Key_Right);
  // Not so soon that the Shift+click counts as a triple click.
  QTest::qWait(2 * QGuiApplication::styleHints()->mouseDoubleClickInterval());
  QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, point_at(pane, shiftClickAt));
  QTEST(int(pane->caret()), "caretAfter");
  QTEST(int(pane->anchor()), "anchorAfter");
}

// A drag above the first row reaches the text's start, below the last row
// its end, whatever the x.
void ResultsPaneTest::dragBeyondRowsReachesEnds_data() {
  QTest::addColumn<int>("pressAt");
  QTest::addColumn<int>("y");  // 0: the top margin, -1: above the pane, 1: below the last row
  QTest::addColumn<int>("caretAfter");
  QTest::newRow("into the margin above the first row") << 6 << 0 << 0;
  QTest::newRow("above the pane") << 6 << -1 << 0;
  QTest::newRow("below the last row") << 1 << 1 << 7;
}

void ResultsPaneTest::dragBeyondRowsReachesEnds() {
  QFETCH(int, pressAt);
  QFETCH(int, y);
  ShownPane shown(QStringLiteral("abc\ndef"));
  ResultsPane* pane = shown.pane;
  QWidget* view = pane->viewport();
  const QPoint press = point_at(pane, pressAt);
  const int to_y = y == 0 ? 1 : y < 0 ? -20 : view->height() - 2;
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, press);
  QTest::mouseMove(view, QPoint(press.x(), to_y));
  QTEST(int(pane->caret()), "caretAfter");
  QCOMPARE(pane->anchor(), pressAt);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(press.x(), to_y));
}

// Scrolled to the middle of the text, a drag above the rows in view or
// below them takes the row under the pointer, as QPlainTextEdit does, not
// the first or last row in view.
void ResultsPaneTest::dragBeyondViewTakesRowUnderPointer_data() {
  QTest::addColumn<int>("rowsBeyond");  // negative: above the view
  QTest::newRow("a row above the view") << -1;
  QTest::newRow("two rows above the view") << -2;
  QTest::newRow("a row below the view") << 1;
}

void ResultsPaneTest::dragBeyondViewTakesRowUnderPointer() {
  QFETCH(int, rowsBeyond);
  QStringList lines;
  for (int line = 0; line < 60; ++line) lines << QStringLiteral("l%1").arg(line, 2, 10, QLatin1Char('0'));
  constexpr qsizetype kLineLength = 4;  // "lNN" and its line break
  ShownPane shown(lines.join(u'\n'), 30 * kLineLength);
  ResultsPane* pane = shown.pane;
  QWidget* view = pane->viewport();
  qsizetype first_in_view = 0;
  while (pane->rect_of(first_in_view * kLineLength).y() < 0) ++first_in_view;
  qsizetype first_below = first_in_view;
  while (pane->rect_of(first_below * kLineLength).y() < view->height()) ++first_below;
  QVERIFY(first_in_view >= 2);
  // Pressed on the first row in view, or on the last wholly in view.
  const qsizetype pressed_line = rowsBeyond < 0 ? first_in_view : first_below - 2;
  const qsizetype target_line = rowsBeyond < 0 ? first_in_view + rowsBeyond : first_below + rowsBeyond - 1;
  const QRect pressed = pane->rect_of(pressed_line * kLineLength + 1);
  const QPoint press(pressed.x() + 1, pressed.center().y());
  const QPoint to(press.x(), press.y() + int(target_line - pressed_line) * pressed.height());
  QVERIFY(to.y() < 0 || to.y() >= view->height());
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, press);
  QTest::mouseMove(view, to);
  QCOMPARE(pane->caret(), target_line * kLineLength + 1);
  QCOMPARE(pane->anchor(), pressed_line * kLineLength + 1);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
}

// A selection dragged within the pane moves, one Undo step; with Ctrl it is
// copied; dropped on itself nothing changes.
void ResultsPaneTest::dragAndDropInPane_data() {
  QTest::addColumn<int>("dropAt");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("textAfter");
  QTest::newRow("moved forward") << 13 << int(Qt::NoModifier) << "one  threetwo";
  QTest::newRow("moved backward") << 0 << int(Qt::NoModifier) << "twoone  three";
  QTest::newRow("copied with Ctrl") << 13 << int(Qt::ControlModifier) << "one two threetwo";
  QTest::newRow("dropped on itself") << 5 << int(Qt::NoModifier) << "one two three";
}

void ResultsPaneTest::dragAndDropInPane() {
  if (!can_drag()) QSKIP("no drag and drop here");
  QFETCH(int, dropAt);
  QFETCH(int, modifiers);
  ShownPane shown(QStringLiteral("one two three"), 7, 4);
  ResultsPane* pane = shown.pane;
  const QPoint to = dropAt == 13 ? right_of_row(pane, 0) : rect_at(pane, dropAt).topLeft() + QPoint(0, 3);
  drag_and_drop(pane->viewport(), point_at(pane, 5), pane->viewport(), to,
                Qt::KeyboardModifiers(modifiers));
  QTEST(pane->text(), "textAfter");
  if (pane->text() != QStringLiteral("one two three")) {
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pane->text(), QStringLiteral("one two three"));
  }
}

// The pane's selection dragged to a line edit moves there; a line edit's
// dragged text goes into the pane where it is dropped.
void ResultsPaneTest::dragToAField() {
  if (!can_drag()) QSKIP("no drag and drop here");
  ShownPane shown(QStringLiteral("one two three"), 7, 4);
  QLineEdit field(shown.form.get());
  field.setGeometry(0, 0, 120, 24);
  field.show();
  field.raise();
  drag_and_drop(shown.pane->viewport(), point_at(shown.pane, 5), &field, QPoint(60, 12));
  QCOMPARE(field.text(), QStringLiteral("two"));
  QCOMPARE(shown.pane->text(), QStringLiteral("one  three"));
}

void ResultsPaneTest::dropFromAField() {
  if (!can_drag()) QSKIP("no drag and drop here");
  ShownPane shown(QStringLiteral("one three"));
  ResultsPane* pane = shown.pane;
  QLineEdit field(QStringLiteral("two "), shown.form.get());
  field.setGeometry(0, 0, 120, 24);
  field.show();
  field.raise();
  field.setDragEnabled(true);
  field.selectAll();
  drag_and_drop(&field, QPoint(8, 12), pane->viewport(), rect_at(pane, 4).topLeft() + QPoint(0, 3));
  QCOMPARE(pane->text(), QStringLiteral("one two three"));
  QCOMPARE(pane->caret(), 8);
}

void ResultsPaneTest::contextMenu() {
  ShownPane shown(QStringLiteral("abc"), 3);
  std::unique_ptr<QMenu> menu(shown.pane->createStandardContextMenu());
  // The main window adds the chart of the last Calculate at the end.
  QCOMPARE(action_texts(*menu), (QStringList{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete",
                                             "Select All", QStringLiteral("图表(&G)…")}));
  QVERIFY(!action_named(*menu, "&Copy")->isEnabled());
  QVERIFY(!action_named(*menu, "&Undo")->isEnabled());
  action_named(*menu, "Select All")->trigger();
  QCOMPARE(shown.pane->selected_text(), QStringLiteral("abc"));
  menu.reset(shown.pane->createStandardContextMenu());
  QVERIFY(action_named(*menu, "&Copy")->isEnabled());
  action_named(*menu, "Delete")->trigger();
  QVERIFY(shown.pane->text().isEmpty());
  menu.reset(shown.pane->createStandardContextMenu());
  QVERIFY(action_named(*menu, "&Undo")->isEnabled());
  action_named(*menu, "&Undo")->trigger();
  QCOMPARE(shown.pane->text(), QStringLiteral("abc"));
}

// After the program appends lines, the caret is after them and in view.
void ResultsPaneTest::appendScrollsToCaret() {
  ShownPane shown;
  ResultsPane* pane = shown.pane;
  QStringList lines;
  for (int n = 1; n <= 1'000; ++n) lines << QStringLiteral("第%1年收益=:%2").arg(n).arg(1000 + n);
  pane->append_lines(lines);
  QCOMPARE(pane->caret(), pane->text().size());
  const QRect caret = pane->caret_rect();
  QVERIFY(pane->viewport()->rect().contains(caret));
  QCOMPARE(pane->verticalScrollBar()->value(), pane->verticalScrollBar()->maximum());
  QVERIFY(pane->verticalScrollBar()->value() > 900);
  const qsizetype above = pane->position_at(QPointF(caret.x(), caret.y() - caret.height() / 2));
  QVERIFY(pane->text().mid(above).startsWith(QStringLiteral("1000")) ||
          pane->text().mid(pane->line_bounds(above).first).startsWith(QStringLiteral("第1000年")));
  pane->append_lines({digits(30'000)});
  QVERIFY(pane->viewport()->rect().contains(pane->caret_rect()));
}

void ResultsPaneTest::accessibleText() {
  ShownPane shown(QStringLiteral("第1年收益=:1050\none two"), 3);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(shown.pane);
  QVERIFY(iface);
  QCOMPARE(iface->role(), QAccessible::EditableText);
  QVERIFY(iface->state().multiLine);
  QVERIFY(iface->state().editable);
  QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("模拟结果"));
  QAccessibleTextInterface* text = iface->textInterface();
  QVERIFY(text);
  QCOMPARE(text->characterCount(), 19);
  QCOMPARE(text->text(0, 3), QStringLiteral("第1年"));
  QCOMPARE(text->cursorPosition(), 3);
  int start = 0, end = 0;
  QCOMPARE(text->textAtOffset(16, QAccessible::LineBoundary, &start, &end), QStringLiteral("one two"));
  QCOMPARE(start, 12);
  QCOMPARE(end, 19);
  QCOMPARE(text->textAtOffset(17, QAccessible::WordBoundary, &start, &end), QStringLiteral("two"));
  QCOMPARE(start, 16);
  QCOMPARE(text->textBeforeOffset(16, QAccessible::LineBoundary, &start, &end),
           QStringLiteral("第1年收益=:1050"));
  QCOMPARE(text->textAfterOffset(2, QAccessible::LineBoundary, &start, &end), QStringLiteral("one two"));
  QCOMPARE(text->textAtOffset(5, QAccessible::NoBoundary, &start, &end), shown.pane->text());
  QCOMPARE(text->textAtOffset(16, QAccessible::ParagraphBoundary, &start, &end), QStringLiteral("one two"));
  text->setSelection(0, 12, 15);
  QCOMPARE(shown.pane->selected_text(), QStringLiteral("one"));
  QCOMPARE(text->selectionCount(), 1);
}

// A line for a screen reader is a row on screen: a long line is read a row
// at a time.
void ResultsPaneTest::accessibleLinesAreRows() {
  ShownPane shown(digits(20'000) + QStringLiteral("\nab"));
  QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(shown.pane)->textInterface();
  const qsizetype per_row = shown.pane->row(0, 0).end;
  int start = 0, end = 0;
  QCOMPARE(text->textAtOffset(5, QAccessible::LineBoundary, &start, &end), digits(per_row));
  QCOMPARE(text->textAfterOffset(5, QAccessible::LineBoundary, &start, &end), digits(per_row));
  QCOMPARE(start, per_row);
  QCOMPARE(text->textAfterOffset(19'999, QAccessible::LineBoundary, &start, &end), QStringLiteral("ab"));
  QCOMPARE(text->textBeforeOffset(20'001, QAccessible::LineBoundary, &start, &end).size(),
           20'000 - shown.pane->row(0, shown.pane->row_count(0) - 1).start);
  QCOMPARE(text->textAtOffset(5, QAccessible::ParagraphBoundary, &start, &end), digits(20'000));
}

void ResultsPaneTest::accessibleEdit() {
  ShownPane shown(QStringLiteral("ab"));
  QAccessibleEditableTextInterface* edit =
      QAccessible::queryAccessibleInterface(shown.pane)->editableTextInterface();
  QVERIFY(edit);
  edit->insertText(1, QStringLiteral("xy"));
  QCOMPARE(shown.pane->text(), QStringLiteral("axyb"));
  edit->replaceText(0, 2, QStringLiteral("1"));
  QCOMPARE(shown.pane->text(), QStringLiteral("1yb"));
  edit->deleteText(1, 3);
  QCOMPARE(shown.pane->text(), QStringLiteral("1"));
}

// Text that assistive technology inserts or deletes after the caret leaves
// the caret and the selection on their characters; before them, they follow.
void ResultsPaneTest::accessibleEditKeepsCaret_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("end");
  QTest::addColumn<QString>("inserted");
  QTest::addColumn<QString>("textAfter");
  QTest::addColumn<int>("caretAfter");
  QTest::addColumn<int>("anchorAfter");
  // "abcdef", "cd" selected with the caret at 4
  QTest::newRow("insert after the caret") << 5 << 5 << "xy" << "abcdexyf" << 4 << 2;
  QTest::newRow("delete after the caret") << 5 << 6 << "" << "abcde" << 4 << 2;
  QTest::newRow("insert before the selection") << 1 << 1 << "xy" << "axybcdef" << 6 << 4;
  QTest::newRow("delete before the selection") << 0 << 2 << "" << "cdef" << 2 << 0;
  QTest::newRow("insert at the caret") << 4 << 4 << "xy" << "abcdxyef" << 4 << 2;
}

void ResultsPaneTest::accessibleEditKeepsCaret() {
  QFETCH(int, start);
  QFETCH(int, end);
  QFETCH(QString, inserted);
  ShownPane shown(QStringLiteral("abcdef"), 4, 2);
  QAccessibleEditableTextInterface* edit =
      QAccessible::queryAccessibleInterface(shown.pane)->editableTextInterface();
  edit->replaceText(start, end, inserted);
  QTEST(shown.pane->text(), "textAfter");
  QTEST(int(shown.pane->caret()), "caretAfter");
  QTEST(int(shown.pane->anchor()), "anchorAfter");
  QTest::keyClick(shown.pane, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(shown.pane->text(), QStringLiteral("abcdef"));
}

// A preedit text shows at the caret without changing the text; the commit
// goes in. Input methods see at most 1,000 characters each side of the caret.
void ResultsPaneTest::inputMethod() {
  ShownPane shown(QStringLiteral("ab"), 1);
  ResultsPane* pane = shown.pane;
  QInputMethodEvent preedit(QStringLiteral("nian"), {});
  QApplication::sendEvent(pane, &preedit);
  QCOMPARE(pane->text(), QStringLiteral("ab"));
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("年"));
  QApplication::sendEvent(pane, &commit);
  QCOMPARE(pane->text(), QStringLiteral("a年b"));
  QCOMPARE(pane->caret(), 2);
  pane->set_text(digits(50'000) + QStringLiteral("x") + digits(50'000));
  pane->set_caret(50'000);
  const QString around = pane->inputMethodQuery(Qt::ImSurroundingText).toString();
  const int at = pane->inputMethodQuery(Qt::ImCursorPosition).toInt();
  QCOMPARE(around.size(), 2'000);
  QCOMPARE(around[at], u'x');
}

// An input method's commit replaces its range as QPlainTextEdit applies it:
// the selection goes first, the range counts from where it began, the caret
// stays on its characters unless the range reaches it, and the whole is one
// Undo step. The first pre-edit text replaces the selection.
void ResultsPaneTest::inputMethodReplaces_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("caret");
  QTest::addColumn<int>("anchor");
  QTest::addColumn<QString>("commit");
  QTest::addColumn<QString>("preedit");
  QTest::addColumn<int>("replacementStart");
  QTest::addColumn<int>("replacementLength");
  QTest::addColumn<QString>("textAfter");
  QTest::addColumn<int>("caretAfter");
  QTest::newRow("commit replacing before the caret") << "abcdef" << 3 << 3 << "中" << "" << -2 << 2 << "a中def" << 2;
  QTest::newRow("commit inserting before the caret") << "abcdef" << 3 << 3 << "中" << "" << -2 << 0 << "a中bcdef" << 4;
  QTest::newRow("commit replacing after the caret") << "abcdef" << 2 << 2 << "XY" << "" << 1 << 2 << "abcXYf" << 2;
  QTest::newRow("commit replacing over a selection") << "abcdef" << 4 << 2 << "中" << "" << -2 << 2 << "中ef" << 1;
  QTest::newRow("replacement only, no commit") << "abcdef" << 3 << 3 << "" << "" << -1 << 2 << "abef" << 2;
  QTest::newRow("pre-edit over a selection") << "abc\ndef" << 5 << 1 << "" << "中" << 0 << 0 << "aef" << 1;
}

void ResultsPaneTest::inputMethodReplaces() {
  QFETCH(QString, text);
  QFETCH(int, caret);
  QFETCH(int, anchor);
  QFETCH(QString, commit);
  QFETCH(QString, preedit);
  QFETCH(int, replacementStart);
  QFETCH(int, replacementLength);
  ShownPane shown(text, caret, anchor);
  QInputMethodEvent event(preedit, {});
  event.setCommitString(commit, replacementStart, replacementLength);
  QApplication::sendEvent(shown.pane, &event);
  QTEST(shown.pane->text(), "textAfter");
  QTEST(int(shown.pane->caret()), "caretAfter");
  QTest::keyClick(shown.pane, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(shown.pane->text(), text);
}

// A Selection attribute selects within the text the input method was told
// of, counted from its start (here the caret's line), with or without a
// commit before it and a pre-edit text after, as QPlainTextEdit applies it.
// Rows: the text and caret, the commit, the pre-edit, the attribute's
// start and length, then the anchor and the caret after.
void ResultsPaneTest::inputMethodSelectionAttribute_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("caret");
  QTest::addColumn<QString>("commit");
  QTest::addColumn<QString>("preedit");
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("length");
  QTest::addColumn<int>("anchorAfter");
  QTest::addColumn<int>("caretAfter");
  QTest::newRow("selection alone on the second line") << "abc\ndef ghi" << 6 << "" << "" << 1 << 3 << 5 << 8;
  QTest::newRow("selection backwards") << "abc\ndef ghi" << 6 << "" << "" << 4 << -2 << 8 << 6;
  QTest::newRow("caret placed, nothing selected") << "abc\ndef ghi" << 6 << "" << "" << 7 << 0 << 11 << 11;
  QTest::newRow("after a commit") << "abc\ndef" << 7 << "年" << "" << 0 << 2 << 4 << 6;
  QTest::newRow("with a pre-edit text") << "abc\ndef" << 7 << "" << "ni" << 1 << 1 << 5 << 6;
}

void ResultsPaneTest::inputMethodSelectionAttribute() {
  QFETCH(QString, text);
  QFETCH(int, caret);
  QFETCH(QString, commit);
  QFETCH(QString, preedit);
  QFETCH(int, start);
  QFETCH(int, length);
  const auto send = [&](QObject* receiver) {
    QInputMethodEvent event(preedit, {QInputMethodEvent::Attribute(QInputMethodEvent::Selection, start, length)});
    event.setCommitString(commit);
    QApplication::sendEvent(receiver, &event);
  };
  ShownPane shown(text, caret);
  send(shown.pane);
  QTEST(int(shown.pane->anchor()), "anchorAfter");
  QTEST(int(shown.pane->caret()), "caretAfter");

  QPlainTextEdit plain;
  plain.setPlainText(text);
  QTextCursor cursor = plain.textCursor();
  cursor.setPosition(caret);
  plain.setTextCursor(cursor);
  send(&plain);
  QCOMPARE(int(shown.pane->anchor()), plain.textCursor().anchor());
  QCOMPARE(int(shown.pane->caret()), plain.textCursor().position());
}

// A press elsewhere during a composition ends it where it stands, as in
// QPlainTextEdit: the input method is asked to commit, and no pre-edit text
// goes on at the clicked place.
void ResultsPaneTest::mousePressEndsComposition() {
  ShownPane shown(QStringLiteral("abc def"), 1);
  ResultsPane* pane = shown.pane;
  const QPoint at = rect_at(pane, 5).center();
  QInputMethodEvent preedit(QStringLiteral("nian"), {});
  QApplication::sendEvent(pane, &preedit);
  QVERIFY(pane->is_composing());
  QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QVERIFY(!pane->is_composing());
  QCOMPARE(pane->caret(), 5);
  QCOMPARE(pane->text(), QStringLiteral("abc def"));
}

// Input methods learn where the caret and the anchor are on screen and in
// the text, the text before and after the caret across lines, that the pane
// is editable, and no maximum length, as from QPlainTextEdit.
void ResultsPaneTest::inputMethodQueries() {
  ShownPane shown(QStringLiteral("abc\ndef\nghi"), 5, 1);
  ResultsPane* pane = shown.pane;
  const auto query = [&](Qt::InputMethodQuery q) { return pane->inputMethodQuery(q); };
  const QPoint offset = pane->viewport()->pos();
  QCOMPARE(query(Qt::ImCursorRectangle).toRectF(), QRectF(rect_at(pane, 5).translated(offset)));
  QCOMPARE(query(Qt::ImAnchorRectangle).toRectF(), QRectF(rect_at(pane, 1).translated(offset)));
  QVERIFY(query(Qt::ImAnchorRectangle).toRectF().y() < query(Qt::ImCursorRectangle).toRectF().y());
  QCOMPARE(query(Qt::ImAbsolutePosition).toLongLong(), 5);
  QCOMPARE(query(Qt::ImReadOnly).toBool(), false);
  QVERIFY(query(Qt::ImReadOnly).isValid());
  QCOMPARE(query(Qt::ImTextBeforeCursor).toString(), QStringLiteral("abc\nd"));
  QCOMPARE(query(Qt::ImTextAfterCursor).toString(), QStringLiteral("ef\nghi"));
  QCOMPARE(query(Qt::ImCurrentSelection).toString(), QStringLiteral("bc\nd"));
  QVERIFY(!query(Qt::ImMaximumTextLength).isValid());
  QVERIFY(query(Qt::ImHints).toInt() & Qt::ImhMultiLine);
  // Through the input method's own query, as a platform input context asks.
  QInputMethodQueryEvent asked(Qt::ImMaximumTextLength | Qt::ImReadOnly | Qt::ImAbsolutePosition);
  QApplication::sendEvent(pane, &asked);
  QVERIFY(!asked.value(Qt::ImMaximumTextLength).isValid());
  QCOMPARE(asked.value(Qt::ImAbsolutePosition).toLongLong(), 5);
  // Around a caret deep in a long text, each side stops after 1,000
  // characters, never inside a surrogate pair.
  const QString face = QStringLiteral("\U0001F600");
  pane->set_text(face.repeated(600) + u'b' + face.repeated(600));
  pane->set_caret(1'201);
  QCOMPARE(query(Qt::ImTextBeforeCursor).toString(), face.repeated(499) + u'b');
  pane->set_caret(1'200);
  QCOMPARE(query(Qt::ImTextAfterCursor).toString(), u'b' + face.repeated(499));
  QCOMPARE(query(Qt::ImTextBeforeCursor).toString(), face.repeated(500));
}

// Runs on X11 (the e2e test qt_results_pane_x11); other platforms have no
// selection clipboard.
void ResultsPaneTest::middleClickPastesSelection() {
  if (!QGuiApplication::clipboard()->supportsSelection()) QSKIP("no selection clipboard here");
  ShownPane shown(QStringLiteral("abc"), 3);
  QGuiApplication::clipboard()->setText(QStringLiteral("12"), QClipboard::Selection);
  QTest::mouseClick(shown.pane->viewport(), Qt::MiddleButton, Qt::NoModifier,
                    shown.pane->caret_rect().center());
  QCOMPARE(shown.pane->text(), QStringLiteral("abc12"));
}

// A middle click below the last row pastes at the text's end.
void ResultsPaneTest::middleClickBelowTextPastesAtEnd() {
  if (!QGuiApplication::clipboard()->supportsSelection()) QSKIP("no selection clipboard here");
  ShownPane shown(QStringLiteral("x"), 0);
  QGuiApplication::clipboard()->setText(QStringLiteral("12"), QClipboard::Selection);
  QWidget* view = shown.pane->viewport();
  QTest::mouseClick(view, Qt::MiddleButton, Qt::NoModifier, QPoint(2, view->height() - 4));
  QCOMPARE(shown.pane->text(), QStringLiteral("x12"));
}

// A selection goes to the X11 selection once, when it starts; another
// program reading it gets the selection as it is then, and what was
// selected stays there after the text changes under it.
void ResultsPaneTest::selectionOfferedNotCopied() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) QSKIP("no selection clipboard here");
  ShownPane shown(QStringLiteral("one\ntwo\nthree"), 0);
  ResultsPane* pane = shown.pane;
  QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
  const QMimeData* offered = clipboard->mimeData(QClipboard::Selection);
  QVERIFY(offered);
  QCOMPARE(clipboard->text(QClipboard::Selection), pane->text());
  QTest::keyClick(pane, Qt::Key_Up, Qt::ShiftModifier);
  QVERIFY(clipboard->mimeData(QClipboard::Selection) == offered);
  QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("one\ntwo"));
  QTest::keyClick(pane, Qt::Key_Left, Qt::ShiftModifier);
  QVERIFY(clipboard->mimeData(QClipboard::Selection) == offered);
  QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("one\ntw"));
  // An edit before the selection: the offered text follows its characters.
  pane->set_caret(0);
  QTest::keyClicks(pane, "0");
  QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("one\ntw"));
  // Typing over it: what was selected stays offered.
  pane->set_caret(4, 1);
  QTest::keyClicks(pane, "N");
  QCOMPARE(pane->text(), QStringLiteral("0N\ntwo\nthree"));
  QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("one\ntw"));
  // The next selection is offered afresh.
  QTest::keyClick(pane, Qt::Key_Right);
  QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
  QCOMPARE(clipboard->text(QClipboard::Selection), QStringLiteral("t"));
}

void ResultsPaneTest::wheelScrolls() {
  QStringList lines;
  for (int n = 0; n < 200; ++n) lines << QString::number(n);
  ShownPane shown;
  shown.pane->append_lines(lines);
  shown.pane->set_caret(0);
  QCOMPARE(shown.pane->verticalScrollBar()->value(), 0);
  const QPointF point(20, 20);
  QWheelEvent wheel(point, shown.pane->viewport()->mapToGlobal(point), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(shown.pane->viewport(), &wheel);
  QVERIFY(shown.pane->verticalScrollBar()->value() > 0);
  QCOMPARE(shown.pane->caret(), 0);
  const int first = shown.pane->verticalScrollBar()->value();
  const qsizetype top_left = shown.pane->position_at(QPointF(0, 6));
  QCOMPARE(shown.pane->line_bounds(top_left).first, shown.pane->text().indexOf(QString::number(first)));
}

// A line of 10^7 characters takes edits at its start, middle and end.
void ResultsPaneTest::tenMegabyteLineEdits() {
  constexpr qsizetype kSize = 10'000'000;
  ShownPane shown(digits(kSize), 0);
  ResultsPane* pane = shown.pane;
  QTest::keyClick(pane, Qt::Key_A);
  pane->set_caret(kSize / 2);
  QTest::keyClick(pane, Qt::Key_B);
  QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(pane, Qt::Key_C);
  QTest::keyClick(pane, Qt::Key_D);
  QTest::keyClick(pane, Qt::Key_Backspace);
  QCOMPARE(pane->text().size(), kSize + 3);
  QCOMPARE(pane->text().first(2), QStringLiteral("a7"));
  QCOMPARE(pane->text().mid(kSize / 2 - 1, 3), QStringLiteral("7b7"));
  QCOMPARE(pane->text().last(2), QStringLiteral("7c"));
  QCOMPARE(pane->text().count(u'7'), kSize);
  QCOMPARE(pane->caret(), kSize + 3);
  QVERIFY(pane->viewport()->rect().contains(pane->caret_rect()));
  QTest::keyClick(pane, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClick(pane, Qt::Key_Return);
  QCOMPARE(pane->line_count(), 2);
  QVERIFY(pane->wraps_at_fixed_count(1));
  QCOMPARE(pane->text_crlf().first(4), QStringLiteral("\r\na7"));
  QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(pane->text().first(2), QStringLiteral("a7"));
}

QTEST_MAIN(ResultsPaneTest)
#include "results_pane_test.moc"
