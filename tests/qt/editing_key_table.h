// SPDX-License-Identifier: GPL-3.0-or-later
// The columns of the editing-key tables of the one-line editor and the pane:
// text, caret and anchor before, the key and its modifiers, then text, caret
// and anchor after (an anchor apart from the caret is a selection).
#pragma once

#include <QString>
#include <QTest>

namespace fuli::test {

inline void add_editing_key_columns() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("caret");
  QTest::addColumn<int>("anchor");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("textAfter");
  QTest::addColumn<int>("caretAfter");
  QTest::addColumn<int>("anchorAfter");
}

}  // namespace fuli::test
