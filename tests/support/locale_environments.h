// SPDX-License-Identifier: GPL-3.0-or-later
// Environments in which the window and fuli-sim must read the same decimal
// separator: the C library's numeric locale. scripts/setup generates the
// locales named here, all but de_AT, which stays ungenerated on purpose.
#pragma once

#include <locale.h>

#include <string>
#include <vector>

namespace fuli::testing {

struct LocaleEnvironment {
  const char* name;
  // "NAME=value" settings; an empty value counts as unset.
  std::vector<std::string> settings;
  char separator;
};

inline const std::vector<LocaleEnvironment>& locale_environments() {
  static const std::vector<LocaleEnvironment> environments = {
      {"LC_ALL German", {"LC_ALL=de_DE.UTF-8", "LC_NUMERIC=", "LANG="}, ','},
      {"LANG German", {"LC_ALL=", "LC_NUMERIC=", "LANG=de_DE.UTF-8"}, ','},
      {"LC_NUMERIC German over LANG C", {"LC_ALL=", "LC_NUMERIC=de_DE.UTF-8", "LANG=C"}, ','},
      {"LC_ALL C over LANG German", {"LC_ALL=C", "LC_NUMERIC=", "LANG=de_DE.UTF-8"}, '.'},
      // Other locale tables give a comma for Swiss French, the C library a point.
      {"Swiss French", {"LC_ALL=fr_CH.UTF-8", "LC_NUMERIC=", "LANG="}, '.'},
      {"South African English", {"LC_ALL=en_ZA.UTF-8", "LC_NUMERIC=", "LANG="}, '.'},
      // A locale that is not generated cannot be loaded: the point.
      {"LANG not generated", {"LC_ALL=", "LC_NUMERIC=", "LANG=de_AT.UTF-8"}, '.'},
      {"nothing set", {"LC_ALL=", "LC_NUMERIC=", "LANG="}, '.'},
  };
  return environments;
}

// Whether the locales of the table are there (scripts/setup generates them).
inline bool locales_generated() {
  for (const char* name : {"de_DE.UTF-8", "fr_CH.UTF-8", "en_ZA.UTF-8"}) {
    const locale_t loaded = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
    if (loaded == static_cast<locale_t>(0)) return false;
    freelocale(loaded);
  }
  return true;
}

}  // namespace fuli::testing
