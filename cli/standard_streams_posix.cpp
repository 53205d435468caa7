// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "standard_streams.h"

namespace fuli::cli {

namespace {

int descriptor(Stream stream) { return stream == Stream::kOutput ? STDOUT_FILENO : STDERR_FILENO; }

}  // namespace

// Writes until all bytes are taken, since write may take only part. An interrupted call is
// retried, and a zero-byte write counts as EIO so the loop cannot spin.
std::optional<std::string> write_to(Stream stream, std::string_view utf8) {
  while (!utf8.empty()) {
    const ssize_t written = ::write(descriptor(stream), utf8.data(), utf8.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return std::strerror(written < 0 ? errno : EIO);
    utf8.remove_prefix(static_cast<std::size_t>(written));
  }
  return std::nullopt;
}

// Only a result of 1 counts as a terminal; an error counts as not one.
bool is_terminal(Stream stream) { return isatty(descriptor(stream)) == 1; }

}  // namespace fuli::cli
