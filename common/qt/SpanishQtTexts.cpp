#include "common/qt/SpanishQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tolv {

bool InstallSpanishQtTexts() {
  // Lives as long as the program: the application keeps only a pointer.
  static QTranslator* const translator = [] {
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_es"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
      delete t;
      return static_cast<QTranslator*>(nullptr);
    }
    return t;
  }();
  return translator != nullptr;
}

}  // namespace tolv
