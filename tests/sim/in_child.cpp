// SPDX-License-Identifier: GPL-3.0-or-later
#include "in_child.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace fuli::testing {

namespace {
// User and group id that the child takes for both setgid and setuid.
constexpr uid_t kNobody = 65534;
}

std::string in_child(const std::function<std::string()>& body, bool as_plain_user) {
  int channel[2];
  if (pipe(channel) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    // Group first, since once setuid drops root the group can no longer change; exit code 3 marks
    // a failed drop.
    if (as_plain_user && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    const std::string result = body();
    const bool sent = write(channel[1], result.data(), result.size()) ==
                      static_cast<ssize_t>(result.size());
    _exit(sent ? 0 : 4);
  }
  close(channel[1]);
  std::string result;
  char buffer[4096];
  // Reads until end of file, which arrives only after the child exits, because the parent closed
  // its own write end above.
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("child failed with status " + std::to_string(status));
  }
  return result;
}

}  // namespace fuli::testing
