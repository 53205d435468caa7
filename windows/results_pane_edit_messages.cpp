// SPDX-License-Identifier: GPL-3.0-or-later
// The multi-line edit control's messages, answered as the control answers
// them, for programs that drive a text box by message (dictation, automation,
// screen readers of the older kind). Indexes count a line break as the
// control's CR LF, two units; a "line" of these messages is a row as the
// pane wraps it, as the control's lines are its wrapped rows.
#include <algorithm>
#include <cstring>
#include <optional>

#include "fuli/text/line_breaks.h"
#include "results_pane.h"

namespace fuli {
namespace {

// The edit control's index of a position: each line break before it counts two.
LRESULT index_of(const text::Document& document, text::Position position) {
  return LRESULT(position + document.line_of(position));
}

// The position at an edit control's index; one inside a CR LF is before
// the break (the pane's caret never stands inside one), one past the end is
// the end.
text::Position position_of(const text::Document& document, WPARAM index) {
  text::Position first = 0;
  text::Position last = document.line_count() - 1;
  const auto at = text::Position(std::min<WPARAM>(index, WPARAM(PTRDIFF_MAX / 2)));
  while (first < last) {
    const text::Position middle = first + (last - first + 1) / 2;
    if (document.line_start(middle) + middle <= at) first = middle;
    else last = middle - 1;
  }
  return std::min(document.line_start(first) + (at - document.line_start(first) - first),
                  document.line_end(first));
}

// -1 in a WPARAM: the control's "the caret's" or "none".
bool is_minus_one(WPARAM value) { return static_cast<int>(value) == -1; }

}  // namespace

text::Position ResultsPane::row_index_of(text::Position position) {
  const Place place = rows_.place_of(position);
  // The rows before are exact once every line before is laid out.
  for (text::Position line = 0; line < place.line; ++line) rows_.row_count(line);
  return rows_.rows_before(place.line) + place.row;
}

std::optional<ResultsPane::Place> ResultsPane::place_of_row_index(text::Position row) {
  if (row < 0) return std::nullopt;
  for (text::Position line = 0; line < document().line_count(); ++line) {
    const text::Position rows = rows_.row_count(line);
    if (row < rows) return Place{line, row};
    row -= rows;
  }
  return std::nullopt;
}

// A row's text without its line break.
text::Rows::Range ResultsPane::row_text(Place place) {
  const text::Rows::Range range = rows_.row(place);
  return {range.start, std::min(range.end, document().line_end(place.line))};
}

void ResultsPane::set_text(std::u16string_view text) {
  editor_.set_text(text::with_plain_breaks(std::u16string(text)));
  top_ = {0, 0};
  append_shown_at_ = 0;
  modified_ = false;
  view_changed();
}

std::optional<LRESULT> ResultsPane::edit_message(UINT message, WPARAM wparam, LPARAM lparam) {
  const text::Document& text = document();
  switch (message) {
    case WM_SETTEXT: {
      const auto* units = reinterpret_cast<const char16_t*>(lparam);
      set_text(units != nullptr ? std::u16string_view(units) : std::u16string_view());
      return TRUE;
    }
    case EM_GETSEL: {
      const LRESULT start = index_of(text, editor_.selection_start());
      const LRESULT end = index_of(text, editor_.selection_end());
      if (wparam != 0) *reinterpret_cast<DWORD*>(wparam) = DWORD(start);
      if (lparam != 0) *reinterpret_cast<DWORD*>(lparam) = DWORD(end);
      return start > 0xFFFF || end > 0xFFFF ? LRESULT(-1) : LRESULT(MAKELONG(start, end));
    }
    case EM_SETSEL: {
      // -1 as the start drops the selection where the caret is; -1 as the
      // end reaches the text's end. The caret goes to the second index.
      if (is_minus_one(wparam)) {
        set_caret(editor_.caret(), editor_.caret());
        return TRUE;
      }
      const text::Position anchor = position_of(text, wparam);
      const text::Position caret = lparam < 0 ? text.size() : position_of(text, WPARAM(lparam));
      set_caret(caret, anchor);
      return TRUE;
    }
    case EM_REPLACESEL: {
      const auto* units = reinterpret_cast<const char16_t*>(lparam);
      if (units == nullptr) return 0;
      replace_as_user(editor_.selection_start(), editor_.selection_end(), units);
      // An edit that cannot be undone leaves nothing to undo.
      if (wparam == FALSE) editor_.history().clear();
      scroll_into_view(editor_.caret());
      return TRUE;
    }
    case EM_GETLINECOUNT:
      return LRESULT(row_index_of(text.size()) + 1);
    case EM_LINEINDEX: {
      const std::optional<Place> place =
          is_minus_one(wparam) ? std::optional(rows_.place_of(editor_.caret())) : place_of_row_index(text::Position(wparam));
      if (!place) return -1;
      return index_of(text, rows_.row(*place).start);
    }
    case EM_LINELENGTH: {
      if (is_minus_one(wparam)) {
        // The characters not selected in the rows the selection touches.
        const text::Rows::Range first = row_text(rows_.place_of(editor_.selection_start()));
        const text::Rows::Range last = row_text(rows_.place_of(editor_.selection_end()));
        return LRESULT(editor_.selection_start() - first.start +
                       std::max<text::Position>(last.end - editor_.selection_end(), 0));
      }
      const text::Rows::Range row = row_text(rows_.place_of(position_of(text, wparam)));
      return LRESULT(row.end - row.start);
    }
    case EM_GETLINE: {
      const std::optional<Place> place = place_of_row_index(text::Position(wparam));
      auto* out = reinterpret_cast<char16_t*>(lparam);
      if (!place || out == nullptr) return 0;
      WORD room = 0;
      std::memcpy(&room, out, sizeof room);
      const text::Rows::Range row = row_text(*place);
      const text::Position count = std::min<text::Position>(row.end - row.start, room);
      const std::u16string_view units = text.view(row.start, row.start + count);
      std::copy(units.begin(), units.end(), out);
      // A NUL after the line where there is room for it, as the control writes.
      if (count < room) out[count] = u'\0';
      return LRESULT(count);
    }
    case EM_LINEFROMCHAR:
      return LRESULT(row_index_of(is_minus_one(wparam) ? editor_.selection_start() : position_of(text, wparam)));
    case EM_CANUNDO:
      return editor_.history().can_undo() ? TRUE : FALSE;
    case EM_UNDO:
      run(text::Command::Undo);
      return TRUE;
    case EM_EMPTYUNDOBUFFER:
      editor_.history().clear();
      return 0;
    case EM_GETMODIFY:
      return modified_ ? TRUE : FALSE;
    case EM_SETMODIFY:
      modified_ = wparam != FALSE;
      return 0;
    case EM_SCROLLCARET:
      scroll_into_view(editor_.caret());
      return TRUE;
    default:
      return std::nullopt;
  }
}

}  // namespace fuli
