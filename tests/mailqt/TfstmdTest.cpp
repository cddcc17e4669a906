// The compose dialog, driven through its own controls.
#include "mail/qt/fSendViviMailDialog.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <vector>

#include "ComposeFixture.h"
#include "common/Clock.h"
#include "common/FormatSettings.h"
#include "common/qt/ExtEdit.h"
#include "mail/qt/fSendMail.h"
#include "support/SmtpSink.h"

namespace tolv {
namespace {

using testing::ComposeTest;
using testing::FreePort;
using testing::ScratchFolder;
using testing::ScriptedCompose;

// Account settings in key=value lines ended by CR LF; tests that send append SMTPport and other
// keys to it, and the sender line is built from userName and userAddress.
constexpr const char* kAccount =
    "cnxModem=0\r\nhostName=127.0.0.1\r\nuserId=pc1\r\nuserName=Ana\r\nuserAddress=ana@tolv.es\r\n";

// Captions of the attachment list from top to bottom, each a file name with its size in KB.
QStringList Captions(const QListWidget& list) {
  QStringList out;
  for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
  return out;
}

// Hands the key press straight to the widget, as it would arrive if the widget had focus.
void PressDelete(QWidget& widget) {
  QKeyEvent event(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

// Waits for a detached program to leave its record; empty when it never does.
std::string AwaitArguments(const testing::StandInProgram& program) {
  // Checks every 10 ms for up to 500 rounds, so the program gets about five seconds to run.
  for (int i = 0; i < 500 && program.arguments().empty(); ++i) SleepMilliseconds(10);
  return program.arguments();
}

// A TCP port that takes connections and never says a word.
class SilentServer {
public:
  // Port 0 in the zeroed address lets the system pick a free port, and getsockname reads back the
  // one chosen. With a backlog of 4, connections complete without an accept, so a client waits for
  // a greeting that never comes.
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 4);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size);
    port = ntohs(a.sin_port);
  }
  // Closing the socket when the test ends drops any connection still queued.
  ~SilentServer() { ::close(fd_); }
  int port = 0;

private:
  int fd_ = -1;
};

// The last case shows the check is only for non-empty text: a lone ";" and a blank subject still
// enable sending.
TEST_F(ComposeTest, SendNeedsARecipientAndASubject) {
  Account(kAccount);
  auto& d = Open("");
  EXPECT_EQ(d.editDe->text(), "Ana (ana@tolv.es)");
  struct Case {
    const char *to, *subject;
    bool enabled;
  };
  const Case cases[] = {{"", "", false},
                        {"luis@tolv.es", "", false},
                        {"", "Ventas", false},
                        {"luis@tolv.es", "Ventas", true},
                        {";", " ", true}};
  for (const Case& c : cases) {
    d.editA->setText(c.to);
    // Copy is filled every time, so the cases with an empty To show that a CC address does not
    // make up for it.
    d.editCopia->setText("eva@tolv.es");
    d.editAsunto->setText(c.subject);
    EXPECT_EQ(d.tbAplicar->isEnabled(), c.enabled) << c.to << "|" << c.subject;
    // The send item is checked after the menu's aboutToShow, the point where its state is expected
    // to follow the fields.
    emit d.pmOpciones->aboutToShow();
    EXPECT_EQ(d.itSendMail->isEnabled(), c.enabled) << c.to << "|" << c.subject;
  }
}

TEST_F(ComposeTest, EachFileIsListedOnceWithItsSizeAndDeleteRemovesTheChosen) {
  // With these separators, 2560 bytes show as 2560 / 1024 = 2,50 KB and 2000000 bytes as 1953.125
  // KB, rounded to 1.953,13; the empty file gives 0,00.
  Formats().decimalSeparator = ',';
  Formats().thousandSeparator = '.';
  Account(kAccount);
  const std::string ventas = scratch.write("ventas.trf", std::string(2560, 'x'));
  scratch.write("VENTAS.TRF", std::string(2000000, 'y'));
  scratch.write("Anexo.txt", "");
  std::filesystem::create_directories(scratch.path("sub"));
  std::filesystem::create_symlink(ventas, scratch.path("enlace.trf"));
  // The dialog opens with ventas.trf already attached.
  auto& d = Open(ventas);
  // The answer mixes paths that lead back to ventas.trf (through sub/.. and a symbolic link), a
  // missing file, a directory and two new files; only the two new files join the list.
  d.attachAnswer = {QString::fromStdString(scratch.path("sub/../ventas.trf")),
                    QString::fromStdString(scratch.path("enlace.trf")),
                    QString::fromStdString(scratch.path("no-existe.trf")),
                    QString::fromStdString(scratch.path("VENTAS.TRF")),
                    QString::fromStdString(scratch.path("Anexo.txt")), QString::fromStdString(scratch.path("sub"))};
  d.tbAdjuntar->click();
  d.addArchivo->trigger();
  // Linux names are case-sensitive: VENTAS.TRF is another file.
  EXPECT_EQ(Captions(*d.lvAdjuntar),
            QStringList({"Anexo.txt (0,00 KB)", "VENTAS.TRF (1.953,13 KB)", "ventas.trf (2,50 KB)"}));

  // Delete with nothing chosen removes nothing.
  PressDelete(*d.lvAdjuntar);
  EXPECT_EQ(d.lvAdjuntar->count(), 3);
  d.lvAdjuntar->item(0)->setSelected(true);
  d.lvAdjuntar->item(1)->setSelected(true);
  PressDelete(*d.lvAdjuntar);
  EXPECT_EQ(Captions(*d.lvAdjuntar), QStringList({"ventas.trf (2,50 KB)"}));
  // The path kept is the one the dialog was opened with, not one of the other routes to it.
  EXPECT_EQ(d.AttachmentPaths(), std::vector<std::string>({ventas}));

  // The Quitar button and the list's context menu remove the chosen as Delete does.
  d.addArchivo->trigger();
  ASSERT_EQ(d.lvAdjuntar->count(), 3);
  d.lvAdjuntar->item(0)->setSelected(true);
  d.tbQuitar->click();
  EXPECT_EQ(Captions(*d.lvAdjuntar), QStringList({"VENTAS.TRF (1.953,13 KB)", "ventas.trf (2,50 KB)"}));
  ASSERT_TRUE(d.lvAdjuntar->actions().contains(d.quitarArchivo));
  d.lvAdjuntar->item(0)->setSelected(true);
  d.quitarArchivo->trigger();
  EXPECT_EQ(Captions(*d.lvAdjuntar), QStringList({"ventas.trf (2,50 KB)"}));

  // A starting file that does not exist is not attached.
  auto& missing = Open(scratch.path("no-existe.trf"));
  EXPECT_EQ(missing.lvAdjuntar->count(), 0);
}

TEST_F(ComposeTest, TheMessageTakesTheFieldsAsTyped) {
  Account(kAccount);
  const std::string ventas = scratch.write("ventas.trf", "I");
  auto& d = Open(ventas);
  d.editA->setText("luis@tolv.es; eva@tolv.es");
  d.editCopia->setText(";jefe@tolv.es;");
  d.editAsunto->setText(QString(300, QChar('a')));
  d.mMensaje->setPlainText(QString::fromUtf8("Hola\n\nAdiós"));
  // To is split at ";" with the blank after it dropped. CC keeps the empty entry before its first
  // ";" but none after the last, and no BCC was typed. The 300-letter subject is cut to 255, the
  // body is split into lines with the blank one kept, and the accented letter comes out as one
  // code-page byte.
  const MailMessage m = d.ComposedMessage();
  EXPECT_EQ(m.To, std::vector<std::string>({"luis@tolv.es", "eva@tolv.es"}));  // the blank after ";" is no part of it
  EXPECT_EQ(m.CC, std::vector<std::string>({"", "jefe@tolv.es"}));
  EXPECT_TRUE(m.BCC.empty());
  EXPECT_EQ(m.Subject, std::string(255, 'a'));
  EXPECT_EQ(m.Body, std::vector<std::string>({"Hola", "", "Adi\xF3s"}));
  EXPECT_EQ(m.Attachments, std::vector<std::string>({ventas}));
}

// Texts the code page holds keep its bytes; any other goes as UTF-8, and so
// does text whose code-page bytes would read as UTF-8.
TEST_F(ComposeTest, TextsBeyondWindows1252AreHandedOnAsUtf8) {
  Account(kAccount);
  auto& d = Open(scratch.write("ventas.trf", "I"));
  d.editA->setText(QString::fromUtf8("\xCE\xA9mega <o@tolv.es>"));
  // 9 characters come before the checks, plus 300 checks; cutting to 255 characters leaves 246
  // checks, each 3 bytes in UTF-8, so the cut falls between characters.
  d.editAsunto->setText(QString::fromUtf8("Flecha \xE2\x86\x92 ") + QString(300, QChar(0x2713)));
  d.mMensaje->setPlainText(QString::fromUtf8("A\xC3\xB1o\n\xC3\x83\xC2\xB1"));
  const MailMessage m = d.ComposedMessage();
  // Its first character is outside the code page, so To keeps the UTF-8 bytes it was typed with.
  EXPECT_EQ(m.To, std::vector<std::string>({"\xCE\xA9mega <o@tolv.es>"}));
  std::string checks;
  for (int i = 0; i < 246; ++i) checks += "\xE2\x9C\x93";
  EXPECT_EQ(m.Subject, "Flecha \xE2\x86\x92 " + checks);  // 255 characters, none cut in half
  // Each body line is judged on its own: the first keeps its code-page byte, and the second goes
  // as UTF-8.
  EXPECT_EQ(m.Body, std::vector<std::string>({"A\xF1o", "\xC3\x83\xC2\xB1"}));
}

TEST_F(ComposeTest, AFailedSendKeepsTheDialogAndShowsTheLog) {
  // Nobody listens on the free port, so the send fails while connecting.
  Account(std::string(kAccount) + "SMTPport=" + std::to_string(FreePort()) + "\r\nshowInterface=0\r\n");
  auto& d = Open(scratch.write("ventas.trf", "I"));
  d.editA->setText("luis@tolv.es");
  d.editAsunto->setText("Ventas");
  d.tbAplicar->click();
  EXPECT_TRUE(d.isVisible());
  // The dialog stays open and not accepted, with the typed recipient and a re-enabled Cancel, so
  // the user can try again.
  EXPECT_NE(d.result(), QDialog::Accepted);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].kind, MessageKind::Error);
  EXPECT_EQ(services.messages[0].title, "Error en envio de mensaje ...");
  // One error with an empty message text and the &Seguir button; the reason is written to the log
  // instead.
  EXPECT_EQ(services.messages[0].message, "");
  EXPECT_EQ(services.messages[0].caption1, "&Seguir");
  EXPECT_EQ(d.editA->text(), "luis@tolv.es");
  EXPECT_TRUE(d.tbCancelar->isEnabled());
  EXPECT_NE(ScratchFolder::read(LogPath()).find("-> Fallo al enviar: Not Connected\n"), std::string::npos);
  // The log viewer is launched with the log path, and its recorded arguments end with a newline.
  EXPECT_EQ(AwaitArguments(logViewer), LogPath() + "\n");
}

// A missing log file is reported by its path as information, and no viewer is started.
TEST_F(ComposeTest, ALogThatIsMissingIsSaidSo) {
  ShowLogFile(scratch.path("no-existe.log"), logViewer.path());
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].kind, MessageKind::Information);
  EXPECT_EQ(services.messages[0].title, "No se puede Mostrar ...");
  EXPECT_EQ(services.messages[0].message, scratch.path("no-existe.log"));
  EXPECT_EQ(services.messages[0].caption1, "&Seguir");
  EXPECT_EQ(logViewer.arguments(), "");
}

TEST_F(ComposeTest, DuringASendTheDialogStaysAndASecondSendFrontsTheSession) {
  const SilentServer server;
  // The silent server accepts the connection but never greets. serverTimeOut=1000 ms, against the
  // 600000 that is ten minutes below, ends the session after one second.
  Account(std::string(kAccount) + "SMTPport=" + std::to_string(server.port) + "\r\nserverTimeOut=1000\r\n");
  auto& d = Open(scratch.write("ventas.trf", "I"));
  d.editA->setText("luis@tolv.es");
  d.editAsunto->setText("Ventas");
  bool seen = false, shown = false, stayed = false, cancelOff = false, restored = false;
  QString caption;
  // The send click does not return until the session ends and events keep flowing meanwhile, so
  // this zero-delay timer fires during the send while the session window is a child of the dialog.
  QTimer::singleShot(0, &d, [&] {
    Tfsmail* session = d.findChild<Tfsmail*>();
    seen = true;
    if (!session) return;
    shown = session->isVisible();
    caption = session->windowTitle();
    cancelOff = !d.tbCancelar->isEnabled();
    // Close, reject and Salir are all tried, and none of them takes the dialog away while the
    // session runs.
    d.close();
    d.reject();
    d.Salir1->trigger();
    stayed = d.isVisible();
    // A second send click while one is running starts nothing; instead it brings the minimized
    // session window back up.
    session->showMinimized();
    d.tbAplicar->click();
    restored = !session->isMinimized() && session->isVisible();
  });
  d.tbAplicar->click();
  ASSERT_TRUE(seen);
  EXPECT_TRUE(shown);
  EXPECT_EQ(caption, "Enviando Correo de Ana (ana@tolv.es)");
  EXPECT_TRUE(cancelOff);
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(restored);
  // The session window is gone once the send ends.
  EXPECT_EQ(d.findChild<Tfsmail*>(), nullptr);
  // One session ran: the second click started nothing.
  EXPECT_EQ(services.messages.size(), 1u);
  // Cancel now asks whether to drop the typed fields; answer 1 says yes, so the dialog closes.
  services.answer = 1;  // the typed message may go
  d.tbCancelar->click();
  EXPECT_FALSE(d.isVisible());
}

TEST_F(ComposeTest, TheAccountCommandSavesOnlyWhatTheUserApplied) {
  Account(kAccount);
  const std::string before = ScratchFolder::read(scratch.path("tolvsys.ini"));
  auto& d = Open("");
  // Leaving the account dialog without applying leaves tolvsys.ini byte for byte as before.
  d.accountAnswer = [](MailAccountSettings&) { return false; };
  d.cfgConexion->trigger();
  EXPECT_EQ(ScratchFolder::read(scratch.path("tolvsys.ini")), before);

  d.accountAnswer = [](MailAccountSettings& s) {
    s.userName = "Eva";
    s.userAddress = "eva@tolv.es";
    return true;
  };
  // Applying updates the sender line and writes the account to tolvsys.ini, together with the log
  // file path.
  d.cfgConexion->trigger();
  EXPECT_EQ(d.editDe->text(), "Eva (eva@tolv.es)");
  const std::string after = ScratchFolder::read(scratch.path("tolvsys.ini"));
  EXPECT_NE(after.find("userAddress=eva@tolv.es"), std::string::npos) << after;
  EXPECT_NE(after.find("logFile=" + LogPath()), std::string::npos) << after;
}

// "Adjuntar como PDF" is off at first and keeps the user's last choice in the
// account section, apart from a saved account, which leaves it as it is.
TEST_F(ComposeTest, TheAttachAsPdfBoxKeepsTheLastChoice) {
  Account(kAccount);
  EXPECT_FALSE(Open("").CbAdjuntarPdf->isChecked());
  EXPECT_EQ(dialog->CbAdjuntarPdf->text(), "Adjuntar como PDF");
  // Ticking the box and destroying the dialog stores attachAsPdf=1; the next dialog opens ticked
  // and its account carries the flag.
  dialog->CbAdjuntarPdf->click();
  dialog.reset();
  EXPECT_NE(ScratchFolder::read(scratch.path("tolvsys.ini")).find("attachAsPdf=1"), std::string::npos);
  auto& d = Open("");
  EXPECT_TRUE(d.CbAdjuntarPdf->isChecked());
  EXPECT_TRUE(d.Account().attachAsPdf);
  d.accountAnswer = [](MailAccountSettings& s) {
    s.hostName = "smtp.tolv.es";
    return true;
  };
  // ConfigClick saves an account with only hostName changed, and the next dialog still opens
  // ticked.
  d.ConfigClick();
  EXPECT_TRUE(Open("").CbAdjuntarPdf->isChecked());
  // Unticking is stored the same way, on destroying the dialog.
  dialog->CbAdjuntarPdf->click();
  dialog.reset();
  EXPECT_FALSE(Open("").CbAdjuntarPdf->isChecked());
}

TEST_F(ComposeTest, ARecipientTheServerRefusedIsNamedWithItsReason) {
  // The SMTP sink needs the Python package aiosmtpd, so the test is skipped without it.
  if (!testing::SmtpSinkAvailable()) GTEST_SKIP() << "aiosmtpd is not installed";
  const int port = testing::FreePort();
  const testing::SmtpSink sink(port, scratch.dir());
  ASSERT_TRUE(sink.ready());
  Account(std::string(kAccount) + "SMTPport=" + std::to_string(port) + "\r\nshowInterface=0\r\n");
  auto& d = Open(scratch.write("ventas.trf", "I"));
  d.editA->setText("luis@tolv.es; rechazado@tolv.es");
  d.editAsunto->setText("Ventas");
  // Answer 1 picks the second button, "Ver &registro", which opens the log.
  services.answer = 1;
  d.tbAplicar->click();
  // One refused recipient still counts as sent: the dialog is accepted and the note is a warning,
  // not an error.
  EXPECT_EQ(d.result(), QDialog::Accepted);
  ASSERT_EQ(services.messages.size(), 1u);
  EXPECT_EQ(services.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(services.messages[0].title, "Mensaje enviado ...");
  EXPECT_EQ(services.messages[0].message,
            "El mensaje se envi\xF3, pero el servidor rechaz\xF3:\nrechazado@tolv.es: 550 5.1.1 Buz\xF3n inexistente");
  EXPECT_EQ(services.messages[0].caption2, "Ver &registro");
  // The log is at hand: the second button shows it.
  EXPECT_EQ(AwaitArguments(logViewer), LogPath() + "\n");
  // The sink's envelope file lists the sender and then only the accepted recipient.
  EXPECT_EQ(ScratchFolder::read(scratch.path("1.env")), "ana@tolv.es\nluis@tolv.es\n");
}

TEST_F(ComposeTest, CancelInTheSessionWindowEndsTheSendAndKeepsTheFields) {
  const SilentServer server;
  // 600000 ms is ten minutes, so the session can only end this soon through Cancel.
  Account(std::string(kAccount) + "SMTPport=" + std::to_string(server.port) + "\r\nserverTimeOut=600000\r\n");
  auto& d = Open(scratch.write("ventas.trf", "I"));
  d.editA->setText("luis@tolv.es");
  d.editAsunto->setText("Ventas");
  d.mMensaje->setPlainText("Hola");
  bool clicked = false;
  QTimer::singleShot(0, &d, [&] {
    if (Tfsmail* session = d.findChild<Tfsmail*>()) {
      // The session window's Cancel ends the send while it waits for the server.
      session->btCancelar->click();
      clicked = true;
    }
  });
  d.tbAplicar->click();
  ASSERT_TRUE(clicked);
  // Ended by the user, not by the ten-minute time-out, and nothing to acknowledge.
  EXPECT_TRUE(services.messages.empty());
  // The dialog stays with its fields and with Cancel enabled, and the log records the
  // interruption.
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.editA->text(), "luis@tolv.es");
  EXPECT_EQ(d.mMensaje->toPlainText(), "Hola");
  EXPECT_TRUE(d.tbCancelar->isEnabled());
  EXPECT_NE(ScratchFolder::read(LogPath()).find("-> Env\xC3\xADo interrumpido\n"), std::string::npos);
}

TEST_F(ComposeTest, ATypedMessageIsDiscardedOnlyWhenTheUserSaysSo) {
  // Escape is delivered to the dialog as a key press.
  const auto escape = [](QWidget& w) {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
  };
  const std::vector<std::pair<const char*, std::function<void(ScriptedCompose&)>>> ways = {
      {"Escape", [&](ScriptedCompose& d) { escape(d); }},
      {"Salir", [](ScriptedCompose& d) { d.Salir1->trigger(); }},
      {"Cancelar", [](ScriptedCompose& d) { d.tbCancelar->click(); }},
      {"close", [](ScriptedCompose& d) { d.close(); }},
  };
  const std::vector<std::pair<const char*, std::function<void(ScriptedCompose&)>>> edits = {
      {"untouched", [](ScriptedCompose&) {}},
      {"recipient", [](ScriptedCompose& d) { d.editCCO->setText("x@tolv.es"); }},
      {"text", [](ScriptedCompose& d) { d.mMensaje->setPlainText("Hola"); }},
      {"attachment", [&](ScriptedCompose& d) { d.AddAttachment(scratch.write("otro.txt", "o")); }},
  };
  // Every way of closing is tried with every edit and both answers: 4 × 4 × 2 = 32 runs.
  for (const auto& [way, close] : ways) {
    for (const auto& [edit, apply] : edits) {
      // The file the dialog opens with does not count as a change; any typed field or added
      // attachment does.
      const bool touched = std::string(edit) != "untouched";
      for (const int answer : {0, 1}) {
        SCOPED_TRACE(std::string(way) + " " + edit + " answer " + std::to_string(answer));
        services.messages.clear();
        services.answer = answer;
        auto& d = Open(scratch.write("ventas.trf", "I"));
        apply(d);
        close(d);
        // An unchanged dialog closes without asking.
        if (!touched) {
          EXPECT_TRUE(services.messages.empty());
          EXPECT_FALSE(d.isVisible());
          continue;
        }
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].kind, MessageKind::Confirm);
        EXPECT_EQ(services.messages[0].title, "\xBF" "Descartar el mensaje?");
        // Answer 0 takes the first button and the dialog stays; answer 1 takes the second and it
        // closes.
        EXPECT_EQ(services.messages[0].caption1, "&No");  // the default button
        EXPECT_EQ(services.messages[0].caption2, "&S\xED");
        EXPECT_EQ(d.isVisible(), answer == 0);
      }
    }
  }
}



TEST_F(ComposeTest, AnAccountWithoutServerOrSenderIsCompletedBeforeTheSend) {
  struct Case {
    const char* keys;
    const char* shown;
    const char* note;
  };
  // Each case lacks the SMTP host, the sender's address or both, and the note names exactly what
  // is missing.
  const Case cases[] = {
      {"", "", "Para enviar falta el Servidor SMTP y el E-Mail del Usuario."},
      {"userName=Ana\r\nuserAddress=ana@tolv.es\r\n", "Ana (ana@tolv.es)", "Para enviar falta el Servidor SMTP."},
      {"userName=Ana\r\nhostName=127.0.0.1\r\n", "Ana", "Para enviar falta el E-Mail del Usuario."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    services.messages.clear();
    Account(std::string(c.keys) + "showInterface=0\r\n");
    auto& d = Open(scratch.write("ventas.trf", "I"));
    // The sender line shows the name with the address in brackets, the name alone when there is no
    // address, and nothing when neither is set.
    EXPECT_EQ(d.editDe->text(), c.shown);
    d.editA->setText("luis@tolv.es");
    d.editAsunto->setText("Ventas");
    // Send is enabled anyway, because the missing settings are asked for when sending.
    ASSERT_TRUE(d.tbAplicar->isEnabled());
    // Left without applying: nothing is sent and nothing else is said.
    d.accountAnswer = [](MailAccountSettings&) { return false; };
    d.tbAplicar->click();
    // The note is recorded once for this click.
    ASSERT_EQ(d.accountNotes, std::vector<std::string>{c.note});
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(d.isVisible());
    // Completed: the account is kept and the send goes on (to a port nobody listens on).
    d.accountAnswer = [](MailAccountSettings& s) {
      s.hostName = "127.0.0.1";
      s.userAddress = "eva@tolv.es";
      // A free port nobody listens on, so the send that follows fails while connecting and shows
      // the usual error.
      s.SMTPport = testing::FreePort();
      return true;
    };
    d.tbAplicar->click();
    // The second click asks for the account again, which adds a second note.
    EXPECT_EQ(d.accountNotes.size(), 2u);
    EXPECT_EQ(d.Account().hostName, "127.0.0.1");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].title, "Error en envio de mensaje ...");
    // The completed account is saved before the send.
    EXPECT_NE(ScratchFolder::read(scratch.path("tolvsys.ini")).find("userAddress=eva@tolv.es"), std::string::npos);
  }
}

}  // namespace
}  // namespace tolv
