// The window's commands, written against the window layer only, so that their
// logic runs the same under the Qt window and under a fake in tests.
#pragma once

#include <string>

#include "window_layer.h"

namespace fuli {

class Commands {
 public:
  // web_host: the developer's web host for the two pages opened on closing.
  Commands(WindowLayer& window, std::string web_host);

  void calculate();  // BitBtn3Click
  void save();       // BitBtn1Click
  void clear();      // BitBtn2Click
  void reset();      // BitBtn4Click
  void close();      // FormClose: the two page requests, in order

  const std::string& last_save_path() const { return last_save_path_; }

 private:
  WindowLayer& window_;
  std::string web_host_;
  std::string last_save_path_;
};

// Runs one command as the window's event dispatch does: a Failure that escapes
// it is shown in the error box, and everything the command did before stays.
void run_command(WindowLayer& window, Commands& commands, void (Commands::*command)());

}  // namespace fuli
