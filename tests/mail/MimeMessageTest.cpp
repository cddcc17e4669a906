// The message text exactly as the peer receives it after DATA.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/FormatSettings.h"
#include "mail/smtp/ESockError.h"
#include "mail/smtp/MessageBuilder.h"
#include "mail/smtp/MimeWords.h"
#include "mail/smtp/TAttachmentEncoder.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::ScratchFolder;

// Checks the exact header and body text that BuildMessage produces, along with its helpers: the
// base64 encoder, the header list, encoded header words and parameters, line folding and charset
// choice. Simple gives a message with awkward recipients and dot-leading body lines. Build runs
// BuildMessage and records the encode events it raises for each attachment. The boundary is a
// fixed prefix followed by midnight in the long time format, so it is the same for every message.
// With the default formats, this constant is the boundary expected.
const std::string kBoundary = "====================3416000:00:00====";

TOutgoingMessage Simple() {
  TOutgoingMessage m;
  m.FromAddress = "ana@tolv.es";
  m.FromName = "Ana";
  // "SMTP:" passes through into the To header unchanged.
  m.ToAddress = {"luis@tolv.es", "Eva <eva@tolv.es>", "SMTP:"};
  // The trailing CR LF is removed in the CC header.
  m.ToCarbonCopy = {"pep@tolv.es\r\n"};
  // Blind copies never appear in the header.
  m.ToBlindCarbonCopy = {"oculto@tolv.es"};
  m.Subject = "Ventas";
  m.LocalProgram = "Vivi, Zuzed de Informes";
  // "." and ".fin" exercise dot stuffing, and the final "" gives an empty last line.
  m.Body = {"Hola", ".", ".fin", ""};
  return m;
}

struct Built {
  std::string header, body;
  std::vector<std::string> events;
};

Built Build(const TOutgoingMessage& m, MimeSubType type = MimeSubType::mtPlain, std::string charset = "us-ascii") {
  Built b;
  MessageEvents events;
  events.OnEncodeStart = [&](const std::string& f) { b.events.push_back("start " + f); };
  events.OnEncodeEnd = [&](const std::string& f) { b.events.push_back("end " + f); };
  events.OnAttachmentNotFound = [&](const std::string& f) { b.events.push_back("missing " + f); };
  THeaderList header;
  // BuildMessage fills the header list and the body string, and calls the event handlers around
  // each attachment.
  BuildMessage(m, type, charset, events, header, b.body);
  b.header = header.Text();
  return b;
}

TEST(MimeMessage, WithoutAttachmentsIsOnePlainPart) {
  const Built b = Build(Simple());
  EXPECT_EQ(b.header,
            "From: Ana<ana@tolv.es>\r\n"
            "To: luis@tolv.es,Eva <eva@tolv.es>,SMTP:\r\n"
            "CC: pep@tolv.es\r\n"
            "Subject: Ventas\r\n"
            "X-Mailer: Vivi, Zuzed de Informes\r\n"
            "Mime-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=us-ascii\r\n");
  // Every body line ends in CR LF, and a leading dot is doubled. "." becomes "..", ".fin" becomes
  // "..fin", and the empty last line gives the final "\r\n".
  EXPECT_EQ(b.body, "Hola\r\n..\r\n..fin\r\n\r\n");
  EXPECT_TRUE(b.events.empty());
}

TEST(MimeMessage, EmptyValuesLeaveTheirHeaderOut) {
  TOutgoingMessage m = Simple();
  m.Subject.clear();
  m.LocalProgram.clear();
  m.ToCarbonCopy.clear();
  // Empty Subject, X-Mailer and CC headers are left out. Reply-To and Date are placed after To and
  // before Mime-Version.
  m.ReplyTo = "jefe@tolv.es";
  m.Date = "Sun, 13 Dec 2026 03:00:00 +0000";
  EXPECT_EQ(Build(m).header,
            "From: Ana<ana@tolv.es>\r\n"
            "To: luis@tolv.es,Eva <eva@tolv.es>,SMTP:\r\n"
            "Reply-To: jefe@tolv.es\r\n"
            "Date: Sun, 13 Dec 2026 03:00:00 +0000\r\n"
            "Mime-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=us-ascii\r\n");
}

TEST(MimeMessage, TextPartTypeFollowsSubTypeAndCharset) {
  const std::vector<std::pair<MimeSubType, std::string>> cases = {
      {MimeSubType::mtPlain, "text/plain"},
      {MimeSubType::mtEnriched, "text/enriched"},
      {MimeSubType::mtSgml, "text/sgml"},
      {MimeSubType::mtTabSeparated, "text/tab-separated-values"},
      {MimeSubType::mtHtml, "text/html"},
  };
  for (const auto& [type, text] : cases)
    EXPECT_TRUE(Build(Simple(), type, "iso-8859-1").header.ends_with("Content-Type: " + text + "; charset=iso-8859-1\r\n"))
        << text;
}

class MimeAttachments : public ::testing::Test {
protected:
  // Writes the bytes into the scratch folder and returns the full path for m.Attachments.
  std::string Attach(const std::string& name, const std::string& bytes) { return tmp_.write(name, bytes); }
  ScratchFolder tmp_;
};

TEST_F(MimeAttachments, ThreeBytesGiveOneShortLineAndTheEndMark) {
  TOutgoingMessage m = Simple();
  m.Body = {"Hola"};
  const std::string path = Attach("Ventas.trf", "abc");
  m.Attachments = {path};
  const Built b = Build(m);
  // With an attachment, the last header becomes multipart/mixed with the boundary in quotes.
  EXPECT_TRUE(b.header.ends_with("Mime-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"" + kBoundary + "\"\r\n"));
  // The text part comes first. The attachment part takes its name from the file's base name. "abc"
  // encodes to "YWJj", and the closing delimiter carries a trailing "--".
  EXPECT_EQ(b.body,
            "--" + kBoundary + "\r\n"
            "Content-Type: text/plain; charset=us-ascii\r\n"
            "\r\n"
            "Hola\r\n"
            "--" + kBoundary + "\r\n"
            "Content-Type: application/octet-stream; name=\"Ventas.trf\"\r\n"
            "Content-Transfer-Encoding: base64\r\n"
            "Content-Disposition: attachment; filename=\"Ventas.trf\"\r\n"
            "\r\n"
            "YWJj\r\n"
            "--" + kBoundary + "--\r\n");
  // The start and end events bracket each attachment's encoding, and each names the full path.
  EXPECT_EQ(b.events, (std::vector<std::string>{"start " + path, "end " + path}));
}

TEST_F(MimeAttachments, FullLinesKeepTheirLineEndsAndEmptyFilesGiveNoText) {
  TOutgoingMessage m = Simple();
  // An empty Body still gives a text part, with no lines in it.
  m.Body = {};
  m.Attachments = {Attach("a.bin", std::string(45, 'M')), Attach("vacio.bin", "")};
  const std::string body = Build(m).body;
  std::string line;
  // 45 bytes fill exactly one 60-character base64 line, "TU1N" repeated 15 times.
  for (int i = 0; i < 15; ++i) line += "TU1N";
  // The encoder ends a full line with CR LF, and the builder adds one more after the encoded text,
  // leaving a blank line. A short line such as "YWJj" gets only the builder's CR LF.
  const std::string a = "--" + kBoundary + "\r\nContent-Type: application/octet-stream; name=\"a.bin\"\r\n"
                        "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"a.bin\"\r\n\r\n"
                        + line + "\r\n\r\n";
  // An empty file encodes to nothing, so only the builder's CR LF follows the blank line.
  const std::string empty = "--" + kBoundary + "\r\nContent-Type: application/octet-stream; name=\"vacio.bin\"\r\n"
                            "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"vacio.bin\"\r\n\r\n"
                            "\r\n";
  EXPECT_EQ(body, "--" + kBoundary + "\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\n" + a + empty + "--" +
                      kBoundary + "--\r\n");
}

// A PDF is named as one, whatever the letter case; a name that only holds
// "pdf" elsewhere stays opaque bytes.
TEST_F(MimeAttachments, APdfIsTypedAsOne) {
  // The extension is compared without regard to case. Only a final ".pdf" counts, not "pdf"
  // elsewhere in the name.
  const std::pair<const char*, const char*> cases[] = {{"Ventas.pdf", "application/pdf"},
                                                       {"VENTAS.PDF", "application/pdf"},
                                                       {"ventas.pdf.trf", "application/octet-stream"},
                                                       {"pdf", "application/octet-stream"},
                                                       {"ventaspdf", "application/octet-stream"}};
  for (const auto& [name, type] : cases) {
    TOutgoingMessage m = Simple();
    m.Attachments = {Attach(name, "%PDF-1.5")};
    EXPECT_NE(Build(m).body.find("Content-Type: " + std::string(type) + "; name=\"" + name + "\"\r\n"),
              std::string::npos)
        << name;
  }
}

TEST_F(MimeAttachments, TwoMessagesCarryTheSameBoundary) {
  TOutgoingMessage m = Simple();
  m.Attachments = {Attach("x.trf", "x")};
  const Built first = Build(m);
  m.Attachments = {Attach("y.trf", "yy")};
  const Built second = Build(m);
  // The headers match because the boundary does not change from message to message.
  EXPECT_EQ(first.header, second.header);
  EXPECT_TRUE(second.body.starts_with("--" + kBoundary + "\r\n"));
}

TEST_F(MimeAttachments, BoundaryShowsMidnightInTheLongTimeFormat) {
  const std::string saved = Formats().longTimeFormat;
  const char separator = Formats().timeSeparator;
  Formats().longTimeFormat = "h.nn";
  Formats().timeSeparator = '.';
  const std::string boundary = MimeBoundary();
  // The global formats are restored before the check, so later tests see them unchanged even if it
  // fails.
  Formats().longTimeFormat = saved;
  Formats().timeSeparator = separator;
  // With "h.nn", midnight gives "0.00", which stands where kBoundary has "00:00:00".
  EXPECT_EQ(boundary, "====================341600.00====");
}

TEST_F(MimeAttachments, MissingFileFailsAfterItsEvent) {
  TOutgoingMessage m = Simple();
  const std::string present = Attach("a.trf", "a");
  const std::string missing = tmp_.path("No.TRF");
  m.Attachments = {present, missing};
  std::vector<std::string> events;
  MessageEvents e;
  e.OnEncodeStart = [&](const std::string& f) { events.push_back("start " + f); };
  e.OnAttachmentNotFound = [&](const std::string& f) { events.push_back("missing " + f); };
  THeaderList header;
  std::string body;
  // OnEncodeEnd is left unset. The test expects an unset handler to be skipped and an ESockError
  // to follow the missing-file event.
  EXPECT_THROW(BuildMessage(m, MimeSubType::mtPlain, "us-ascii", e, header, body), ESockError);
  EXPECT_EQ(events, (std::vector<std::string>{"start " + present, "missing " + missing}));
}

TEST(MimeBase64, StandardVectorsInSixtyCharacterLines) {
  // The expected output is sized exactly. 46 bytes give one 60-character line, its CR LF, and
  // "TQ==" with no line end, so EncodedSize(46) must be 66. 90 zero bytes give two full lines,
  // each ending in CR LF.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foobar", "Zm9vYmFy"},
      {"\xff\xfe\xfd", "//79"},
      {std::string(46, 'M'), "TU1NTU1NTU1NTU1NTU1NTU1NTU1NTU1NTU1NTU1NTU1NTU1NTU1NTU1NTU1N\r\nTQ=="},
      {std::string(90, '\0'), std::string(60, 'A') + "\r\n" + std::string(60, 'A') + "\r\n"},
  };
  for (const auto& [in, out] : cases) {
    std::string encoded;
    TAttachmentEncoder::Encode(in, encoded);
    EXPECT_EQ(encoded, out) << in.size();
    EXPECT_EQ(TAttachmentEncoder::EncodedSize(in.size()), out.size()) << in.size();
    std::string streamed;
    std::istringstream stream(in);
    // Encoding from a stream must return true and match the whole-string result exactly.
    EXPECT_TRUE(TAttachmentEncoder::EncodeStream(stream, streamed));
    EXPECT_EQ(streamed, out) << in.size();
  }
}

TEST(MimeBase64, StreamedBlocksMatchTheWholeEncoding) {
  // 200003 bytes is not a multiple of 3, and the bytes vary. Whatever block size the stream reader
  // uses, a block boundary must not shift a base64 group or a line break.
  std::string big(200'003, '\0');
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) >> 3);
  std::string whole, streamed;
  TAttachmentEncoder::Encode(big, whole);
  std::istringstream stream(big);
  ASSERT_TRUE(TAttachmentEncoder::EncodeStream(stream, streamed));
  EXPECT_EQ(streamed, whole);
}

TEST(MimeHeaderList, SetHeaderValueReplacesAppendsAndDeletes) {
  THeaderList h;
  h.SetHeaderValue("Subject", "uno");
  h.SetHeaderValue("X-Mailer", "Vivi");
  // The name is matched without regard to case. The stored line is replaced in place, taking the
  // new spelling "subject", and keeps its position.
  h.SetHeaderValue("subject", "dos");
  EXPECT_EQ(h.Text(), "subject: dos\r\nX-Mailer: Vivi\r\n");
  // An empty value deletes the header, and deleting an absent header does nothing.
  h.SetHeaderValue("SUBJECT", "");
  h.SetHeaderValue("Date", "");
  EXPECT_EQ(h.Text(), "X-Mailer: Vivi\r\n");
  h.Add("Subjectless: no");
  // "Subjectless" is not taken as a match for "Subject", so the new header is appended at the end.
  h.SetHeaderValue("Subject", "tres");
  EXPECT_EQ(h.Text(), "X-Mailer: Vivi\r\nSubjectless: no\r\nSubject: tres\r\n");
}

// Bare line ends inside a body line become lines of their own, so the end
// mark cannot be forged from the body.
TEST(MimeMessage, BareLineEndsInTheBodyTravelAsCrLfAndAreDotStuffed) {
  TOutgoingMessage m = Simple();
  // Each bare LF or CR splits a line, and each piece is dot-stuffed. "uno\n.\nQUIT" gives "uno",
  // "..", "QUIT". A lone "\r" gives two empty lines, the final "\r\n\r\n".
  m.Body = {"uno\n.\nQUIT", "dos\rtres", "cuatro\r\n.x", "\r"};
  EXPECT_EQ(Build(m).body, "uno\r\n..\r\nQUIT\r\ndos\r\ntres\r\ncuatro\r\n..x\r\n\r\n\r\n");
}

TEST(MimeMessage, SpanishTextIsDeclaredAndEncoded) {
  TOutgoingMessage m = Simple();
  // Engine texts are Windows-1252: ñ is F1, é is E9.
  m.FromName = "Bego\xf1" "a";
  m.ToAddress = {"Jos\xe9 <jose@tolv.es>"};
  m.ToCarbonCopy.clear();
  m.Subject = "Informe de a\xf1o";
  m.Body = {"A\xf1o fiscal ", "=", ".\xf1"};
  const Built b = Build(m);
  // Non-ASCII names become Q-encoded words, followed by a space before the address. Spaces in the
  // subject become "_". The charset becomes windows-1252 and the body is quoted-printable.
  EXPECT_EQ(b.header,
            "From: =?windows-1252?Q?Bego=F1a?= <ana@tolv.es>\r\n"
            "To: =?windows-1252?Q?Jos=E9?= <jose@tolv.es>\r\n"
            "Subject: =?windows-1252?Q?Informe_de_a=F1o?=\r\n"
            "X-Mailer: Vivi, Zuzed de Informes\r\n"
            "Mime-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=windows-1252\r\n"
            "Content-Transfer-Encoding: quoted-printable\r\n");
  // The trailing space becomes "=20" and "=" becomes "=3D". ".\xf1" is dot-stuffed and then
  // encoded as "..=F1".
  EXPECT_EQ(b.body, "A=F1o fiscal=20\r\n=3D\r\n..=F1\r\n");
}

TEST(MimeWords, LongTextsSplitIntoShortEncodedWordsAndLines) {
  // 100 bytes of E1 encode to 300 characters of "=E1". Each word must stay within 75 characters,
  // and 17 prefix and 2 suffix characters are removed before counting.
  const std::string subject = std::string(100, '\xe1');
  const std::string encoded = EncodeHeaderWord(subject);
  std::istringstream words(encoded);
  std::string word;
  std::string decodedHex;
  while (words >> word) {
    EXPECT_LE(word.size(), 75u);
    EXPECT_TRUE(word.starts_with("=?windows-1252?Q?") && word.ends_with("?="));
    decodedHex += word.substr(17, word.size() - 19);
  }
  EXPECT_EQ(decodedHex.size(), 300u);
  // 201 characters are cut into lines of at most 76, each broken line ending in a soft "=".
  // Dropping those marks must give back the unbroken encoding.
  const std::string qp = QuotedPrintableLine(std::string(200, 'a') + "\xe1");
  std::size_t at = 0;
  std::string joined;
  while (at < qp.size()) {
    const auto end = qp.find("\r\n", at);
    const std::string line = qp.substr(at, end - at);
    EXPECT_LE(line.size(), 76u);
    joined += line.ends_with('=') ? line.substr(0, line.size() - 1) : line;
    at = end + 2;
  }
  EXPECT_EQ(joined, std::string(200, 'a') + "=E1");
}

TEST(MimeWords, FileNamesAboveAsciiUseParameterEncoding) {
  // Plain ASCII names are quoted. Valid UTF-8 uses the starred form with utf-8 and percent
  // escapes, so a space becomes %20. A byte that is not valid UTF-8 is labelled windows-1252.
  EXPECT_EQ(EncodeParameter("filename", "Ventas.trf"), "filename=\"Ventas.trf\"");
  EXPECT_EQ(EncodeParameter("filename", "a\xc3\xb1o 1.trf"), "filename*=utf-8''a%C3%B1o%201.trf");
  EXPECT_EQ(EncodeParameter("name", "a\xf1o.trf"), "name*=windows-1252''a%F1o.trf");
}


// Every line of a header block (lines joined by CR LF) within `limit` characters.
void ExpectLinesWithin(const std::string& text, std::size_t limit) {
  // The last line may lack a CR LF, and then it runs to the end of the text.
  for (std::size_t at = 0; at < text.size();) {
    auto end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    EXPECT_LE(end - at, limit) << text.substr(at, end - at);
    at = end + 2;
  }
}

TEST_F(MimeAttachments, FileNamesNeverEndTheirParameter) {
  struct Case {
    std::string name, disposition;
  };
  // A quote, semicolon, equals sign or backslash forces the percent-escaped form, so the name
  // cannot end its parameter early. A parameter too long for the first line moves to a
  // continuation line starting with a space. Long names are cut into numbered starred sections.
  // Section 0 holds the charset prefix and 50 characters: 70 'n' plus "ñ.trf" gives 50 'n', then
  // 20 'n' and "%C3%B1.trf".
  const std::vector<Case> cases = {
      {"Ventas.trf", "Content-Disposition: attachment; filename=\"Ventas.trf\"\r\n"},
      {"Informe de ventas.trf", "Content-Disposition: attachment; filename=\"Informe de ventas.trf\"\r\n"},
      {"a\"b;c=d.txt", "Content-Disposition: attachment; filename*=utf-8''a%22b%3Bc%3Dd.txt\r\n"},
      {"x.pdf\"; filename=\"y.exe",
       "Content-Disposition: attachment;\r\n filename*=utf-8''x.pdf%22%3B%20filename%3D%22y.exe\r\n"},
      {"a\\b.txt", "Content-Disposition: attachment; filename*=utf-8''a%5Cb.txt\r\n"},
      {"flecha \xE2\x86\x92.trf", "Content-Disposition: attachment; filename*=utf-8''flecha%20%E2%86%92.trf\r\n"},
      // Long names are cut into numbered sections, each on a line of its own.
      {std::string(70, 'n') + "\xC3\xB1.trf",
       "Content-Disposition: attachment;\r\n filename*0*=utf-8''" + std::string(50, 'n') + ";\r\n filename*1*=" +
           std::string(20, 'n') + "%C3%B1.trf\r\n"},
      {std::string(60, 'p') + ".trf",
       "Content-Disposition: attachment;\r\n filename*0*=utf-8''" + std::string(50, 'p') + ";\r\n filename*1*=" +
           std::string(10, 'p') + ".trf\r\n"},
  };
  for (const Case& c : cases) {
    TOutgoingMessage m = Simple();
    m.Attachments = {Attach(c.name, "abc")};
    const std::string body = Build(m).body;
    EXPECT_NE(body.find(c.disposition), std::string::npos) << c.name << "\n" << body;
    const auto headers = body.find("Content-Type: application/octet-stream");
    // This checks only the attachment part's header block, from its Content-Type to the blank
    // line, where lines may be at most 78 characters.
    ExpectLinesWithin(body.substr(headers, body.find("\r\n\r\n", headers) - headers), 78);
  }
}

TEST_F(MimeAttachments, BoundaryHeldByTheTextIsReplaced) {
  TOutgoingMessage m = Simple();
  // The text holds the plain boundary and the boundary followed by "1". Both count as taken, so
  // "2" is appended.
  m.Body = {"Hola", "--" + kBoundary, "Content-Type: application/octet-stream; name=\"factura.exe\"", "",
            "--" + kBoundary + "1--"};
  m.Attachments = {Attach("Ventas.trf", "abc")};
  const Built b = Build(m);
  const std::string chosen = kBoundary + "2";
  EXPECT_TRUE(b.header.ends_with("boundary=\"" + chosen + "\"\r\n")) << b.header;
  // Only the builder's own delimiters hold the boundary chosen.
  std::size_t count = 0;
  // Searching from at + 1 also counts overlapping occurrences.
  for (std::size_t at = b.body.find(chosen); at != std::string::npos; at = b.body.find(chosen, at + 1)) ++count;
  // The three occurrences are the delimiters before the text part and the attachment, and the
  // closing one.
  EXPECT_EQ(count, 3u);
  EXPECT_TRUE(b.body.starts_with("--" + chosen + "\r\n"));
  EXPECT_TRUE(b.body.ends_with("--" + chosen + "--\r\n"));
}

TEST(MimeMessage, DisplayNamesWithSpecialsAreQuotedOrEncoded) {
  struct Case {
    std::string name, from;
  };
  // A name with a comma or period, "@" or "<>" is quoted. Quotes and backslashes inside are
  // escaped with a backslash. A NUL byte forces an encoded word. UTF-8 "ñ" is converted to
  // windows-1252 "=F1".
  const std::vector<Case> cases = {
      {"Ana", "From: Ana<ana@tolv.es>"},
      {"Distribuciones Vivi, S.A.", "From: \"Distribuciones Vivi, S.A.\"<ana@tolv.es>"},
      {"Ana \"la jefa\" \\ Ventas", "From: \"Ana \\\"la jefa\\\" \\\\ Ventas\"<ana@tolv.es>"},
      {"a@b <c>", "From: \"a@b <c>\"<ana@tolv.es>"},
      {std::string("Ana\0X", 5), "From: =?windows-1252?Q?Ana=00X?= <ana@tolv.es>"},
      {"Bego\xC3\xB1" "a", "From: =?windows-1252?Q?Bego=F1a?= <ana@tolv.es>"},
  };
  for (const Case& c : cases) {
    TOutgoingMessage m = Simple();
    m.FromName = c.name;
    const std::string header = Build(m).header;
    EXPECT_TRUE(header.starts_with(c.from + "\r\n")) << header;
  }
  TOutgoingMessage m = Simple();
  m.ToAddress = {"Vivi, S.A. <v@tolv.es>", "Eva <eva@tolv.es>"};
  EXPECT_NE(Build(m).header.find("To: \"Vivi, S.A.\" <v@tolv.es>,Eva <eva@tolv.es>\r\n"), std::string::npos);
}

TEST(MimeMessage, LongOrControlBodyLinesTravelQuotedPrintable) {
  struct Case {
    std::vector<std::string> body;
    bool quotedPrintable;
    std::string expected;  // the body, when it is worth spelling out
  };
  // A tab and a 998-character line stay plain. Control bytes force quoted-printable: ESC becomes
  // "=1B" and DEL "=7F", while "[" stays. A line of 999 or more characters also forces it.
  const std::vector<Case> cases = {
      {{"uno\tdos", std::string(998, 'x')}, false, ""},
      {{std::string("a\0b\x1B[2Jc\x7F", 9)}, true, "a=00b=1B[2Jc=7F\r\n"},
      {{std::string(999, 'x')}, true, ""},
      {{"." + std::string(997, 'x')}, true, ""},  // 999 octets once the dot is doubled
      {{std::string(1'000'000, 'y')}, true, ""},
  };
  for (const Case& c : cases) {
    TOutgoingMessage m = Simple();
    m.Body = c.body;
    const Built b = Build(m);
    const bool qp = b.header.find("Content-Transfer-Encoding: quoted-printable") != std::string::npos;
    EXPECT_EQ(qp, c.quotedPrintable) << c.body[0].substr(0, 20);
    // The charset stays us-ascii even when quoted-printable, since no byte is above 0x7F.
    EXPECT_NE(b.header.find("charset=us-ascii"), std::string::npos);
    std::string raw;
    for (const std::string& line : c.body) raw += line + "\r\n";
    if (!c.expected.empty()) {
      EXPECT_EQ(b.body, c.expected);
    }
    if (!qp) {
      EXPECT_EQ(b.body, raw);
    }
    // A quoted-printable line holds 76 characters, and one more for a doubled dot.
    ExpectLinesWithin(b.body, qp ? 77 : 998);
  }
}

TEST(MimeMessage, LongHeadersAreFoldedWithinTheLineLimits) {
  TOutgoingMessage m = Simple();
  m.ToAddress.clear();
  // 1000 recipients make the To header far longer than one line, so it must be folded.
  for (int i = 0; i < 1000; ++i) m.ToAddress.push_back("destinatario" + std::to_string(i) + "@tolv.es");
  // 255 bytes of F1 encode to 765 characters of "=F1".
  m.Subject = std::string(255, '\xF1');
  m.FromName = "Nombre";
  for (int i = 0; i < 20; ++i) m.FromName += " Nombre";
  const std::string header = Build(m).header;
  ExpectLinesWithin(header, 78);
  // Unfolded, the lines say what they said: every recipient, once.
  std::string unfolded;
  for (std::size_t at = 0; at < header.size();) {
    const auto end = header.find("\r\n", at);
    // A CR LF followed by a space is a fold and is removed. The space stays, so a "," before a
    // fold reads ", " once unfolded.
    if (header.compare(end + 2, 1, " ") != 0) unfolded += header.substr(at, end - at) + "\n";
    else unfolded += header.substr(at, end - at);
    at = end + 2;
  }
  EXPECT_NE(unfolded.find("To: destinatario0@tolv.es, destinatario1@tolv.es,"), std::string::npos);
  EXPECT_NE(unfolded.find("destinatario999@tolv.es\n"), std::string::npos);
  // Encoded words stand one to a line, each whole.
  const auto subject = header.find("Subject: ");
  const std::string lines = header.substr(subject, header.find("X-Mailer") - subject);
  std::size_t words = 0, encoded = 0;
  for (std::size_t at = 0; at < lines.size();) {
    const auto end = lines.find("\r\n", at);
    const std::string line = lines.substr(at, end - at);
    // Every subject line, including the first, must hold exactly one whole encoded word. 19 is the
    // 17-character prefix plus the 2-character suffix.
    const auto word = line.find("=?windows-1252?Q?");
    ASSERT_NE(word, std::string::npos) << line;
    EXPECT_EQ(line.find("=?", word + 1), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("?=")) << line;
    EXPECT_LE(line.size(), 76u);
    encoded += line.size() - word - 19;
    ++words;
    at = end + 2;
  }
  EXPECT_GT(words, 10u);
  // Across all the words, the encoded text must total 255 × 3 = 765 characters.
  EXPECT_EQ(encoded, 255u * 3);
}

TEST(MimeMessage, TextsBeyondWindows1252TravelAsUtf8) {
  TOutgoingMessage m = Simple();
  m.ToCarbonCopy.clear();
  // Characters that Windows-1252 cannot hold switch both the header words and the body to utf-8.
  // The Windows-1252 line "A\xF1o" is converted and comes out as "=C3=B1".
  m.Subject = "Flecha \xE2\x86\x92 y \xE2\x9C\x93";
  m.FromName = "\xCE\xA9mega";
  m.Body = {"Resistencia: 5 \xCE\xA9", "A\xF1o"};
  const Built b = Build(m);
  EXPECT_EQ(b.header,
            "From: =?utf-8?Q?=CE=A9mega?= <ana@tolv.es>\r\n"
            "To: luis@tolv.es,Eva <eva@tolv.es>,SMTP:\r\n"
            "Subject: =?utf-8?Q?Flecha_=E2=86=92_y_=E2=9C=93?=\r\n"
            "X-Mailer: Vivi, Zuzed de Informes\r\n"
            "Mime-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=utf-8\r\n"
            "Content-Transfer-Encoding: quoted-printable\r\n");
  // The Windows-1252 line joins the UTF-8 ones.
  EXPECT_EQ(b.body, "Resistencia: 5 =CE=A9\r\nA=C3=B1o\r\n");

  // UTF-8 that the code page holds keeps the bytes Windows-1252 text gives.
  TOutgoingMessage ansi = Simple(), utf8 = Simple();
  // UTF-8 text whose characters all exist in Windows-1252 is sent as Windows-1252. So both
  // spellings must give identical headers and bodies.
  ansi.Subject = "Informe del a\xF1o";
  ansi.Body = {"Adi\xF3s"};
  utf8.Subject = "Informe del a\xC3\xB1o";
  utf8.Body = {"Adi\xC3\xB3s"};
  EXPECT_EQ(Build(ansi).header, Build(utf8).header);
  EXPECT_EQ(Build(ansi).body, Build(utf8).body);
}

TEST_F(MimeAttachments, SpecialFilesAreRefusedAtOnceInSpanish) {
  const std::string fifo = tmp_.path("tuberia");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Each special kind is refused before any reading with a message naming what it is. Opening a
  // FIFO for reading would otherwise wait for a writer, and /dev/zero never ends.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {fifo, "No se puede abrir el archivo " + fifo + ": es una tuber\xED" "a con nombre (FIFO), no un archivo normal"},
      {"/dev/zero", "No se puede abrir el archivo /dev/zero: es un dispositivo, no un archivo normal"},
      {tmp_.dir(), "No se puede abrir el archivo " + tmp_.dir() + ": es una carpeta, no un archivo normal"},
      {tmp_.path("no.trf"), "No se puede abrir el archivo " + tmp_.path("no.trf") + ": No existe el archivo o el directorio"},
  };
  for (const auto& [path, text] : cases) {
    TOutgoingMessage m = Simple();
    m.Attachments = {path};
    try {
      Build(m);
      // Reaching this line means no exception was thrown.
      ADD_FAILURE() << path;
    } catch (const ESockError& e) {
      EXPECT_EQ(std::string(e.what()), text);
    }
  }
}

}  // namespace
}  // namespace tolv
