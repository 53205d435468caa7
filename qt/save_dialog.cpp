// SPDX-License-Identifier: GPL-3.0-or-later
#include "save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QSettings>

#include "default_extension.h"

namespace fuli {

QStringList name_filters(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& label = parts[i];
    const QString& pattern = parts[i + 1];
    filters << (label == pattern ? pattern : label + QStringLiteral(" (") + pattern + u')');
  }
  return filters;
}

SaveDialog::SaveDialog(QWidget* owner) : QObject(owner), owner_(owner) {
  // Qt's file dialog reads and rewrites its state (folder history, view) in the
  // user's QtProject.conf. The program keeps no configuration: Qt's settings
  // are pointed at a folder that can never exist, and the state lives here.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

std::optional<QString> SaveDialog::execute() {
  QFileDialog dialog(owner_, title);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setSizeGripEnabled(true);
  dialog.setNameFilters(name_filters(filter));
  dialog.setWindowModality(Qt::ApplicationModal);
  if (!state_.isEmpty()) dialog.restoreState(state_);
  if (file_name.isEmpty())
    dialog.setDirectory(QDir::currentPath());
  else
    dialog.selectFile(QDir(QDir::currentPath()).absoluteFilePath(file_name));
  const int answer = dialog.exec();
  state_ = dialog.saveState();
  if (answer != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(with_default_extension(chosen.first(), default_ext));
}

}  // namespace fuli
