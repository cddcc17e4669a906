#pragma once
// The send session's window: a memo of progress lines and a status bar,
// shown while a session runs when the account asks for it. Closing it only
// hides it; the session goes on. Cancelar ends the session at once.
#include <QWidget>

#include "mail/SendSessionWindow.h"

class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace tolv {

class Tfsmail : public QWidget, public SendSessionWindow {
  Q_OBJECT
public:
  static constexpr const char* kPlacementName = "fsmail";

  // Parented to the window that starts the send, so a modal dialog leaves it usable.
  explicit Tfsmail(QWidget* parent = nullptr);

  void SetCaption(const std::string& caption) override;
  void SetStatusText(const std::string& text) override;
  void ShowWindow() override;
  void HideWindow() override;
  bool Visible() const override;
  void AppendMemo(const std::string& line) override;
  void BringToFront() override;
  SecretText AskPassword(const std::string& user, const std::string& server) override;
  bool CancelRequested() const override { return cancelRequested_; }

  QPlainTextEdit* Memo;
  QPushButton* btCancelar;
  QStatusBar* Sb1;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  bool cancelRequested_ = false;
};

}  // namespace tolv
