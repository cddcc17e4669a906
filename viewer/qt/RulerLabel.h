#pragma once
// A margin ruler: a raised panel with the margin in centimetres. The left
// ruler is 16 pixels wide and runs down the page, so its caption runs down
// too; both take a font that fits their thickness, so no caption is clipped.
#include <QLabel>

namespace tolv {

class RulerLabel : public QLabel {
  Q_OBJECT
public:
  RulerLabel(Qt::Orientation orientation, int thickness, QWidget* parent = nullptr);

  Qt::Orientation orientation() const { return orientation_; }
  // Pixels the caption takes along the ruler and across it.
  QSize captionSize() const;
  // The font the caption is drawn in: one that fits the thickness, smaller on
  // a ruler too short for the caption (down to a legible minimum).
  QFont captionFont() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Qt::Orientation orientation_;
};

}  // namespace tolv
