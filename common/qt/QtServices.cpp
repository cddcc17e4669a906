/*
 * Puts the engine's services on Qt. Progress goes to one owned progress window, messages and
 * errors go to their modal dialogs, and cursor shapes map onto a single application override
 * cursor. The progress calls do nothing while no window is open, so callers may advance, cancel or
 * close without checking first.
 */
#include "common/qt/QtServices.h"

#include <QApplication>
#include <QCursor>

#include "common/qt/Fsplash.h"
#include "common/qt/Genexcep.h"
#include "common/qt/Mensajes.h"

namespace tolv {

QtServices::QtServices() = default;
QtServices::~QtServices() = default;

bool QtServices::progressOpen(ProgressMode mode, std::uint8_t animation, std::uint32_t total,
                              const std::string& title, const std::string& text) {
  // A second open while a window is held is refused with false; the open window is not replaced.
  if (progress_) return false;
  try {
    auto window = std::make_unique<TSps>();
    window->open(mode, animation, total, title, text);
    window->show();
    window->repaint();
    // progress_ takes ownership only after open, show and repaint have all returned, so a throw
    // leaves no half-built window held.
    progress_ = std::move(window);
    return true;
  } catch (...) {
    return false;
  }
}

void QtServices::progressAdvance(std::uint32_t n) {
  if (progress_) progress_->advance(n);
}

bool QtServices::progressCancelled() { return progress_ && progress_->cancelled(); }

void QtServices::progressCancel() {
  // Cancelling goes through the window's own cancel-button handler, so it behaves as if the user
  // had pressed it.
  if (progress_) progress_->BtnCancelarClick();
}

void QtServices::progressClose() {
  try {
    // Destroys the window; with none open, this does nothing.
    progress_.reset();
  } catch (...) {
  }
}

int QtServices::showMessage(MessageKind kind, const std::string& title, const std::string& message,
                            const std::string& caption1, const std::string& caption2,
                            const std::string& caption3, std::int32_t colour1,
                            std::int32_t colour2, std::int32_t colour3) {
  return TAvisos::Execute(kind, title, message, {caption1, caption2, caption3},
                          {colour1, colour2, colour3});
}

void QtServices::showError(const std::string& message, const std::string& details) {
  TVexcepcion::Execute(message, details);
}

CursorShape QtServices::screenCursor() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  // With no override, Qt shows the widgets' own cursors, and these are reported as the arrow.
  if (!cursor) return CursorShape::Arrow;
  switch (cursor->shape()) {
    case Qt::WaitCursor: return CursorShape::Busy;
    case Qt::PointingHandCursor:
    // A hand made from a picture reports BitmapCursor, so it is read back as the hand.
    case Qt::BitmapCursor: return CursorShape::Hand;
    default: return CursorShape::Arrow;
  }
}

void QtServices::setScreenCursor(CursorShape shape) {
  // The engine keeps its own cursor stack, so Qt's holds at most one override.
  if (shape == CursorShape::Arrow) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    return;
  }
  // Busy uses the wait cursor. Hand uses hand_ once a program has set one, and Qt's pointing hand
  // before that.
  const QCursor cursor = shape == CursorShape::Busy ? QCursor(Qt::WaitCursor)
                         : hand_                     ? *hand_
                                                     : QCursor(Qt::PointingHandCursor);
  // Changing an existing override, rather than pushing another, keeps Qt's override stack at depth
  // one.
  if (QGuiApplication::overrideCursor()) {
    QGuiApplication::changeOverrideCursor(cursor);
  } else {
    QGuiApplication::setOverrideCursor(cursor);
  }
}

void QtServices::processMessages() { QCoreApplication::processEvents(); }

// The sound bytes are ignored.
void QtServices::playSound(const std::string&) { beep(); }

void QtServices::beep() { QApplication::beep(); }

}  // namespace tolv
