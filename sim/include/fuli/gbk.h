// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 936 (GBK) text, the encoding of every text the calculator handles.
// The table is Windows' own on every platform, so a text gives the same bytes
// everywhere: its user-defined areas are the private-use characters
// U+E000-U+E864.
#pragma once

#include <string>
#include <string_view>

namespace fuli {

// UTF-8 to code page 936. A character the code page cannot hold, or a byte that
// is not valid UTF-8, becomes "?".
std::string utf8_to_gbk(std::string_view utf8);

// Code page 936 to UTF-8. A byte sequence that is not valid code page 936
// becomes U+FFFD.
std::string gbk_to_utf8(std::string_view gbk);

// The same, appended to out: converts a stream of lines without a string each.
void append_gbk_as_utf8(std::string& out, std::string_view gbk);

// The same with UTF-16, the text of platforms whose interfaces are wide.
std::u16string gbk_to_utf16(std::string_view gbk);
// The same into `out`, which has room for gbk.size() units (a text never needs
// more); returns how many it wrote.
std::size_t gbk_to_utf16(std::string_view gbk, char16_t* out);
std::string utf16_to_gbk(std::u16string_view utf16);
// The same, appended to out.
void append_utf16_as_gbk(std::string& out, std::u16string_view utf16);
// The same for a text of lines ending in '\n': each line break is written as
// CR LF, the breaks of a text file on Windows.
std::string utf16_to_gbk_crlf(std::u16string_view utf16);

// The characters a conversion to code page 936 wrote as "?": how many, and
// the first (a surrogate alone counts as itself).
struct Unwritable {
  std::size_t count = 0;
  char32_t first = 0;
};
// utf16_to_gbk_crlf, also telling what became "?".
std::string utf16_to_gbk_crlf(std::u16string_view utf16, Unwritable& unwritable);
// What utf8_to_gbk writes as "?" in a UTF-8 text (a byte that is not valid
// UTF-8 counts as U+FFFD).
Unwritable unwritable_in_gbk(std::string_view utf8);
// The user's notice of such characters (UTF-8), e.g.
// 2 characters were written as "?": code page 936 cannot hold them. The first is "😀" (U+1F600).
std::string unwritable_notice(const Unwritable& unwritable);

}  // namespace fuli
