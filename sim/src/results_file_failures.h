// SPDX-License-Identifier: GPL-3.0-or-later
// The two failures of the results file, shared by every platform's writer.
#pragma once

#include <string>

namespace fuli::detail {

// "Cannot create file "<full path>". <system text>", the system's text trimmed
// of trailing control characters, blanks and full stops.
[[noreturn]] void fail_to_create(const std::string& path, std::string system_text);

// "Stream write error".
[[noreturn]] void fail_to_write();

}  // namespace fuli::detail
