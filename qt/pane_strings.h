// SPDX-License-Identifier: GPL-3.0-or-later
// The pane's texts between Qt's QString and the text engine's UTF-16.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "fuli/text/line_breaks.h"
#include "utf16_view.h"

namespace fuli {

inline QString to_qstring(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

// Text from elsewhere in the pane's UTF-16, every line break its '\n'.
inline std::u16string with_plain_breaks(const QString& text) {
  return text::with_plain_breaks(std::u16string(utf16_view(text)));
}

}  // namespace fuli
