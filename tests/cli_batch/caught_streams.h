// SPDX-License-Identifier: GPL-3.0-or-later
// Standard output and standard error caught in files for the span of one
// command line, so that its bytes can be compared.
#pragma once

#include <string>

namespace fuli::testing {

class CaughtStreams {
 public:
  CaughtStreams();   // from here on the streams go to fresh files
  ~CaughtStreams();  // the streams are the process's own again
  CaughtStreams(const CaughtStreams&) = delete;
  CaughtStreams& operator=(const CaughtStreams&) = delete;

  // What was written so far.
  std::string output() const;
  std::string error() const;

 private:
  struct Files;
  Files* files_;
};

}  // namespace fuli::testing
