// SPDX-License-Identifier: GPL-3.0-or-later
// The text engine under random sequences of every command, typing, input-
// method commits and compositions, replacements from elsewhere, program
// edits, moves of text, undo and redo, widths, page sizes and rows queries.
// After every step the document is held to a plain string kept from the
// changes the editor reports, the caret to the text, and the rows of every
// line to a fresh Rows laid out from scratch.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "fuli/text/editor.h"
#include "fuli/text/measure.h"
#include "fuli/text/rows.h"

namespace {

using fuli::text::Command;
using fuli::text::Editor;
using fuli::text::Lines;
using fuli::text::Position;
using fuli::text::Rows;

constexpr Position kMost = std::numeric_limits<Position>::max();
constexpr Position kLeast = std::numeric_limits<Position>::min();
// Long enough for lines that wrap at a fixed count, small enough that a
// step's checks stay quick.
constexpr Position kMostText = 40'000;
constexpr Position kMostCheckedLines = 64;

[[noreturn]] void fault(const char* what, Position a = 0, Position b = 0) {
  std::fprintf(stderr, "fault: %s (%td, %td)\n", what, a, b);
  std::abort();
}

bool is_high(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Every character 1 px, East Asian wide ones and those beyond U+FFFF 2 px,
// combining marks none: a long line of marks has a widest advance of 0.
class Measure : public fuli::text::Measure {
 public:
  double advance(char32_t c) const override {
    if (c >= 0x300 && c <= 0x36F) return 0;
    return (c >= 0x3000 && c <= 0x9FFF) || c >= 0x10000 ? 2 : 1;
  }
  double width(std::u16string_view run) const override {
    double sum = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
      char32_t c = run[i];
      if (is_high(run[i]) && i + 1 < run.size() && is_low(run[i + 1])) c = 0x10000 + ((c - 0xD800) << 10) + (run[++i] - 0xDC00);
      sum += advance(c);
    }
    return sum;
  }
};

class Clipboard : public fuli::text::Clipboard {
 public:
  std::u16string read() override { return text; }
  void write(std::u16string_view written) override { text = written; }
  std::u16string text;
};

// The text as the editor's reported changes make it.
class Model : public fuli::text::Listener {
 public:
  explicit Model(const Editor& editor) : editor_(editor) {}
  void text_changing(Position position, Position removed) override {
    if (position < 0 || removed < 0 || position + removed > Position(text.size())) fault("a change out of the text", position, removed);
  }
  void text_changed(const fuli::text::Change& change) override {
    if (change.position < 0 || change.position + change.removed > Position(text.size())) fault("a change out of the text", change.position, change.removed);
    text.replace(std::size_t(change.position), std::size_t(change.removed), editor_.document().copy(change.position, change.inserted));
  }
  std::u16string text;

 private:
  const Editor& editor_;
};

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  unsigned number() { return unsigned(byte()) | unsigned(byte()) << 8; }
  // Mostly a place in or near the text, now and then one far outside it.
  Position position(Position size) {
    const std::uint8_t b = byte();
    switch (b) {
      case 0xFF: return kMost;
      case 0xFE: return kLeast;
      case 0xFD: return -1;
      case 0xFC: return size + 1;
      case 0xFB: return kMost / 2;
      default: return Position(b | unsigned(byte()) << 8) % (size + 1);
    }
  }
  // A few characters from those that matter to the engine.
  std::u16string piece() {
    static constexpr char16_t kUnits[] = {u'a', u' ', u'\n', u'中', u'\u0301', 0xD83D, 0xDE00, u'\r',
                                          u'.', u'1', u'\t', 0xFFFF, u'\u200D', u'x', u'，', u'-'};
    std::u16string out;
    const unsigned length = byte() % 9;
    for (unsigned i = 0; i < length; ++i) {
      const std::uint8_t b = byte();
      if (b % 17 == 16) out += u"\U0001F600";
      else out += kUnits[b % 16];
    }
    return out;
  }
  // One unit or pair repeated up to 20,000 times: lines long enough to
  // wrap at a fixed count.
  std::u16string run() {
    const std::u16string unit = piece().substr(0, 2);
    const unsigned count = number() % 20'001;
    std::u16string out;
    for (unsigned i = 0; i < count && !unit.empty(); ++i) out += unit;
    return out;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

bool inside_pair(const fuli::text::Document& text, Position at) {
  return at > 0 && at < text.size() && is_high(text.at(at - 1)) && is_low(text.at(at));
}

class Session {
 public:
  Session(Lines lines, bool with_rows)
      : editor_(lines), rows_(editor_.document(), measure_), fresh_(editor_.document(), measure_), model_(editor_) {
    editor_.set_listener(&model_);
    editor_.set_clipboard(&clipboard_);
    if (with_rows && lines == Lines::Many) editor_.set_rows(&rows_);
    rows_.set_width(width_);
  }

  void step(Input& in) {
    const Position size = editor_.document().size();
    const std::uint8_t op = in.byte();
    bool moved = false;
    switch (op % 18) {
      case 0: case 1: case 2: {
        const auto command = Command(in.byte() % (int(Command::Paste) + 1));
        // set_caret may place the caret or anchor anywhere, and a move may
        // keep one there (Right going to a selection's end).
        const bool placed_inside = inside_pair(editor_.document(), editor_.caret()) ||
                                   inside_pair(editor_.document(), editor_.anchor());
        editor_.run(command);
        moved = command <= Command::SelectAll && !placed_inside;
        break;
      }
      case 3: editor_.type(in.piece()); break;
      case 4: {
        const Position start = in.position(size);
        editor_.replace(start, in.position(size), in.piece());
        break;
      }
      case 5: {
        const Position start = in.position(size);
        const Position end = in.position(size);
        editor_.replace_elsewhere(start, end, in.piece(),
                                  in.byte() % 2 ? Editor::Landing::AfterNewText : Editor::Landing::BeforeNewText);
        break;
      }
      case 6: {
        const std::u16string text = in.piece();
        const Position start = in.position(size) - size / 2;
        editor_.commit_input(text, start, in.position(size));
        break;
      }
      case 7: editor_.begin_composition(); break;
      case 8: editor_.set_text(in.byte() % 2 ? in.piece() : in.run()); break;
      case 9: editor_.append(in.piece()); break;
      case 10: editor_.type(in.run()); break;
      case 11:
        width_ = 1 + in.byte() % 40;
        rows_.set_width(width_);
        break;
      case 12: {
        const std::uint8_t b = in.byte();
        editor_.set_page_rows(b == 0xFF ? kMost : b == 0xFE ? kLeast : Position(b % 8));
        break;
      }
      case 13: {
        const Position caret = in.position(size);
        editor_.set_caret(caret, in.position(size));
        break;
      }
      case 14: {
        const Position start = in.position(size);
        const Position end = in.position(size);
        editor_.move_text(start, end, in.position(size));
        break;
      }
      case 15: clipboard_.text = in.piece(); break;
      case 16: query_rows(in); break;
      case 17: undo_and_redo(); break;
    }
    if (editor_.document().size() > kMostText) editor_.set_text({});
    check(moved);
  }

 private:
  // Rows' answers for a place in the text lie in the text and agree with each other.
  void query_rows(Input& in) {
    const fuli::text::Document& text = editor_.document();
    const Position at = std::clamp<Position>(in.position(text.size()), 0, text.size());
    const Rows::Place place = rows_.place_of(at);
    const Rows::Range range = rows_.row(place);
    if (range.start > at || at > range.end) fault("place_of gives a row without the position", at, place.row);
    const Rows::Place stepped = rows_.step(place, Position(std::int8_t(in.byte())));
    if (stepped.row < 0 || stepped.row >= rows_.row_count(stepped.line)) fault("step leaves the rows", stepped.line, stepped.row);
    const Position found = rows_.position_in_row(stepped, double(in.byte() % 48));
    const Rows::Range stepped_range = rows_.row(stepped);
    if (found < stepped_range.start || found > stepped_range.end) fault("position_in_row leaves its row", found);
    const Rows::Place by_row = rows_.place_of_row(Position(in.number()));
    if (by_row.line < 0 || by_row.line >= text.line_count()) fault("place_of_row leaves the lines", by_row.line);
    if (rows_.x_of(at) < 0) fault("x_of before the row", at);
  }

  // Undo and then redo give the text back as it was.
  void undo_and_redo() {
    if (!editor_.history().can_undo()) return;
    const std::u16string before = editor_.document().text();
    editor_.run(Command::Undo);
    editor_.run(Command::Redo);
    if (editor_.document().text() != before) fault("undo then redo changed the text");
  }

  void check(bool moved) {
    const fuli::text::Document& text = editor_.document();
    if (text.text() != model_.text) fault("the document differs from its changes", text.size(), Position(model_.text.size()));
    Position line = 0;
    Position start = 0;
    for (Position i = 0; i <= Position(model_.text.size()); ++i) {
      if (i < Position(model_.text.size()) && model_.text[std::size_t(i)] != u'\n') continue;
      if (text.line_start(line) != start || text.line_end(line) != i) fault("a line's ends", line, start);
      ++line;
      start = i + 1;
    }
    if (text.line_count() != line) fault("the line count", text.line_count(), line);
    const Position caret = editor_.caret();
    if (caret < 0 || caret > text.size() || editor_.anchor() < 0 || editor_.anchor() > text.size())
      fault("the caret or anchor out of the text", caret, editor_.anchor());
    if (moved && inside_pair(text, caret)) fault("a move put the caret inside a pair", caret);
    if (editor_.rows()) check_rows();
  }

  // The rows kept through the edits against rows laid out afresh (a new
  // text forgets every layout; only the measured advances stay).
  void check_rows() {
    const fuli::text::Document& text = editor_.document();
    Rows& fresh = fresh_;
    fresh.set_width(width_);
    fresh.text_set();
    const Position lines = std::min(text.line_count(), kMostCheckedLines);
    for (Position line = 0; line < lines; ++line) {
      const Position count = rows_.row_count(line);
      if (count != fresh.row_count(line)) fault("a line's rows differ from a fresh layout", line, count);
      Position end = text.line_start(line);
      for (Position row = 0; row < count; ++row) {
        const Rows::Range range = rows_.row(line, row);
        if (range.start != end) fault("rows leave a gap or overlap", line, row);
        if (range.end <= range.start && text.line_length(line) > 0) fault("an empty row in a line", line, row);
        if (inside_pair(text, range.start)) fault("a row starts inside a pair", line, row);
        end = range.end;
      }
      if (end != text.line_end(line)) fault("the rows end before the line", line, end);
    }
  }

  Measure measure_;
  Clipboard clipboard_;
  Editor editor_;
  Rows rows_;
  Rows fresh_;
  Model model_;
  double width_ = 10;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  const std::uint8_t kind = in.byte();
  Session session(kind % 2 ? Lines::Many : Lines::One, kind % 4 != 3);
  for (int steps = 0; !in.done() && steps < 200; ++steps) session.step(in);
  return 0;
}
