/*
 * Checks that QtServices shows the hand as an override cursor made from the picture given to
 * setHandCursor, keeping its hot spot. Meanwhile screenCursor reports the logical shape, and Arrow
 * removes the override.
 */
#include <gtest/gtest.h>

#include <QPixmap>

#include "common/qt/QtServices.h"
#include "qt/QtTestApp.h"

namespace tolv {
namespace {

TEST(QtServicesCursorTest, HandShowsTheProgramsOwnPictureAndReadsBackAsHand) {
  testing::QtTestApp();
  QtServices services;
  QPixmap picture(32, 32);
  picture.fill(Qt::red);
  services.setHandCursor(QCursor(picture, 9, 3));

  services.setScreenCursor(CursorShape::Hand);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(9, 3));
  EXPECT_EQ(services.screenCursor(), CursorShape::Hand);

  services.setScreenCursor(CursorShape::Busy);
  EXPECT_EQ(services.screenCursor(), CursorShape::Busy);
  services.setScreenCursor(CursorShape::Arrow);
  // Arrow leaves no override cursor at all.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(services.screenCursor(), CursorShape::Arrow);
}

}  // namespace
}  // namespace tolv
