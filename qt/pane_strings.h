// The pane's texts between Qt's QString and the text engine's UTF-16.
#pragma once

#include <QString>
#include <string_view>

#include "utf16_view.h"

namespace fuli {

inline QString to_qstring(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

// Line breaks of any platform or paragraph mark become the pane's '\n'.
inline QString with_plain_breaks(QString text) {
  text.replace(u"\r\n"_qs, u"\n"_qs);
  for (QChar& c : text)
    if (c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = u'\n';
  return text;
}

}  // namespace fuli
