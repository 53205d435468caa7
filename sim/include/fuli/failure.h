// SPDX-License-Identifier: GPL-3.0-or-later
// A failed conversion or run: carries exactly the message the user is shown.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace fuli {

class Failure : public std::runtime_error {
 public:
  explicit Failure(std::string message) : std::runtime_error(message), message_(std::move(message)) {}
  // The message bytes (code page 936), without the error box's full stop.
  // Whole even past a NUL: a field's text pasted with one is quoted whole.
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

}  // namespace fuli
