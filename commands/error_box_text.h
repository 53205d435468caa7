// SPDX-License-Identifier: GPL-3.0-or-later
// The error box's full-stop rule, applied to code page 936 text.
#pragma once

#include <string>
#include <string_view>

namespace fuli {

// The error box's text: the message with one "." appended when its last
// character has a greater code than "." (a double-byte last character always does).
std::string error_box_text(std::string_view message);

}  // namespace fuli
