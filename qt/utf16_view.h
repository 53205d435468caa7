// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt string seen as the text engine's UTF-16: the same code units, no copy.
#pragma once

#include <QStringView>
#include <string_view>

namespace fuli {

inline std::u16string_view utf16_view(QStringView text) {
  return {text.utf16(), static_cast<std::size_t>(text.size())};
}

}  // namespace fuli
