// SPDX-License-Identifier: GPL-3.0-or-later
#include "shaped_run.h"

namespace fuli {

ShapedRun::ShapedRun(HDC dc, std::u16string_view text) {
  if (text.empty()) return;
  const int length = static_cast<int>(text.size());
  // Room for the glyphs as Uniscribe's documentation advises.
  const int glyphs = length + length / 2 + 16;
  // The glyph room is 1.5 times the length plus 16, and charset -1 marks the text as Unicode. On
  // failure analysis_ is left null, so width gives 0 and draw paints nothing.
  if (FAILED(ScriptStringAnalyse(dc, text.data(), length, glyphs, -1, SSA_GLYPHS | SSA_FALLBACK | SSA_LINK, 0,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, &analysis_)))
    analysis_ = nullptr;
}

ShapedRun::~ShapedRun() {
  // Only a run whose analysis succeeded has anything to free.
  if (analysis_ != nullptr) ScriptStringFree(&analysis_);
}

int ShapedRun::width() const {
  if (analysis_ == nullptr) return 0;
  const SIZE* size = ScriptString_pSize(analysis_);
  // A null size reads as a width of 0, just like a run with no shape.
  return size == nullptr ? 0 : size->cx;
}

void ShapedRun::draw(int x, int y, const RECT& clip) const {
  if (analysis_ != nullptr) ScriptStringOut(analysis_, x, y, ETO_CLIPPED, &clip, 0, 0, FALSE);
}

}  // namespace fuli
