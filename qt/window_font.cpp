// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_font.h"

#include <QFontDatabase>

namespace fuli {

QString window_font_family(const QStringList& chinese_families) {
  static const char* const preferred[] = {
      "MS Sans Serif",        "WenQuanYi Micro Hei", "Noto Sans CJK SC",
      "Source Han Sans SC",   "Droid Sans Fallback", "AR PL UMing CN",
  };
  // The order of the preferred table wins over the order of the installed list. The match ignores
  // letter case, but the table's spelling is returned.
  for (const char* family : preferred)
    if (chinese_families.contains(QString::fromLatin1(family), Qt::CaseInsensitive))
      return QString::fromLatin1(family);
  // When no preferred family is installed, the first Chinese-capable family is used; an empty list
  // gives an empty string through value(0).
  return chinese_families.value(0);
}

QFont window_font() {
  const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
  QFont font;
  const QString family = window_font_family(chinese);
  if (!family.isEmpty()) font.setFamilies({family});
  font.setStyleHint(QFont::SansSerif);
  // A pixel size rather than a point size keeps the height at 11 pixels whatever the screen's
  // resolution.
  font.setPixelSize(11);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}

}  // namespace fuli
