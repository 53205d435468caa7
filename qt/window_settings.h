// SPDX-License-Identifier: GPL-3.0-or-later
// The values the build fixes for this copy of the application: the three
// caption values and the developer's web host.
#pragma once

#include <QString>

namespace fuli {

// Product title, " | 研发：", developer's name, " |咨询电话：", telephone number.
QString window_caption();
// The host of the two pages opened on closing, e.g. "fuli.example.org".
QString developer_web_host();

}  // namespace fuli
