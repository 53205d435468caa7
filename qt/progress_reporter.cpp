// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress_reporter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProgressDialog>
#include <algorithm>
#include <climits>

#include "dialog_frame.h"

namespace fuli {
namespace {

constexpr qint64 kShowAfterMs = 500;
constexpr qint64 kRepaintEveryMs = 40;

// A count scaled into the dialog's int range.
int scaled(long long value, long long total) {
  const long long divisor = total > INT_MAX ? total / INT_MAX + 1 : 1;
  return static_cast<int>(std::clamp(value, 0LL, total) / divisor);
}

bool is_user_input(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

QString label(long long done, long long total) {
  return QStringLiteral("正在计算：%1 / %2 期").arg(done).arg(total);
}

}  // namespace

ProgressReporter::ProgressReporter(QWidget* owner, QString title)
    : owner_(owner), title_(std::move(title)) {}

ProgressReporter::~ProgressReporter() = default;

bool ProgressReporter::report(long long done, long long total) {
  if (!run_clock_.isValid()) {
    run_clock_.start();
    cancelled_ = false;
  }
  if (cancelled_) return false;
  if (run_clock_.elapsed() < kShowAfterMs) return true;
  if (!dialog_) {
    dialog_ = std::make_unique<QProgressDialog>(owner_);
    frame_as_message_box(dialog_.get());
    dialog_->setWindowTitle(title_);
    dialog_->setCancelButtonText(QStringLiteral("取消"));
    // Not modal: Qt drops a close request for a window a modal dialog blocks,
    // and closing the main window cancels the run. The filter keeps its input
    // from it instead.
    qApp->installEventFilter(&input_filter_);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(0);
    // Sized for the widest count, so it never needs to grow: a window of fixed
    // size is offered no maximise by the window manager.
    dialog_->setLabelText(label(total, total));
    dialog_->setFixedSize(dialog_->sizeHint());
    update(done, total);
    dialog_->show();
  } else if (paint_clock_.elapsed() >= kRepaintEveryMs) {
    update(done, total);
  }
  if (dialog_->wasCanceled()) cancelled_ = true;
  return !cancelled_;
}

void ProgressReporter::update(long long done, long long total) {
  dialog_->setRange(0, scaled(total, total));
  dialog_->setValue(scaled(done, total));
  dialog_->setLabelText(label(done, total));
  QCoreApplication::processEvents();
  paint_clock_.start();
}

bool ProgressReporter::OwnerInputFilter::eventFilter(QObject* watched, QEvent* event) {
  if (!is_user_input(event->type()) || !watched->isWidgetType()) return false;
  if (static_cast<QWidget*>(watched)->window() != owner_) return false;
  // An accepted override keeps a shortcut from firing.
  if (event->type() == QEvent::ShortcutOverride) event->accept();
  return true;
}

void ProgressReporter::end() {
  qApp->removeEventFilter(&input_filter_);
  dialog_.reset();
  run_clock_.invalidate();
  cancelled_ = false;
}

}  // namespace fuli
