// SPDX-License-Identifier: GPL-3.0-or-later
// Accessibility of the window's own editors, on Qt's public QAccessible API:
// a LineEditor is an editable text (its name, its text as value, text, caret
// and selection queries, edits through the editable-text interface), a
// UnitBox a combo box whose child is its edit part. Events go out only while
// an assistive technology listens, and carry only the changed piece of text.
// Characters, words and sentences are the text engine's, found on a window
// around the offset (text::kAccessibleReach), not on the whole text.
#pragma once

#include <QString>

class QObject;

namespace fuli {

// A change of a text as the piece that differs: at `position`, `removed`
// gave way to `inserted`.
struct TextChange {
  qsizetype position = 0;
  QString removed;
  QString inserted;
};
TextChange text_change(const QString& before, const QString& after);

// Installs the interfaces' factory, once.
void install_editor_accessibility();

void notify_text_change(QObject* editor, qsizetype position, const QString& removed,
                        const QString& inserted);
// The whole text replaced: the event carries only what differs.
void notify_text_replaced(QObject* editor, const QString& before, const QString& after);
void notify_caret(QObject* editor, qsizetype caret);
void notify_selection(QObject* editor, qsizetype start, qsizetype end);

}  // namespace fuli
