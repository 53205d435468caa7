// SPDX-License-Identifier: GPL-3.0-or-later
#include "key_chord.h"

#include <QGuiApplication>
#include <utility>

namespace fuli {
namespace {

// Both Return and the keypad's Enter become the engine's Enter. A key missing from this table gets
// no chord, so the engine never sees it.
constexpr std::pair<int, text::Key> kKeys[] = {
    {Qt::Key_Left, text::Key::Left},         {Qt::Key_Right, text::Key::Right},
    {Qt::Key_Up, text::Key::Up},             {Qt::Key_Down, text::Key::Down},
    {Qt::Key_Home, text::Key::Home},         {Qt::Key_End, text::Key::End},
    {Qt::Key_PageUp, text::Key::PageUp},     {Qt::Key_PageDown, text::Key::PageDown},
    {Qt::Key_Backspace, text::Key::Backspace}, {Qt::Key_Delete, text::Key::Delete},
    {Qt::Key_Insert, text::Key::Insert},     {Qt::Key_Return, text::Key::Enter},
    {Qt::Key_Enter, text::Key::Enter},       {Qt::Key_A, text::Key::A},
    {Qt::Key_C, text::Key::C},               {Qt::Key_K, text::Key::K},
    {Qt::Key_V, text::Key::V},               {Qt::Key_X, text::Key::X},
    {Qt::Key_Y, text::Key::Y},               {Qt::Key_Z, text::Key::Z},
    {Qt::Key_D, text::Key::D},               {Qt::Key_E, text::Key::E},
    {Qt::Key_F14, text::Key::F14},           {Qt::Key_F16, text::Key::F16},
    {Qt::Key_F18, text::Key::F18},           {Qt::Key_F20, text::Key::F20},
};

}  // namespace

std::optional<text::Chord> chord_of(const QKeyEvent& event) {
  // The search is linear and stops at the first entry with the event's key. Every Qt key code
  // appears at most once, so the order of the table has no effect.
  for (const auto& [qt_key, key] : kKeys) {
    if (event.key() != qt_key) continue;
    // Only Shift, Control, Alt and Meta carry over, each as its own engine bit. Any other flag,
    // such as the keypad flag, is dropped, so keypad arrows give the same chord as the main ones.
    const Qt::KeyboardModifiers held = event.modifiers();
    unsigned modifiers = 0;
    if (held & Qt::ShiftModifier) modifiers |= text::kShift;
    if (held & Qt::ControlModifier) modifiers |= text::kControl;
    if (held & Qt::AltModifier) modifiers |= text::kAlt;
    if (held & Qt::MetaModifier) modifiers |= text::kMeta;
    return text::Chord{key, modifiers};
  }
  return std::nullopt;
}

std::optional<text::Command> command_of(const QKeyEvent& event) {
  const std::optional<text::Chord> chord = chord_of(event);
  if (!chord) return std::nullopt;
  // A chord can exist and still have no command under the Qt convention. In that case this returns
  // nothing as well.
  return text::command_for(text::Convention::Qt, *chord);
}

QClipboard::Mode paste_source_of(const QKeyEvent& event) {
  // Masking out the keypad flag makes a keypad Insert count too. Any further modifier, Alt for
  // example, spoils the match. Ctrl+Shift+Insert on a platform without a selection still reads the
  // clipboard.
  const bool selection_key = event.key() == Qt::Key_Insert &&
                             (event.modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::ShiftModifier);
  return selection_key && QGuiApplication::clipboard()->supportsSelection() ? QClipboard::Selection
                                                                            : QClipboard::Clipboard;
}

}  // namespace fuli
