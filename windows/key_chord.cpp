// SPDX-License-Identifier: GPL-3.0-or-later
#include "key_chord.h"

#include <utility>

namespace fuli {
namespace {

// The table is searched linearly and only these keys map to commands. The letters are upper-case
// characters because VK codes for A to Z equal their ASCII values.
constexpr std::pair<UINT, text::Key> kKeys[] = {
    {VK_LEFT, text::Key::Left},       {VK_RIGHT, text::Key::Right},    {VK_UP, text::Key::Up},
    {VK_DOWN, text::Key::Down},       {VK_HOME, text::Key::Home},      {VK_END, text::Key::End},
    {VK_PRIOR, text::Key::PageUp},    {VK_NEXT, text::Key::PageDown},  {VK_BACK, text::Key::Backspace},
    {VK_DELETE, text::Key::Delete},   {VK_INSERT, text::Key::Insert},  {VK_RETURN, text::Key::Enter},
    {'A', text::Key::A},              {'C', text::Key::C},             {'K', text::Key::K},
    {'V', text::Key::V},              {'X', text::Key::X},             {'Y', text::Key::Y},
    {'Z', text::Key::Z},              {'D', text::Key::D},             {'E', text::Key::E},
};

}  // namespace

unsigned held_modifiers() {
  unsigned modifiers = 0;
  // GetKeyState sets the high bit of its short for a held key, so a held key reads as negative.
  if (GetKeyState(VK_SHIFT) < 0) modifiers |= text::kShift;
  if (GetKeyState(VK_CONTROL) < 0) modifiers |= text::kControl;
  if (GetKeyState(VK_MENU) < 0) modifiers |= text::kAlt;
  // Either Windows key counts as Meta.
  if (GetKeyState(VK_LWIN) < 0 || GetKeyState(VK_RWIN) < 0) modifiers |= text::kMeta;
  return modifiers;
}

std::optional<text::Chord> chord_of(UINT virtual_key, unsigned modifiers) {
  // Ctrl with Alt is refused before the lookup, even for keys such as the arrows. Otherwise the
  // modifiers pass through unchanged.
  if ((modifiers & text::kControl) && (modifiers & text::kAlt)) return std::nullopt;
  for (const auto& [key_code, key] : kKeys)
    if (key_code == virtual_key) return text::Chord{key, modifiers};
  return std::nullopt;
}

}  // namespace fuli
