// The results pane: an editable multi-line text area that wraps long lines,
// always shows a vertical scroll bar and never a horizontal one. Enter starts
// a line; Tab moves the focus on. Its text is read with CR LF line breaks.
// Lines wrap at word boundaries, or anywhere while the pane holds a line of
// 10,000 characters or more (word wrap would cost time with the square of its
// length).
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace fuli {

class ResultsPane : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ResultsPane(QWidget* parent);

  // The whole text, every line break as CR LF.
  QString text_crlf() const;
  // Appends the lines as one by one would: each line is followed by a line
  // break, or preceded by one when the text ends without a line break. The
  // whole batch goes in with one edit; the program's edits cannot be undone.
  void append_lines(const QStringList& lines);
  void empty();
  // Whether lines wrap anywhere rather than at word boundaries.
  bool wraps_anywhere() const;

 private:
  void follow_line_lengths(int position, int removed, int added);
};

}  // namespace fuli
