// SPDX-License-Identifier: GPL-3.0-or-later
// Text to and from Windows' wide-character interfaces (Windows build only).
#pragma once

#include <string>
#include <string_view>

namespace fuli {

// UTF-8 and UTF-16; a sequence that is not valid becomes U+FFFD.
std::wstring utf8_to_wide(std::string_view utf8);
std::string wide_to_utf8(std::wstring_view wide);

// The system's message text for an error code (FormatMessageW, the system's
// message table, the default language) in UTF-8; empty when it has none.
std::string system_error_text(unsigned long error);

}  // namespace fuli
