// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the one main window is created, shown with the principal field
// focused, and the message loop runs until the window is closed.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <exception>
#include <memory>

#include "fuli/results_file.h"
#include "qt_translations.h"
#include "start_up.h"
#include "tform1.h"

int main(int argc, char** argv) {
  if (!fuli::display_given()) {
    std::fprintf(stderr, "fuli: cannot start: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
    return 1;
  }
  fuli::install_start_up_message_handler();
  // A file-size limit must fail a Save with its error box, not end the window.
  fuli::report_file_size_limit_as_write_error();
  QApplication app(argc, argv);
  // The desktop entry's name: launchers and task bars link the window to it.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.fuli"));
  fuli::install_qt_translations();
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/fuli-32.png")));
  std::unique_ptr<fuli::TForm1> form;
  try {
    form = std::make_unique<fuli::TForm1>();
  } catch (const std::exception& e) {
    fuli::show_application_error(QStringLiteral("The main window could not be created: %1")
                                     .arg(QString::fromLocal8Bit(e.what())));
    return 1;
  }
  form->show();
  return app.exec();
}
