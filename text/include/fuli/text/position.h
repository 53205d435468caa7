// SPDX-License-Identifier: GPL-3.0-or-later
// Positions in a text: indices of UTF-16 code units, signed like Qt's
// qsizetype so that adapters pass them through unchanged.
#pragma once

#include <cstddef>

namespace fuli::text {

using Position = std::ptrdiff_t;

}  // namespace fuli::text
