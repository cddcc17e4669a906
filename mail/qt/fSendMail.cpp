#include "mail/qt/fSendMail.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>

#include "platform/FormPlacement.h"
#include "platform/qt/ScreenMetrics.h"
#include "common/qt/Win1252Text.h"

namespace tolv {

namespace {

constexpr int kWidth = 414;
constexpr int kHeight = 133;

FormPlacement PlacementOf(const QWidget& window) {
  return {window.y(), window.x(), window.height(), window.width(), Tfsmail::kPlacementName};
}

}  // namespace

Tfsmail::Tfsmail(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("fsmail");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  resize(kWidth, kHeight);
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo");
  Memo->setReadOnly(true);
  Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Sb1 = new QStatusBar(this);
  Sb1->setObjectName("Sb1");
  Sb1->setSizeGripEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Memo, 1);
  layout->addWidget(Sb1);
}

void Tfsmail::SetCaption(const std::string& caption) { setWindowTitle(FromWin1252(caption)); }

void Tfsmail::SetStatusText(const std::string& text) {
  if (text.empty())
    Sb1->clearMessage();
  else
    Sb1->showMessage(FromWin1252(text));
}

void Tfsmail::ShowWindow() {
  const ScreenInfo screen = ScreenOf(*this);
  FormPlacement placement = PlacementOf(*this);
  placement.width = kWidth;
  placement.height = kHeight;
  CenterFormInWorkArea(placement, screen);
  RestoreFormPlacement(placement, screen, true, false);
  move(placement.left, placement.top);
  resize(placement.width, placement.height);
  show();
  raise();
}

void Tfsmail::HideWindow() {
  SaveFormPlacement(PlacementOf(*this));
  hide();
}

bool Tfsmail::Visible() const { return isVisible(); }

void Tfsmail::AppendMemo(const std::string& line) { Memo->appendPlainText(FromWin1252(line)); }

void Tfsmail::BringToFront() {
  if (isMinimized() || !isVisible()) showNormal();
  raise();
  activateWindow();
}

void Tfsmail::closeEvent(QCloseEvent* event) {
  // The session goes on; only the window goes away.
  event->ignore();
  hide();
}

}  // namespace tolv
