#pragma once
// The one QApplication of the Qt test program, made on first use, on the
// offscreen platform unless the environment chose another.
#include <QApplication>

namespace tolv::testing {

inline QApplication& QtTestApp() {
  static int argc = 1;
  static char name[] = "qt_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt must outlive every test's widgets and fonts.
    return new QApplication(argc, argv);
  }();
  return *app;
}

}  // namespace tolv::testing
