/*
 * Converts the family's pipe-separated dialog filters into Qt's form, and reads back the extension
 * a Qt filter gives a file name.
 */
#include "viewer/qt/DialogFilter.h"

#include <QStringList>

#include "common/qt/Win1252Text.h"

namespace tolv {

QString ToQtFilter(std::string_view filter) {
  const QStringList parts = FromWin1252(filter).split('|');
  QStringList filters;
  // Parts go in label and pattern pairs, and a trailing label without patterns is dropped;
  // "Informe (*.trf)|*.trf" gives "Informe (*.trf)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString label = parts[i];
    // The label's own "(...)" gives way to the patterns Qt reads.
    if (const qsizetype open = label.lastIndexOf(" ("); open >= 0 && label.endsWith(')'))
      label.truncate(open);
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    if (patterns == "*.*") patterns = "*";
    filters << label + " (" + patterns + ")";
  }
  return filters.join(";;");
}

QString FilterSuffix(const QString& qtFilter) {
  const qsizetype open = qtFilter.lastIndexOf('(');
  const qsizetype close = qtFilter.lastIndexOf(')');
  if (open < 0 || close < open) return {};
  const QString first = qtFilter.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts).value(0);
  const QString suffix = first.startsWith("*.") ? first.mid(2) : QString();
  return suffix.contains('*') || suffix.contains('?') ? QString() : suffix;
}

}  // namespace tolv
