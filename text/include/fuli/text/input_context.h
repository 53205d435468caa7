// SPDX-License-Identifier: GPL-3.0-or-later
// The stretch of text an input method may read around the selection, for
// reconversion and for its predictions: the caret's line, reaching at most
// kAccessibleReach code units before the selection's start and after its
// end, so a query costs the same in a line of ten million. Its edges never
// split a surrogate pair.
#pragma once

#include "fuli/text/accessible_text.h"
#include "fuli/text/editor.h"
#include "fuli/text/position.h"

namespace fuli::text {

TextSpan input_context(const Editor& editor);

}  // namespace fuli::text
