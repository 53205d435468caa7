// SPDX-License-Identifier: GPL-3.0-or-later
#include "default_extension.h"

namespace fuli {

// E.g. "dir.v1/report" with "csv" becomes "dir.v1/report.csv", because only the part after the
// last "/" is searched for a dot.
QString with_default_extension(const QString& path, const QString& extension) {
  const QString name = path.mid(path.lastIndexOf(u'/') + 1);
  if (name.contains(u'.') || extension.isEmpty()) return path;
  return path + u'.' + extension;
}

}  // namespace fuli
