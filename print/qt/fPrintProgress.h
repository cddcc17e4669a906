#pragma once
// The print progress window: what is printed, on which printer, how many
// sheets were started and how far through the work file the job is, with a
// Cancel that the job asks about before each record. Not modal.
#include <QWidget>
#include <cstdint>
#include <string>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tolv {

class TfLptp : public QWidget {
  Q_OBJECT
public:
  // Placement is kept under this name.
  static constexpr const char* kPlacementName = "fLptp";

  TfLptp();

  // Title and printer name are Windows-1252 bytes; maximum is the gauge's 100 %.
  void open(const std::string& title, std::int32_t maximum, const std::string& printerName);
  void advance(std::int32_t n);
  void page(std::int32_t sheet);
  // True once after Cancel was pressed; the button's tag remembers the answer.
  bool cancelRequested();
  // Saves the placement and hides the window.
  void finish();

  QFrame* PanelFondo;
  QLabel* ImageLpt;
  QLabel* LabelImprimiendo;
  QLabel* LPagina;
  QLabel* LabelImpresora;
  QFrame* PanelProgreso;
  QProgressBar* Progreso;
  QPushButton* botonCancelar;

public slots:
  void BotonCancelarClick();

protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tolv
