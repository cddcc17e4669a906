/*
 * Reads screen facts from Qt: the primary screen's logical resolution, or 96 when there is no
 * screen, and a window's screen size and work area.
 */
#include "platform/qt/ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tolv {

namespace {
constexpr int kFallbackDpi = 96;
}  // namespace

int ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? qRound(screen->logicalDotsPerInch()) : kFallbackDpi;
}

ScreenInfo ScreenOf(const QWidget& window) {
  ScreenInfo info;
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return info;
  info.width = screen->geometry().width();
  info.height = screen->geometry().height();
  const QRect area = screen->availableGeometry();
  // QRect's right and bottom are inclusive, so adding 1 gives exclusive edges: an area at 0,0 of
  // 1920×1040 gives right 1920 and bottom 1040.
  info.workArea = Rect{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
  return info;
}

}  // namespace tolv
