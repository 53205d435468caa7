// SPDX-License-Identifier: GPL-3.0-or-later
// A failed conversion or run: carries exactly the message the user is shown.
#pragma once

#include <stdexcept>
#include <string>

namespace fuli {

class Failure : public std::runtime_error {
 public:
  explicit Failure(std::string message) : std::runtime_error(std::move(message)) {}
  // The message bytes (code page 936), without the error box's full stop.
  std::string message() const { return what(); }
};

}  // namespace fuli
