/*
 * Shows a caught error in a modal, always-on-top dialog that grows downward to fit the message,
 * can swap the message for its details, and plays the error sound. Execute() is the way in: it
 * refuses while another instance exists or errors are silenced, and it swallows any exception. Two
 * file-level flags are shared by all instances: g_open, true from construction to destruction, and
 * g_showErrors, which the check box clears for the rest of the run.
 */
#include "common/qt/Genexcep.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "common/MessageLayout.h"
#include "common/Services.h"
#include "common/Sound.h"
#include "common/qt/DialogLook.h"
#include "common/qt/TickTimer.h"
#include "common/qt/WrappedText.h"
#include "common/qt/Win1252Text.h"

namespace tolv {

namespace {

// With a 2000 ms tick, sound starts on tick 16 (32 s) and the dialog accepts itself on tick 61
// (122 s).
constexpr int kTickMs = 2000;
constexpr std::uint32_t kSilentTicks = 15;
constexpr std::uint32_t kLastTick = 60;

bool g_open = false;
bool g_showErrors = true;

// These are the base client and memo sizes; setUp() adds the extra height that a long message
// needs.
constexpr QSize kClientSize(351, 94);
constexpr QSize kMemoSize(287, 41);
constexpr int kPanelHeight = 57;

// The lines of a text, each carriage return a line break.
QStringList TextLines(const std::string& text) {
  QStringList lines;
  for (const std::string& line : MessageLines(text)) lines << FromWin1252(line);
  return lines;
}

QString DetailsCaption() { return FromWin1252(Translate("Detalles") + " >>"); }

}  // namespace

// Construction marks a dialog open and pushes the arrow cursor, and the destructor undoes both, so
// an instance must be destroyed before later errors can show.
TVexcepcion::TVexcepcion()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint),
      PanelFondo(Named(new QFrame(this), "PanelFondo")),
      ImageExcept(Named(new QLabel(PanelFondo), "ImageExcept")),
      MemoMensaje(Named(new QPlainTextEdit(PanelFondo), "MemoMensaje")),
      CBMostrar(Named(new QCheckBox(this), "CBMostrar")),
      BotonDetalle(Named(new QPushButton(this), "BotonDetalle")),
      btnSalir(Named(new QPushButton(this), "btnSalir")),
      Timer1(Named(new TickTimer(kTickMs, this), "Timer1")) {
  setObjectName("TVEXCEPCION");
  setFixedSize(kClientSize);
  PanelFondo->setGeometry(0, 0, kClientSize.width(), kPanelHeight);
  PanelFondo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ImageExcept->setGeometry(10, 10, 40, 35);
  ImageExcept->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(35, 35));
  MemoMensaje->setGeometry(QRect(QPoint(60, 8), kMemoSize));
  MemoMensaje->setReadOnly(true);
  MemoMensaje->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  MemoMensaje->setFrameStyle(QFrame::NoFrame);
  MemoMensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  MemoMensaje->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette memo = MemoMensaje->palette();
  memo.setColor(QPalette::Base, memo.color(QPalette::Button));
  memo.setColor(QPalette::Text, kNavyText);
  MemoMensaje->setPalette(memo);
  CBMostrar->setGeometry(8, 66, 130, 17);
  CBMostrar->setText(FromWin1252(Translate("Mostrar Mensajes.")));
  CBMostrar->setChecked(true);
  SetTextColour(CBMostrar, kGreenText);
  BotonDetalle->setGeometry(142, 63, 97, 25);
  BotonDetalle->setText(FromWin1252(Translate("&Detalles >>")));
  BotonDetalle->setAutoDefault(false);
  SetTextColour(BotonDetalle, kMaroonText);
  btnSalir->setGeometry(258, 63, 86, 25);
  btnSalir->setText(FromWin1252(Translate("&Salir")));
  btnSalir->setDefault(true);
  SetTextColour(btnSalir, kNavyText);
  btnSalir->setFocus();
  connect(btnSalir, &QPushButton::clicked, this, &QDialog::accept);
  connect(BotonDetalle, &QPushButton::clicked, this, &TVexcepcion::BotonDetalleClick);
  connect(CBMostrar, &QCheckBox::clicked, this, &TVexcepcion::CBMostrarClick);
  connect(Timer1, &TickTimer::ticked, this, &TVexcepcion::Timer1Timer);
  ArrowCursor();
  g_open = true;
}

TVexcepcion::~TVexcepcion() {
  g_open = false;
  PopCursor();
}

bool TVexcepcion::IsOpen() { return g_open; }
bool TVexcepcion::ShowErrors() { return g_showErrors; }
void TVexcepcion::SetShowErrors(bool show) { g_showErrors = show; }

// May run more than once on one dialog: the ticks restart, and grown_ keeps the controls below the
// panel from being moved twice.
void TVexcepcion::setUp(const std::string& message, const std::string& details) {
  ticks_ = 0;
  setWindowTitle(FromWin1252(Services().programFacts().applicationTitle));
  message_ = message;
  details_ = details;
  const QStringList lines = TextLines(message);
  MemoMensaje->setPlainText(lines.join('\n'));
  // A long message (a path, a system text) makes the dialog taller, not shorter of words.
  const int grow =
      std::max(TextBoxHeight(*MemoMensaje, kMemoSize.width(), lines) - kMemoSize.height(), 0);
  // The window, the panel and the memo all grow by the same amount; a message that fits leaves
  // them at their base size.
  setFixedSize(kClientSize.width(), kClientSize.height() + grow);
  PanelFondo->resize(kClientSize.width(), kPanelHeight + grow);
  MemoMensaje->resize(kMemoSize.width(), kMemoSize.height() + grow);
  for (QWidget* below : {static_cast<QWidget*>(CBMostrar), static_cast<QWidget*>(BotonDetalle),
                         static_cast<QWidget*>(btnSalir)})
    below->move(below->x(), below->y() + grow - grown_);
  grown_ = grow;
  BotonDetalle->setEnabled(!details.empty());
  Timer1->begin();
}

void TVexcepcion::Execute(const std::string& message, const std::string& details) {
  // A second error while a dialog is open, or any error after the user unticked the box, is
  // dropped without a dialog.
  if (g_open || !g_showErrors) return;
  // The error dialog is the last resort of error reporting: it may not raise.
  try {
    TVexcepcion dialog;
    dialog.setUp(message, details);
    dialog.exec();
  } catch (...) {
  }
}

// The error sound plays once as the dialog appears, and the dialog is brought to the front and
// activated.
void TVexcepcion::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PlaySoundFile(Services().programFacts().errorSoundFile);
  raise();
  activateWindow();
}

// Toggles the memo between the scrollable details and the message lines. Either way the tick count
// starts again, so reading the details delays both the nag and the self-close.
void TVexcepcion::BotonDetalleClick() {
  detailsShown_ = !detailsShown_;
  if (detailsShown_) {
    BotonDetalle->setText(FromWin1252("<< " + Translate("Original")));
    MemoMensaje->setPlainText(FromWin1252(details_));
    MemoMensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  } else {
    BotonDetalle->setText(DetailsCaption());
    MemoMensaje->setPlainText(TextLines(message_).join('\n'));
    MemoMensaje->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  ticks_ = 0;
}

// Unticking silences every later dialog of the run; the current dialog stays open.
void TVexcepcion::CBMostrarClick() { SetShowErrors(CBMostrar->isChecked()); }

// Reads the sound file from the program facts on each tick and beeps when it is empty. Past tick
// 60 it stops the timer and accepts, as Salir does.
void TVexcepcion::Timer1Timer() {
  ++ticks_;
  if (ticks_ > kSilentTicks) {
    const std::string sound = Services().programFacts().errorSoundFile;
    if (sound.empty()) {
      Beep();
    } else {
      PlaySoundFile(sound);
    }
  }
  if (ticks_ > kLastTick) {
    Timer1->stop();
    accept();
  }
}

}  // namespace tolv
