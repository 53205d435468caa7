// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_box.h"

#include <QMessageBox>

#include "dialog_frame.h"

namespace fuli {
namespace {

// A shortened message keeps at most 500 characters and 12 lines at each end.
constexpr qsizetype kKeptChars = 500;
constexpr qsizetype kKeptLines = 12;

// Moves a cut position off the second half of a surrogate pair.
qsizetype whole_char(const QString& text, qsizetype at) {
  // If the cut would split a surrogate pair, it steps back one, so the head ends before the pair
  // and the tail starts at its first half.
  return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at - 1 : at;
}

// After the character limit, the cut falls before the 12th newline, keeping 12 lines; with fewer
// newlines the part stays whole.
QString head(const QString& text) {
  QString part = text.left(whole_char(text, kKeptChars));
  qsizetype at = -1;
  for (qsizetype n = 0; n < kKeptLines; ++n) {
    at = part.indexOf(u'\n', at + 1);
    if (at < 0) return part;
  }
  return part.left(at);
}

QString tail(const QString& text) {
  QString part = text.mid(whole_char(text, text.size() - kKeptChars));
  qsizetype at = part.size();
  for (qsizetype n = 0; n < kKeptLines; ++n) {
    at = at > 0 ? part.lastIndexOf(u'\n', at - 1) : -1;
    if (at < 0) return part;
  }
  return part.mid(at + 1);
}

}  // namespace

QString shortened_for_box(const QString& text) {
  const QString first = head(text);
  const QString last = tail(text);
  // If head and tail together reach the text's length they overlap, e.g. 300 characters give 300 +
  // 300, and the whole text is shown.
  QString shown = first.size() + last.size() >= text.size() ? text : first + QStringLiteral(" … ") + last;
  return shown.replace(QChar(u'\0'), QChar(u' '));
}

namespace {

void show_box(QWidget* owner, QMessageBox::Icon icon, const QString& title, const QString& text) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, owner);
  // Plain text format shows markup characters in the message literally.
  box.setTextFormat(Qt::PlainText);
  frame_as_message_box(&box);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace

void show_error_box(QWidget* owner, const QString& title, const QString& text) {
  show_box(owner, QMessageBox::Critical, title, shortened_for_box(text));
}

void show_information_box(QWidget* owner, const QString& title, const QString& text) {
  show_box(owner, QMessageBox::Information, title, text);
}

}  // namespace fuli
