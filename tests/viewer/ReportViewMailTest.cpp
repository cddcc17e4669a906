// The viewer's mail commands: the report handed to the desktop's mail
// program, and sent through the program's own account to a real SMTP server.
#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <utility>

#include "ViewerFixture.h"
#include "common/qt/ExtEdit.h"
#include "mail/qt/fSendViviMailDialog.h"
#include "support/SmtpSink.h"
#include "support/ScopedEnvironment.h"
#include "support/StandInProgram.h"

namespace tolv {
namespace {

using testing::ScratchFolder;
using testing::StandInProgram;

using ReportViewMailTest = testing::ViewerTest;

// Each line of the log without its time stamp.
std::vector<std::string> LogTexts(const std::string& log) {
  std::vector<std::string> texts;
  std::size_t at = 0;
  while (at < log.size()) {
    std::size_t end = log.find('\n', at);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(at, end - at);
    const std::size_t arrow = line.find(" -> ");
    texts.push_back(arrow == std::string::npos ? "?" + line : line.substr(arrow + 4));
    at = end + 1;
  }
  return texts;
}

TEST_F(ReportViewMailTest, TheMailButtonHandsTheReportToTheMailProgram) {
  const StandInProgram xdgEmail(scratch, "xdg-email");
  const std::string report = Sample("ventas.trf");
  Open(report);
  Find("tbMail")->trigger();
  // The recorded arguments hold one entry per line, so the mail program must get --utf8, --attach
  // and then the path of the report file itself.
  EXPECT_EQ(xdgEmail.arguments(), "--utf8\n--attach\n" + report + "\n");
  EXPECT_TRUE(services.errors.empty());

  // From here the mail program exits with 3. The mailServer command must report exactly one error,
  // put the cursor back to the arrow and leave the mail button enabled, so a failed hand-over does
  // not leave the window busy.
  xdgEmail.exitWith(3);
  Find("mailServer")->trigger();
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].message, "Fallo en envio de correo");
  EXPECT_EQ(services.errors[0].details,
            "Fallo en autentificacion de servidor de correo: No hay ning\xFAn programa de correo configurado en el "
       "escritorio");
  EXPECT_EQ(services.cursor, CursorShape::Arrow);
  EXPECT_TRUE(Find("tbMail")->isEnabled());
}

// Keeps Qt's events flowing while a command waits, and acts once on the first wait.
class PumpingServices : public testing::RecordingServices {
public:
  // Cleared by std::exchange before it is called, so the action runs on the first processMessages
  // only, even when the action itself waits and pumps again.
  std::function<void()> onFirstPump;
  void processMessages() override {
    RecordingServices::processMessages();
    if (auto act = std::exchange(onFirstPump, nullptr)) act();
    // Qt events are processed after the hook, so the window still handles input while the command
    // waits.
    QCoreApplication::processEvents();
  }
};

TEST_F(ReportViewMailTest, WhileTheMailProgramStartsTheWindowWaitsAndKeepsAHandedOverReport) {
  const StandInProgram xdgEmail(scratch, "xdg-email");
  // Each run leaves a line; the mail program starts only when the test says so.
  const std::string go = scratch.path("go"), runs = scratch.path("runs");
  // The script appends "run" to the runs file and then polls every 10 ms for the go file. The mail
  // command therefore keeps waiting until the hook writes go.
  scratch.write("bin/xdg-email", "#!/bin/sh\necho run >> '" + runs + "'\nwhile [ ! -f '" + go +
                                     "' ]; do sleep 0.01; done\nexit 0\n");
  const std::string report = Sample("ventas.trf"), other = Sample("notas.txt");
  auto& v = Open(report);
  v.show();
  PumpingServices pumping;
  bool heldWhileWaiting = false, stayedOpen = false;
  // Runs inside the wait. A document handed over now must not replace the report being mailed,
  // Salir1 must not close the window, and a second mail command must not start another run.
  pumping.onFirstPump = [&] {
    v.OpenDocument(QString::fromStdString(other));
    heldWhileWaiting = v.Document().SourceName() == report;
    scratch.write("go", "");
    v.Trigger(v.Salir1);
    stayedOpen = v.isVisible();
    v.Trigger(v.mailServer);
  };
  Find("tbMail")->trigger();
  EXPECT_TRUE(heldWhileWaiting);
  EXPECT_TRUE(stayedOpen);
  // Exactly one "run" line, so the mailServer trigger made during the wait did not start the mail
  // program a second time.
  EXPECT_EQ(ScratchFolder::read(runs), "run\n");
  EXPECT_TRUE(pumping.errors.empty());
  // The handed-over document opens only after the wait ends, so the test idles until it is shown.
  EXPECT_TRUE(IdleUntil([&] { return v.Document().SourceName() == other; }));
}

TEST_F(ReportViewMailTest, ViviMailSendsTheOpenReportToTheServerAndLogsEachStep) {
  // Skips rather than fails when the SMTP sink cannot run on this machine.
  if (!testing::SmtpSinkAvailable()) GTEST_SKIP() << "python3-aiosmtpd is not installed (tools/dev.sh installs it)";
  std::filesystem::create_directories(scratch.path("config/tolv"));
  std::filesystem::create_directories(scratch.path("mail"));
  // The sink listens on the free port and stores each received mail in the scratch mail folder as
  // numbered .env and .eml files, which are read below.
  const int port = testing::FreePort();
  const testing::SmtpSink sink(port, scratch.path("mail"));
  ASSERT_TRUE(sink.ready());
  // The settings use CRLF line ends. hostName and SMTPport point the program's own account at the
  // local sink, and userAddress is the sender.
  scratch.write("config/tolv/tolvsys.ini", "[sendMail]\r\ncnxModem=0\r\nhostName=127.0.0.1\r\nSMTPport=" +
                                               std::to_string(port) +
                                               "\r\nuserId=pc1\r\nuserName=Ana\r\nuserAddress=ana@tolv.es\r\n");
  const std::string report = Sample("ventas.trf");
  Open(report);
  bool composed = false;
  // The single-shot timer fires inside the modal compose dialog's event loop, then fills in To and
  // Subject and clicks apply. If no Tfstmd is the active modal widget, composed stays false and
  // the ASSERT below fails.
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<Tfstmd*>(QApplication::activeModalWidget());
    if (!d) return;
    composed = true;
    d->editA->setText("luis@tolv.es");
    d->editAsunto->setText("Ventas");
    d->tbAplicar->click();
  });
  Find("mailVivi")->trigger();
  ASSERT_TRUE(composed);
  EXPECT_TRUE(services.messages.empty());
  // The envelope file holds the sender and then the recipient, one per line.
  EXPECT_EQ(ScratchFolder::read(scratch.path("mail/1.env")), "ana@tolv.es\nluis@tolv.es\n");
  EXPECT_NE(ScratchFolder::read(scratch.path("mail/1.eml")).find("filename=\"ventas.trf\""), std::string::npos);

  // The default log sits beside the program's own settings, in UTF-8.
  const std::vector<std::string> log = LogTexts(ScratchFolder::read(scratch.path("sendMail.log")));
  // The first five log texts must come in this order. The two encoding lines name the full report
  // path.
  const std::vector<std::string> expected = {"Conectado con: 127.0.0.1",
                                             "Enviando mensaje : Ventas",
                                             report + ": Inicio Codificaci\xC3\xB3n",
                                             report + ": Final Codificaci\xC3\xB3n",
                                             "Inicio de Envio"};
  // Five fixed lines, at least one "Enviados: " line and three closing lines make 5 + 1 + 3 = 9,
  // which is expected.size() + 4.
  ASSERT_GE(log.size(), expected.size() + 4);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5), expected);
  std::size_t i = 5;
  while (i < log.size() && log[i].starts_with("Enviados: ")) ++i;
  EXPECT_GT(i, 5u);
  EXPECT_EQ(std::vector<std::string>(log.begin() + static_cast<long>(i), log.end()),
            std::vector<std::string>({"Mensaje Enviado", "Desconectando de 127.0.0.1", "Desconectado de: 127.0.0.1"}));
}

// With "Adjuntar como PDF" chosen, both mail paths carry NAME.pdf made in a
// private temporary folder: the mail program's copy stays until the next
// mail (it may read the file after xdg-email is back), the session's goes
// with the send.
TEST_F(ReportViewMailTest, BothMailPathsCarryThePdfWhenChosen) {
  // TMPDIR points at scratch/tmp for this test's scope, so the PDFs' temporary folders can be
  // found and counted.
  const testing::ScopedEnvironment tmp("TMPDIR", scratch.path("tmp"));
  std::filesystem::create_directories(scratch.path("tmp"));
  std::filesystem::create_directories(scratch.path("config/tolv"));
  std::filesystem::create_directories(scratch.path("mail"));
  // account(port) rewrites the settings with attachAsPdf=1. The first call writes port 1 while
  // only the mail program path is exercised.
  const auto account = [&](int port) {
    scratch.write("config/tolv/tolvsys.ini", "[sendMail]\r\ncnxModem=0\r\nhostName=127.0.0.1\r\nSMTPport=" +
                                                 std::to_string(port) +
                                                 "\r\nuserId=pc1\r\nuserName=Ana\r\nuserAddress=ana@tolv.es\r\n"
                                                 "attachAsPdf=1\r\n");
  };
  account(1);
  const StandInProgram xdgEmail(scratch, "xdg-email");
  Open(Sample("ventas.trf"));
  Find("tbMail")->trigger();
  const std::string args = xdgEmail.arguments();
  // The attachment must lie under scratch/tmp, in a folder whose name starts with "tolv-mail-".
  ASSERT_TRUE(args.starts_with("--utf8\n--attach\n" + scratch.path("tmp/tolv-mail-"))) << args;
  const std::size_t prefix = std::string("--utf8\n--attach\n").size();
  // Drops the "--utf8\n--attach\n" prefix and the trailing newline, which leaves only the PDF
  // path.
  const std::string pdf = args.substr(prefix, args.size() - prefix - 1);
  EXPECT_TRUE(pdf.ends_with("/ventas.pdf")) << pdf;
  // "%PDF-" is the header every PDF file starts with.
  EXPECT_TRUE(ScratchFolder::read(pdf).starts_with("%PDF-"));
  EXPECT_TRUE(services.errors.empty());
  // The next hand-over must remove the previous PDF and pass a new path.
  Find("mailServer")->trigger();
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_NE(xdgEmail.arguments(), args);

  // The server half needs the sink. Skipping here keeps the results already checked for the mail
  // program half.
  if (!testing::SmtpSinkAvailable()) GTEST_SKIP() << "python3-aiosmtpd is not installed (tools/dev.sh installs it)";
  const int port = testing::FreePort();
  const testing::SmtpSink sink(port, scratch.path("mail"));
  ASSERT_TRUE(sink.ready());
  account(port);
  bool composed = false;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<Tfstmd*>(QApplication::activeModalWidget());
    if (!d) return;
    // composed is true only if the dialog opened with the PDF box already ticked by attachAsPdf=1.
    composed = d->CbAdjuntarPdf->isChecked();
    d->editA->setText("luis@tolv.es");
    d->editAsunto->setText("Ventas");
    d->tbAplicar->click();
  });
  Find("mailVivi")->trigger();
  ASSERT_TRUE(composed);
  const std::string eml = ScratchFolder::read(scratch.path("mail/1.eml"));
  EXPECT_NE(eml.find("Content-Type: application/pdf"), std::string::npos) << eml.substr(0, 2000);
  EXPECT_NE(eml.find("filename=\"ventas.pdf\""), std::string::npos);
  // Only the mail program's copy is left.
  std::size_t left = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path("tmp")))
    if (entry.path().extension() == ".pdf") ++left;
  EXPECT_EQ(left, 1u);
}

}  // namespace
}  // namespace tolv
