#pragma once
// The message dialog: a title, a message of one of four kinds and up to three
// buttons; it nags after 16 s and answers as the first button after 62 s.
#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "common/Services.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tolv {

class TickTimer;

class TAvisos : public QDialog {
  Q_OBJECT
public:
  // Closing results of the three buttons.
  enum Result { mrOk = 1, mrCancel = 2, mrIgnore = 5 };

  TAvisos();

  // Texts are Windows-1252 bytes; a colour <= 0 keeps the button's own.
  void setUp(MessageKind kind, const std::string& title, const std::string& message,
             const std::array<std::string, 3>& captions, const std::array<std::int32_t, 3>& colours);
  // 0 the first button or the time-out, 1 the second, 2 anything else.
  int answer() const;

  // Shows the dialog modally and answers as above; any failure answers 0.
  static int Execute(MessageKind kind, const std::string& title, const std::string& message,
                     const std::array<std::string, 3>& captions,
                     const std::array<std::int32_t, 3>& colours);

  QLabel* IInforma;
  QLabel* IConfirma;
  QLabel* Iaviso;
  QLabel* Ierror;
  QLabel* LTitulo;
  QPlainTextEdit* Memo1;
  QWidget* PanelButtom;
  QPushButton* boton1;
  QPushButton* Boton2;
  QPushButton* Boton3;
  TickTimer* Timer1;

public slots:
  void Timer1Timer();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void nag() const;

  MessageKind kind_ = MessageKind::Confirm;
  int closingResult_ = mrOk;
  std::uint8_t ticks_ = 0;
  std::string soundFile_;
};

}  // namespace tolv
