#include "results_pane.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace fuli {

namespace {

// Qt's word wrap, before it breaks a word that does not fit, looks for the
// word's end from the start of every wrapped line: a line with no blank costs
// time with the square of its length (a one-line text of 10^6 characters took
// 23 s). From this length on, the pane wraps anywhere instead.
constexpr int kWordWrapLineLimit = 10'000;

}  // namespace

ResultsPane::ResultsPane(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
  connect(document(), &QTextDocument::contentsChange, this, &ResultsPane::follow_line_lengths);
}

bool ResultsPane::wraps_anywhere() const {
  return wordWrapMode() == QTextOption::WrapAnywhere;
}

// Only the lines an edit touched can have grown. Word wrap comes back once the
// pane is empty.
void ResultsPane::follow_line_lengths(int position, int, int added) {
  const QTextDocument* doc = document();
  if (doc->isEmpty()) {
    if (wraps_anywhere()) setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return;
  }
  if (wraps_anywhere()) return;
  const QTextBlock last = doc->findBlock(position + added);
  for (QTextBlock block = doc->findBlock(position); block.isValid(); block = block.next()) {
    if (block.length() > kWordWrapLineLimit) {
      setWordWrapMode(QTextOption::WrapAnywhere);
      return;
    }
    if (block == last) return;
  }
}

// One pass: a replace of each break in place would move the rest of the text
// every time.
QString ResultsPane::text_crlf() const {
  const QString raw = document()->toRawText();
  const auto is_break = [](QChar c) {
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
  };
  const qsizetype breaks = std::count_if(raw.cbegin(), raw.cend(), is_break);
  QString text;
  text.reserve(raw.size() + breaks);
  qsizetype line_start = 0;
  for (qsizetype i = 0; i < raw.size(); ++i) {
    if (!is_break(raw[i])) continue;
    text.append(QStringView(raw).sliced(line_start, i - line_start));
    text.append(u"\r\n");
    line_start = i + 1;
  }
  text.append(QStringView(raw).sliced(line_start));
  return text;
}

void ResultsPane::append_lines(const QStringList& lines) {
  if (lines.isEmpty()) return;
  QTextDocument* doc = document();
  // Whether the text ends without a line break; an empty line appended to
  // such a text leaves it ending with one.
  const QString last_line = doc->lastBlock().text();
  bool ends_open = !last_line.isEmpty() && !last_line.endsWith(QChar::LineSeparator);
  qsizetype size = 0;
  for (const QString& line : lines) size += line.size() + 1;
  QString batch;
  batch.reserve(size);
  for (const QString& line : lines) {
    if (ends_open) {
      batch += u'\n';
      batch += line;
      ends_open = !line.isEmpty();
    } else {
      batch += line;
      batch += u'\n';
    }
  }
  doc->setUndoRedoEnabled(false);
  QTextCursor cursor(doc);
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(batch);
  doc->setUndoRedoEnabled(true);
  // As the caret of a replaced selection would, it ends after the new text.
  setTextCursor(cursor);
}

void ResultsPane::empty() {
  document()->setUndoRedoEnabled(false);
  clear();
  document()->setUndoRedoEnabled(true);
}

}  // namespace fuli
