/*
 * Implements the send session window on a QWidget: a read-only memo of progress lines, a Cancelar
 * button and a status bar stacked in one vertical layout. The session drives it through the
 * SendSessionWindow calls and polls CancelRequested, which the button sets and then disables
 * itself.
 */
#include "mail/qt/fSendMail.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/qt/Win1252Text.h"
#include "mail/qt/fMailPassword.h"
#include "platform/qt/WindowPlacement.h"

namespace tolv {

namespace {

constexpr int kWidth = 414;
constexpr int kHeight = 133;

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
  btCancelar = new QPushButton("&Cancelar", this);
  btCancelar->setObjectName("btCancelar");
  // Cancelling only raises a flag for the session to read; the disabled button cannot raise it a
  // second time.
  connect(btCancelar, &QPushButton::clicked, this, [this] {
    cancelRequested_ = true;
    btCancelar->setEnabled(false);
  });
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 4, 4, 4);
  buttons->addStretch(1);
  buttons->addWidget(btCancelar);
  Sb1 = new QStatusBar(this);
  Sb1->setObjectName("Sb1");
  Sb1->setSizeGripEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Memo, 1);
  layout->addLayout(buttons);
  layout->addWidget(Sb1);
}

void Tfsmail::SetCaption(const std::string& caption) { setWindowTitle(FromWin1252(caption)); }

void Tfsmail::SetStatusText(const std::string& text) {
  // An empty text clears the bar instead of showing an empty message.
  if (text.empty())
    Sb1->clearMessage();
  else
    Sb1->showMessage(FromWin1252(text));
}

void Tfsmail::ShowWindow() {
  // Each session opens at the design size unless the user left it otherwise.
  resize(kWidth, kHeight);
  RestoreWindowPlacement(*this, kPlacementName);
  show();
  raise();
}

void Tfsmail::HideWindow() {
  // Saved on each hide so the next ShowWindow restores it.
  SaveWindowPlacement(*this, kPlacementName);
  hide();
}

bool Tfsmail::Visible() const { return isVisible(); }

void Tfsmail::AppendMemo(const std::string& line) { Memo->appendPlainText(FromWin1252(line)); }

SecretText Tfsmail::AskPassword(const std::string& user, const std::string& server) {
  // Parents the prompt to this window only while it is shown, otherwise to its own parent widget,
  // which may be null.
  return AskMailPassword(user, server, isVisible() ? this : parentWidget());
}

void Tfsmail::BringToFront() {
  // showNormal both restores a minimized window and shows a hidden one before it is raised and
  // activated.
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
