// SPDX-License-Identifier: GPL-3.0-or-later
// The error box: a modal message box with the error icon and one OK button.
#pragma once

#include <QString>

class QWidget;

namespace fuli {

// A message short enough to lay out at once: a long one keeps its first and
// last part with " … " between them, so the box shows promptly. A NUL
// (pasted into a field) is shown as a blank, as the fields show it.
QString shortened_for_box(const QString& text);

// Shows the box over `owner` and returns once the user has dismissed it.
void show_error_box(QWidget* owner, const QString& title, const QString& text);
// The same with the information icon, for a notice that is no failure.
void show_information_box(QWidget* owner, const QString& title, const QString& text);

}  // namespace fuli
