#include "window_settings.h"

namespace fuli {

QString window_caption() {
  return QString::fromUtf8(FULI_PRODUCT_TITLE) + QStringLiteral(" | 研发：") +
         QString::fromUtf8(FULI_DEVELOPER_NAME) + QStringLiteral(" |咨询电话：") +
         QString::fromUtf8(FULI_TELEPHONE);
}

QString developer_web_host() { return QString::fromUtf8(FULI_WEB_HOST); }

}  // namespace fuli
