// SPDX-License-Identifier: GPL-3.0-or-later
// The results pane as assistive technology sees it: an editable multi-line
// text, read and changed through Qt's public accessibility interfaces.
#pragma once

namespace fuli {

// Installs the factory that gives each ResultsPane its interface (once).
void install_pane_accessibility();

}  // namespace fuli
