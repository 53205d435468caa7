// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <cstdio>
#include <string>

#include "caught_streams.h"

namespace fuli::testing {

// Holds the two capture files and duplicates of descriptors 1 and 2. The duplicates are taken
// before the constructor redirects them, so the destructor can put the originals back.
struct CaughtStreams::Files {
  std::FILE* output = std::tmpfile();
  std::FILE* error = std::tmpfile();
  int saved_output = dup(STDOUT_FILENO);
  int saved_error = dup(STDERR_FILENO);
};

namespace {

// Rewinds and reads to end of file. That leaves the offset shared with descriptors 1 and 2 at the
// end, so later writes append.
std::string contents(std::FILE* file) {
  std::string bytes;
  std::rewind(file);
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  return bytes;
}

}  // namespace

CaughtStreams::CaughtStreams() : files_(new Files) {
  dup2(fileno(files_->output), STDOUT_FILENO);
  dup2(fileno(files_->error), STDERR_FILENO);
}

CaughtStreams::~CaughtStreams() {
  // Restores 1 and 2 before closing, so no write lands on a closed descriptor. fclose then removes
  // the tmpfile files.
  dup2(files_->saved_output, STDOUT_FILENO);
  dup2(files_->saved_error, STDERR_FILENO);
  close(files_->saved_output);
  close(files_->saved_error);
  std::fclose(files_->output);
  std::fclose(files_->error);
  delete files_;
}

std::string CaughtStreams::output() const { return contents(files_->output); }
std::string CaughtStreams::error() const { return contents(files_->error); }

}  // namespace fuli::testing
