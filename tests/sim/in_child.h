// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a piece of a test in a forked child, so that what it changes about the
// process (its user, its limits) does not outlast it.
#pragma once

#include <functional>
#include <string>

namespace fuli::testing {

// Gives back what body returned (a message, say). With as_plain_user the child
// gives up root first, so that permission bits bind it as they bind every user.
std::string in_child(const std::function<std::string()>& body, bool as_plain_user = false);

}  // namespace fuli::testing
