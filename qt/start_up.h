// SPDX-License-Identifier: GPL-3.0-or-later
// What start-up needs before and around the window: whether a display can be
// reached at all, and the last word on a start that fails.
#pragma once

#include <QString>

namespace fuli {

// Whether the process was given a display to show its window on: an X
// display, a Wayland display or an explicitly chosen Qt platform.
bool display_given();

// Routes Qt's messages to standard error; a fatal one ends the process with
// exit status 1 and a one-line message instead of an abort.
void install_start_up_message_handler();

// The platform's fatal-error box, titled "Application Error".
void show_application_error(const QString& message);

}  // namespace fuli
