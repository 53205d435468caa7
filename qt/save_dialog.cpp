#include "save_dialog.h"

#include <QDir>
#include <QFileDialog>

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

SaveDialog::SaveDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

std::optional<QString> SaveDialog::execute() {
  QFileDialog dialog(owner_, title);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setSizeGripEnabled(true);
  dialog.setNameFilters(name_filters(filter));
  dialog.setWindowModality(Qt::ApplicationModal);
  if (file_name.isEmpty())
    dialog.setDirectory(QDir::currentPath());
  else
    dialog.selectFile(QDir(QDir::currentPath()).absoluteFilePath(file_name));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(with_default_extension(chosen.first(), default_ext));
}

}  // namespace fuli
