// SPDX-License-Identifier: GPL-3.0-or-later
// The frame of the error box and the progress dialog: a title with a close
// box and nothing else, like a message box; neither can be minimised or
// maximised.
#pragma once

class QWidget;

namespace fuli {

// Asks the window system for a title bar and close box only. Call before the
// dialog is shown.
void frame_as_message_box(QWidget* dialog);

}  // namespace fuli
