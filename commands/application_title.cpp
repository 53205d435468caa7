// SPDX-License-Identifier: GPL-3.0-or-later
// The application title, derived from the executable's path.
#include <cstddef>

#include "application_title.h"

namespace fuli {
namespace {

// The byte length of the code page 936 character that starts at position i.
std::size_t character_length(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  return byte >= 0x81 && byte <= 0xFE && i + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::string application_title(std::string_view executable_path) {
  // The file name: everything after the last folder separator. Both Windows
  // and POSIX separators count, so the rule holds for either kind of path.
  std::size_t name_start = 0;
  for (std::size_t i = 0; i < executable_path.size(); i += character_length(executable_path, i)) {
    const char c = executable_path[i];
    if (character_length(executable_path, i) == 1 && (c == '\\' || c == '/')) name_start = i + 1;
  }
  const std::string_view name = executable_path.substr(name_start);

  std::string title;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t length = character_length(name, i);
    const char c = name[i];
    if (length == 2) {
      title.append(name.substr(i, 2));
    } else if (c == '.') {
      break;
    } else {
      // The first character stays as it is; later ASCII capitals go to lower case.
      title += i > 0 && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    i += length;
  }
  return title;
}

}  // namespace fuli
