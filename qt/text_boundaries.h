// Caret stops in a one-line text. Grapheme clusters are found on a bounded
// window around the position, so that a character move costs the same in a
// text of ten characters and of ten million. Word moves follow QLineEdit's
// rule (QTextLayout::SkipWords): a run of separators or of other non-blank
// characters, then the blanks after it.
#pragma once

#include <QStringView>
#include <utility>

namespace fuli {

// The caret stop after `pos`, or the text's end.
qsizetype next_grapheme(QStringView text, qsizetype pos);
// The caret stop before `pos`, or 0.
qsizetype previous_grapheme(QStringView text, qsizetype pos);

// Where Ctrl+Right and Ctrl+Left take a caret at `pos`.
qsizetype next_word(QStringView text, qsizetype pos);
qsizetype previous_word(QStringView text, qsizetype pos);

// The word a double click at `pos` selects, as [first, second).
std::pair<qsizetype, qsizetype> word_at(QStringView text, qsizetype pos);

}  // namespace fuli
