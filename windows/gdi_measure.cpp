// SPDX-License-Identifier: GPL-3.0-or-later
#include "gdi_measure.h"

#include "shaped_run.h"

namespace fuli {

// The stock GUI font is selected at once, so the memory DC measures with a real font even before
// set_font. The font it displaced is kept so it can go back in before the DC is deleted.
GdiMeasure::GdiMeasure()
    : dc_(CreateCompatibleDC(nullptr)), original_font_(SelectObject(dc_, GetStockObject(DEFAULT_GUI_FONT))) {}

GdiMeasure::~GdiMeasure() {
  SelectObject(dc_, original_font_);
  DeleteDC(dc_);
}

void GdiMeasure::set_font(HFONT font) {
  SelectObject(dc_, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
}

double GdiMeasure::width(std::u16string_view run) const { return ShapedRun(dc_, run).width(); }

double GdiMeasure::advance(char32_t c) const {
  if (c < 0x10000) {
    const char16_t one[] = {static_cast<char16_t>(c)};
    return width({one, 1});
  }
  // Above U+FFFF the character is measured as its UTF-16 surrogate pair. For example, U+1F600
  // minus 0x10000 is 0xF600, which gives 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
  const char16_t pair[] = {static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
                           static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))};
  return width({pair, 2});
}

}  // namespace fuli
