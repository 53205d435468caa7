// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands, written against the window layer only, so that their
// logic runs the same under the Qt window and under a fake in tests.
#pragma once

#include <string>

#include "fuli/simulation.h"
#include "window_layer.h"

namespace fuli {

class Commands {
 public:
  // web_host: the developer's web host for the two pages opened on closing.
  Commands(WindowLayer& window, std::string web_host);

  // Empties the pane and fills it with the run of the principal, rate, period
  // count and unit; a failure ends the run and the lines before it stay.
  void calculate();
  // Writes the pane's text to the results file the user chooses.
  void save();
  // Empties the pane.
  void clear();
  // Puts the three fields back to their start values.
  void reset();
  // Asks for the developer's two pages, in order, as the window closes.
  void close();

  const std::string& last_save_path() const { return last_save_path_; }

 private:
  WindowLayer& window_;
  std::string web_host_;
  std::string last_save_path_;
};

// The four input texts of a run as the controls hold them now, with the
// decimal separator: what Calculate runs, and what a chart of it recomputes.
RunInputs read_run_inputs(WindowLayer& window);

// Runs one command as the window's event dispatch does: a Failure that escapes
// it is shown in the error box, and everything the command did before stays.
void run_command(WindowLayer& window, Commands& commands, void (Commands::*command)());

}  // namespace fuli
