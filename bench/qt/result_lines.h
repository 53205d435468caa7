// SPDX-License-Identifier: GPL-3.0-or-later
// Lines as a Calculate run writes them into the results pane, for the
// benchmarks that need a full pane.
#pragma once

#include <QString>
#include <algorithm>

#include "tform1.h"

namespace fuli::bench {

inline QString result_line(qint64 n) {
  return QStringLiteral("第%1年收益=:%2").arg(n).arg(1000 + n * 0.25, 0, 'f', 2);
}

// Appends lines 1 to `count` to the form's pane, as one program edit.
inline void fill_pane(TForm1& form, qint64 count) {
  form.Memo1->append_lines(
      count, [&](qsizetype i) { return result_line(i + 1).size(); },
      [&](qsizetype i, char16_t* out) {
        const QString line = result_line(i + 1);
        std::copy(line.utf16(), line.utf16() + line.size(), out);
        return line.size();
      });
}

}  // namespace fuli::bench
