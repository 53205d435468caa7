// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane's UI Automation provider, called through its COM
// interfaces as a client's requests reach it (Wine's automation client
// cannot drive it yet): units, moves and text of ranges, the selection,
// edits, events, ranges across edits and the pane going away. The pane is a
// test double over the text engine with rows of a fixed character width.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fuli/text/measure.h"
#include "fuli/text/rows.h"
#include "line_breaks.h"
#include "pane_automation.h"
#include "results_pane.h"
#include "results_pane_automation.h"
#include "support/test_name.h"
#include "uia_interfaces.h"

namespace fuli {
namespace {

using text::Position;

// Every character is 10 pixels wide and every row 16 tall, so positions and pixels convert by
// plain multiplication in the expected rectangles and points.
constexpr int kCharWidth = 10;
constexpr int kRowHeight = 16;

class FixedWidth final : public text::Measure {
 public:
  double width(std::u16string_view run) const override {
    double width = 0;
    for (std::size_t i = 0; i < run.size(); ++i)
      if (run[i] < 0xDC00 || run[i] > 0xDFFF) width += kCharWidth;
    return width;
  }
  double advance(char32_t) const override { return kCharWidth; }
};

// A pane of `columns` characters a row, its rows from the top of a window
// of its own; it hears its editor's changes as the real pane does.
class FakePane final : public PaneAutomationHost, public text::Listener {
 public:
  // `rows_` is built over the editor's document in the initializer list, then wired back into the
  // editor. The editor's listener is this pane. The window is a hidden popup at (40, 30),
  // `columns` × 10 wide and `rows` × 16 tall; by default it is 60 × 32, two rows of six
  // characters.
  explicit FakePane(const wchar_t* window_class = L"STATIC", int columns = 6, int rows = 2)
      : rows_(editor_.document(), measure_) {
    editor_.set_rows(&rows_);
    editor_.set_listener(this);
    rows_.set_width(columns * kCharWidth);
    window_ = CreateWindowExW(0, window_class, L"", WS_POPUP, 40, 30, columns * kCharWidth, rows * kRowHeight, nullptr,
                              nullptr, nullptr, nullptr);
  }
  // The pane owns its window and destroys it with itself.
  ~FakePane() override { DestroyWindow(window_); }

  text::Editor& edit() { return editor_; }
  void follow(PaneAutomation* automation) { automation_ = automation; }
  // The last position scroll_into_view was asked for; it stays −1 until a call.
  Position scrolled_to = -1;

  HWND handle() const override { return window_; }
  bool has_focus() const override { return GetFocus() == window_; }
  const text::Editor& editor() const override { return editor_; }
  // Gives a zero-width rectangle one row tall at the position. Its x comes from the rows, and its
  // y from the rows of earlier lines plus the row within the line, times 16; it is then mapped
  // from client to screen. In kWrapped, position 6 is row 1, column 1: client (10, 16)–(10, 32).
  RECT screen_rect_of(Position position) override {
    const text::Rows::Place place = rows_.place_of(position);
    const LONG x = LONG(rows_.x_of(position));
    const LONG y = LONG(rows_.rows_before(place.line) + place.row) * kRowHeight;
    RECT r{x, y, x, y + kRowHeight};
    // A RECT is two POINTs, its top-left and bottom-right corners, so both are mapped at once.
    MapWindowPoints(window_, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // Gives one rectangle per row the range touches, each from max(start, row start) to min(end, row
  // end). The loop stops at the last row, where step returns the same place, or at a row starting
  // at or after `end`. In kWrapped, [2, 7) gives row 0 from column 2, 30 wide, then row 1 from
  // column 0, 20 wide.
  std::vector<RECT> screen_rects_of(Position start, Position end) override {
    std::vector<RECT> rects;
    for (text::Rows::Place place = rows_.place_of(start);;) {
      const text::Rows::Range row = rows_.row(place);
      const Position from = std::max(start, row.start);
      RECT r = screen_rect_of(from);
      r.right = r.left + LONG(measure_.width(editor_.document().copy(from, std::min(end, row.end) - from)));
      rects.push_back(r);
      const text::Rows::Place next = rows_.step(place, 1);
      if (next == place || rows_.row(next).start >= end) break;
      place = next;
    }
    return rects;
  }
  // The point is turned into client coordinates. Its row is y / 16, and the position within that
  // row comes from x.
  Position position_at(POINT point) override {
    ScreenToClient(window_, &point);
    // Rows are counted right once their lines are laid out, as the pane's
    // lines in view are.
    for (Position line = 0; line < editor_.document().line_count(); ++line) rows_.row_count(line);
    const text::Rows::Place place = rows_.place_of_row(point.y / kRowHeight);
    return rows_.position_in_row(place, point.x);
  }
  // The selection is set straight on the editor, with `caret` as the moving end and `anchor` as
  // the fixed one.
  void set_caret(Position caret, Position anchor) override { editor_.set_caret(caret, anchor); }
  void scroll_into_view(Position position) override { scrolled_to = position; }
  // User replacements go straight to the editor; its notifications then reach the provider through
  // text_changed below.
  void replace_as_user(Position start, Position end, std::u16string_view text) override {
    editor_.replace(start, end, text);
  }

  // Editor changes are forwarded to the provider only while it is followed. TearDown stops
  // following with follow(nullptr).
  void text_changed(const text::Change&) override {
    if (automation_) automation_->text_changed();
  }
  // Caret moves reach the provider as selection changes, as the real pane reports them.
  void caret_moved(Position, Position) override {
    if (automation_) automation_->selection_changed();
  }

 private:
  FixedWidth measure_;
  // `Lines::Many` makes the editor hold several lines, as the results pane does. It is declared
  // before `rows_`, which is built from its document.
  text::Editor editor_{text::Lines::Many};
  text::Rows rows_;
  HWND window_ = nullptr;
  PaneAutomation* automation_ = nullptr;
};

// The events the provider raises, heard through its calls into UI Automation.
struct Heard {
  // Event ids the provider raised since the last clear. SetUp empties them and turns `listening`
  // back on for each test.
  static inline std::vector<int> events;
  static inline bool listening = true;
  // Stands in for UI Automation's event call: it records the id and reports success, so nothing
  // leaves the process.
  static HRESULT WINAPI raise(IRawElementProviderSimple*, int event) {
    events.push_back(event);
    return S_OK;
  }
  // The provider's question whether any client is listening; tests switch the answer to see events
  // stop.
  static BOOL WINAPI clients_are_listening() { return listening; }
};

// Starts from the system's UI Automation calls and replaces only event raising and the listening
// check, so every other call still reaches the real library.
UiaCalls heard_calls() {
  UiaCalls calls = UiaCalls::system();
  calls.raise_automation_event = &Heard::raise;
  calls.clients_are_listening = &Heard::clients_are_listening;
  return calls;
}

// Deleter that gives back one COM reference, and skips null.
template <typename Interface>
struct Released {
  void operator()(Interface* object) const {
    if (object) object->Release();
  }
};
// Owns one reference that a call handed out and releases it on destruction.
template <typename Interface>
using Owned = std::unique_ptr<Interface, Released<Interface>>;
using Range = Owned<uia::ITextRangeProvider>;

// The text of a BSTR a call returned, which it frees.
std::u16string freed_text_of(BSTR text) {
  // The length comes from SysStringLen, so embedded NULs are kept. The BSTR is freed here, so the
  // caller must not free it again.
  std::u16string out(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
  SysFreeString(text);
  return out;
}

// Turns UTF-16 into UTF-8 so failed expectations print readable text. A high surrogate is combined
// with the next unit: D83D DC4D gives 0x10000 + (0x3D << 10) + 0x4D = 0x1F44D, written as four
// bytes.
std::string utf8_of(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      out += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    } else {
      out += {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F)),
              char(0x80 | (c & 0x3F))};
    }
  }
  return out;
}

// A pane, its provider and the provider's patterns, as a client gets them.
class PaneAutomationTest : public ::testing::Test {
 protected:
  // Each test starts with no heard events and a listening client. The pane forwards its editor's
  // changes to this provider. The text and value patterns are fetched once and held.
  void SetUp() override {
    Heard::events.clear();
    Heard::listening = true;
    pane.follow(&automation);
    IUnknown* pattern = nullptr;
    ASSERT_EQ(automation.provider()->GetPatternProvider(uia::kTextPattern, &pattern), S_OK);
    // The returned IUnknown* is used directly as the pattern's interface pointer, with no
    // QueryInterface, hence the cast through void*.
    text_pattern.reset(static_cast<uia::ITextProvider*>(static_cast<void*>(pattern)));
    ASSERT_EQ(automation.provider()->GetPatternProvider(uia::kValuePattern, &pattern), S_OK);
    value_pattern.reset(static_cast<uia::IValueProvider*>(static_cast<void*>(pattern)));
    ASSERT_TRUE(text_pattern && value_pattern);
  }
  // Members are destroyed in reverse order, so the provider goes before the pane. Unfollowing
  // first keeps the pane from calling into it meanwhile.
  void TearDown() override { pane.follow(nullptr); }

  // Sets the editor's whole text directly, not through the provider.
  void set_text(std::u16string_view text) { pane.edit().set_text(text); }
  // The pane's selection as a client gets it.
  Range selection() {
    // SafeArrayGetElement adds a reference to the IUnknown it copies out, and SafeArrayDestroy
    // releases the array's own. The returned Range thus owns exactly one reference.
    SAFEARRAY* ranges = nullptr;
    EXPECT_EQ(text_pattern->GetSelection(&ranges), S_OK);
    // The pane has a single selection, so exactly one range is expected.
    EXPECT_EQ(ranges->rgsabound[0].cElements, 1u);
    LONG index = 0;
    IUnknown* first = nullptr;
    SafeArrayGetElement(ranges, &index, &first);
    SafeArrayDestroy(ranges);
    return Range(static_cast<uia::ITextRangeProvider*>(static_cast<void*>(first)));
  }
  // A range over [start, end), made from the pane's selection.
  Range range(Position start, Position end) {
    // The anchor is `start` and the caret `end`. This moves the pane's real selection, which
    // raises a selection event.
    pane.edit().set_caret(end, start);
    return selection();
  }
  Range document_range() {
    uia::ITextRangeProvider* r = nullptr;
    EXPECT_EQ(text_pattern->get_DocumentRange(&r), S_OK);
    return Range(r);
  }
  // Where a range's endpoints are, as CompareEndpoints tells against a
  // range collapsed at the text's start.
  std::pair<Position, Position> endpoints(uia::ITextRangeProvider* r) {
    Range origin = document_range();
    int moved = 0;
    origin->MoveEndpointByUnit(uia::TextPatternRangeEndpoint_End, uia::TextUnit_Document, -1, &moved);
    int start = 0;
    int end = 0;
    EXPECT_EQ(r->CompareEndpoints(uia::TextPatternRangeEndpoint_Start, origin.get(),
                                  uia::TextPatternRangeEndpoint_Start, &start),
              S_OK);
    EXPECT_EQ(r->CompareEndpoints(uia::TextPatternRangeEndpoint_End, origin.get(), uia::TextPatternRangeEndpoint_Start,
                                  &end),
              S_OK);
    return {start, end};
  }
  // Whether the caret is active, and its range, through the second text pattern.
  std::pair<bool, std::pair<Position, Position>> caret_range() {
    void* second = nullptr;
    EXPECT_EQ(text_pattern->QueryInterface(uia::kIID_ITextProvider2, &second), S_OK);
    Owned<uia::ITextProvider2> text_pattern2(static_cast<uia::ITextProvider2*>(second));
    BOOL active = FALSE;
    uia::ITextRangeProvider* caret = nullptr;
    EXPECT_EQ(text_pattern2->GetCaretRange(&active, &caret), S_OK);
    return {active != FALSE, endpoints(Range(caret).get())};
  }
  // A `max_length` of −1 asks for the whole range.
  std::u16string text_in(uia::ITextRangeProvider* r, int max_length = -1) {
    BSTR text = nullptr;
    EXPECT_EQ(r->GetText(max_length, &text), S_OK);
    return freed_text_of(text);
  }
  // The range FindText gives for `text` in `r`, null when it finds none.
  static Range find_text(uia::ITextRangeProvider* r, const wchar_t* text, BOOL backward, BOOL ignore_case) {
    uia::ITextRangeProvider* found = nullptr;
    BSTR needle = SysAllocString(text);
    EXPECT_EQ(r->FindText(needle, backward, ignore_case, &found), S_OK);
    SysFreeString(needle);
    return Range(found);
  }

  // Declared before `automation`, which is built over it, and destroyed after it.
  FakePane pane;
  // The provider raises its events into Heard rather than to UI Automation.
  PaneAutomation automation{pane, heard_calls()};
  Owned<uia::ITextProvider> text_pattern;
  Owned<uia::IValueProvider> value_pattern;

};

// Chinese, a letter with a combining mark, an emoji with a skin tone,
// punctuation and line breaks: 复利 é(3-4) t, 👍🏽(7-10), !(11), '\n'(12),
// 第2行 end (13-19), '\n'(20).
constexpr std::u16string_view kMixed = u"复利 e\u0301t \U0001F44D\U0001F3FD!\n第2行 end\n";
// Rows of six characters: "aaaa " "bbbb " "cccc\n" | "d".
constexpr std::u16string_view kWrapped = u"aaaa bbbb cccc\nd";

// Names are listed in the numeric order of the TextUnit values, Character (0) through Document
// (6).
std::string unit_name(uia::TextUnit unit) {
  constexpr const char* names[] = {"Character", "Format", "Word", "Line", "Paragraph", "Page", "Document"};
  return names[unit];
}

// The unit, move and endpoint tables use only these two texts.
std::string text_name(std::u16string_view text) { return text == kMixed ? "Mixed" : "Wrapped"; }

std::string span_name(Position start, Position end) {
  return "From" + std::to_string(start) + "To" + std::to_string(end);
}

// Test names allow only letters, digits and underscores, so a count of −2 is named "Back2" and 2
// is named "On2".
std::string count_name(int count) { return count < 0 ? "Back" + std::to_string(-count) : "On" + std::to_string(count); }

struct ExpandCase {
  std::u16string_view text;
  uia::TextUnit unit;
  Position start, end;
  Position expected_start, expected_end;
};

// Combines the pane fixture with a table of cases.
class ExpandToEnclosingUnit : public PaneAutomationTest, public ::testing::WithParamInterface<ExpandCase> {};

// An empty or longer range expands to the unit holding its start. In kWrapped, position 14 ('\n')
// lies in the row [10, 15) that holds the break.
TEST_P(ExpandToEnclosingUnit, GivesTheUnitHoldingTheStart) {
  const ExpandCase& c = GetParam();
  set_text(c.text);
  Range r = range(c.start, c.end);
  ASSERT_EQ(r->ExpandToEnclosingUnit(c.unit), S_OK);
  EXPECT_EQ(endpoints(r.get()), std::make_pair(c.expected_start, c.expected_end));
}

// An empty range at the text's end stays there: no unit starts at the end
// (the empty line after a final line break is read as empty, as an edit
// control reads it).
const ExpandCase kExpandCases[] = {
    {kMixed, uia::TextUnit_Character, 0, 0, 0, 1},
    {kMixed, uia::TextUnit_Character, 4, 4, 3, 5},     // inside é: the whole cluster
    {kMixed, uia::TextUnit_Character, 8, 8, 7, 11},    // inside the emoji's surrogate pair
    {kMixed, uia::TextUnit_Character, 9, 9, 7, 11},    // on its skin tone
    {kMixed, uia::TextUnit_Character, 12, 12, 12, 13}, // the line break
    {kMixed, uia::TextUnit_Character, 21, 21, 21, 21},
    {kMixed, uia::TextUnit_Word, 1, 1, 0, 3},          // 复利 and its blank
    {kMixed, uia::TextUnit_Word, 6, 6, 3, 7},          // on the blank after é t
    {kMixed, uia::TextUnit_Word, 3, 20, 3, 7},         // a longer range shrinks to its first word
    {kMixed, uia::TextUnit_Word, 11, 11, 11, 12},      // punctuation is a word of its own
    {kMixed, uia::TextUnit_Word, 12, 12, 12, 13},      // so is a line break
    {kMixed, uia::TextUnit_Format, 4, 4, 3, 7},        // one format throughout: as Word
    {kWrapped, uia::TextUnit_Line, 7, 7, 5, 10},
    {kWrapped, uia::TextUnit_Line, 10, 10, 10, 15},    // a row's end is the next row's start
    {kWrapped, uia::TextUnit_Line, 14, 14, 10, 15},    // a row holds its line break
    {kWrapped, uia::TextUnit_Line, 16, 16, 16, 16},
    {kWrapped, uia::TextUnit_Paragraph, 7, 7, 0, 15},
    {kMixed, uia::TextUnit_Paragraph, 15, 15, 13, 21},
    {kMixed, uia::TextUnit_Paragraph, 21, 21, 21, 21},
    {kMixed, uia::TextUnit_Page, 5, 6, 0, 21},         // as Document
    {kMixed, uia::TextUnit_Document, 21, 21, 0, 21},
};

INSTANTIATE_TEST_SUITE_P(Units, ExpandToEnclosingUnit, ::testing::ValuesIn(kExpandCases),
                         testing::case_names(kExpandCases, [](const ExpandCase& c) {
                           return text_name(c.text) + "_" + unit_name(c.unit) + "_" + span_name(c.start, c.end);
                         }));

// A count of units to move, the count the call reports having moved, and where the range ends up.
struct MoveCase {
  std::u16string_view text;
  uia::TextUnit unit;
  Position start, end;
  int count;
  int expected_moved;
  Position expected_start, expected_end;
};

class Move : public PaneAutomationTest, public ::testing::WithParamInterface<MoveCase> {};

// `moved` starts at 99, so a call that never writes it cannot pass. Worked case: the range [3, 5)
// is é; moving two characters from its start passes é and t and lands at 6, leaving the one unit
// [6, 7). The range [19, 20) asked to move five gets only one, onto the final line break [20, 21).
TEST_P(Move, MovesByWholeUnits) {
  const MoveCase& c = GetParam();
  set_text(c.text);
  Range r = range(c.start, c.end);
  int moved = 99;
  ASSERT_EQ(r->Move(c.unit, c.count, &moved), S_OK);
  EXPECT_EQ(moved, c.expected_moved);
  EXPECT_EQ(endpoints(r.get()), std::make_pair(c.expected_start, c.expected_end));
}

// An empty range (the caret) moves as its endpoint would, onto the text's
// end too; a range of text starts from its first unit's start, holds one
// unit after the move, and stays where it is when it cannot move.
const MoveCase kMoveCases[] = {
    {kMixed, uia::TextUnit_Character, 3, 3, 1, 1, 5, 5},
    {kMixed, uia::TextUnit_Character, 4, 4, 1, 1, 5, 5},    // from inside a cluster to its end
    {kMixed, uia::TextUnit_Character, 3, 3, -1, -1, 2, 2},
    {kMixed, uia::TextUnit_Character, 7, 7, 2, 2, 12, 12},  // over the emoji and the !
    {kMixed, uia::TextUnit_Character, 3, 5, 2, 2, 6, 7},
    {kMixed, uia::TextUnit_Character, 0, 1, -1, 0, 0, 1},
    {kMixed, uia::TextUnit_Character, 19, 20, 5, 1, 20, 21},
    {kMixed, uia::TextUnit_Character, 20, 20, 5, 1, 21, 21},
    {kMixed, uia::TextUnit_Word, 0, 1, 1, 1, 3, 7},
    {kMixed, uia::TextUnit_Word, 5, 5, -1, -1, 3, 3},
    {kMixed, uia::TextUnit_Word, 5, 5, 2, 2, 11, 11},
    {kMixed, uia::TextUnit_Word, 13, 14, -2, -2, 11, 12},  // back over the line break
    {kMixed, uia::TextUnit_Format, 0, 1, 1, 1, 3, 7},
    {kWrapped, uia::TextUnit_Line, 0, 2, 1, 1, 5, 10},
    {kWrapped, uia::TextUnit_Line, 0, 2, 5, 3, 15, 16},
    {kWrapped, uia::TextUnit_Line, 7, 7, -1, -1, 5, 5},
    {kWrapped, uia::TextUnit_Line, 7, 7, 9, 3, 16, 16},
    {kWrapped, uia::TextUnit_Line, 15, 16, -2, -2, 5, 10},
    {kMixed, uia::TextUnit_Paragraph, 2, 2, 1, 1, 13, 13},
    {kMixed, uia::TextUnit_Paragraph, 2, 4, 1, 1, 13, 21},
    {kMixed, uia::TextUnit_Paragraph, 13, 13, -1, -1, 0, 0},
    {kMixed, uia::TextUnit_Paragraph, 13, 14, -1, -1, 0, 13},
    {kMixed, uia::TextUnit_Paragraph, 13, 14, 1, 0, 13, 14},  // no paragraph after the last
    {kMixed, uia::TextUnit_Page, 5, 5, 1, 1, 21, 21},
    {kMixed, uia::TextUnit_Document, 0, 3, 1, 0, 0, 3},
    {kMixed, uia::TextUnit_Document, 5, 5, -1, -1, 0, 0},
    {kMixed, uia::TextUnit_Word, 5, 6, 0, 0, 5, 6},
};

INSTANTIATE_TEST_SUITE_P(Units, Move, ::testing::ValuesIn(kMoveCases),
                         testing::case_names(kMoveCases, [](const MoveCase& c) {
                           return text_name(c.text) + "_" + unit_name(c.unit) + "_" + span_name(c.start, c.end) +
                                  "_" + count_name(c.count);
                         }));

// One endpoint, the unit and count to move it by, the count it actually moved, and the resulting
// range.
struct EndpointCase {
  uia::TextPatternRangeEndpoint endpoint;
  uia::TextUnit unit;
  Position start, end;
  int count;
  int expected_moved;
  Position expected_start, expected_end;
};

class MoveEndpointByUnit : public PaneAutomationTest, public ::testing::WithParamInterface<EndpointCase> {};

// From [0, 5), moving the start by two words passes "复利 " [0, 3) and "é t " [3, 7) to 7. That is
// beyond the end at 5, so the end follows and the range becomes [7, 7).
TEST_P(MoveEndpointByUnit, MovesOneEndpointAndTakesTheOtherAlongWhenItPassesIt) {
  const EndpointCase& c = GetParam();
  set_text(kMixed);
  Range r = range(c.start, c.end);
  int moved = 99;
  ASSERT_EQ(r->MoveEndpointByUnit(c.endpoint, c.unit, c.count, &moved), S_OK);
  EXPECT_EQ(moved, c.expected_moved);
  EXPECT_EQ(endpoints(r.get()), std::make_pair(c.expected_start, c.expected_end));
}

// Short names for the two endpoints, used by the table below and the comparison test.
constexpr auto kStart = uia::TextPatternRangeEndpoint_Start;
constexpr auto kEnd = uia::TextPatternRangeEndpoint_End;

const EndpointCase kEndpointCases[] = {
    {kEnd, uia::TextUnit_Character, 0, 0, 4, 4, 0, 5},       // 复 利 blank é
    {kStart, uia::TextUnit_Word, 0, 5, 1, 1, 3, 5},
    {kStart, uia::TextUnit_Word, 0, 5, 2, 2, 7, 7},          // past the end: the end follows
    {kEnd, uia::TextUnit_Character, 13, 21, -3, -3, 13, 18},
    {kEnd, uia::TextUnit_Paragraph, 13, 15, -1, -1, 13, 13},
    {kEnd, uia::TextUnit_Paragraph, 2, 2, -1, -1, 0, 0},     // the start follows back
    {kEnd, uia::TextUnit_Line, 21, 21, 1, 0, 21, 21},
    {kStart, uia::TextUnit_Word, 0, 0, -1, 0, 0, 0},
    {kEnd, uia::TextUnit_Document, 0, 3, 1, 1, 0, 21},
    {kStart, uia::TextUnit_Page, 5, 9, -1, -1, 0, 9},
};

INSTANTIATE_TEST_SUITE_P(Units, MoveEndpointByUnit, ::testing::ValuesIn(kEndpointCases),
                         testing::case_names(kEndpointCases, [](const EndpointCase& c) {
                           return std::string(c.endpoint == kStart ? "Start" : "End") + "_" + unit_name(c.unit) +
                                  "_" + span_name(c.start, c.end) + "_" +
                                  count_name(c.count);
                         }));

// A range of `text`, the most code units asked for (−1 for all), and the text expected back.
struct TextCase {
  std::u16string_view text;
  Position start, end;
  int max_length;
  std::u16string_view expected;
};

class GetText : public PaneAutomationTest, public ::testing::WithParamInterface<TextCase> {};

// Compared as UTF-8 so a failure prints legibly. Cutting kMixed at 13 units keeps the 12 before
// the break plus its CR, but not the LF.
TEST_P(GetText, GivesTheRangeAsAnEditControlUpToTheLengthAskedFor) {
  const TextCase& c = GetParam();
  set_text(c.text);
  Range r = range(c.start, c.end);
  EXPECT_EQ(utf8_of(text_in(r.get(), c.max_length)), utf8_of(c.expected));
}

// Line breaks come as CR LF; a length cut between CR and LF keeps the CR.
// (The pane never holds a CR: text coming in has its breaks made '\n'.)
const TextCase kTextCases[] = {
    {kMixed, 0, 21, -1, u"复利 e\u0301t \U0001F44D\U0001F3FD!\r\n第2行 end\r\n"},
    {kMixed, 0, 21, 0, u""},
    {kMixed, 0, 21, 13, u"复利 e\u0301t \U0001F44D\U0001F3FD!\r"},
    {kMixed, 0, 21, 14, u"复利 e\u0301t \U0001F44D\U0001F3FD!\r\n"},
    {kMixed, 12, 13, -1, u"\r\n"},
    {kMixed, 3, 5, 1, u"e"},
    {kMixed, 13, 16, 100, u"第2行"},
    {kMixed, 21, 21, -1, u""},
    {u"a\r\nb", 0, 4, -1, u"a\r\r\nb"},  // every line break is CR LF, as WM_GETTEXT gives it
};

INSTANTIATE_TEST_SUITE_P(Ranges, GetText, ::testing::ValuesIn(kTextCases),
                         testing::case_names(kTextCases, [](const TextCase& c) {
                           return (c.text == kMixed ? std::string("Mixed") : testing::test_name_of(utf8_of(c.text))) +
                                  "_" + span_name(c.start, c.end) + "_At" +
                                  (c.max_length < 0 ? std::string("Most_All") : "Most" + std::to_string(c.max_length));
                         }));

// −1 means the whole range; any lower length is refused, and the out-parameter stays null.
TEST_F(PaneAutomationTest, TextOfALengthBelowMinusOneIsRefused) {
  set_text(kMixed);
  BSTR text = nullptr;
  EXPECT_EQ(document_range()->GetText(-2, &text), E_INVALIDARG);
  EXPECT_EQ(text, nullptr);
}

// Although selected backwards (caret 2, anchor 5), the selection range runs from 2 to 5. The caret
// range sits at the caret alone. Without the focus it is not active.
TEST_F(PaneAutomationTest, TheSelectionIsTheSelectedTextAndOtherwiseTheCaretsPlace) {
  set_text(kMixed);
  pane.edit().set_caret(2, 5);  // selected backwards
  EXPECT_EQ(endpoints(selection().get()), std::make_pair(Position{2}, Position{5}));
  EXPECT_EQ(utf8_of(text_in(selection().get())), utf8_of(u" e\u0301"));
  // The caret itself, apart from the selection; not active without the focus.
  EXPECT_EQ(caret_range(), std::make_pair(false, std::make_pair(Position{2}, Position{2})));
  pane.edit().set_caret(11);
  EXPECT_EQ(endpoints(selection().get()), std::make_pair(Position{11}, Position{11}));
  uia::SupportedTextSelection supported{};
  ASSERT_EQ(text_pattern->get_SupportedTextSelection(&supported), S_OK);
  EXPECT_EQ(supported, uia::SupportedTextSelection_Single);
}

// Moving the document range [0, 21) by one word starts from its first word's start and lands on
// the next word, [3, 7). Select makes the range's start the anchor and its end the caret. Only one
// selection exists, so adding or removing ranges is an invalid operation.
TEST_F(PaneAutomationTest, SelectMakesTheRangeThePanesSelectionWithTheCaretAtItsEnd) {
  set_text(kMixed);
  Range r = document_range();
  int moved = 0;
  ASSERT_EQ(r->Move(uia::TextUnit_Word, 1, &moved), S_OK);  // the word é t
  ASSERT_EQ(r->Select(), S_OK);
  EXPECT_EQ(pane.edit().anchor(), 3);
  EXPECT_EQ(pane.edit().caret(), 7);
  EXPECT_EQ(r->AddToSelection(), uia::kInvalidOperation);
  EXPECT_EQ(r->RemoveFromSelection(), uia::kInvalidOperation);
}

// The value's CR LF breaks are stored as '\n' and given back as CR LF. The whole replacement is
// undone by a single Undo. A null value is refused and leaves the text alone.
TEST_F(PaneAutomationTest, SetValueReplacesTheWholeTextAsOneUndoStep) {
  set_text(u"old text");
  ASSERT_EQ(value_pattern->SetValue(L"第1年收益=:1050\r\n总计\r\n"), S_OK);
  EXPECT_EQ(utf8_of(pane.edit().document().text()), utf8_of(u"第1年收益=:1050\n总计\n"));
  BSTR value = nullptr;
  ASSERT_EQ(value_pattern->get_Value(&value), S_OK);
  EXPECT_EQ(utf8_of(freed_text_of(value)), utf8_of(u"第1年收益=:1050\r\n总计\r\n"));
  BOOL read_only = TRUE;
  ASSERT_EQ(value_pattern->get_IsReadOnly(&read_only), S_OK);
  EXPECT_FALSE(read_only);
  pane.edit().run(text::Command::Undo);
  EXPECT_EQ(utf8_of(pane.edit().document().text()), "old text");
  EXPECT_EQ(value_pattern->SetValue(nullptr), E_INVALIDARG);
  EXPECT_EQ(utf8_of(pane.edit().document().text()), "old text");
}

// SetValue may raise more than one event, so the check only finds the text-changed one. Select
// raises exactly one selection event. Once no client listens, neither an edit nor a caret move
// raises anything.
TEST_F(PaneAutomationTest, EditsAndCaretMovesRaiseTheirEventsOnlyWhileAClientListens) {
  set_text(kMixed);
  Heard::events.clear();
  ASSERT_EQ(value_pattern->SetValue(L"new"), S_OK);
  EXPECT_NE(std::find(Heard::events.begin(), Heard::events.end(), uia::kTextChangedEvent), Heard::events.end());
  Heard::events.clear();
  Range r = document_range();
  ASSERT_EQ(r->Select(), S_OK);
  EXPECT_EQ(Heard::events, std::vector<int>{uia::kTextSelectionChangedEvent});
  Heard::events.clear();
  Heard::listening = false;
  ASSERT_EQ(value_pattern->SetValue(L"newer"), S_OK);
  pane.edit().set_caret(1);
  EXPECT_TRUE(Heard::events.empty());
}

// Removing the final break at [20, 21) lies after both ranges, so their text stays. The five-unit
// "short" pulls the tail [13, 20) back to [5, 5), at the new end. The head [0, 2) now reads "sh".
// The clamped tail still moves: one character back, to 4.
TEST_F(PaneAutomationTest, ARangeKeepsItsPlaceAcrossEditsAndIsClampedToAShorterText) {
  set_text(kMixed);
  Range head = range(0, 2);
  Range tail = range(13, 20);
  pane.edit().replace(20, 21, u"");  // after both ranges
  EXPECT_EQ(utf8_of(text_in(head.get())), "复利");
  EXPECT_EQ(utf8_of(text_in(tail.get())), "第2行 end");
  ASSERT_EQ(value_pattern->SetValue(L"short"), S_OK);
  EXPECT_EQ(endpoints(tail.get()), std::make_pair(Position{5}, Position{5}));
  EXPECT_EQ(text_in(tail.get()), u"");
  EXPECT_EQ(text_in(head.get()), u"sh");
  int moved = 0;
  ASSERT_EQ(tail->Move(uia::TextUnit_Character, -1, &moved), S_OK);
  EXPECT_EQ(moved, -1);
  EXPECT_EQ(endpoints(tail.get()), std::make_pair(Position{4}, Position{4}));
}

// `start` is where the match should begin, in the text set by the test below.
struct FindCase {
  const char* name;
  const wchar_t* needle;
  BOOL backward;
  BOOL ignore_case;
  Position start;  // -1: not found
};

class RangeFindText : public PaneAutomationTest, public ::testing::WithParamInterface<FindCase> {};

// With case, "total" appears only at 6, in either direction. Without case, the first match is at 0
// and the last at 12. "TOTAL\r\nl" matches at 12 because the break is read as CR LF.
TEST_P(RangeFindText, SearchesTheRangeEitherWayWithOrWithoutCase) {
  const FindCase& c = GetParam();
  set_text(u"Total total TOTAL\nline\n");
  const Range found = find_text(document_range().get(), c.needle, c.backward, c.ignore_case);
  if (c.start < 0) {
    EXPECT_EQ(found, nullptr);
    return;
  }
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(endpoints(found.get()).first, c.start);
}

// In "Total total TOTAL\nline\n".
const FindCase kFindCases[] = {
    {"ForwardMatchingCase", L"total", FALSE, FALSE, 6},
    {"BackwardMatchingCase", L"total", TRUE, FALSE, 6},
    {"ForwardIgnoringCase", L"total", FALSE, TRUE, 0},
    {"BackwardIgnoringCase", L"total", TRUE, TRUE, 12},
    {"ALineBreakAsCrLf", L"TOTAL\r\nl", FALSE, FALSE, 12},
    {"AbsentTextIsNotFound", L"absent", FALSE, TRUE, -1},
};

INSTANTIATE_TEST_SUITE_P(Needles, RangeFindText, ::testing::ValuesIn(kFindCases),
                         testing::case_names(kFindCases, [](const FindCase& c) { return std::string(c.name); }));

// The needle at 65 530 spans the piece boundary at 65 536, and the one at 131 070 spans 131 072.
// The range [65 531, 131 075) cuts the first occurrence's first character and the second's last,
// so neither is found.
TEST_F(PaneAutomationTest, FindTextFindsAMatchAcrossThePiecesItReadsAndOnlyWithinTheRange) {
  // The text is read in pieces of 65536 code units.
  std::u16string text(200'000, u'x');
  text.replace(65'530, 6, u"needle");
  text.replace(131'070, 6, u"needle");
  set_text(text);
  for (const BOOL backward : {FALSE, TRUE}) {
    SCOPED_TRACE(backward ? "backward" : "forward");
    // "NEEDLE" is searched without case, so both lower-case occurrences can match.
    const Range match = find_text(range(1, 199'999).get(), L"NEEDLE", backward, TRUE);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(endpoints(match.get()).first, backward ? 131'070 : 65'530);
  }
  EXPECT_EQ(find_text(range(65'531, 131'075).get(), L"needle", FALSE, FALSE), nullptr);  // holds neither whole
}

// Read-only is a VT_BOOL false. The font name (attribute 40005) gets UI Automation's reserved "not
// supported" object, compared by pointer with the system's own. `found` is preset to a non-null
// value, so the null seen afterwards was written by FindAttribute.
TEST_F(PaneAutomationTest, AttributesAreOneFormatThatIsNotReadOnly) {
  set_text(kMixed);
  Range r = document_range();
  VARIANT value;
  ASSERT_EQ(r->GetAttributeValue(uia::kIsReadOnlyAttribute, &value), S_OK);
  EXPECT_EQ(value.vt, VT_BOOL);
  EXPECT_EQ(value.boolVal, VARIANT_FALSE);
  constexpr int kFontNameAttribute = 40005;
  ASSERT_EQ(r->GetAttributeValue(kFontNameAttribute, &value), S_OK);
  IUnknown* not_supported = nullptr;
  ASSERT_EQ(UiaCalls::system().get_reserved_not_supported_value(&not_supported), S_OK);
  EXPECT_EQ(value.vt, VT_UNKNOWN);
  EXPECT_EQ(value.punkVal, not_supported);
  // Clearing releases the reference to the reserved object and leaves `value` empty; `wanted` is
  // then a copy of that empty VARIANT.
  VariantClear(&value);
  VARIANT wanted = value;
  uia::ITextRangeProvider* found = reinterpret_cast<uia::ITextRangeProvider*>(1);
  ASSERT_EQ(r->FindAttribute(uia::kIsReadOnlyAttribute, wanted, FALSE, &found), S_OK);
  EXPECT_EQ(found, nullptr);
}

// Copies the one-dimensional array of doubles, then destroys it. Rectangles come four numbers
// each: left, top, width, height.
std::vector<double> numbers_of(SAFEARRAY* array) {
  std::vector<double> numbers(array->rgsabound[0].cElements);
  for (LONG i = 0; i < LONG(numbers.size()); ++i) SafeArrayGetElement(array, &i, &numbers[std::size_t(i)]);
  SafeArrayDestroy(array);
  return numbers;
}

// [2, 7) covers row 0 from column 2, 30 wide, and row 1 from column 0, 20 wide. The empty range
// [6, 6) gives the caret's box instead: zero width at column 1 of row 1.
TEST_F(PaneAutomationTest, BoundingRectanglesAreTheRangesRowsOnTheScreenAndTheCaretForAnEmptyRange) {
  set_text(kWrapped);
  RECT window{};
  GetWindowRect(pane.handle(), &window);
  const double x = window.left;
  const double y = window.top;
  SAFEARRAY* rects = nullptr;
  ASSERT_EQ(range(2, 7)->GetBoundingRectangles(&rects), S_OK);
  EXPECT_EQ(numbers_of(rects), (std::vector<double>{x + 20, y, 30, kRowHeight, x, y + kRowHeight, 20, kRowHeight}));
  ASSERT_EQ(range(6, 6)->GetBoundingRectangles(&rects), S_OK);
  EXPECT_EQ(numbers_of(rects), (std::vector<double>{x + 10, y + kRowHeight, 0, kRowHeight}));
}

// The point is 31 pixels in and 18 down from the window's corner. That is row 1 ([5, 10)), inside
// its character at column 3, which is position 8.
TEST_F(PaneAutomationTest, RangesFromAPointAndOfTheRowsInView) {
  set_text(kWrapped);
  RECT window{};
  GetWindowRect(pane.handle(), &window);
  uia::ITextRangeProvider* at = nullptr;
  ASSERT_EQ(text_pattern->RangeFromPoint({window.left + 31.0, window.top + kRowHeight + 2.0}, &at), S_OK);
  EXPECT_EQ(endpoints(Range(at).get()), std::make_pair(Position{8}, Position{8}));
  SAFEARRAY* visible = nullptr;
  ASSERT_EQ(text_pattern->GetVisibleRanges(&visible), S_OK);
  // The window is 32 pixels tall, room for two 16-pixel rows, so one visible range covers rows 0
  // and 1, [0, 10).
  ASSERT_EQ(visible->rgsabound[0].cElements, 1u);
  LONG index = 0;
  IUnknown* first = nullptr;
  SafeArrayGetElement(visible, &index, &first);
  SafeArrayDestroy(visible);
  // The window shows two rows.
  EXPECT_EQ(endpoints(Range(static_cast<uia::ITextRangeProvider*>(static_cast<void*>(first))).get()),
            std::make_pair(Position{0}, Position{10}));
  uia::ITextRangeProvider* child = nullptr;
  // The pane has no child elements, so no range can come from one.
  EXPECT_EQ(text_pattern->RangeFromChild(automation.provider(), &child), E_INVALIDARG);
  EXPECT_EQ(child, nullptr);
}

// TRUE asks to show the range's start and FALSE its end, so the pane is asked to scroll to 5 and
// then to 12.
TEST_F(PaneAutomationTest, ScrollIntoViewShowsTheRangesStartOrEnd) {
  set_text(kWrapped);
  Range r = range(5, 12);
  ASSERT_EQ(r->ScrollIntoView(TRUE), S_OK);
  EXPECT_EQ(pane.scrolled_to, 5);
  ASSERT_EQ(r->ScrollIntoView(FALSE), S_OK);
  EXPECT_EQ(pane.scrolled_to, 12);
}

// b's end moves one character from 7. The emoji there is four units (7–11), so the end lands at
// 11, and a's end at 7 is 4 short of it. b's start (3) against a's end (7) is also −4. Moving b's
// start to a's end gives [7, 11). Moving b's end back to a's start drags the start along, giving
// [3, 3).
TEST_F(PaneAutomationTest, RangesCompareByTheirEndpointsAndBelongToThePane) {
  set_text(kMixed);
  Range a = range(3, 7);
  uia::ITextRangeProvider* copy = nullptr;
  ASSERT_EQ(a->Clone(&copy), S_OK);
  Range b(copy);
  BOOL same = FALSE;
  ASSERT_EQ(a->Compare(b.get(), &same), S_OK);
  EXPECT_TRUE(same);
  int moved = 0;
  b->MoveEndpointByUnit(kEnd, uia::TextUnit_Character, 1, &moved);
  ASSERT_EQ(a->Compare(b.get(), &same), S_OK);
  EXPECT_FALSE(same);
  int order = 0;
  ASSERT_EQ(a->CompareEndpoints(kEnd, b.get(), kEnd, &order), S_OK);
  EXPECT_EQ(order, -4);  // b's end moved over the whole emoji
  ASSERT_EQ(b->CompareEndpoints(kStart, a.get(), kEnd, &order), S_OK);
  EXPECT_EQ(order, -4);
  ASSERT_EQ(a->CompareEndpoints(kStart, b.get(), kStart, &order), S_OK);
  EXPECT_EQ(order, 0);
  ASSERT_EQ(b->MoveEndpointByRange(kStart, a.get(), kEnd), S_OK);
  EXPECT_EQ(endpoints(b.get()), std::make_pair(Position{7}, Position{11}));
  ASSERT_EQ(b->MoveEndpointByRange(kEnd, a.get(), kStart), S_OK);  // the start follows back
  EXPECT_EQ(endpoints(b.get()), std::make_pair(Position{3}, Position{3}));
  // The enclosing element is the provider itself, and the reference it hands out is released.
  IRawElementProviderSimple* element = nullptr;
  ASSERT_EQ(a->GetEnclosingElement(&element), S_OK);
  EXPECT_EQ(element, automation.provider());
  element->Release();
  SAFEARRAY* children = nullptr;
  ASSERT_EQ(a->GetChildren(&children), S_OK);
  EXPECT_EQ(children->rgsabound[0].cElements, 0u);
  SafeArrayDestroy(children);
  // Another pane's range is no range of this one.
  FakePane other_pane;
  PaneAutomation other(other_pane, heard_calls());
  IUnknown* pattern = nullptr;
  other.provider()->GetPatternProvider(uia::kTextPattern, &pattern);
  Owned<uia::ITextProvider> other_text(static_cast<uia::ITextProvider*>(static_cast<void*>(pattern)));
  uia::ITextRangeProvider* foreign = nullptr;
  other_text->get_DocumentRange(&foreign);
  Range foreign_range(foreign);
  EXPECT_EQ(a->Compare(foreign, &same), E_INVALIDARG);
  EXPECT_EQ(a->CompareEndpoints(kStart, foreign, kStart, &order), E_INVALIDARG);
  // TextUnit 7 lies beyond Document, the last unit, so it is refused.
  EXPECT_EQ(a->ExpandToEnclosingUnit(uia::TextUnit(7)), E_INVALIDARG);
}

// `number` is checked for VT_I4 and VT_BOOL properties, `text` for VT_BSTR ones.
struct PropertyCase {
  const char* name;
  int property;
  VARTYPE type;
  int number;                  // VT_I4, VT_BOOL (0 or 1)
  std::u16string_view text;    // VT_BSTR
};

class PaneProperty : public PaneAutomationTest, public ::testing::WithParamInterface<PropertyCase> {};

// A VT_EMPTY result has nothing further to check; only its type is compared.
TEST_P(PaneProperty, IsThatOfAnEditableEditControlNamedAsOnLinux) {
  const PropertyCase& c = GetParam();
  VARIANT value;
  ASSERT_EQ(automation.provider()->GetPropertyValue(c.property, &value), S_OK);
  ASSERT_EQ(value.vt, c.type);
  if (c.type == VT_I4) {
    EXPECT_EQ(value.lVal, c.number);
  } else if (c.type == VT_BOOL) {
    EXPECT_EQ(value.boolVal, c.number ? VARIANT_TRUE : VARIANT_FALSE);
  } else if (c.type == VT_BSTR) {
    EXPECT_EQ(utf8_of(freed_text_of(value.bstrVal)), utf8_of(c.text));
  }
}

// Not focused: the test's window is never given the focus.
const PropertyCase kPropertyCases[] = {
    {"ControlType", uia::kControlTypeProperty, VT_I4, uia::kEditControlType, {}},
    {"Name", uia::kNameProperty, VT_BSTR, 0, u"模拟结果"},
    {"AutomationId", uia::kAutomationIdProperty, VT_BSTR, 0, u"Memo1"},
    {"IsKeyboardFocusable", uia::kIsKeyboardFocusableProperty, VT_BOOL, 1, {}},
    {"HasKeyboardFocus", uia::kHasKeyboardFocusProperty, VT_BOOL, 0, {}},
    {"IsEnabled", uia::kIsEnabledProperty, VT_BOOL, 1, {}},
    {"IsPassword", uia::kIsPasswordProperty, VT_BOOL, 0, {}},
    {"ClassNameLeftToTheWindow", 30012, VT_EMPTY, 0, {}},
};

INSTANTIATE_TEST_SUITE_P(Element, PaneProperty, ::testing::ValuesIn(kPropertyCases),
                         testing::case_names(kPropertyCases, [](const PropertyCase& c) { return c.name; }));

// Once the window is shown and focused, the state holds exactly the focusable and focused bits,
// and the caret is active. Selecting with SELFLAG_TAKEFOCUS gives the focus back. A disabled
// window reports not enabled and sets the unavailable state bit.
TEST_F(PaneAutomationTest, FocusAndEnabledFollowThePanesWindow) {
  IUnknown* pattern = nullptr;
  ASSERT_EQ(automation.provider()->GetPatternProvider(uia::kLegacyIAccessiblePattern, &pattern), S_OK);
  Owned<uia::ILegacyIAccessibleProvider> legacy(
      static_cast<uia::ILegacyIAccessibleProvider*>(static_cast<void*>(pattern)));
  // Reads one boolean element property, expecting VT_BOOL.
  const auto property = [&](int id) {
    VARIANT value;
    EXPECT_EQ(automation.provider()->GetPropertyValue(id, &value), S_OK);
    EXPECT_EQ(value.vt, VT_BOOL);
    return value.boolVal == VARIANT_TRUE;
  };
  const auto state = [&] {
    DWORD bits = 0;
    EXPECT_EQ(legacy->get_State(&bits), S_OK);
    return bits;
  };
  ShowWindow(pane.handle(), SW_SHOW);
  SetForegroundWindow(pane.handle());
  SetFocus(pane.handle());
  ASSERT_EQ(GetFocus(), pane.handle());
  EXPECT_TRUE(property(uia::kHasKeyboardFocusProperty));
  EXPECT_EQ(state(), DWORD{STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED});
  EXPECT_TRUE(caret_range().first);
  // Selecting through Active Accessibility with the focus flag focuses the pane.
  SetFocus(nullptr);
  EXPECT_FALSE(property(uia::kHasKeyboardFocusProperty));
  ASSERT_EQ(legacy->Select(SELFLAG_TAKEFOCUS), S_OK);
  EXPECT_EQ(GetFocus(), pane.handle());
  EnableWindow(pane.handle(), FALSE);
  EXPECT_FALSE(property(uia::kIsEnabledProperty));
  EXPECT_TRUE(state() & STATE_SYSTEM_UNAVAILABLE);
}

// The provider is served in-process on the server side. Its host element comes from the window and
// is released at once. A pattern the pane lacks (Invoke, 10000) gives S_OK with a null pointer.
TEST_F(PaneAutomationTest, TheElementIsServedInProcessOnItsWindowsElement) {
  ProviderOptions options{};
  ASSERT_EQ(automation.provider()->get_ProviderOptions(&options), S_OK);
  EXPECT_EQ(options, ProviderOptions_ServerSideProvider);
  IRawElementProviderSimple* host = nullptr;
  ASSERT_EQ(automation.provider()->get_HostRawElementProvider(&host), S_OK);
  ASSERT_NE(host, nullptr);
  host->Release();
  IUnknown* none = nullptr;
  ASSERT_EQ(automation.provider()->GetPatternProvider(10000 /* Invoke */, &none), S_OK);
  EXPECT_EQ(none, nullptr);
}

// The window is never focused here, so the state is focusable alone. The value comes with CR LF
// breaks, and one set through this pattern is stored with '\n'. The pane has no default action.
TEST_F(PaneAutomationTest, ActiveAccessibilityClientsGetTheNameTheTextRoleAndTheValue) {
  set_text(u"第1年收益=:1050\n");
  IUnknown* pattern = nullptr;
  ASSERT_EQ(automation.provider()->GetPatternProvider(uia::kLegacyIAccessiblePattern, &pattern), S_OK);
  Owned<uia::ILegacyIAccessibleProvider> legacy(
      static_cast<uia::ILegacyIAccessibleProvider*>(static_cast<void*>(pattern)));
  BSTR text = nullptr;
  ASSERT_EQ(legacy->get_Name(&text), S_OK);
  EXPECT_EQ(utf8_of(freed_text_of(text)), "模拟结果");
  ASSERT_EQ(legacy->get_Value(&text), S_OK);
  EXPECT_EQ(utf8_of(freed_text_of(text)), utf8_of(u"第1年收益=:1050\r\n"));
  DWORD role = 0;
  ASSERT_EQ(legacy->get_Role(&role), S_OK);
  EXPECT_EQ(role, DWORD{ROLE_SYSTEM_TEXT});
  DWORD state = 0;
  ASSERT_EQ(legacy->get_State(&state), S_OK);
  EXPECT_EQ(state, DWORD{STATE_SYSTEM_FOCUSABLE});
  int child = -1;
  ASSERT_EQ(legacy->get_ChildId(&child), S_OK);
  EXPECT_EQ(child, CHILDID_SELF);
  ASSERT_EQ(legacy->SetValue(L"a\r\nb"), S_OK);
  EXPECT_EQ(pane.edit().document().text(), u"a\nb");
  EXPECT_EQ(legacy->DoDefaultAction(), DISP_E_MEMBERNOTFOUND);
}

// `kept` holds its own reference, so the element can still be called after disconnect.
// Disconnecting also stops events and WM_GETOBJECT answers. The calls in the braced list are run
// in their written order. Every one must report the element gone, and the SetValue must leave the
// text untouched.
TEST_F(PaneAutomationTest, AfterThePaneIsGoneEveryCallSaysTheElementIsNotAvailable) {
  set_text(kMixed);
  Range r = range(0, 3);
  IUnknown* pattern = nullptr;
  ASSERT_EQ(automation.provider()->GetPatternProvider(uia::kLegacyIAccessiblePattern, &pattern), S_OK);
  Owned<uia::ILegacyIAccessibleProvider> legacy(
      static_cast<uia::ILegacyIAccessibleProvider*>(static_cast<void*>(pattern)));
  IRawElementProviderSimple* element = automation.provider();
  element->AddRef();
  Owned<IRawElementProviderSimple> kept(element);
  automation.disconnect();
  Heard::events.clear();
  automation.text_changed();
  EXPECT_TRUE(Heard::events.empty());
  EXPECT_EQ(automation.answer_get_object(0, uia::kRootObjectId), std::nullopt);

  BSTR text = nullptr;
  int number = 0;
  VARIANT value;
  IUnknown* unknown = nullptr;
  SAFEARRAY* array = nullptr;
  uia::ITextRangeProvider* range_out = nullptr;
  const std::pair<const char*, HRESULT> calls[] = {
      {"GetText", r->GetText(-1, &text)},
      {"Move", r->Move(uia::TextUnit_Word, 1, &number)},
      {"MoveEndpointByUnit", r->MoveEndpointByUnit(kEnd, uia::TextUnit_Word, 1, &number)},
      {"ExpandToEnclosingUnit", r->ExpandToEnclosingUnit(uia::TextUnit_Line)},
      {"Select", r->Select()},
      {"Clone", r->Clone(&range_out)},
      {"GetBoundingRectangles", r->GetBoundingRectangles(&array)},
      {"GetAttributeValue", r->GetAttributeValue(uia::kIsReadOnlyAttribute, &value)},
      {"GetPropertyValue", kept->GetPropertyValue(uia::kNameProperty, &value)},
      {"GetPatternProvider", kept->GetPatternProvider(uia::kTextPattern, &unknown)},
      {"GetSelection", text_pattern->GetSelection(&array)},
      {"DocumentRange", text_pattern->get_DocumentRange(&range_out)},
      {"Value", value_pattern->get_Value(&text)},
      {"SetValue", value_pattern->SetValue(L"lost")},
      {"LegacyName", legacy->get_Name(&text)},
      {"LegacyRole", legacy->get_Role(reinterpret_cast<DWORD*>(&number))},
  };
  for (const auto& [name, status] : calls) EXPECT_EQ(status, uia::kElementNotAvailable) << name;
  EXPECT_EQ(utf8_of(pane.edit().document().text()), utf8_of(kMixed));
}

// A window that answers WM_GETOBJECT through the provider, as the pane does.
LRESULT CALLBACK answering_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_GETOBJECT) {
    auto* automation = reinterpret_cast<PaneAutomation*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (automation)
      if (const std::optional<LRESULT> answer = automation->answer_get_object(wparam, lparam)) return *answer;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// `served` uses the default UI Automation calls, as the real pane would.
TEST_F(PaneAutomationTest, WmGetObjectAnswersUiAutomationWithTheProvider) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = answering_procedure;
  window_class.lpszClassName = L"PaneAutomationTestWindow";
  RegisterClassW(&window_class);
  FakePane answering(L"PaneAutomationTestWindow");
  PaneAutomation served(answering);
  SetWindowLongPtrW(answering.handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&served));
  // A nonzero result is the provider's answer for the root object id. OBJID_WINDOW is left to the
  // window's default handling.
  EXPECT_NE(SendMessageW(answering.handle(), WM_GETOBJECT, 0, uia::kRootObjectId), 0);
  EXPECT_EQ(served.answer_get_object(0, OBJID_WINDOW), std::nullopt);
  // The object id as a client may send it: 32 bits, not sign-extended.
  EXPECT_NE(SendMessageW(answering.handle(), WM_GETOBJECT, 0, LPARAM(DWORD(uia::kRootObjectId))), 0);
  // `served` is destroyed before `answering` destroys its window. Clearing the pointer first keeps
  // the window procedure from reaching a provider that is gone.
  SetWindowLongPtrW(answering.handle(), GWLP_USERDATA, 0);
}

struct ObjectCase {
  const char* name;
  LPARAM object_id;
  bool served;
};

class PaneAutomationObjects : public ::testing::TestWithParam<ObjectCase> {};

// serves is static, so no pane is needed. The root and client ids are served whether sign-extended
// or given as plain 32 bits.
TEST_P(PaneAutomationObjects, OnlyUiAutomationsRootAndTheClientAreServed) {
  EXPECT_EQ(PaneAutomation::serves(GetParam().object_id), GetParam().served);
}

const ObjectCase kObjectCases[] = {
    {"UiaRootObjectId", uia::kRootObjectId, true},
    {"UiaRootObjectIdIn32Bits", LPARAM(DWORD(uia::kRootObjectId)), true},
    {"ObjidClient", OBJID_CLIENT, true},
    {"ObjidClientIn32Bits", LPARAM(DWORD(OBJID_CLIENT)), true},
    {"ObjidWindow", OBJID_WINDOW, false},
    {"ObjidCaret", OBJID_CARET, false},
    {"ObjidVscroll", OBJID_VSCROLL, false},
    {"ObjidQueryClassNameIdx", OBJID_QUERYCLASSNAMEIDX, false},
};

INSTANTIATE_TEST_SUITE_P(Objects, PaneAutomationObjects, ::testing::ValuesIn(kObjectCases),
                         testing::case_names(kObjectCases, [](const ObjectCase& c) { return std::string(c.name); }));

// UI Automation's own client calls, which reach a window's provider
// through WM_GETOBJECT as a screen reader's requests do.
struct UiaClient {
  using Node = void*;
  // The three client entry points of uiautomationcore.dll used by the tests below.
  HRESULT(WINAPI* node_from_handle)(HWND, Node*);
  HRESULT(WINAPI* get_property_value)(Node, int, VARIANT*);
  BOOL(WINAPI* node_release)(Node);

  // Each pointer is null when the library or the export is missing; the tests assert all three
  // before using them.
  static UiaClient system() {
    const HMODULE library = LoadLibraryW(L"uiautomationcore.dll");
    const auto find = [&](const char* name) { return reinterpret_cast<void*>(GetProcAddress(library, name)); };
    return {reinterpret_cast<HRESULT(WINAPI*)(HWND, Node*)>(find("UiaNodeFromHandle")),
            reinterpret_cast<HRESULT(WINAPI*)(Node, int, VARIANT*)>(find("UiaGetPropertyValue")),
            reinterpret_cast<BOOL(WINAPI*)(Node)>(find("UiaNodeRelease"))};
  }
};

// The real pane answers UI Automation's root id and leaves OBJID_CARET to the window's default,
// which gives 0. After the pane is destroyed, a node obtained earlier must fail in one of the two
// ways allowed below.
TEST(ResultsPaneWindow, AnswersUiAutomationWithItsProviderUntilItIsDestroyed) {
  const HWND parent =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  auto pane = std::make_unique<ResultsPane>(parent, 1);
  const HWND window = pane->handle();
  EXPECT_NE(SendMessageW(window, WM_GETOBJECT, 0, uia::kRootObjectId), 0);
  EXPECT_EQ(SendMessageW(window, WM_GETOBJECT, 0, OBJID_CARET), 0);  // the window's default: none

  const UiaClient client = UiaClient::system();
  ASSERT_TRUE(client.node_from_handle && client.get_property_value && client.node_release);
  UiaClient::Node node = nullptr;
  ASSERT_EQ(client.node_from_handle(window, &node), S_OK);
  VARIANT value;
  VariantInit(&value);
  ASSERT_EQ(client.get_property_value(node, uia::kNameProperty, &value), S_OK);
  ASSERT_EQ(value.vt, VT_BSTR);
  EXPECT_EQ(utf8_of(freed_text_of(value.bstrVal)), "模拟结果");
  ASSERT_EQ(client.get_property_value(node, uia::kControlTypeProperty, &value), S_OK);
  EXPECT_EQ(value.vt, VT_I4);
  EXPECT_EQ(value.lVal, uia::kEditControlType);

  // Destroying the pane destroys its window.
  pane.reset();
  EXPECT_FALSE(IsWindow(window));
  // The earlier BSTR was freed, so the VARIANT is reset before reuse.
  VariantInit(&value);
  const HRESULT status = client.get_property_value(node, uia::kNameProperty, &value);
  // Windows passes the provider's UIA_E_ELEMENTNOTAVAILABLE on; Wine 8's
  // client answers its reserved "not supported" value instead.
  EXPECT_TRUE(status == uia::kElementNotAvailable || (status == S_OK && value.vt == VT_UNKNOWN))
      << std::hex << status << " " << value.vt;
  VariantClear(&value);
  client.node_release(node);
  DestroyWindow(parent);
}

// A screen reader's calls may come on another thread than the window's
// (Wine's UI Automation client calls the provider on a thread of its own):
// the focus it reads is the pane's, which GetFocus() there cannot tell.
TEST(ResultsPaneWindow, AnswersItsFocusToACallerOnAnotherThread) {
  const HWND parent =
      CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  ResultsPane pane(parent, 1);
  const UiaClient client = UiaClient::system();
  ASSERT_TRUE(client.node_from_handle && client.get_property_value && client.node_release);
  const auto focus_read_from_another_thread = [&] {
    std::atomic<bool> done{false};
    std::string answer = "no answer";
    std::thread caller([&] {
      CoInitializeEx(nullptr, COINIT_MULTITHREADED);
      UiaClient::Node node = nullptr;
      VARIANT value;
      VariantInit(&value);
      if (client.node_from_handle(pane.handle(), &node) == S_OK &&
          client.get_property_value(node, uia::kHasKeyboardFocusProperty, &value) == S_OK && value.vt == VT_BOOL)
        answer = value.boolVal == VARIANT_TRUE ? "focused" : "not focused";
      if (node != nullptr) client.node_release(node);
      CoUninitialize();
      done = true;
    });
    // The window's thread answers its messages meanwhile.
    while (!done) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      Sleep(1);
    }
    caller.join();
    return answer;
  };
  // The parent is made foreground before the pane takes the focus.
  SetForegroundWindow(parent);
  SetFocus(pane.handle());
  ASSERT_EQ(GetFocus(), pane.handle());
  EXPECT_EQ(focus_read_from_another_thread(), "focused");
  SetFocus(nullptr);
  EXPECT_EQ(focus_read_from_another_thread(), "not focused");
  DestroyWindow(parent);
}

// The parent sits at (120, 80) and the pane at (2, 15) inside it. Each point is one pixel right of
// the caret box's left edge, halfway down the row. The first line is 11 units with its break at
// 11, so the second starts at 12. Its 13 units end at 24, with its break at 25. "end" fills 26–28,
// and 29 is the text's end.
TEST(ResultsPaneWindow, APointOnTheScreenGivesThePositionShownThere) {
  // The pane away from the screen's corner, as in the window, so that screen
  // and client points differ.
  const HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 120, 80, 300, 200, nullptr, nullptr,
                                      nullptr, nullptr);
  ResultsPane pane(parent, 1);
  MoveWindow(pane.handle(), 2, 15, 296, 180, TRUE);
  pane.replace_as_user(0, 0, u"第1年收益=:1050\n第2年收益=:1102.5\nend");
  ResultsPaneAutomation automation(pane);
  IUnknown* pattern = nullptr;
  ASSERT_EQ(automation.provider()->GetPatternProvider(uia::kTextPattern, &pattern), S_OK);
  Owned<uia::ITextProvider> text_pattern(static_cast<uia::ITextProvider*>(static_cast<void*>(pattern)));
  // In "第1年收益=:1050\n第2年收益=:1102.5\nend".
  const struct {
    const char* name;
    Position position;
  } points[] = {
      {"TheTextsStart", 0},  {"InsideTheFirstLine", 3}, {"TheSecondLinesStart", 12},
      {"InsideTheSecondLine", 16}, {"TheLastCharacter", 28}, {"TheTextsEnd", 29},
  };
  for (const auto& [name, position] : points) {
    SCOPED_TRACE(name);
    const RECT box = pane.screen_rect_of(position);
    uia::ITextRangeProvider* at = nullptr;
    ASSERT_EQ(text_pattern->RangeFromPoint({box.left + 1.0, (box.top + box.bottom) / 2.0}, &at), S_OK);
    Range range(at);
    BSTR text = nullptr;
    // The text from the point on names the position.
    int moved = 0;
    // Stretching the found range to the document's end makes its text start exactly at the
    // position the point fell on.
    ASSERT_EQ(range->MoveEndpointByUnit(uia::TextPatternRangeEndpoint_End, uia::TextUnit_Document, 1, &moved), S_OK);
    ASSERT_EQ(range->GetText(-1, &text), S_OK);
    EXPECT_EQ(utf8_of(freed_text_of(text)),
              utf8_of(with_crlf_breaks(pane.editor().document().text().substr(std::size_t(position)))));
  }
  DestroyWindow(parent);
}

}  // namespace
}  // namespace fuli
