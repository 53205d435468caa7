// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress_reporter.h"

#include <QCoreApplication>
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
    dialog_->setWindowModality(Qt::ApplicationModal);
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

void ProgressReporter::end() {
  dialog_.reset();
  run_clock_.invalidate();
  cancelled_ = false;
}

}  // namespace fuli
