#pragma once
// A label whose caption can look engraved or embossed: drawn once in the
// highlight colour one pixel off, then in the font colour on top.
#include <QLabel>

namespace tolv {

enum class TExLabelCaptionStyle { CsNone, CsRaised, CsLowered };

class TExLabel : public QLabel {
  Q_OBJECT
public:
  explicit TExLabel(QWidget* parent = nullptr);

  TExLabelCaptionStyle Caption3D() const { return caption3D_; }
  void setCaption3D(TExLabelCaptionStyle style);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TExLabelCaptionStyle caption3D_ = TExLabelCaptionStyle::CsNone;
};

}  // namespace tolv
