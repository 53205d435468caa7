// SPDX-License-Identifier: GPL-3.0-or-later
// A text offered to other programs (the X11 selection) without copying it
// first: it is read from its source when someone asks for it, so changing a
// selection of 2,000,000 lines costs no copy of it. When the source is about
// to change what it offers, it hands over a copy to keep.
#pragma once

#include <QMimeData>
#include <QPointer>
#include <functional>
#include <optional>

namespace fuli {

class OfferedText : public QMimeData {
  Q_OBJECT
 public:
  // `read` gives the text while `source` lives and nothing was kept.
  OfferedText(QObject* source, std::function<QString()> read);

  // From now on the text is `text`, whatever the source holds.
  void keep(QString text) { kept_ = std::move(text); }
  bool is_kept() const { return kept_.has_value(); }

  QStringList formats() const override;
  bool hasFormat(const QString& type) const override;

 protected:
  QVariant retrieveData(const QString& type, QMetaType meta_type) const override;

 private:
  QPointer<QObject> source_;
  std::function<QString()> read_;
  std::optional<QString> kept_;
};

}  // namespace fuli
