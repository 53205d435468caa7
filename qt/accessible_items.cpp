// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_items.h"

#include <optional>

namespace fuli {
namespace {

// The engine's unit for a boundary type; nothing for the whole text.
std::optional<text::AccessibleUnit> unit_of(QAccessible::TextBoundaryType type) {
  // Qt boundary types other than these five, such as the no-boundary type, map to nothing, which
  // makes accessible_span answer with the whole text.
  switch (type) {
    case QAccessible::CharBoundary: return text::AccessibleUnit::Character;
    case QAccessible::WordBoundary: return text::AccessibleUnit::Word;
    case QAccessible::SentenceBoundary: return text::AccessibleUnit::Sentence;
    case QAccessible::LineBoundary: return text::AccessibleUnit::Line;
    case QAccessible::ParagraphBoundary: return text::AccessibleUnit::Paragraph;
    default: return std::nullopt;
  }
}

}  // namespace

text::TextSpan accessible_span(const text::Editor& editor, int offset, QAccessible::TextBoundaryType type,
                               text::Relative which) {
  const text::Position size = editor.document().size();
  if (const std::optional<text::AccessibleUnit> unit = unit_of(type))
    return text::accessible_item(editor, offset, *unit, which);
  // The whole text is one item, found only when asked for "at" an offset from 0 up to and
  // including the size; anything else yields an empty default span.
  if (which != text::Relative::At || offset < 0 || offset > size) return {};
  // For a 12-unit text, any offset from 0 to 12 gives the span 0 to 12.
  return {0, size};
}

}  // namespace fuli
