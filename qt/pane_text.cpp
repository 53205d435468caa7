/*
 * Keeps the pane's text in one QString, with a sorted vector holding the position where each line
 * starts. The vector always begins with 0, so even an empty text has one line. Each edit first
 * finds the affected lines from the current starts. It then changes the text, shifts the starts
 * that follow by the edit's length, and inserts or erases the starts of the breaks it added or
 * removed.
 */
#include "pane_text.h"

#include <algorithm>

namespace fuli {

PaneText::PaneText() : line_starts_{0} {}

qsizetype PaneText::line_end(qsizetype line) const {
  // Every line but the last ends one before the next line's start, at its '\n'.
  return line + 1 < line_count() ? line_start(line + 1) - 1 : text_.size();
}

QStringView PaneText::line(qsizetype line) const {
  return view(line_start(line), line_length(line));
}

qsizetype PaneText::line_of(qsizetype position) const {
  const auto after = std::upper_bound(line_starts_.begin(), line_starts_.end(), position);
  return qsizetype(after - line_starts_.begin()) - 1;
}

// The starts of the lines that follow each break of `piece`, which begins at `from`.
void PaneText::add_line_starts(qsizetype from, QStringView piece,
                               std::vector<qsizetype>& starts) const {
  for (qsizetype i = piece.indexOf(u'\n'); i >= 0; i = piece.indexOf(u'\n', i + 1))
    starts.push_back(from + i + 1);
}

void PaneText::insert(qsizetype position, QStringView inserted) {
  if (inserted.isEmpty()) return;
  // The line is found before any start moves. Starts after it all lie past `position` and shift;
  // the new ones go right after it.
  const qsizetype line = line_of(position);
  std::vector<qsizetype> added;
  add_line_starts(position, inserted, added);
  text_.insert(position, inserted);
  for (auto it = line_starts_.begin() + line + 1; it != line_starts_.end(); ++it)
    *it += inserted.size();
  line_starts_.insert(line_starts_.begin() + line + 1, added.begin(), added.end());
}

void PaneText::remove(qsizetype position, qsizetype length) {
  if (length <= 0) return;
  const qsizetype first = line_of(position);
  // For "ab\ncd\nef" with starts {0,3,6}, remove(1,3) gives first 0 and last 1, erases start 3 and
  // shifts 6 to 3.
  const qsizetype last = line_of(position + length);
  text_.remove(position, length);
  const auto gone_begin = line_starts_.begin() + first + 1;
  const auto gone_end = line_starts_.begin() + last + 1;
  for (auto it = gone_end; it != line_starts_.end(); ++it) *it -= length;
  line_starts_.erase(gone_begin, gone_end);
}

void PaneText::append(QStringView appended) {
  add_line_starts(text_.size(), appended, line_starts_);
  text_.append(appended);
}

// Room to grow, as appends leave it: the first key press in a text of 10^7
// characters would otherwise copy it all.
void PaneText::set(const QString& text) {
  text_.clear();
  text_.reserve(text.size() + text.size() / 4 + 64);
  text_.append(text);
  line_starts_.assign(1, 0);
  add_line_starts(0, text_, line_starts_);
}

void PaneText::reserve(qsizetype size) {
  // Growing by at least half the capacity keeps repeated reserves from copying the text each time.
  if (size > text_.capacity()) text_.reserve(std::max(size, text_.capacity() + text_.capacity() / 2));
}

QString PaneText::text_crlf() const {
  QString crlf;
  // Each of the line_count() - 1 breaks grows by one character.
  crlf.reserve(text_.size() + line_count() - 1);
  for (qsizetype line = 0; line < line_count(); ++line) {
    if (line > 0) crlf.append(u"\r\n");
    crlf.append(this->line(line));
  }
  return crlf;
}

}  // namespace fuli
