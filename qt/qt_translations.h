// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (the context menus of the text controls, the buttons and
// labels of the save dialog) in the user's language.
#pragma once

namespace fuli {

// Installs Qt's translation catalogue for the system locale, when the system
// has one; otherwise Qt's texts stay English. Call once, after the
// application object exists.
void install_qt_translations();

}  // namespace fuli
