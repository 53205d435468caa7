// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_frame.h"

#include <QWidget>

namespace fuli {

// CustomizeWindowHint drops the default decorations, so only the listed title, system menu and
// close button remain.
void frame_as_message_box(QWidget* dialog) {
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

}  // namespace fuli
