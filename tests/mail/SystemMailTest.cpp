// Handing a message to the desktop's mail program through a stand-in
// xdg-email that records its arguments and exits as the test says.
#include "mail/SystemMail.h"

#include <gtest/gtest.h>

#include <string>

#include "support/RecordingServices.h"
#include "support/ScratchFolder.h"
#include "support/StandInProgram.h"

namespace tolv {
namespace {

using testing::ScratchFolder;
using testing::StandInProgram;

// Skips argv[0] so only the arguments are compared, and ends each with a newline so an empty
// argument still shows as a blank line.
std::string Lines(const std::vector<std::string>& argv) {
  std::string out;
  for (std::size_t i = 1; i < argv.size(); ++i) out += argv[i] + "\n";
  return out;
}

TEST(SystemMail, EveryFieldBecomesAnOptionArgumentInUtf8) {
  MailMessage m;
  // The empty address is dropped, while one starting with a dash is still passed, as the value
  // after its own --to.
  m.To = {"luis@tolv.es", "", "-x@tolv.es"};
  m.CC = {" eva@tolv.es"};
  m.BCC = {"mailto:jefe@tolv.es"};
  // Subject and body hold single high bytes and must come out as two-byte UTF-8 sequences, which
  // is what the leading --utf8 announces.
  m.Subject = "Informe del a\xF1o";
  // The body lines are joined with newlines into one --body value, so the empty middle line shows
  // as "\n\n".
  m.Body = {"Buenos d\xED" "as,", "", "adjunto."};
  m.Attachments = {"/tmp/ventas.trf", "/tmp/-raro.trf"};
  // The order is fixed: --utf8, then every --to, --cc, --bcc, the subject, the body and last the
  // attachments.
  EXPECT_EQ(Lines(SystemMailArguments(m)),
            "--utf8\n--to\nluis@tolv.es\n--to\n-x@tolv.es\n--cc\n eva@tolv.es\n--bcc\nmailto:jefe@tolv.es\n"
            "--subject\nInforme del a\xC3\xB1o\n--body\nBuenos d\xC3\xAD" "as,\n\nadjunto.\n"
            "--attach\n/tmp/ventas.trf\n--attach\n/tmp/-raro.trf\n");

  MailMessage onlyFile;
  onlyFile.Attachments = {"/tmp/ventas.trf"};
  // Empty fields give no option at all, not an option with an empty value.
  EXPECT_EQ(Lines(SystemMailArguments(onlyFile)), "--utf8\n--attach\n/tmp/ventas.trf\n");
}

// The fifty is shared by To, CC and BCC in that order: 30 To and 15 CC fill 45, so only 5 of the
// 15 BCC go; attachments have their own fifty.
TEST(SystemMail, OnlyTheFirstFiftyRecipientsAndAttachmentsGo) {
  MailMessage m;
  for (int i = 0; i < 30; ++i) m.To.push_back("to" + std::to_string(i) + "@x.es");
  for (int i = 0; i < 15; ++i) m.CC.push_back("cc" + std::to_string(i) + "@x.es");
  for (int i = 0; i < 15; ++i) m.BCC.push_back("bcc" + std::to_string(i) + "@x.es");
  for (int i = 0; i < 60; ++i) m.Attachments.push_back("/f" + std::to_string(i));
  const std::vector<std::string> argv = SystemMailArguments(m);
  // Each comparison adds 1 or 0, counting the options by name.
  int to = 0, cc = 0, bcc = 0, files = 0;
  for (const std::string& a : argv) {
    to += a == "--to";
    cc += a == "--cc";
    bcc += a == "--bcc";
    files += a == "--attach";
  }
  EXPECT_EQ(to, 30);
  EXPECT_EQ(cc, 15);
  EXPECT_EQ(bcc, 5);
  EXPECT_EQ(files, 50);
  // The last argument is the fiftieth attachment, so the first fifty are the ones kept.
  EXPECT_EQ(argv.back(), "/f49");
}

TEST(SystemMail, ExitCodesMapOntoTheResultsTheUserSees) {
  ScratchFolder scratch;
  const StandInProgram xdgEmail(scratch, "xdg-email");
  testing::RecordingServices services;
  const std::string report = scratch.write("ventas.trf", "I");
  MailMessage m;
  m.Attachments = {report};
  struct Case {
    int code;
    SystemMailResult result;
    const char* details;
  };
  // Exit 0 means Sent; 2 means the file to send was not found; 3 means no mail program is set up;
  // 1, 4 and 5 all give the generic MAPI text.
  const Case cases[] = {
      {0, SystemMailResult::Sent, ""},
      {1, SystemMailResult::Failed, "Fallo en envio de correo: MAPI ERROR"},
      {2, SystemMailResult::Failed, "Fallo en envio de correo: No se encuentra archivo a enviar"},
      {3, SystemMailResult::Failed,
       "Fallo en autentificacion de servidor de correo: No hay ning\xFAn programa de correo configurado en el "
       "escritorio"},
      {4, SystemMailResult::Failed, "Fallo en envio de correo: MAPI ERROR"},
      {5, SystemMailResult::Failed, "Fallo en envio de correo: MAPI ERROR"},
  };
  for (const Case& c : cases) {
    xdgEmail.exitWith(c.code);
    // Runs before each send so the arguments checked belong to this case's run alone.
    xdgEmail.forget();
    const SystemMailOutcome o = SendBySystemMail(m);
    EXPECT_EQ(o.result, c.result) << c.code;
    EXPECT_EQ(o.details, c.details) << c.code;
    EXPECT_EQ(xdgEmail.arguments(), "--utf8\n--attach\n" + report + "\n") << c.code;
  }
  // Shows the wait for the program called back into the services' message pump at least once.
  EXPECT_GT(services.pumps, 0);
}

TEST(SystemMail, AnAccentedFileNameGoesAsTheFileSystemsBytes) {
  ScratchFolder scratch;
  const StandInProgram xdgEmail(scratch, "xdg-email");
  testing::RecordingServices services;
  // The name is already UTF-8, so unlike the subject it must pass as the same bytes, not be
  // converted again.
  const std::string report = scratch.write("ventas a\xC3\xB1o.trf", "I");
  MailMessage m;
  m.Attachments = {report};
  EXPECT_EQ(SendBySystemMail(m).result, SystemMailResult::Sent);
  EXPECT_EQ(xdgEmail.arguments(), "--utf8\n--attach\n" + report + "\n");
}

TEST(SystemMail, WithoutXdgEmailTheUserIsToldNoMailProgramIsSetUp) {
  ScratchFolder scratch;
  // PATH holds only the empty scratch folder, so no xdg-email can be found and the failure must
  // read like exit code 3.
  const testing::ScopedEnvironment noPath("PATH", scratch.dir());
  MailMessage m;
  m.Attachments = {"/tmp/ventas.trf"};
  const SystemMailOutcome o = SendBySystemMail(m);
  EXPECT_EQ(o.result, SystemMailResult::Failed);
  EXPECT_EQ(o.details, "Fallo en autentificacion de servidor de correo: No hay ning\xFAn programa de correo configurado en el "
       "escritorio");
}

}  // namespace
}  // namespace tolv
