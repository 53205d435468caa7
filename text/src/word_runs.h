// SPDX-License-Identifier: GPL-3.0-or-later
// The runs of the word rule (words, separators, blanks), shared by double
// clicks and by the items screen readers ask for.
#pragma once

#include <string_view>
#include <utility>

#include "fuli/text/position.h"

namespace fuli::text {

// The run that holds the grapheme cluster at `pos` (pos < text.size()).
std::pair<Position, Position> run_at(std::u16string_view text, Position pos);

}  // namespace fuli::text
