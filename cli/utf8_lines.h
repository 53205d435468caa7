// Code page 936 lines to UTF-8, fast for lines that differ only in their digits.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuli::cli {

// Gives exactly what fuli::gbk_to_utf8 gives. ASCII is copied as it is; each
// stretch of non-ASCII text (such as "第" or "年收益") is converted once and
// then taken from a small cache, since every line of a run repeats the same few.
class Utf8Lines {
 public:
  void append(std::string& out, std::string_view gbk);

 private:
  const std::string& converted(std::string_view stretch);

  std::vector<std::pair<std::string, std::string>> cache_;
  std::string uncached_;
};

}  // namespace fuli::cli
