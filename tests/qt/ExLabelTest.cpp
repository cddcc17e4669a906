/*
 * Renders a TExLabel with a red Light colour and blue text, then finds the mean position of each
 * colour to check where the 3D caption style draws its highlight. The label is grabbed off screen,
 * so nothing has to be shown.
 */
#include "common/qt/ExLabel.h"

#include <gtest/gtest.h>

#include <QImage>

#include "QtTestApp.h"

namespace tolv {
namespace {

// count and x and y first hold the sums over matching pixels; Inks then divides them into means.
struct Ink {
  int count = 0;
  double x = 0, y = 0;  // mean position
};

// Where the label draws reddish (the highlight) and bluish (the caption) pixels.
std::pair<Ink, Ink> Inks(TExLabelCaptionStyle style, bool enabled) {
  TExLabel label;
  QPalette palette = label.palette();
  // Pure white, red and blue keep the highlight (Light) and the caption (WindowText) apart under
  // the thresholds below.
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::Light, Qt::red);
  palette.setColor(QPalette::WindowText, Qt::blue);
  label.setPalette(palette);
  label.setAutoFillBackground(true);
  QFont font = label.font();
  font.setPixelSize(24);
  font.setBold(true);
  label.setFont(font);
  label.setText("HOLA");
  label.setAlignment(Qt::AlignCenter);
  label.resize(120, 40);
  label.setCaption3D(style);
  label.setEnabled(enabled);
  const QImage image = label.grab().toImage();
  Ink red, blue;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Anti-aliased pixels that mix colours fall outside both thresholds and are ignored.
      Ink* ink = c.red() > 200 && c.green() < 80 && c.blue() < 80   ? &red
                 : c.blue() > 200 && c.red() < 80 && c.green() < 80 ? &blue
                                                                     : nullptr;
      if (!ink) continue;
      ++ink->count;
      ink->x += x;
      ink->y += y;
    }
  }
  for (Ink* ink : {&red, &blue}) {
    // Skipping an empty ink avoids dividing by zero; its mean stays at 0,0.
    if (ink->count == 0) continue;
    ink->x /= ink->count;
    ink->y /= ink->count;
  }
  return {red, blue};
}

TEST(ExLabelTest, HighlightSitsBelowRightWhenLoweredAndAboveLeftWhenRaised) {
  testing::QtTestApp();
  const auto [loweredRed, loweredBlue] = Inks(TExLabelCaptionStyle::CsLowered, true);
  ASSERT_GT(loweredRed.count, 0);
  ASSERT_GT(loweredBlue.count, 0);
  // Lowered puts the red highlight to the right of and below the blue text; raised puts it above
  // and to the left.
  EXPECT_GT(loweredRed.x, loweredBlue.x);
  EXPECT_GT(loweredRed.y, loweredBlue.y);

  const auto [raisedRed, raisedBlue] = Inks(TExLabelCaptionStyle::CsRaised, true);
  ASSERT_GT(raisedRed.count, 0);
  EXPECT_LT(raisedRed.x, raisedBlue.x);
  EXPECT_LT(raisedRed.y, raisedBlue.y);
}

TEST(ExLabelTest, PlainOrDisabledLabelsDrawNoHighlight) {
  testing::QtTestApp();
  const auto [plainRed, plainBlue] = Inks(TExLabelCaptionStyle::CsNone, true);
  EXPECT_EQ(plainRed.count, 0);
  EXPECT_GT(plainBlue.count, 0);
  // A disabled label draws no highlight even with the lowered style.
  EXPECT_EQ(Inks(TExLabelCaptionStyle::CsLowered, false).first.count, 0);
}

}  // namespace
}  // namespace tolv
