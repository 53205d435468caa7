// The results pane's text: one buffer with '\n' between lines and the start of
// every line, so millions of lines cost two allocations and any line is found
// by its number or by a position in O(log n).
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

namespace fuli {

class PaneText {
 public:
  PaneText();

  qsizetype size() const { return text_.size(); }
  bool isEmpty() const { return text_.isEmpty(); }
  const QString& text() const { return text_; }
  QStringView view(qsizetype position, qsizetype length) const {
    return QStringView(text_).sliced(position, length);
  }

  qsizetype line_count() const { return qsizetype(line_starts_.size()); }
  qsizetype line_start(qsizetype line) const { return line_starts_[size_t(line)]; }
  // The position of the line's end, before its line break.
  qsizetype line_end(qsizetype line) const;
  qsizetype line_length(qsizetype line) const { return line_end(line) - line_start(line); }
  QStringView line(qsizetype line) const;
  // The line that holds `position` (a position just after a break starts the next line).
  qsizetype line_of(qsizetype position) const;

  void insert(qsizetype position, QStringView inserted);
  void remove(qsizetype position, qsizetype length);
  // Appends in one go; the line starts of the rest of the text stay as they are.
  void append(QStringView appended);
  void set(const QString& text);
  // Makes room for a text of `size` characters, so appends up to it do not copy.
  void reserve(qsizetype size);
  // Appends what `write` puts into room for `room` characters; it returns how
  // many it wrote. Text converted from elsewhere goes in without a copy between.
  template <typename Write>
  void append_written(qsizetype room, Write write) {
    const qsizetype from = text_.size();
    reserve(from + room);
    text_.resize(from + room);
    text_.resize(from + write(reinterpret_cast<char16_t*>(text_.data()) + from));
    add_line_starts(from, QStringView(text_).sliced(from), line_starts_);
  }

  // The whole text with every line break as CR LF, built in one pass.
  QString text_crlf() const;

 private:
  void add_line_starts(qsizetype from, QStringView piece, std::vector<qsizetype>& starts) const;

  QString text_;
  std::vector<qsizetype> line_starts_;
};

}  // namespace fuli
