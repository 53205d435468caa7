// SPDX-License-Identifier: GPL-3.0-or-later
// The text engine's measure of a GDI font, through Uniscribe as the results
// pane paints: the widths rows wrap at are the widths painted.
#pragma once

#include <windows.h>

#include "fuli/text/measure.h"

namespace fuli {

class GdiMeasure : public text::Measure {
 public:
  GdiMeasure();
  ~GdiMeasure() override;
  GdiMeasure(const GdiMeasure&) = delete;
  GdiMeasure& operator=(const GdiMeasure&) = delete;

  // The font measured; null is the system's font.
  void set_font(HFONT font);
  // A device context with the font selected, for measuring only.
  HDC dc() const { return dc_; }
  double width(std::u16string_view run) const override;
  double advance(char32_t c) const override;

 private:
  HDC dc_;
  HGDIOBJ original_font_;
};

}  // namespace fuli
