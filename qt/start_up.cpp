// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_up.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace fuli {

bool display_given() {
  // A single variable with a non-empty value is enough; an empty value counts as unset.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

namespace {

void handle_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "fuli: cannot start: %s\n", message.simplified().toLocal8Bit().constData());
    std::fflush(stderr);
    // _Exit runs no atexit handlers or static destructors, so stderr is flushed by hand first.
    std::_Exit(1);
  }
  // Messages that are not fatal use Qt's message pattern and go on.
  const QString line = qFormatLogMessage(type, context, message);
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

}  // namespace

void install_start_up_message_handler() { qInstallMessageHandler(handle_message); }

void show_application_error(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), message,
                  QMessageBox::Ok);
  // Plain text, so any markup in the message is shown as it is.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace fuli
