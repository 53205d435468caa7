// SPDX-License-Identifier: GPL-3.0-or-later
// The editable period unit box: a LineEditor in the look of Qt's editable
// combo box, its items in a drop-down list (a click on the arrow, Alt+Down
// or F4), Up and Down, PgUp and PgDn (with Ctrl too) or the wheel stepping
// through them. Typing completes
// inline, as in QComboBox: when the whole text after a typed character
// begins an item, letter case ignored, the box takes the item's text and
// selects the added rest. Typed text is never added as an item, and Enter
// in the box does nothing else.
//
// As in QComboBox, the box itself holds the focus and hands its edit part the
// keys, input-method events and focus changes.
#pragma once

#include <QStringList>
#include <QWidget>

#include "line_editor.h"

class QStyleOptionComboBox;

namespace fuli {

class UnitListPopup;

class UnitBox : public QWidget {
  Q_OBJECT
 public:
  UnitBox(const QStringList& items, QWidget* parent);

  QString currentText() const { return editor_->text(); }
  void setEditText(const QString& text) { editor_->setText(text); }
  int count() const { return int(items_.size()); }
  QString itemText(int index) const { return items_.value(index); }
  int currentIndex() const { return current_; }
  // Takes the item's text, as QComboBox does even when the index stays.
  void setCurrentIndex(int index);
  LineEditor* lineEdit() const { return editor_; }

  void showPopup();
  void hidePopup();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query,
                                        const QVariant& argument) const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void complete();
  void step(int delta);
  void init_style_option(QStyleOptionComboBox* option) const;
  void place_editor();
  // Hands an event to the edit part without the application's dispatch,
  // which would bring an ignored key back to the box.
  void forward(QEvent* event);

  QStringList items_;
  int current_ = -1;
  LineEditor* editor_;
  UnitListPopup* popup_ = nullptr;
};

}  // namespace fuli
