/*
 * Places Qt windows by the shared form-placement rules. The window's current geometry becomes a
 * FormPlacement, is centred in its screen's work area, then has the stored values applied, and the
 * result is set on the window. Saving stores the current geometry under the same name.
 * ExecPlacedDialog wraps a modal run with both steps.
 */
#include "platform/qt/WindowPlacement.h"

#include <QDialog>

#include "platform/FormPlacement.h"
#include "platform/qt/ScreenMetrics.h"

namespace tolv {

namespace {

FormPlacement PlacementOf(const QWidget& window, const char* name) {
  // FormPlacement takes top, left, height and width in that order, then the name.
  return {window.y(), window.x(), window.height(), window.width(), name};
}

}  // namespace

void RestoreWindowPlacement(QWidget& window, const char* name) {
  const ScreenInfo screen = ScreenOf(window);
  FormPlacement placement = PlacementOf(window, name);
  CenterFormInWorkArea(placement, screen);
  RestoreFormPlacement(placement, screen, true, false);
  window.move(placement.left, placement.top);
  // A window of fixed size keeps it: Qt bounds the size by the window's limits.
  window.resize(placement.width, placement.height);
}

void SaveWindowPlacement(const QWidget& window, const char* name) {
  SaveFormPlacement(PlacementOf(window, name));
}

int ExecPlacedDialog(QDialog& dialog, const char* name) {
  RestoreWindowPlacement(dialog, name);
  const int result = dialog.exec();
  SaveWindowPlacement(dialog, name);
  return result;
}

}  // namespace tolv
