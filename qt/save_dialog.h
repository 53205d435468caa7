// SPDX-License-Identifier: GPL-3.0-or-later
// The save dialog: Qt's own file dialog, asking for a file to save to. It asks
// nothing before an existing file is chosen, proposes a given file (folder and
// name), and appends the default extension to a name typed without one. Its
// folder history and view are kept in memory for the next time, never on disk.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

class QWidget;

namespace fuli {

class SaveDialog : public QObject {
  Q_OBJECT
 public:
  explicit SaveDialog(QWidget* owner);

  QString title;
  QString filter;       // "label|pattern" pairs, e.g. "*.TXT|*.TXT"
  QString default_ext;  // without the ".", e.g. "TXT"
  QString file_name;    // the proposed file; empty: none, in the current folder

  // The chosen full path, or nothing when the user cancelled.
  std::optional<QString> execute();

 private:
  QWidget* owner_;
  QByteArray state_;  // the dialog's state after its last use
};

// Qt's name filters for "label|pattern|label|pattern...".
QStringList name_filters(const QString& filter);

}  // namespace fuli
