#include "utf8_lines.h"

#include <algorithm>

#include "fuli/gbk.h"

namespace fuli::cli {

namespace {

constexpr std::size_t kCacheSize = 16;

// A byte below 0x40 is a character of its own wherever it stands: it is never
// the second byte of a double-byte character. So the text can be converted
// piece by piece when cut just before such bytes.
bool starts_character(unsigned char byte) { return byte < 0x40; }

}  // namespace

void Utf8Lines::append(std::string& out, std::string_view gbk) {
  std::size_t i = 0;
  while (i < gbk.size()) {
    const std::size_t ascii_start = i;
    while (i < gbk.size() && static_cast<unsigned char>(gbk[i]) < 0x80) ++i;
    out.append(gbk.data() + ascii_start, i - ascii_start);
    if (i == gbk.size()) break;

    const std::size_t stretch_start = i;
    while (i < gbk.size() && !starts_character(static_cast<unsigned char>(gbk[i]))) ++i;
    out += converted(gbk.substr(stretch_start, i - stretch_start));
  }
}

const std::string& Utf8Lines::converted(std::string_view stretch) {
  const auto hit = std::find_if(cache_.begin(), cache_.end(),
                                [&](const auto& entry) { return entry.first == stretch; });
  if (hit != cache_.end()) return hit->second;
  if (cache_.size() < kCacheSize) {
    cache_.emplace_back(std::string(stretch), gbk_to_utf8(stretch));
    return cache_.back().second;
  }
  uncached_ = gbk_to_utf8(stretch);
  return uncached_;
}

}  // namespace fuli::cli
