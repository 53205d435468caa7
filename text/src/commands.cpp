// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "bindings.h"
#include "fuli/text/commands.h"

namespace fuli::text {

std::span<const Binding> bindings(Convention convention) {
  // Every convention other than Qt uses the Windows table.
  return convention == Convention::Qt ? qt_bindings() : windows_bindings();
}

// The first binding whose chord matches wins; with no match, the result is nullopt.
std::optional<Command> command_for(Convention convention, Chord chord) {
  const std::span<const Binding> table = bindings(convention);
  const auto it = std::find_if(table.begin(), table.end(),
                               [chord](const Binding& binding) { return binding.chord == chord; });
  if (it == table.end()) return std::nullopt;
  return it->command;
}

}  // namespace fuli::text
