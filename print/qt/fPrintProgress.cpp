/*
 * Builds and runs the print progress window. The constructor lays out a frameless window whose
 * raised panel holds fixed-position labels, a gauge and a Cancel button. open restores the saved
 * placement, fills in the texts and resets the gauge; advance and page update it as the job goes.
 * Pressing Cancel or Escape only disables the button and resets its tag; cancelRequested turns
 * that into a single true answer. finish saves the placement and hides the window.
 */
#include "print/qt/fPrintProgress.h"

#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/qt/Win1252Text.h"
#include "platform/qt/WindowPlacement.h"
#include "print/qt/PrinterPicture.h"

namespace tolv {

namespace {

constexpr int kWidth = 310;
constexpr int kHeight = 145;
const char* const kTag = "tag";

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& at, const QColor& colour,
                  const QString& caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setGeometry(at);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

}  // namespace

TfLptp::TfLptp() {
  setObjectName("TFLPTP");
  setWindowTitle("Imprimiendo");
  // No system frame, so the raised panel is the window's only border.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  resize(kWidth, kHeight);
  QFont font("MS Sans Serif");
  font.setPointSize(8);
  setFont(font);

  PanelFondo = new QFrame(this);
  PanelFondo->setObjectName("PanelFondo");
  PanelFondo->setFrameStyle(QFrame::Panel | QFrame::Raised);
  PanelFondo->setLineWidth(2);
  PanelFondo->setCursor(Qt::PointingHandCursor);
  // The panel fills the window; every other widget is placed inside it at fixed pixel positions.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PanelFondo);

  ImageLpt = new QLabel(PanelFondo);
  ImageLpt->setObjectName("ImageLpt");
  ImageLpt->setGeometry(14, 14, 32, 32);
  ImageLpt->setPixmap(PrinterPicture(32));
  LabelImprimiendo = MakeLabel(PanelFondo, "LabelImprimiendo", {62, 17, 230, 13}, Qt::blue,
                               "Imprimiendo ");
  LPagina = MakeLabel(PanelFondo, "LPagina", {16, 36, 275, 16}, Qt::black,
                      QString::fromUtf8("Nº Páginas"));
  LPagina->setAlignment(Qt::AlignCenter);
  LabelImpresora = MakeLabel(PanelFondo, "LabelImpresora", {16, 56, 275, 15}, QColor(0, 0, 128), "en");

  PanelProgreso = new QFrame(PanelFondo);
  PanelProgreso->setObjectName("PanelProgreso");
  PanelProgreso->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PanelProgreso->setGeometry(14, 77, 279, 19);
  Progreso = new QProgressBar(PanelProgreso);
  Progreso->setObjectName("Progreso");
  // The bar fills the inside of the sunken panel, so the panel's frame edges it.
  Progreso->setGeometry(PanelProgreso->contentsRect());
  Progreso->setTextVisible(true);
  QPalette bar = Progreso->palette();
  bar.setColor(QPalette::Highlight, QColor(0, 0, 128));
  // The empty part of the gauge takes the button colour instead of the white of an edit field.
  bar.setColor(QPalette::Base, bar.color(QPalette::Button));
  Progreso->setPalette(bar);

  botonCancelar = new QPushButton("&Cancelar", PanelFondo);
  botonCancelar->setObjectName("botonCancelar");
  botonCancelar->setGeometry(111, 107, 85, 25);
  botonCancelar->setCursor(Qt::PointingHandCursor);
  botonCancelar->setIcon(QIcon::fromTheme("process-stop"));
  QPalette text = botonCancelar->palette();
  text.setColor(QPalette::ButtonText, QColor(0, 0, 128));
  botonCancelar->setPalette(text);
  // Tag 0 with the button enabled means no cancel has been asked for yet.
  botonCancelar->setProperty(kTag, 0);
  connect(botonCancelar, &QPushButton::clicked, this, &TfLptp::BotonCancelarClick);
}

void TfLptp::open(const std::string& title, std::int32_t maximum, const std::string& printerName) {
  // Restored before show, so the window appears where finish last saved it.
  RestoreWindowPlacement(*this, kPlacementName);

  LabelImprimiendo->setText("Imprimiendo " + FromWin1252(title));
  LabelImpresora->setText("En " + FromWin1252(printerName));
  LPagina->setText(QString::fromUtf8("Nº Páginas: 1"));
  // A maximum of zero or less gives a 0..0 range, which QProgressBar shows as a busy indicator
  // instead of a percentage.
  Progreso->setRange(0, std::max(maximum, 0));
  Progreso->setValue(0);
  show();
  // Paints now rather than waiting for the event loop, so the texts are up before the job starts
  // working.
  repaint();
}

void TfLptp::advance(std::int32_t n) {
  // Clamped at the top: with a maximum of 100, a value of 98 advanced by 5 shows 100.
  Progreso->setValue(std::min(Progreso->maximum(), Progreso->value() + n));
}

void TfLptp::page(std::int32_t sheet) {
  LPagina->setText(QString::fromUtf8("Nº Páginas: ") + QString::number(sheet));
}

bool TfLptp::cancelRequested() {
  // Trace: a click disables the button and sets tag 0, so the first call returns true and sets tag
  // 1, and later calls return false. Calls made before any click also set tag 1, but a click
  // resets it to 0.
  const bool requested = !botonCancelar->isEnabled() && botonCancelar->property(kTag).toInt() == 0;
  botonCancelar->setProperty(kTag, 1);
  return requested;
}

void TfLptp::finish() {
  SaveWindowPlacement(*this, kPlacementName);
  hide();
}

void TfLptp::BotonCancelarClick() {
  LabelImprimiendo->setText("Cancelando ...");
  QPalette red = LabelImprimiendo->palette();
  red.setColor(QPalette::WindowText, QColor(255, 0, 0));
  LabelImprimiendo->setPalette(red);
  botonCancelar->setEnabled(false);
  botonCancelar->setProperty(kTag, 0);
  // Repaints at once so "Cancelando ..." shows even while the job keeps control.
  repaint();
}

void TfLptp::keyPressEvent(QKeyEvent* event) {
  // Escape is the window's Cancel; a disabled button ignores it.
  if (event->key() == Qt::Key_Escape) {
    // click() emits clicked, so Escape goes through BotonCancelarClick just as a mouse press does.
    if (botonCancelar->isEnabled()) botonCancelar->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace tolv
