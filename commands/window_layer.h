// SPDX-License-Identifier: GPL-3.0-or-later
// The operations through which the commands touch the window. Texts cross this
// interface as code page 936 bytes. The Qt main window and the Win32 main
// window are implementations; the tests use a fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuli/gbk.h"
#include "results_pane_limit.h"

namespace fuli {

enum class Control { Principal, Rate, PeriodCount, Unit };
enum class Field { Principal, Rate, PeriodCount };

struct SaveDialogSettings {
  std::string title;          // "保存复利计算结果" (UTF-8 here: it is shown, not stored)
  std::string filter;         // "*.TXT|*.TXT"
  std::string default_ext;    // "TXT"
};

class WindowLayer {
 public:
  virtual ~WindowLayer() = default;

  // The control's whole current text (for the unit box, its edit part).
  virtual std::string read_text(Control control) = 0;
  // Sets a field's text; a field that already holds it is left alone.
  virtual void set_field_text(Field field, std::string_view text) = 0;
  virtual void empty_pane() = 0;
  // Adds each line in turn: the line with CR LF after it, or CR LF before it
  // when the pane's text ends without a line break.
  virtual void append_lines(const std::vector<std::string>& lines) = 0;
  // The pane's whole text, line breaks as CR LF; what code page 936 cannot
  // hold is written as "?" and told in `unwritable`.
  virtual std::string pane_text(Unwritable& unwritable) = 0;
  std::string pane_text() {
    Unwritable ignored;
    return pane_text(ignored);
  }
  // A full path, or nothing when the user cancelled. Paths are in the file
  // system's encoding (UTF-8), not code page 936: they name files, and a name
  // code page 936 cannot hold must still reach the file the user chose.
  virtual std::optional<std::string> ask_save_path(const SaveDialogSettings& settings,
                                                   std::string_view proposed_path) = 0;
  virtual void open_web_page(std::string_view address) = 0;
  // Shows the error box for a failure's message, completed by the full-stop rule.
  virtual void show_error(std::string_view message) = 0;
  // Shows an information box (the information icon, one OK button) with a
  // notice in UTF-8: it may name a character code page 936 cannot hold.
  virtual void show_information(std::string_view utf8_message) = 0;

  // The decimal separator the conversions use now.
  virtual char decimal_separator() = 0;
  // Called now and then during a long run. After about half a second the window
  // shows a modal progress dialog (periods done of total) with Cancel, while the
  // main window takes no input. Returns false once the user has cancelled.
  virtual bool report_progress(long long done, long long total) = 0;
  // The run is over: the progress dialog, if shown, goes away.
  virtual void end_progress() = 0;

  // How many period lines of one run the results pane takes (the total line
  // comes on top); a run that needs more stops there with the limit failure.
  virtual std::int32_t pane_period_line_limit() const { return kMaxPanePeriodLines; }
};

}  // namespace fuli
