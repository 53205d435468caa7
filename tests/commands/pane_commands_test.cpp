// SPDX-License-Identifier: GPL-3.0-or-later
// Clear, Reset, the close handler's page requests, and how run_command shows
// what escapes a command.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands.h"
#include "fake_window.h"
#include "fuli/failure.h"
#include "result_lines.h"

namespace fuli::testing {
namespace {

using Calls = std::vector<std::string>;

// The only window call logged is empty_pane, and it is made even when the pane is already empty;
// an empty pane gives no error either.
TEST(CommandsClear, EmptyPaneStaysEmptyAndNothingIsShown) {
  FakeWindow window;
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::clear);

  EXPECT_EQ(window.pane, "");
  EXPECT_EQ(window.calls, Calls{"empty_pane"});
}

// Calls clear directly rather than through run_command. A pane holding several lines is emptied,
// and the principal field keeps the text it had.
TEST(CommandsClear, EmptiesAPaneHoldingLinesAndLeavesTheFields) {
  FakeWindow window;
  window.principal = "abc";
  window.pane = "line\r\ntyped";
  Commands commands(window, "fuli.example.org");

  commands.clear();

  EXPECT_EQ(window.pane, "");
  EXPECT_EQ(window.principal, "abc");
}

// Every field, the unit and the pane are filled in beforehand so each check can see what reset
// touched. It writes Principal, Rate and PeriodCount in that order, and leaves the unit and the
// pane's lines as they were.
TEST(CommandsReset, SetsTheThreeFieldsInOrderAndNothingElse) {
  FakeWindow window;
  window.type_fields("abc", "abc", "abc");
  window.unit = kMonth;
  window.pane = "line one\r\nline two\r\n";
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::reset);

  EXPECT_EQ(window.calls, (Calls{"set_field_text Principal 0.00", "set_field_text Rate 0.00",
                                 "set_field_text PeriodCount 1"}));
  EXPECT_EQ(window.principal, "0.00");
  EXPECT_EQ(window.rate, "0.00");
  EXPECT_EQ(window.period_count, "1");
  EXPECT_EQ(window.unit, kMonth);
  EXPECT_EQ(window.pane, "line one\r\nline two\r\n");
}

// With no failure set up, close asks the window to open both pages on the host given to the
// Commands constructor, in the order the expected calls list them.
TEST(CommandsClose, RequestsBothPagesInOrder) {
  FakeWindow window;
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::close);

  EXPECT_EQ(window.calls, (Calls{"open_web_page http://fuli.example.org/xtjz.htm",
                                 "open_web_page http://fuli.example.org/xtys.htm"}));
}

// failing_web_page makes the fake fail on the first address only. The second page is still
// requested, and exactly one error is recorded.
TEST(CommandsClose, SecondPageIsRequestedWhenTheFirstFails) {
  FakeWindow window;
  window.failing_web_page = "http://fuli.example.org/xtjz.htm";
  Commands commands(window, "fuli.example.org");

  run_command(window, commands, &Commands::close);

  EXPECT_EQ(window.web_pages, (Calls{"http://fuli.example.org/xtjz.htm",
                                     "http://fuli.example.org/xtys.htm"}));
  EXPECT_EQ(window.errors, Calls{"No browser"});
}

// A window whose pane cannot be emptied, to see what run_command makes of
// each kind of exception.
template <typename Exception>
class FailingPaneWindow : public FakeWindow {
 public:
  // Holds the exception by value, so every empty_pane call throws it again.
  explicit FailingPaneWindow(Exception error) : error_(std::move(error)) {}
  // Throws a copy of the stored member, so the exception run_command catches has exactly the type
  // Exception.
  void empty_pane() override { throw error_; }

 private:
  Exception error_;
};

// A Failure's own text is shown as it stands.
TEST(CommandsRunCommand, ShowsAFailuresRawMessage) {
  FailingPaneWindow<Failure> window(Failure("'x' is not a valid integer value"));
  Commands commands(window, "fuli.example.org");
  run_command(window, commands, &Commands::clear);
  EXPECT_EQ(window.errors, Calls{"'x' is not a valid integer value"});
}

// The text of std::bad_alloc's what() depends on the implementation, so run_command is expected to
// show a fixed message of its own for it.
TEST(CommandsRunCommand, ShowsOutOfMemory) {
  FailingPaneWindow<std::bad_alloc> window{std::bad_alloc()};
  Commands commands(window, "fuli.example.org");
  run_command(window, commands, &Commands::clear);
  EXPECT_EQ(window.errors, Calls{"Out of memory"});
}

// Any other standard exception is shown by its what() text.
TEST(CommandsRunCommand, ShowsAnyOtherExceptionsText) {
  FailingPaneWindow<std::runtime_error> window(std::runtime_error("Disk on fire"));
  Commands commands(window, "fuli.example.org");
  run_command(window, commands, &Commands::clear);
  EXPECT_EQ(window.errors, Calls{"Disk on fire"});
}

// A successful reset is checked in two ways: the error list stays empty, and the call log holds no
// show_error entry.
TEST(CommandsRunCommand, ShowsNothingWhenTheCommandSucceeds) {
  FakeWindow window;
  Commands commands(window, "fuli.example.org");
  run_command(window, commands, &Commands::reset);
  EXPECT_TRUE(window.errors.empty());
  EXPECT_EQ(window.count_calls("show_error"), 0u);
}

}  // namespace
}  // namespace fuli::testing
