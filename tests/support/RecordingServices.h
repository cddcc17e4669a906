/*
 * Stands in as the program's ServiceProvider for as long as it lives, registered through its own
 * member. It logs each message, error and progress opened, and answers every message with the
 * value the test sets. It tracks one progress at a time, with a step count that can trigger a
 * cancel.
 */
#pragma once
// Records every service call an operation makes, and answers as the test says.
#include <string>
#include <vector>

#include "common/Services.h"

namespace tolv::testing {

class RecordingServices : public ServiceProvider {
public:
  struct Message {
    MessageKind kind;
    std::string title, message, caption1, caption2, caption3;
  };
  struct Error {
    std::string message, details;
  };
  struct Progress {
    int mode;
    int animation;
    std::uint32_t total;
    std::string title, text;
  };

  RecordingServices() = default;
  // Copying is deleted because the registration holds this object's address.
  RecordingServices(const RecordingServices&) = delete;
  RecordingServices& operator=(const RecordingServices&) = delete;

  bool progressOpen(ProgressMode mode, std::uint8_t animation, std::uint32_t total,
                    const std::string& title, const std::string& text) override {
    // A second open while one is showing fails and is not recorded.
    if (progressIsOpen) return false;
    progressIsOpen = true;
    opened.push_back({static_cast<int>(mode), animation, total, title, text});
    done = 0;
    return true;
  }
  void progressAdvance(std::uint32_t n) override {
    if (!progressIsOpen) return;
    done += n;
    ++steps;
    // steps is not reset on open, so the cancel counts steps across every progress of the test;
    // with cancelAfterSteps at 3, the third advance sets cancelled.
    if (cancelAfterSteps >= 0 && steps >= cancelAfterSteps) cancelled = true;
  }
  bool progressCancelled() override { return progressIsOpen && cancelled; }
  // Cancelling while no progress is open clears the flag instead of setting it.
  void progressCancel() override { cancelled = progressIsOpen; }
  void progressClose() override {
    if (progressIsOpen) ++closes;
    progressIsOpen = false;
  }

  int showMessage(MessageKind kind, const std::string& title, const std::string& message,
                  const std::string& c1, const std::string& c2, const std::string& c3, std::int32_t,
                  std::int32_t, std::int32_t) override {
    messages.push_back({kind, title, message, c1, c2, c3});
    // The last three arguments are not recorded.
    return answer;
  }
  void showError(const std::string& message, const std::string& details) override {
    errors.push_back({message, details});
  }

  CursorShape screenCursor() override { return cursor; }
  void setScreenCursor(CursorShape c) override { cursor = c; }
  void processMessages() override { ++pumps; }

  std::vector<Progress> opened;
  std::vector<Message> messages;
  std::vector<Error> errors;
  bool progressIsOpen = false;
  bool cancelled = false;
  long long steps = 0;
  long long cancelAfterSteps = -1;  // cancel once this many steps were made
  std::uint64_t done = 0;
  int closes = 0;
  int answer = 0;
  int pumps = 0;
  CursorShape cursor = CursorShape::Arrow;

private:
  ServicesRegistration registered_{this};
};

}  // namespace tolv::testing
