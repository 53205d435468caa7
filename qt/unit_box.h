// The editable period unit box. Typing completes inline: when the text before
// the selection (the whole text when nothing is selected) followed by the
// typed character begins an item, letter case ignored, the box takes that
// item's text and selects the completed part. Typed text is never added as
// an item, and Enter in the box does nothing else.
#pragma once

#include <QComboBox>

namespace fuli {

class UnitBox : public QComboBox {
  Q_OBJECT
 public:
  UnitBox(const QStringList& items, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool complete(QChar typed);
};

}  // namespace fuli
