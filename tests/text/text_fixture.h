// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers of the text engine's tests: a measure with known widths, a
// clipboard in memory, and texts marked with the caret and the anchor.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "fuli/text/editor.h"
#include "fuli/text/measure.h"
#include "fuli/text/rows.h"

namespace fuli::text {

inline void PrintTo(Lines lines, std::ostream* out) {
  *out << (lines == Lines::One ? "a box of one line" : "a box of many lines");
}

}  // namespace fuli::text

namespace fuli::text::testing {

// Every character 1 px wide, but CJK characters and full-width forms 2 px.
class FakeMeasure : public Measure {
 public:
  double width(std::u16string_view run) const override;
  double advance(char32_t c) const override;
  mutable long width_calls = 0;
};

class FakeClipboard : public Clipboard {
 public:
  std::u16string read() override { return text; }
  void write(std::u16string_view written) override { text = written; }
  std::u16string text;
};

// A text with `|` at the caret and `^` at the anchor (where it differs).
struct Marked {
  std::u16string text;
  Position caret = 0;
  Position anchor = 0;
};
Marked parse_marked(std::u16string_view marked);
std::string marked(const Editor& editor);
std::string utf8(std::u16string_view text);

// An editor of either kind; a box of many lines has rows `width` px wide.
struct Box {
  explicit Box(Lines lines, double width = 10);
  // Sets the text and places the caret and anchor from a marked text.
  void load(std::u16string_view marked_text);

  FakeMeasure measure;
  FakeClipboard clipboard;
  Editor editor;
  Rows rows;
};


inline double FakeMeasure::width(std::u16string_view run) const {
  ++width_calls;
  double sum = 0;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const bool pair = run[i] >= 0xD800 && run[i] <= 0xDBFF && i + 1 < run.size();
    sum += advance(pair ? 0x10000 : run[i]);
    if (pair) ++i;
  }
  return sum;
}

inline double FakeMeasure::advance(char32_t c) const {
  const bool wide = (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFF60) || c >= 0x10000;
  return wide ? 2 : 1;
}

inline Marked parse_marked(std::u16string_view marked_text) {
  Marked out;
  Position anchor = -1;
  for (char16_t c : marked_text) {
    if (c == u'|') out.caret = Position(out.text.size());
    else if (c == u'^') anchor = Position(out.text.size());
    else out.text.push_back(c);
  }
  out.anchor = anchor < 0 ? out.caret : anchor;
  return out;
}

inline std::string utf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      out.push_back(char(c));
    } else if (c < 0x800) {
      out.push_back(char(0xC0 | (c >> 6)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(char(0xE0 | (c >> 12)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (c >> 18)));
      out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

inline std::string marked(const Editor& editor) {
  std::u16string text = editor.document().text();
  const Position caret = editor.caret();
  const Position anchor = editor.anchor();
  std::u16string out;
  for (Position i = 0; i <= Position(text.size()); ++i) {
    if (i == anchor && anchor != caret) out.push_back(u'^');
    if (i == caret) out.push_back(u'|');
    if (i < Position(text.size())) out.push_back(text[std::size_t(i)]);
  }
  return utf8(out);
}

inline Box::Box(Lines lines, double width) : editor(lines), rows(editor.document(), measure) {
  rows.set_width(width);
  if (lines == Lines::Many) editor.set_rows(&rows);
  editor.set_clipboard(&clipboard);
}

inline void Box::load(std::u16string_view marked_text) {
  const Marked m = parse_marked(marked_text);
  editor.set_text(m.text);
  editor.set_caret(m.caret, m.anchor);
}

}  // namespace fuli::text::testing
