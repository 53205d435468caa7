// SPDX-License-Identifier: GPL-3.0-or-later
// The save dialog's default extension rule.
#pragma once

#include <QString>

namespace fuli {

// `path` with "." and `extension` appended when its file name (after the last
// "/") has no extension of its own, that is holds no "."; otherwise unchanged.
QString with_default_extension(const QString& path, const QString& extension);

}  // namespace fuli
