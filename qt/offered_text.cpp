// SPDX-License-Identifier: GPL-3.0-or-later
#include "offered_text.h"

namespace fuli {
namespace {

// The one format this object serves; formats(), hasFormat() and retrieveData() all compare against
// it.
const QString kPlainText = QStringLiteral("text/plain");

}  // namespace

OfferedText::OfferedText(QObject* source, std::function<QString()> read)
    : source_(source), read_(std::move(read)) {}

QStringList OfferedText::formats() const { return {kPlainText}; }

bool OfferedText::hasFormat(const QString& type) const { return type == kPlainText; }

// A kept copy is returned first; otherwise the text is read from the source while it still exists,
// and once it is gone an empty string is returned.
QVariant OfferedText::retrieveData(const QString& type, QMetaType) const {
  if (type != kPlainText) return {};
  if (kept_) return *kept_;
  return source_ ? read_() : QString();
}

}  // namespace fuli
