// SPDX-License-Identifier: GPL-3.0-or-later
// The application title, derived from the executable's path.
#pragma once

#include <string>
#include <string_view>

namespace fuli {

// The application title from the executable's full path: the name after the last
// "\" or "/", cut at its first ".", every letter after the first in lower case.
std::string application_title(std::string_view executable_path);

}  // namespace fuli
