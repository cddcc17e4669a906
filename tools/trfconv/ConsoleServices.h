#pragma once
// The services of a console program: a progress line on the terminal, and
// messages and errors printed as "message: details". Registers itself while
// it lives.
#include <chrono>
#include <cstdio>
#include <string>

#include "common/Services.h"

namespace tolv {

class ConsoleServices : public ServiceProvider {
public:
  // Messages go to `err`; the progress line too, when showProgress.
  ConsoleServices(std::FILE* err, bool showProgress);
  ~ConsoleServices() override;
  ConsoleServices(const ConsoleServices&) = delete;
  ConsoleServices& operator=(const ConsoleServices&) = delete;

  bool progressOpen(ProgressMode mode, std::uint8_t animation, std::uint32_t total,
                    const std::string& title, const std::string& text) override;
  void progressAdvance(std::uint32_t n) override;
  // A signal that interrupts the run cancels what is under way.
  bool progressCancelled() override;
  void progressClose() override;

  // Prints the title and the message; answers the first button.
  int showMessage(MessageKind kind, const std::string& title, const std::string& message,
                  const std::string& caption1, const std::string& caption2,
                  const std::string& caption3, std::int32_t colour1, std::int32_t colour2,
                  std::int32_t colour3) override;
  void showError(const std::string& message, const std::string& details) override;

  // Messages and errors printed so far.

private:
  void Print(const std::string& message, const std::string& details);
  void DrawProgress(bool force);
  void EraseProgress();

  std::FILE* err_;
  bool showProgress_;

  bool open_ = false;
  bool drawn_ = false;  // a progress line stands on the terminal
  std::string title_;
  std::uint64_t total_ = 0;
  std::uint64_t done_ = 0;
  std::chrono::steady_clock::time_point lastDraw_{};
  ServicesRegistration registered_{this};  // last: the first to go
};

// Engine texts are Windows-1252, but many are plain UTF-8 (our own messages,
// Linux paths): valid UTF-8 stays, anything else is decoded from Windows-1252.
std::string ConsoleText(const std::string& bytes);

}  // namespace tolv
