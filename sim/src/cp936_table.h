// SPDX-License-Identifier: GPL-3.0-or-later
// Windows' code page 936 table (generated: scripts/generate-cp936-table).
#pragma once

namespace fuli::cp936 {

inline constexpr int kFirstLead = 0x81;   // leads 81..FE
inline constexpr int kLeadCount = 126;
inline constexpr int kFirstTrail = 0x40;  // trails 40..FE
inline constexpr int kTrailCount = 191;

// The one single byte above ASCII that is a character: 80, the euro sign.
extern const char16_t kSingleByte80;
// The character of each lead and trail byte; 0 where the pair is none.
extern const char16_t kPairs[kLeadCount][kTrailCount];

}  // namespace fuli::cp936
