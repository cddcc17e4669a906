#include "common/qt/fSimpleAcercaDe.h"

#include <QApplication>
#include <QDate>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <string>

#include "common/Services.h"
#include "common/SystemFolders.h"
#include "common/Version.h"
#include "common/qt/Deri0002Interface.h"
#include "common/qt/DialogLook.h"
#include "platform/ShellOpen.h"
#include "common/qt/Win1252Text.h"

namespace tolv {

namespace {

constexpr const char* kMakerWeb = "www.zuzed.example";

// The maker's logo, drawn rather than stored: the name in navy on a clear ground.
QPixmap MakerLogo() {
  QPixmap logo(94, 31);
  // The pixmap is cleared to transparent before painting, so only the text covers the label behind
  // it.
  logo.fill(Qt::transparent);
  QPainter painter(&logo);
  QFont font("Times New Roman", 18, QFont::Bold, true);
  painter.setFont(font);
  painter.setPen(kNavyText);
  painter.drawText(logo.rect(), Qt::AlignCenter, "Vivi");
  return logo;
}

}  // namespace

Tfsabout::Tfsabout()
    : QDialog(nullptr, kDialogFrame),
      iIcon(Named(new QLabel(this), "iIcon")),
      imageVivi(Named(new QLabel(this), "imageVivi")),
      lappTitle(Named(new QLabel(this), "lappTitle")),
      lmarca(Named(new QLabel(this), "lmarca")),
      lweb(Named(new QLabel(this), "lweb")),
      btnSalir(Named(new QPushButton(this), "btnSalir")) {
  setObjectName("TFSABOUT");
  setWindowTitle("Acerca de ...");
  setFixedSize(368, 115);
  iIcon->setGeometry(31, 7, 32, 32);
  iIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
  imageVivi->setGeometry(2, 48, 94, 31);
  // A translucent label background lets the transparent parts of the logo show the dialog.
  imageVivi->setAttribute(Qt::WA_TranslucentBackground);
  imageVivi->setPixmap(MakerLogo());
  lappTitle->move(106, 15);
  lappTitle->setText(
      FromWin1252(Services().programFacts().applicationTitle + " " + FileVersion(ProgramPath())));
  // The label is sized to its text, whose length depends on the title and the version.
  lappTitle->adjustSize();
  lmarca->setGeometry(106, 49, 226, 13);
  // The year comes from the current date, so the notice follows the system clock.
  lmarca->setText(FromWin1252("Copyright \xA9 " + std::to_string(QDate::currentDate().year()) +
                              " Zuzed Software"));
  lweb->move(106, 67);
  lweb->setText(kMakerWeb);
  QFont underlined = lweb->font();
  underlined.setUnderline(true);
  lweb->setFont(underlined);
  SetTextColour(lweb, Qt::blue);
  lweb->setCursor(Qt::PointingHandCursor);
  lweb->adjustSize();
  // The dialog filters the label's events, since a label has no clicked signal.
  lweb->installEventFilter(this);
  btnSalir->setGeometry(284, 84, 75, 25);
  btnSalir->setText("&Salir");
  btnSalir->setDefault(true);
  // Escape and "&Salir" close the box alike.
  connect(btnSalir, &QPushButton::clicked, this, &QDialog::reject);
}

bool Tfsabout::eventFilter(QObject* watched, QEvent* event) {
  // Only a left-button release on the web label counts as a click. That event is consumed, and
  // every other event goes to the default filter.
  if (watched == lweb && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    lwebClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void Tfsabout::lwebClick() { ShellOpen("http://" + ToWin1252(lweb->text())); }

void ShowAboutBox() {
  try {
    Tfsabout box;
    box.exec();
  } catch (...) {
  }
}

void ShowAbout(QWidget* mainWindow) {
  // The external library is asked first with the provider id; only when it answers false is the
  // built-in box shown.
  if (!ShowExternalAbout(mainWindow, Services().programFacts().providerId, -1, {})) ShowAboutBox();
}

}  // namespace tolv
