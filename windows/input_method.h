// SPDX-License-Identifier: GPL-3.0-or-later
// The preferred input method of the text controls. Where an installed keyboard
// layout has the preferred name, it is switched on while such a control has
// the focus and the layout of the application's start is switched back on when
// the focus leaves; where none has it, nothing is switched.
#pragma once

#include <windows.h>

#include <string_view>

namespace fuli {

class InputMethod {
 public:
  explicit InputMethod(std::wstring_view name);

  void focus_in() const;
  void focus_out() const;

 private:
  HKL preferred_ = nullptr;
  HKL start_layout_ = nullptr;
};

}  // namespace fuli
