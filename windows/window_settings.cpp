// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_settings.h"

#include "branding.h"
#include "wide_text.h"

namespace fuli {

// UTF-8 branding texts are widened and joined by literal wide separators.
std::wstring window_caption() {
  return utf8_to_wide(branding::kProductTitle) + L" | 研发：" + utf8_to_wide(branding::kDeveloperName) +
         L" |咨询电话：" + utf8_to_wide(branding::kTelephone);
}

// Returned as the bytes the branding holds.
std::string developer_web_host() { return branding::kWebHost; }

}  // namespace fuli
