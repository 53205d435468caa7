// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_measure.h"

#include <QFontMetricsF>
#include <QString>

namespace fuli {

// fromRawData wraps the UTF-16 run without copying it, and a QFontMetricsF is built from font_ for
// each call.
double FontMeasure::width(std::u16string_view run) const {
  return QFontMetricsF(font_).horizontalAdvance(
      QString::fromRawData(reinterpret_cast<const QChar*>(run.data()), qsizetype(run.size())));
}

// One code point goes through fromUcs4, so a character beyond the basic plane becomes its
// surrogate pair.
double FontMeasure::advance(char32_t c) const {
  const char32_t one[] = {c};
  return QFontMetricsF(font_).horizontalAdvance(QString::fromUcs4(one, 1));
}

}  // namespace fuli
