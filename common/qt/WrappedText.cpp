#include "common/qt/WrappedText.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextDocument>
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

int TextBoxHeight(const QPlainTextEdit& box, int width, const QStringList& paragraphs) {
  // The box keeps a pixel or two at the right for its caret, and wants a
  // pixel below its last line before it counts that line as shown.
  constexpr int kCaretAllowance = 2;
  constexpr int kLastLineAllowance = 2;
  const int margin = static_cast<int>(std::ceil(box.document()->documentMargin()));
  return WrappedTextHeight(box.font(), width - 2 * margin - kCaretAllowance, paragraphs) +
         2 * margin + kLastLineAllowance;
}

}  // namespace tolv
