// SPDX-License-Identifier: GPL-3.0-or-later
// The text engine's measure of a Qt font: the widths rows wrap at are the
// widths the pane paints with.
#pragma once

#include <QFont>

#include "fuli/text/measure.h"

namespace fuli {

class FontMeasure : public text::Measure {
 public:
  void set_font(const QFont& font) { font_ = font; }
  double width(std::u16string_view run) const override;
  double advance(char32_t c) const override;

 private:
  QFont font_;
};

}  // namespace fuli
