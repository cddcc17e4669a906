// trfconv send against a real SMTP server (Python's aiosmtpd) on 127.0.0.1:
// the received message is read back with Python's standard MIME parser.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"
#include "support/SmtpSink.h"


namespace tolv {
namespace {

using testing::FreePort;
using testing::Python;
using testing::PythonPeer;
using testing::ScratchFolder;
using testing::SmtpSink;

const std::string kVentas = std::string(TOLV_SOURCE_DIR) + "/samples/ventas.trf";

using testing::Outcome;

// Runs argv with extra environment entries; stdout and stderr go to files.
Outcome RunProgram(std::vector<std::string> argv, const std::vector<std::string>& extraEnv,
                   const ScratchFolder& scratch) {
  // Both streams go to fixed files in the scratch folder, so each call replaces the output of the
  // one before.
  const std::string outPath = scratch.path("stdout"), errPath = scratch.path("stderr");
  return testing::WaitProcess(
      testing::StartProcess(std::move(argv), testing::EnvironmentWith(extraEnv), outPath, errPath),
      outPath, errPath);
}

class TrfconvSend : public ::testing::Test {
protected:
  void SetUp() override {
    // Probes for aiosmtpd by importing it in Python; a non-zero exit skips the test.
    const Outcome probe = RunProgram({Python(), "-c", "import aiosmtpd"}, {}, scratch_);
    if (probe.code != 0)
      GTEST_SKIP() << "python3-aiosmtpd is not installed (tools/dev.sh installs it); no real SMTP server to send to";
    std::filesystem::create_directories(scratch_.path("config/tolv"));
    std::filesystem::create_directories(scratch_.path("mail"));
    std::filesystem::create_directories(scratch_.path("tmp"));
  }

  void Account(int port, int timeOut = 20000) { Account(std::to_string(port), timeOut); }
  void Account(int port, const std::string& userName) { Account(std::to_string(port), 20000, userName); }
  // All overloads end here; the port is a string so that values such as 0, -1 or one above 65535
  // can be written as given. Line ends are CRLF, and the log goes to the scratch folder.
  void Account(const std::string& port, int timeOut, const std::string& userName = "Ana") {
    scratch_.write("config/tolv/tolvsys.ini",
                   "[sendMail]\r\ncnxModem=0\r\nhostName=127.0.0.1\r\nSMTPport=" + port +
                       "\r\nuserId=pc1\r\nuserName=" + userName + "\r\nuserAddress=ana@tolv.es\r\nserverTimeOut=" +
                       std::to_string(timeOut) + "\r\nlogFile=" + scratch_.path("envio.log") + "\r\n");
  }

  std::vector<std::string> SendArgs(std::vector<std::string> args) {
    args.insert(args.begin(), {TRFCONV_PATH, "send"});
    return args;
  }
  // Settings come from the scratch folder, PATH is limited to the system folders, and TMPDIR is
  // the scratch tmp, where the temporary PDF can be counted afterwards.
  std::vector<std::string> SendEnvironment() {
    return testing::EnvironmentWith(
        {"XDG_CONFIG_HOME=" + scratch_.path("config"), "PATH=/usr/bin:/bin", "TMPDIR=" + scratch_.path("tmp")});
  }
  Outcome Send(std::vector<std::string> args) {
    const std::string outPath = scratch_.path("stdout"), errPath = scratch_.path("stderr");
    return testing::WaitProcess(testing::StartProcess(SendArgs(std::move(args)), SendEnvironment(), outPath, errPath),
                                outPath, errPath);
  }

  ScratchFolder scratch_;
};

TEST_F(TrfconvSend, DeliversTheReportThatAParserReadsBackByteForByte) {
  const int port = FreePort();
  const SmtpSink sink(port, scratch_.path("mail"));
  ASSERT_TRUE(sink.ready());
  Account(port);
  // The body ends with a line holding only ".", which SMTP reads as the end of DATA; it must still
  // arrive as part of the text.
  scratch_.write("cuerpo.txt", "Buenos días,\r\nadjunto el informe del año.\r\n.\r\n");
  // --to takes a ";"-separated list in which an entry may carry a display name.
  const Outcome sent = Send({kVentas, "--to", "luis@tolv.es;Eva <eva@tolv.es>", "--bcc", "jefe@tolv.es",
                             "--subject", "Informe del año", "--body", scratch_.path("cuerpo.txt")});
  ASSERT_EQ(sent.code, 0) << sent.err;
  EXPECT_EQ(sent.err, "");
  // The envelope lists the sender, then each recipient in order, the Bcc one included, although
  // the parser below finds no Bcc header.
  EXPECT_EQ(ScratchFolder::read(scratch_.path("mail/1.env")), "ana@tolv.es\nluis@tolv.es\neva@tolv.es\njefe@tolv.es\n");

  // Writes the first attachment to argv[2], then prints subject, attachment name, To header,
  // whether a Bcc header exists, and the plain body.
  const std::string reader =
      "import email, email.policy, sys\n"
      "m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)\n"
      "parts = list(m.iter_attachments())\n"
      "open(sys.argv[2], 'wb').write(parts[0].get_content())\n"
      "print(m['subject'])\n"
      "print(parts[0].get_filename())\n"
      "print(m['to'])\n"
      "print('bcc' in m)\n"
      "sys.stdout.write(m.get_body(('plain',)).get_content())\n";
  const Outcome parsed =
      RunProgram({Python(), "-c", reader, scratch_.path("mail/1.eml"), scratch_.path("adjunto")}, {}, scratch_);
  ASSERT_EQ(parsed.code, 0) << parsed.err;
  EXPECT_EQ(parsed.out,
            "Informe del año\nventas.trf\nluis@tolv.es, Eva <eva@tolv.es>\nFalse\n"
            // The line end before a boundary belongs to the boundary (RFC 2046).
            "Buenos días,\nadjunto el informe del año.\n.");
  // The attachment must come back byte for byte as the sample.
  EXPECT_EQ(ScratchFolder::read(scratch_.path("adjunto")), ScratchFolder::read(kVentas));
  const std::string log = ScratchFolder::read(scratch_.path("envio.log"));
  EXPECT_NE(log.find("-> Mensaje Enviado\n"), std::string::npos) << log;
}

TEST_F(TrfconvSend, FailsWithTheFailingLogLinesWhenNothingIsDelivered) {
  Account(FreePort());
  // Nothing listens on a freshly picked free port, so the connection fails and stderr holds
  // exactly the three failing log lines, each behind "trfconv: ".
  const Outcome o = Send({kVentas, "--to", "luis@tolv.es", "--subject", "Ventas"});
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(o.err,
            "trfconv: Fallo al Conectar con: 127.0.0.1\n"
            "trfconv: Fallo en conexión 127.0.0.1: Connection Failed\n"
            "trfconv: Fallo al enviar: Not Connected\n");
  // A missing report exits 1 and names the cause.
  const Outcome missing = Send({scratch_.path("no-existe.trf"), "--to", "luis@tolv.es", "--subject", "Ventas"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("no existe el archivo"), std::string::npos);
}

// One scenario of tests/tools/smtp_hostile_peer.py against the real trfconv.
struct HostileCase {
  // The whole string, any argument after ":" included, goes to the peer script as one argument, as
  // in "bad-code:55000 no".
  std::string scenario;
  int timeOut;                      // serverTimeOut, ms
  int code;                         // trfconv's exit code
  std::string err;                  // all of stderr, or a part of it when `errPart`
  // True compares err as a part of stderr, false as the whole of it.
  bool errPart;
  std::string transcript;           // what the peer received; "*" when it does not matter
};

// What the peer must have received when a bad reply to MAIL FROM stops the dialogue: HELO, RSET
// and MAIL FROM, each ending in CRLF, and no RCPT.
const std::string kUpToMail = "HELO pc1\r\nRSET\r\nMAIL FROM:<ana@tolv.es>\r\n";

TEST_F(TrfconvSend, HostilePeersNeitherHangNorPassForSuccess) {
  const std::vector<HostileCase> cases = {
      // A greeting trickled a byte a second, or replies that never end, are due within the time-out.
      {"trickle", 1000, 1, "Socket readln aborted", true, "*"},
      {"endless-slow", 1000, 1, "trfconv: Fallo en conexi\xC3\xB3n 127.0.0.1: Socket readln aborted\n", true, "*"},
      // Without a time-out, endless continuation lines still end.
      {"endless", 0, 1, "Respuesta del servidor demasiado larga", true, "*"},
      // A multi-line refusal keeps the dialogue in step, and the refusal is told.
      {"refuse-rcpt", 20000, 3,
       "trfconv: Destinatario rechazado: eva@tolv.es: 550-5.1.1 El buz\xC3\xB3n no existe. 550 5.1.1 Compruebe la "
       "direcci\xC3\xB3n\n",
       false, "*"},
      {"bad-code:55000 no", 20000, 1, "trfconv: Fallo al enviar: Respuesta del servidor no v\xC3\xA1lida: 55000 no\n",
       true, kUpToMail},
      {"bad-code:5 no", 20000, 1, "Respuesta del servidor no v\xC3\xA1lida: 5 no\n", true, kUpToMail},
      {"bad-code:-554", 20000, 1, "Respuesta del servidor no v\xC3\xA1lida: -554\n", true, kUpToMail},
      {"bad-code:65786", 20000, 1, "Respuesta del servidor no v\xC3\xA1lida: 65786\n", true, kUpToMail},
      {"bad-code:199 casi", 20000, 1, "Respuesta del servidor no v\xC3\xA1lida: 199 casi\n", true, kUpToMail},
      {"mixed-codes", 20000, 1, "Respuesta del servidor no v\xC3\xA1lida: 550 otra\n", true, kUpToMail},
      {"close-in-data", 20000, 1, "trfconv: Fallo al enviar: ", true, "*"},
      // Server text reaches the terminal with its controls visible: no cursor moves, no overwritten line.
      {"controls", 20000, 1,
       "trfconv: Fallo al enviar: 554 Direcci\xC3\xB3n ^[[2Jmal^G^@^Mmensaje enviado correctamente\n", true, "*"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.scenario);
    const int port = FreePort();
    PythonPeer peer("smtp_hostile_peer.py", {std::to_string(port), c.scenario, scratch_.path("received")});
    ASSERT_TRUE(peer.ready());
    Account(port, c.timeOut);
    const Outcome o = Send({kVentas, "--to", "luis@tolv.es;eva@tolv.es", "--subject", "Ventas"});
    peer.Finish();
    EXPECT_EQ(o.code, c.code) << o.err;
    if (c.errPart) {
      EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
    } else {
      EXPECT_EQ(o.err, c.err);
    }
    // The explicit length 4 keeps the NUL in the set, so stderr may hold no ESC, BEL, CR or NUL in
    // any scenario.
    EXPECT_EQ(o.err.find_first_of(std::string("\x1B\x07\r\0", 4)), std::string::npos) << o.err;
    if (c.transcript != "*") {
      EXPECT_EQ(ScratchFolder::read(scratch_.path("received")), c.transcript);
    }
    const std::string log = ScratchFolder::read(scratch_.path("envio.log"));
    // The log is held to the same rule as stderr.
    EXPECT_EQ(log.find_first_of(std::string("\x1B\x07\r\0", 4)), std::string::npos) << log;
  }
}

TEST_F(TrfconvSend, InterruptedSendWritesTheLogSoFarAndEndsBySignal) {
  const int port = FreePort();
  PythonPeer peer("smtp_hostile_peer.py", {std::to_string(port), "silent", scratch_.path("received")});
  ASSERT_TRUE(peer.ready());
  Account(port, 0);  // no time-out: only the signal ends the wait
  // A previous log holding a success line; the checks below show the interrupted run replaces it
  // instead of appending.
  scratch_.write("envio.log", "13/12/2026 - 06:00:00 -> Mensaje Enviado\n");
  const std::string outPath = scratch_.path("stdout"), errPath = scratch_.path("stderr");
  const pid_t pid = testing::StartProcess(SendArgs({kVentas, "--to", "luis@tolv.es", "--subject", "Ventas"}),
                                          SendEnvironment(), outPath, errPath);
  // The peer has greeted and keeps silent; trfconv waits for the HELO reply.
  ::usleep(1'500'000);
  ::kill(pid, SIGINT);
  const Outcome o = testing::WaitProcess(pid, outPath, errPath);
  // The run must end by SIGINT itself, not by an exit code.
  EXPECT_EQ(o.signal, SIGINT) << o.err;
  const std::string log = ScratchFolder::read(scratch_.path("envio.log"));
  EXPECT_EQ(log.find("Mensaje Enviado"), std::string::npos) << log;
  EXPECT_NE(log.find("-> Fallo en conexi\xC3\xB3n 127.0.0.1: Socket readln aborted\n"), std::string::npos) << log;
  // The last log line records the interruption, after the failed read that the signal cut short.
  EXPECT_TRUE(log.ends_with("-> Env\xC3\xADo interrumpido\n")) << log;
}

TEST_F(TrfconvSend, ReadOnlyLogStaysAsItIs) {
  const int port = FreePort();
  const SmtpSink sink(port, scratch_.path("mail"));
  ASSERT_TRUE(sink.ready());
  Account(port);
  scratch_.write("envio.log", "guardado\n");
  // Mode 0444 makes the log read-only; the send must still succeed and leave the log untouched.
  ASSERT_EQ(::chmod(scratch_.path("envio.log").c_str(), 0444), 0);
  const Outcome o = Send({kVentas, "--to", "luis@tolv.es", "--subject", "Ventas"});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(ScratchFolder::read(scratch_.path("envio.log")), "guardado\n");
}

TEST_F(TrfconvSend, PortOutsideTheRangeIsRefusedBeforeConnecting) {
  const int port = FreePort();
  const SmtpSink sink(port, scratch_.path("mail"));
  ASSERT_TRUE(sink.ready());
  // port + 65536 used to wrap round onto the sink's port.
  for (const int bad : {port + 65536, 0, -1}) {
    Account(std::to_string(bad), 20000);
    const Outcome o = Send({kVentas, "--to", "luis@tolv.es", "--subject", "Ventas"});
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err, "trfconv: Puerto no v\xC3\xA1lido: " + std::to_string(bad) + "\n");
  }
  EXPECT_FALSE(std::filesystem::exists(scratch_.path("mail/1.eml")));
}

// What a hostile file name, a body that holds the boundary, a display name
// with a comma and text beyond Windows-1252 become at a real server, read
// back with Python's parser: exactly what was given, and nothing more.
TEST_F(TrfconvSend, NamesAndTextsArriveExactlyAndForgeNothing) {
  const int port = FreePort();
  const SmtpSink sink(port, scratch_.path("mail"));
  ASSERT_TRUE(sink.ready());
  // A display name that holds a comma, which must arrive whole and not split into two addresses.
  Account(port, "Distribuciones Vivi, S.A.");
  // The subject holds characters beyond Windows-1252 and 60 extra letters, so its header must be
  // encoded and folded.
  const std::string subject = "Flecha \xE2\x86\x92, visto \xE2\x9C\x93, \xCE\xA9 y \xF0\x9F\x98\x80 " + std::string(60, 'z');
  // The same forged part in an ASCII body and in a UTF-8 one.
  const std::string forged = "--====================3416000:00:00====\n"
                             "Content-Type: application/octet-stream; name=\"factura.exe\"\n\nTVqQAAMA\n";
  const std::string bodies[] = {"Hola\n" + forged, "L\xC3\xADnea \xE2\x86\x92\n" + forged};
  // Names with a quote, semicolon and equals sign, an injected filename parameter, non-ASCII text,
  // a 120-letter name and a backslash; each must arrive as written.
  const std::vector<std::string> names = {
      "a\"b;c=d.txt", "x.pdf\"; filename=\"y.exe", "Informe \xE2\x86\x92 \xC3\xB1.trf",
      std::string(120, 'n') + "\xC3\xB1" + ".trf", "a\\b.trf"};
  const std::string reader =
      "import email, email.policy, json, sys\n"
      "m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)\n"
      "parts = list(m.iter_attachments())\n"
      "print(json.dumps([[p.get_filename() for p in parts], m['subject'], m['from'].addresses[0].display_name,\n"
      "                  m['from'].addresses[0].addr_spec, m.get_body(('plain',)).get_content()], ensure_ascii=False))\n"
      "open(sys.argv[2], 'wb').write(parts[0].get_content())\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string file = scratch_.write(names[i], "contenido " + std::to_string(i));
    // Bodies alternate by i % 2 between the ASCII one and the UTF-8 one.
    const std::string& body = bodies[i % 2];
    scratch_.write("cuerpo.txt", body);
    const Outcome sent = Send({file, "--to", "luis@tolv.es", "--subject", subject, "--body", scratch_.path("cuerpo.txt")});
    ASSERT_EQ(sent.code, 0) << names[i] << "\n" << sent.err;
    // The sink numbers messages from 1 in order of arrival, so the i-th send is file i+1.
    const std::string eml = scratch_.path("mail/" + std::to_string(i + 1) + ".eml");
    const Outcome parsed = RunProgram({Python(), "-c", reader, eml, scratch_.path("adjunto")}, {}, scratch_);
    ASSERT_EQ(parsed.code, 0) << parsed.err;
    // Quotes text the way json.dumps does for quote, backslash and newline; with
    // ensure_ascii=False, other characters stay as they are.
    const auto quoted = [](const std::string& text) {
      std::string out = "\"";
      for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
      }
      return out + "\"";
    };
    // The body is expected without its final newline, which belongs to the boundary that follows.
    EXPECT_EQ(parsed.out, "[[" + quoted(names[i]) + "], " + quoted(subject) + ", \"Distribuciones Vivi, S.A.\", " +
                              "\"ana@tolv.es\", " + quoted(body.substr(0, body.size() - 1)) + "]\n")
        << ScratchFolder::read(eml);
    EXPECT_EQ(ScratchFolder::read(scratch_.path("adjunto")), "contenido " + std::to_string(i));
    // Every line of the message within the standard's limits, but for the
    // multipart line, which keeps the boundary of the plain message.
    const std::string text = ScratchFolder::read(eml);
    // Every line must end in CRLF and be at most 78 characters long.
    for (std::size_t at = 0; at < text.size();) {
      const auto end = text.find("\r\n", at);
      ASSERT_NE(end, std::string::npos);
      // "Content-Type: multipart/mixed;" is 30 characters, so only lines that start with it are
      // spared the length check.
      if (text.compare(at, 30, "Content-Type: multipart/mixed;") != 0) {
        EXPECT_LE(end - at, 78u) << text.substr(at, end - at);
      }
      at = end + 2;
    }
  }
}

TEST_F(TrfconvSend, ANameThatWouldEndTheMessageIsRefusedAndNothingArrives) {
  const int port = FreePort();
  const SmtpSink sink(port, scratch_.path("mail"));
  ASSERT_TRUE(sink.ready());
  Account(port);
  // A file name holding CRLF and a whole SMTP dialogue that would end the message and start a
  // forged one.
  const std::string name =
      "x\r\n.\r\nRSET\r\nMAIL FROM:<jefe@tolv.es>\r\nRCPT TO:<luis@tolv.es>\r\nDATA\r\nSubject: falso\r\n\r\nfalso\r\n.\r\n";
  const Outcome o = Send({scratch_.write(name, "x"), "--to", "luis@tolv.es", "--subject", "Ventas"});
  EXPECT_EQ(o.code, 1);
  // The name is refused before anything is sent, and shown with each CR and LF written as \r and
  // \n.
  EXPECT_EQ(o.err,
            "trfconv: Nombre de archivo adjunto no permitido: x\\r\\n.\\r\\nRSET\\r\\nMAIL FROM:<jefe@tolv.es>\\r\\n"
            "RCPT TO:<luis@tolv.es>\\r\\nDATA\\r\\nSubject: falso\\r\\n\\r\\nfalso\\r\\n.\\r\\n\n");
  EXPECT_FALSE(std::filesystem::exists(scratch_.path("mail/1.eml")));
}

TEST_F(TrfconvSend, SpecialFilesAreNotRegularFiles) {
  Account(FreePort());
  const std::string fifo = scratch_.path("tuberia");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {fifo, "es una tuber\xC3\xAD" "a con nombre (FIFO), no un archivo normal"},
      {"/dev/null", "es un dispositivo, no un archivo normal"},
      {scratch_.path("mail"), "es una carpeta, no un archivo normal"},
  };
  for (const auto& [path, reason] : cases) {
    const Outcome o = Send({path, "--to", "luis@tolv.es", "--subject", "Ventas"});
    EXPECT_EQ(o.code, 1);
    // A FIFO, a device or a folder as the attachment is refused, with the path and the kind of
    // file named.
    EXPECT_EQ(o.err, "trfconv: No se puede abrir el archivo: " + path + ": " + reason + "\n");
  }
}

// PDFs under the temporary folder (Qt's runtime folder may stay there).
int TemporaryPdfs(const std::string& folder) {
  // Counts, in every subfolder too, files ending in .pdf or named from "tolv-mail-".
  int found = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".pdf" || entry.path().filename().string().starts_with("tolv-mail-")) ++found;
  return found;
}

// The report as a PDF of its pages: named after the report, of type
// application/pdf, text a reader extracts; the temporary PDF is gone after.
TEST_F(TrfconvSend, PdfGoesAsTheReportsNamedPdfAndLeavesNoTemporaryFile) {
  const int port = FreePort();
  const SmtpSink sink(port, scratch_.path("mail"));
  ASSERT_TRUE(sink.ready());
  Account(port);
  // An upper-case .TRF extension and an ñ in the name; the attachment must be called "Informe
  // Año.pdf".
  const std::string report = scratch_.path("Informe A\xC3\xB1o.TRF");
  std::filesystem::copy_file(kVentas, report);
  const Outcome sent = Send({report, "--pdf", "--no-printer", "--to", "luis@tolv.es", "--subject", "Ventas"});
  ASSERT_EQ(sent.code, 0) << sent.err;
  const std::string reader =
      "import email, email.policy, sys\n"
      "m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)\n"
      "parts = list(m.iter_attachments())\n"
      "open(sys.argv[2], 'wb').write(parts[0].get_content())\n"
      "print(len(parts), parts[0].get_content_type(), parts[0].get_filename())\n";
  const Outcome parsed =
      RunProgram({Python(), "-c", reader, scratch_.path("mail/1.eml"), scratch_.path("adjunto.pdf")}, {}, scratch_);
  ASSERT_EQ(parsed.code, 0) << parsed.err;
  EXPECT_EQ(parsed.out, "1 application/pdf Informe A\xC3\xB1o.pdf\n");
  const Outcome text = RunProgram({"pdftotext", scratch_.path("adjunto.pdf"), "-"}, {}, scratch_);
  ASSERT_EQ(text.code, 0) << text.err;
  for (const char* cell : {"Informe de ventas por cliente", "Zona: Andaluc\xC3\xAD" "a", "P\xC3\xA1gina 1"})
    EXPECT_NE(text.out.find(cell), std::string::npos) << cell << "\n" << text.out;
  // After sending, no temporary PDF is left in TMPDIR, and the report itself stays in place.
  EXPECT_EQ(TemporaryPdfs(scratch_.path("tmp")), 0);
  EXPECT_TRUE(std::filesystem::exists(report));

  // Refused by the server: the temporary PDF goes all the same.
  Account(FreePort());
  // Nothing listens on the new port, so the send fails, and the temporary PDF must still be gone.
  const Outcome failed = Send({report, "--pdf", "--no-printer", "--to", "luis@tolv.es", "--subject", "Ventas"});
  EXPECT_EQ(failed.code, 1);
  EXPECT_EQ(TemporaryPdfs(scratch_.path("tmp")), 0);
}

}  // namespace
}  // namespace tolv
