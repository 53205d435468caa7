// Caret stops in a one-line text. Grapheme clusters are found on a bounded
// window around the position, so that a character move costs the same in a
// text of ten characters and of ten million. Word moves follow QLineEdit's
// rule (QTextLayout::SkipWords): a run of separators or of other non-blank
// characters, then the blanks after it.
#pragma once

#include <QStringView>
#include <QTextBoundaryFinder>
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

// The item of `type` (a grapheme cluster, a word or a sentence) that holds
// `pos` in `window`, as [first, second); empty at the window's end. Screen
// readers ask with a window of bounded length around their offset, so that
// a query costs the same in any length of text.
std::pair<qsizetype, qsizetype> item_around(QStringView window, qsizetype pos,
                                            QTextBoundaryFinder::BoundaryType type);

}  // namespace fuli
