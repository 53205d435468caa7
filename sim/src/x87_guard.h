// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a piece of extended arithmetic in the calculator's floating-point mode
// (64-bit significand, round to nearest, every exception masked) and gives the
// caller back its own control word and exception flags afterwards. Overflow is
// found by looking at the results, never through a trap.
#pragma once

#include <cstdint>

namespace fuli::detail {

class X87Guard {
 public:
  X87Guard() {
    asm volatile("fnstcw %0" : "=m"(saved_control_) : : "memory");
    asm volatile("fnstsw %0" : "=am"(saved_status_) : : "memory");
    if (saved_control_ != kCalculatorMode) {
      const std::uint16_t mode = kCalculatorMode;
      asm volatile("fldcw %0" : : "m"(mode) : "memory");
    }
  }

  ~X87Guard() {
    std::uint16_t status;
    asm volatile("fnstsw %0" : "=am"(status) : : "memory");
    const std::uint16_t raised = status & kFlags & ~(saved_status_ & kFlags);
    if (raised != 0) {
      if ((saved_status_ & kFlags) == 0) {
        asm volatile("fnclex" : : : "memory");
      } else {
        restore_flags();
      }
    }
    if (saved_control_ != kCalculatorMode) {
      asm volatile("fldcw %0" : : "m"(saved_control_) : "memory");
    }
  }

  X87Guard(const X87Guard&) = delete;
  X87Guard& operator=(const X87Guard&) = delete;

 private:
  static constexpr std::uint16_t kCalculatorMode = 0x037F;  // all masked, 64 bits, nearest
  static constexpr std::uint16_t kFlags = 0x3F;

  void restore_flags() const {
    struct {
      std::uint32_t control, status, tag, ip, cs, dp, ds;
    } env;
    asm volatile("fnstenv %0" : "=m"(env) : : "memory");
    env.status = (env.status & ~std::uint32_t{kFlags | 0x80}) | (saved_status_ & (kFlags | 0x80));
    asm volatile("fldenv %0" : : "m"(env) : "memory");
  }

  std::uint16_t saved_control_;
  std::uint16_t saved_status_;
};

}  // namespace fuli::detail
