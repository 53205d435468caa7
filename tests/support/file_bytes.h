// SPDX-License-Identifier: GPL-3.0-or-later
// A file's whole content as bytes, read or written in one step. Both throw
// when the file cannot be opened or written, so that a test never mistakes a
// missing file for an empty one.
#pragma once

#include <string>

namespace fuli::testing {

std::string read_bytes(const std::string& path);
// Replaces the file's content, making the file if needed.
void write_bytes(const std::string& path, const std::string& bytes);

}  // namespace fuli::testing
