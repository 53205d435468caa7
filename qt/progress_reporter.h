// SPDX-License-Identifier: GPL-3.0-or-later
// Progress of a long Calculate run. The first report of a run starts a clock;
// once about half a second has passed, a modal progress dialog with Cancel
// shows the periods done of the total, and the main window takes no input
// but a request to close it.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace fuli {

class ProgressReporter {
 public:
  ProgressReporter(QWidget* owner, QString title);
  ~ProgressReporter();

  // False once the user has cancelled this run.
  bool report(long long done, long long total);
  // The run is over: the dialog goes away and the next report starts a new run.
  void end();
  // Cancels the run from outside (the main window was closed).
  void cancel() { cancelled_ = true; }

  QProgressDialog* dialog() const { return dialog_.get(); }

 private:
  void update(long long done, long long total);

  // Keeps keys and clicks from the owner's widgets while the dialog is up.
  class OwnerInputFilter : public QObject {
   public:
    explicit OwnerInputFilter(QWidget* owner) : owner_(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    QWidget* owner_;
  };

  QWidget* owner_;
  OwnerInputFilter input_filter_{owner_};
  QString title_;
  QElapsedTimer run_clock_;
  QElapsedTimer paint_clock_;
  std::unique_ptr<QProgressDialog> dialog_;
  bool cancelled_ = false;
};

}  // namespace fuli
