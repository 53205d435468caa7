// SPDX-License-Identifier: GPL-3.0-or-later
// Standard output and standard error as the platform has them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fuli::cli {

enum class Stream { kOutput, kError };

// Writes UTF-8 text whole. A terminal shows it as characters (a Windows console
// gets it as wide text, whatever its code page); a file or a pipe gets the
// bytes unchanged. Gives the system's error text when the write failed.
std::optional<std::string> write_to(Stream stream, std::string_view utf8);

bool is_terminal(Stream stream);

}  // namespace fuli::cli
