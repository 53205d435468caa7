// SPDX-License-Identifier: GPL-3.0-or-later
// The window's font: "MS Sans Serif" at a character height of 11 pixels where
// it is installed and can show Simplified Chinese, else a sans-serif font of
// the same size that can.
#pragma once

#include <QFont>
#include <QStringList>

namespace fuli {

// The family to use, given the installed families that can show Simplified
// Chinese; an empty answer leaves the choice to the font system.
QString window_font_family(const QStringList& chinese_families);

QFont window_font();

}  // namespace fuli
