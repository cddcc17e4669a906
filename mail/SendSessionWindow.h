#pragma once
// What a send session shows while it runs (the session window Tfsmail): a
// caption, a memo of progress lines and a status text. The viewer fills it
// with a window; trfconv and the tests use RecordingSessionWindow.
#include <string>
#include <vector>

#include "platform/SecretText.h"

namespace tolv {

class SendSessionWindow {
public:
  virtual ~SendSessionWindow() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetStatusText(const std::string& text) = 0;
  // Shows the window where it was last placed.
  virtual void ShowWindow() = 0;
  // Keeps the placement and hides the window.
  virtual void HideWindow() = 0;
  virtual bool Visible() const = 0;
  virtual void AppendMemo(const std::string& line) = 0;
  // Restores a minimised or hidden window and brings it to the front.
  virtual void BringToFront() = 0;
  // True once the user asked to stop the session; every wait ends then.
  virtual bool CancelRequested() const { return false; }
  // The password of `user` on `server` for this send only; empty when none is given.
  virtual SecretText AskPassword(const std::string& user, const std::string& server) {
    (void)user;
    (void)server;
    return {};
  }
};

// Keeps what the session shows; "visible" after ShowWindow until HideWindow.
class RecordingSessionWindow : public SendSessionWindow {
public:
  void SetCaption(const std::string& c) override { caption = c; }
  void SetStatusText(const std::string& t) override { status.push_back(t); }
  void ShowWindow() override {
    visible = true;
    ++shown;
  }
  void HideWindow() override { visible = false; }
  bool Visible() const override { return visible; }
  void AppendMemo(const std::string& line) override { memo.push_back(line); }
  void BringToFront() override {
    visible = true;
    ++fronted;
  }
  SecretText AskPassword(const std::string& user, const std::string& server) override {
    asked.push_back(user + " en " + server);
    return SecretText(typedPassword);
  }

  std::string caption;
  std::vector<std::string> status;
  std::vector<std::string> memo;
  bool visible = false;
  int shown = 0;
  int fronted = 0;
  std::vector<std::string> asked;  // "USER en SERVER" for each password question
  std::string typedPassword;      // the answer to each; empty: none given
};

}  // namespace tolv
