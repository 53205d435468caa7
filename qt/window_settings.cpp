// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_settings.h"

#include "branding.h"

namespace fuli {

// The three build-fixed branding values are read as UTF-8 and joined with fixed Chinese labels
// between them.
QString window_caption() {
  return QString::fromUtf8(branding::kProductTitle) + QStringLiteral(" | 研发：") +
         QString::fromUtf8(branding::kDeveloperName) + QStringLiteral(" |咨询电话：") +
         QString::fromUtf8(branding::kTelephone);
}

QString developer_web_host() { return QString::fromUtf8(branding::kWebHost); }

}  // namespace fuli
