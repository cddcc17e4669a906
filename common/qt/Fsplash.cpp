/*
 * Drives a modeless progress window. open() lays the controls out for a mode, centres the window,
 * starts the animation and pushes a cursor. The caller then calls advance() once per record and
 * polls cancelled(), which the Cancel button sets. advance() moves the bar only when a new whole
 * percent is reached, shows the time left in the time-left mode, and pumps messages so the window
 * stays live. The destructor stops the animation and pops the cursor that open() pushed.
 */
#include "common/qt/Fsplash.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "common/Clock.h"
#include "common/DateTime.h"
#include "common/ProgressEstimate.h"
#include "common/ProgressLayout.h"
#include "common/Services.h"
#include "common/TextFit.h"
#include "common/qt/DialogLook.h"
#include "common/qt/ExLabel.h"
#include "common/qt/ShellAnimation.h"
#include "common/qt/Win1252Text.h"

namespace tolv {

namespace {

constexpr int kTitleChars = 40;

void Place(QWidget* widget, const ControlRect& r) { widget->setGeometry(r.left, r.top, r.width, r.height); }

}  // namespace

// The window has no parent, no frame and stays above other windows; every control sits on Panel1,
// which open() sizes to the whole window.
TSps::TSps()
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Panel1(Named(new QFrame(this), "Panel1")),
      Animate1(Named(new ShellAnimation(Panel1), "Animate1")),
      LTitulo(Named(new TExLabel(Panel1), "LTitulo")),
      Ltexto(Named(new QLabel(Panel1), "Ltexto")),
      Progreso(Named(new QProgressBar(Panel1), "Progreso")),
      Ltime(Named(new QLabel(Panel1), "Ltime")),
      btnCancelar(Named(new QPushButton(Panel1), "btnCancelar")) {
  setObjectName("TSPS");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(2);
  for (QLabel* label : {static_cast<QLabel*>(LTitulo), Ltexto, Ltime}) label->setText("---");
  QFont titleFont = LTitulo->font();
  titleFont.setBold(true);
  titleFont.setItalic(true);
  LTitulo->setFont(titleFont);
  LTitulo->setCaption3D(TExLabelCaptionStyle::CsLowered);
  SetTextColour(LTitulo, kNavyText);
  Progreso->setRange(0, 100);
  Progreso->setValue(0);
  Progreso->setTextVisible(false);
  btnCancelar->setText(FromWin1252(Translate("&Cancelar")));
  btnCancelar->setCursor(Qt::PointingHandCursor);
  SetTextColour(btnCancelar, kMaroonText);
  connect(btnCancelar, &QPushButton::clicked, this, &TSps::BtnCancelarClick);
}

TSps::~TSps() {
  Animate1->stop();
  // The cursor is popped only when open() has pushed one, so a window that was never opened leaves
  // the cursor stack alone.
  if (cursorPushed_) PopCursor();
}

void TSps::open(ProgressMode mode, std::uint8_t animation, std::uint32_t total,
                const std::string& title, const std::string& text) {
  mode_ = mode;
  LTitulo->setText(FromWin1252(TruncateEllipsis(title, kTitleChars)));
  Ltexto->setText(FromWin1252(text));
  Ltime->clear();
  done_ = 0;
  cancelled_ = false;
  Animate1->setClip(animation);

  const ProgressLayout layout = LayOutProgress(mode, animation);
  Place(Animate1, layout.animation);
  Place(LTitulo, layout.title);
  Place(Ltexto, layout.text);
  Place(Progreso, layout.bar);
  Place(Ltime, layout.time);
  Place(btnCancelar, layout.cancel);
  Progreso->setVisible(layout.barShown);
  btnCancelar->setVisible(layout.cancelShown);
  Ltime->setVisible(layout.timeShown);
  setFixedSize(layout.formWidth, layout.formHeight);
  Panel1->setGeometry(0, 0, layout.formWidth, layout.formHeight);
  // The window is centred on the primary screen's free area; with no primary screen it keeps its
  // position.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }

  Animate1->play();
  total_ = total;
  nextPercentAt_ = 0;
  startTick_ = TickCount();
  // The arrow cursor is used while Cancel is offered, so the button can be clicked; otherwise the
  // busy cursor is used.
  if (layout.cancelShown) {
    ArrowCursor();
  } else {
    BusyCursor();
  }
  cursorPushed_ = true;
}

void TSps::advance(std::uint32_t n) {
  done_ += n;
  // With a total of 0 the count still grows, but nothing is drawn and no messages are pumped.
  if (total_ == 0) return;
  // A display that fails to update must never stop the caller's loop.
  try {
    // Called once a record: the bar is looked at only when it may move.
    if (done_ >= nextPercentAt_ || done_ == total_) {
      const auto percent = static_cast<int>(ProgressPercent(done_, total_));
      // This is the first count at or past the next whole percent, rounded up. At 1 % of a total
      // of 250, (2 × 250 + 99) / 100 = 5.
      nextPercentAt_ = (std::uint64_t{static_cast<std::uint32_t>(percent) + 1} * total_ + 99) / 100;
      if (percent != Progreso->value()) {
        // Below the maximum the bar follows the percentage; it reaches the maximum only when done_
        // equals total_.
        if (percent < Progreso->maximum() || done_ == total_) Progreso->setValue(percent);
        if (mode_ == ProgressMode::BarCancelAndTimeLeft && done_ < total_) showTimeLeft();
      }
    }
    PumpMessages();
  } catch (...) {
  }
}

void TSps::showTimeLeft() {
  const std::int64_t left = SecondsLeft(done_, total_, TickCount() - startTick_);
  // An estimate of zero or less clears the line instead of showing a time.
  if (left <= 0) {
    Ltime->clear();
    return;
  }
  Ltime->setText(FromWin1252(Translate("Restan ...") + " " + TimeToStr(SecondsToTime(left))));
}

// Only marks the run cancelled for the caller to poll. The button is disabled so a second click
// does nothing, and the title shows the cancelling text in maroon.
void TSps::BtnCancelarClick() {
  if (cancelled_) return;
  cancelled_ = true;
  LTitulo->setText(FromWin1252(Translate("Cancelando ...")));
  SetTextColour(LTitulo, kMaroonText);
  btnCancelar->setEnabled(false);
}

}  // namespace tolv
