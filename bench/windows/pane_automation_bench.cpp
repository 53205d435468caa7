// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the results pane's UI Automation provider on a pane of 2,000,000
// lines under Wine, not a test: what a screen reader asks at the caret (its
// line, a word, a character, a length-limited text), moves by unit from the
// middle, a length-limited text of the whole document, and the whole Value,
// the one request that must copy everything.
// Usage: pane_automation_bench.exe [LINES] (bench/windows/under_wine.sh runs it).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench_support.h"
#include "results_pane.h"
#include "results_pane_automation.h"
#include "uia_interfaces.h"

using fuli::bench::Clock;
using fuli::bench::seconds_since;
namespace uia = fuli::uia;

namespace {

// The mean time of `step` over `repeats` runs, in microseconds.
double microseconds(int repeats, const std::function<void()>& step) {
  const auto started = Clock::now();
  for (int i = 0; i < repeats; ++i) step();
  return seconds_since(started) / repeats * 1e6;
}

template <typename Interface>
Interface* pattern(IRawElementProviderSimple* element, int id) {
  IUnknown* found = nullptr;
  element->GetPatternProvider(id, &found);
  return static_cast<Interface*>(static_cast<void*>(found));
}

uia::ITextRangeProvider* caret_range(uia::ITextProvider* text) {
  SAFEARRAY* ranges = nullptr;
  text->GetSelection(&ranges);
  LONG index = 0;
  IUnknown* first = nullptr;
  SafeArrayGetElement(ranges, &index, &first);
  SafeArrayDestroy(ranges);
  return static_cast<uia::ITextRangeProvider*>(static_cast<void*>(first));
}

void read_unit(uia::ITextRangeProvider* caret, uia::TextUnit unit, int max_length) {
  uia::ITextRangeProvider* range = nullptr;
  caret->Clone(&range);
  range->ExpandToEnclosingUnit(unit);
  BSTR text = nullptr;
  range->GetText(max_length, &text);
  SysFreeString(text);
  range->Release();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const long lines = argc > 1 ? std::wcstol(argv[1], nullptr, 10) : 2'000'000;
  const HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr,
                                      nullptr, nullptr);
  fuli::ResultsPane pane(parent, 1);
  MoveWindow(pane.handle(), 0, 0, 500, 400, TRUE);
  const std::u16string line = u"第1000000年收益=:1628894626777442";
  pane.append_lines(
      std::size_t(lines), [&](std::size_t) { return line.size(); },
      [&](std::size_t, char16_t* out) {
        line.copy(out, line.size());
        return line.size();
      });
  fuli::ResultsPaneAutomation automation(pane);
  IRawElementProviderSimple* element = automation.provider();
  auto* text = pattern<uia::ITextProvider>(element, uia::kTextPattern);
  auto* value = pattern<uia::IValueProvider>(element, uia::kValuePattern);
  const fuli::text::Position size = pane.editor().document().size();
  std::printf("%ld lines, %lld code units\n", lines, static_cast<long long>(size));

  for (const auto& [where, at] : {std::pair{"end", size}, std::pair{"middle", size / 2}}) {
    pane.set_caret(at, at);
    uia::ITextRangeProvider* caret = caret_range(text);
    std::printf("caret at the %s: its line %.1f us, word %.1f us, character %.1f us, 100 units %.1f us\n", where,
                microseconds(1000, [&] { read_unit(caret, uia::TextUnit_Line, -1); }),
                microseconds(1000, [&] { read_unit(caret, uia::TextUnit_Word, -1); }),
                microseconds(1000, [&] { read_unit(caret, uia::TextUnit_Character, -1); }),
                microseconds(1000, [&] { read_unit(caret, uia::TextUnit_Document, 100); }));
    int moved = 0;
    std::printf("  moves from there: a line %.1f us, a paragraph %.1f us, a word %.1f us\n",
                microseconds(1000, [&] { caret->Move(uia::TextUnit_Line, 1, &moved); }),
                microseconds(1000, [&] { caret->Move(uia::TextUnit_Paragraph, -1, &moved); }),
                microseconds(1000, [&] { caret->Move(uia::TextUnit_Word, 1, &moved); }));
    caret->Release();
  }
  BSTR whole = nullptr;
  const double value_seconds = microseconds(1, [&] { value->get_Value(&whole); }) / 1e6;
  std::printf("Value, the whole text (%u code units with CR LF): %.3f s\n", SysStringLen(whole), value_seconds);
  SysFreeString(whole);
  value->Release();
  text->Release();
  DestroyWindow(parent);
  return 0;
}
