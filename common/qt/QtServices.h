#pragma once
// The services of common/Services.h on Qt: the progress window, the message
// and error dialogs, override cursors, the event loop and the beep.
#include <QCursor>

#include <memory>
#include <optional>

#include "common/Services.h"

namespace tolv {

class TSps;

class QtServices : public ServiceProvider {
public:
  QtServices();
  ~QtServices() override;
  QtServices(const QtServices&) = delete;
  QtServices& operator=(const QtServices&) = delete;

  bool progressOpen(ProgressMode mode, std::uint8_t animation, std::uint32_t total,
                    const std::string& title, const std::string& text) override;
  void progressAdvance(std::uint32_t n) override;
  bool progressCancelled() override;
  void progressCancel() override;
  void progressClose() override;

  int showMessage(MessageKind kind, const std::string& title, const std::string& message,
                  const std::string& caption1, const std::string& caption2,
                  const std::string& caption3, std::int32_t colour1, std::int32_t colour2,
                  std::int32_t colour3) override;
  void showError(const std::string& message, const std::string& details) override;

  CursorShape screenCursor() override;
  void setScreenCursor(CursorShape shape) override;

  void processMessages() override;
  // No audio output is wired in; a sound falls back to the beep.
  void playSound(const std::string& bytes) override;
  void beep() override;

  // The picture CursorShape::Hand shows; Qt's pointing hand until a program sets its own.
  void setHandCursor(const QCursor& cursor) { hand_ = cursor; }

  // The open progress window, or nullptr.
  TSps* progressWindow() const { return progress_.get(); }

private:
  std::unique_ptr<TSps> progress_;
  // Unset until a program sets one: a cursor cannot be made before the application.
  std::optional<QCursor> hand_;
};

}  // namespace tolv
