#include "common/qt/WrappedText.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace tolv {

int WrappedTextHeight(const QFont& font, int width, const QStringList& paragraphs) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  qreal height = 0;
  for (const QString& paragraph : paragraphs) {
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(width);
      height += line.height();
    }
    layout.endLayout();
  }
  return static_cast<int>(std::ceil(height));
}

}  // namespace tolv
