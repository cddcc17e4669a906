#pragma once
// The error dialog: a caught error's message, its details behind a toggle, and
// a check box that silences every later error dialog of the run. It nags after
// 30 s (counted again when the details are opened) and closes itself at 122 s.
#include <QDialog>
#include <cstdint>
#include <string>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tolv {

class TickTimer;

class TVexcepcion : public QDialog {
  Q_OBJECT
public:
  TVexcepcion();
  ~TVexcepcion() override;

  // Message and details are Windows-1252 bytes; empty details disable the toggle.
  void setUp(const std::string& message, const std::string& details);

  // Shows the dialog modally, unless one is open already or the user silenced them.
  static void Execute(const std::string& message, const std::string& details);
  static bool IsOpen();
  // Whether error dialogs show at all; true at start, for the whole run.
  static bool ShowErrors();
  static void SetShowErrors(bool show);

  QFrame* PanelFondo;
  QLabel* ImageExcept;
  QPlainTextEdit* MemoMensaje;
  QCheckBox* CBMostrar;
  QPushButton* BotonDetalle;
  QPushButton* btnSalir;
  TickTimer* Timer1;

public slots:
  void BotonDetalleClick();
  void CBMostrarClick();
  void Timer1Timer();

protected:
  void showEvent(QShowEvent* event) override;

private:
  std::string message_;
  std::string details_;
  std::uint32_t ticks_ = 0;
  bool detailsShown_ = false;
  int grown_ = 0;  // pixels the dialog grew to show the whole message
};

}  // namespace tolv
