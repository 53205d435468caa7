// SPDX-License-Identifier: GPL-3.0-or-later
// A window layer without a window: controls and pane are plain strings, and
// every call is recorded so that tests can check what a command did and in
// which order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "window_layer.h"

namespace fuli::testing {

class FakeWindow : public WindowLayer {
 public:
  // Control texts (code page 936). The unit box opens at "年".
  std::string principal;
  std::string rate;
  std::string period_count;
  std::string unit = "\xC4\xEA";
  std::string pane;
  // What the pane held that code page 936 cannot (the pane's bytes hold "?" there).
  Unwritable pane_unwritable;
  char separator = '.';

  // Answers of ask_save_path, taken from the front; cancelled when none is left.
  std::deque<std::optional<std::string>> save_answers;
  // report_progress returns false from this call on (counted from 1); 0: never.
  int cancel_at_progress_call = 0;
  // open_web_page throws std::runtime_error for this address.
  std::string failing_web_page;
  // Period lines of one run the pane takes.
  std::int32_t pane_limit = kMaxPanePeriodLines;

  // What the window was asked to do.
  std::vector<std::string> calls;  // one entry per call, e.g. "append_lines 3"
  std::vector<std::pair<SaveDialogSettings, std::string>> save_requests;
  std::vector<std::string> web_pages;
  std::vector<std::string> errors;
  std::vector<std::string> notices;  // information boxes' texts (UTF-8)
  std::vector<std::pair<long long, long long>> progress_reports;

  // The three fields as the user fills them in before a command.
  void type_fields(std::string principal_text, std::string rate_text, std::string period_count_text) {
    principal = std::move(principal_text);
    rate = std::move(rate_text);
    period_count = std::move(period_count_text);
  }

  std::string read_text(Control control) override {
    calls.push_back("read_text " + name(control));
    return text_of(control);
  }

  void set_field_text(Field field, std::string_view text) override {
    calls.push_back("set_field_text " + name(field) + " " + std::string(text));
    text_of(field) = text;
  }

  void empty_pane() override {
    calls.emplace_back("empty_pane");
    pane.clear();
  }

  void append_lines(const std::vector<std::string>& lines) override {
    calls.push_back("append_lines " + std::to_string(lines.size()));
    for (const std::string& line : lines) add_line(line);
  }

  using WindowLayer::pane_text;
  std::string pane_text(Unwritable& unwritable) override {
    calls.emplace_back("pane_text");
    unwritable = pane_unwritable;
    return pane;
  }

  std::optional<std::string> ask_save_path(const SaveDialogSettings& settings,
                                           std::string_view proposed_path) override {
    calls.emplace_back("ask_save_path");
    save_requests.emplace_back(settings, std::string(proposed_path));
    if (save_answers.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(save_answers.front());
    save_answers.pop_front();
    return answer;
  }

  void open_web_page(std::string_view address) override {
    calls.push_back("open_web_page " + std::string(address));
    web_pages.emplace_back(address);
    if (address == failing_web_page) throw std::runtime_error("No browser");
  }

  void show_error(std::string_view message) override {
    calls.emplace_back("show_error");
    errors.emplace_back(message);
  }

  void show_information(std::string_view utf8_message) override {
    calls.emplace_back("show_information");
    notices.emplace_back(utf8_message);
  }

  char decimal_separator() override { return separator; }

  bool report_progress(long long done, long long total) override {
    calls.emplace_back("report_progress");
    progress_reports.emplace_back(done, total);
    return cancel_at_progress_call == 0 ||
           static_cast<int>(progress_reports.size()) < cancel_at_progress_call;
  }

  void end_progress() override { calls.emplace_back("end_progress"); }

  std::int32_t pane_period_line_limit() const override { return pane_limit; }

  // The pane's lines, split at CR LF; a last line without a line break counts.
  std::vector<std::string> pane_lines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < pane.size()) {
      const std::size_t end = pane.find("\r\n", start);
      if (end == std::string::npos) {
        lines.push_back(pane.substr(start));
        break;
      }
      lines.push_back(pane.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  std::size_t count_calls(std::string_view prefix) const {
    std::size_t n = 0;
    for (const std::string& call : calls) n += call.starts_with(prefix) ? 1 : 0;
    return n;
  }

 private:
  // The pane's append rule: after an empty text or a line break the line comes
  // with CR LF after it; after a last line without one, with CR LF before it.
  void add_line(std::string_view line) {
    if (pane.empty() || pane.back() == '\n' || pane.back() == '\r') {
      pane.append(line);
      pane.append("\r\n");
    } else {
      pane.append("\r\n");
      pane.append(line);
    }
  }

  std::string& text_of(Control control) {
    switch (control) {
      case Control::Principal: return principal;
      case Control::Rate: return rate;
      case Control::PeriodCount: return period_count;
      case Control::Unit: return unit;
    }
    throw std::logic_error("unknown control");
  }

  std::string& text_of(Field field) {
    switch (field) {
      case Field::Principal: return principal;
      case Field::Rate: return rate;
      case Field::PeriodCount: return period_count;
    }
    throw std::logic_error("unknown field");
  }

  static std::string name(Control control) {
    switch (control) {
      case Control::Principal: return "Principal";
      case Control::Rate: return "Rate";
      case Control::PeriodCount: return "PeriodCount";
      case Control::Unit: return "Unit";
    }
    return "?";
  }

  static std::string name(Field field) {
    switch (field) {
      case Field::Principal: return "Principal";
      case Field::Rate: return "Rate";
      case Field::PeriodCount: return "PeriodCount";
    }
    return "?";
  }
};

}  // namespace fuli::testing
