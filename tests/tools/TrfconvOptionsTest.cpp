/*
 * Tests ParseTrfconvArgs, which turns trfconv's words into either TrfconvOptions or a Spanish
 * reason: parsed.options is set on success, and on failure it is empty and parsed.error holds the
 * reason. Good cases are written as changes to a default TrfconvOptions, bad cases as a fragment
 * of the expected reason. Help wins over any other word, and send's own fields are checked
 * separately.
 */
#include "tools/trfconv/TrfconvOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tolv {
namespace {

using Args = std::vector<std::string>;

// expect edits a default TrfconvOptions, after command, file and out are filled in, into the
// options the case wants.
struct GoodCase {
  Args args;
  TrfconvCommand command;
  std::string file, out;
  std::function<void(TrfconvOptions&)> expect;  // changes from the defaults
};

// Compares every option field except send's to, cc, bcc, subject and bodyFile, which only the send
// test checks.
void ExpectSame(const TrfconvOptions& want, const TrfconvOptions& got) {
  EXPECT_EQ(want.command, got.command);
  EXPECT_EQ(want.file, got.file);
  EXPECT_EQ(want.out, got.out);
  EXPECT_EQ(want.page, got.page);
  EXPECT_EQ(want.font, got.font);
  EXPECT_EQ(want.leftMarginMm, got.leftMarginMm);
  EXPECT_EQ(want.topMarginMm, got.topMarginMm);
  EXPECT_EQ(want.zoomItem, got.zoomItem);
  EXPECT_EQ(want.printer, got.printer);
  EXPECT_EQ(want.noPrinter, got.noPrinter);
  EXPECT_EQ(want.fromPage, got.fromPage);
  EXPECT_EQ(want.toPage, got.toPage);
  EXPECT_EQ(want.text, got.text);
  EXPECT_EQ(want.exact, got.exact);
}

TEST(TrfconvOptions, DefaultsAreArial10Margins10Zoom75AndTheDefaultPrinter) {
  const auto parsed = ParseTrfconvArgs({"info", "a.trf"});
  ASSERT_TRUE(parsed.options);
  // The last FontSpec field is 0 by default and is set by the optional third number of --font.
  EXPECT_EQ((FontSpec{"Arial", 10, kPlain, 0}), parsed.options->font);
  EXPECT_EQ(10, parsed.options->leftMarginMm);
  EXPECT_EQ(10, parsed.options->topMarginMm);
  // zoomItem indexes the zoom levels: the cases map --zoom 100 to 0 and --zoom 50 to 2, so the
  // default 1 is 75.
  EXPECT_EQ(1, parsed.options->zoomItem);
  EXPECT_FALSE(parsed.options->printer);
  EXPECT_FALSE(parsed.options->noPrinter);
  EXPECT_EQ(1, parsed.options->page);
}

TEST(TrfconvOptions, AcceptsEveryCommandAndOption) {
  const std::vector<GoodCase> cases = {
      {{"dump", "a.trf", "--zoom", "100"}, TrfconvCommand::Dump, "a.trf", "", [](auto& o) { o.zoomItem = 0; }},
      {{"text", "a.trf", "o.txt", "--zoom=50"}, TrfconvCommand::Text, "a.trf", "o.txt",
       [](auto& o) { o.zoomItem = 2; }},
      {{"png", "a.trf", "p.png", "--page", "3", "--font", "Courier New,12,255"}, TrfconvCommand::Png,
       "a.trf", "p.png",
       [](auto& o) {
         o.page = 3;
         // The third number of --font goes to the last field while the style stays kPlain; 255 is
         // accepted here, and -1 and 16777216 are refused below.
         o.font = {"Courier New", 12, kPlain, 255};
       }},
      {{"png", "a.trf", "p.png", "--font=Arial,8"}, TrfconvCommand::Png, "a.trf", "p.png",
       [](auto& o) { o.font.size = 8; }},
      {{"rtf", "--margins", "25,0", "a.trf", "o.rtf"}, TrfconvCommand::Rtf, "a.trf", "o.rtf",
       [](auto& o) {
         // --margins takes two numbers, left then top, and options may come before the file.
         o.leftMarginMm = 25;
         o.topMarginMm = 0;
       }},
      {{"info", "a.trf", "--printer", "Oficina"}, TrfconvCommand::Info, "a.trf", "",
       [](auto& o) { o.printer = "Oficina"; }},
      // The engine's names are Windows-1252.
      {{"info", "a.trf", "--printer", "Impresión"}, TrfconvCommand::Info, "a.trf", "",
       [](auto& o) { o.printer = "Impresi\xF3n"; }},
      {{"info", "a.trf", "--no-printer"}, TrfconvCommand::Info, "a.trf", "", [](auto& o) { o.noPrinter = true; }},
      {{"info", "a.trf", "--zoom", "100", "--zoom", "50"}, TrfconvCommand::Info, "a.trf", "",
       [](auto& o) { o.zoomItem = 2; }},
      {{"info", "--", "-raro.trf"}, TrfconvCommand::Info, "-raro.trf", "", [](auto&) {}},
      {{"pdf", "a.trf", "o.pdf"}, TrfconvCommand::Pdf, "a.trf", "o.pdf", [](auto&) {}},
      // What to find stays as typed (UTF-8): the search compares it with the cells.
      {{"find", "a.trf", "Muñoz", "--zoom", "100"}, TrfconvCommand::Find, "a.trf", "",
       [](auto& o) {
         // Find's text is the word after the file, and options after it still parse.
         o.text = "Muñoz";
         o.zoomItem = 0;
       }},
      {{"find", "--exact", "a.trf", "--", "-5,00"}, TrfconvCommand::Find, "a.trf", "",
       [](auto& o) {
         // -- ends the options, so -5,00 is taken as the text, and --exact may come before the
         // file.
         o.text = "-5,00";
         o.exact = true;
       }},
      {{"pdf", "a.trf", "o.pdf", "--pages", "3-5"}, TrfconvCommand::Pdf, "a.trf", "o.pdf",
       [](auto& o) {
         // --pages 3-5 sets both ends of the range; the other cases keep their defaults.
         o.fromPage = 3;
         o.toPage = 5;
       }},
  };
  // SCOPED_TRACE prints the case's arguments with any failure inside the loop, which tells the
  // cases apart; in the case with two --zoom options the last one, 50, wins.
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const auto parsed = ParseTrfconvArgs(c.args);
    ASSERT_TRUE(parsed.options) << parsed.error;
    TrfconvOptions want;
    want.command = c.command;
    want.file = c.file;
    want.out = c.out;
    c.expect(want);
    ExpectSame(want, *parsed.options);
  }
}

TEST(TrfconvOptions, HelpAnywhereWinsOverEverythingElse) {
  // --help or -h anywhere, even after the unknown command frob or the invalid zoom 80, gives the
  // Help command rather than an error.
  for (const Args& args : {Args{"--help"}, Args{"info", "--zoom", "80", "-h"}, Args{"frob", "--help"}}) {
    const auto parsed = ParseTrfconvArgs(args);
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(TrfconvCommand::Help, parsed.options->command);
  }
}

TEST(TrfconvOptions, RefusesBadArgumentsWithASpanishReason) {
  // The rules shown here: a font needs a name and a numeric size above 0 with at most three parts,
  // margins need exactly two non-negative numbers, --page is for png only and at least 1, and
  // --pages is for pdf only in the form a-b with 1 ≤ a ≤ b. Flags refuse =value, send needs --to
  // and --subject, and text that is not valid UTF-8 is refused.
  const std::vector<std::pair<Args, std::string>> cases = {
      {{}, "falta la orden"},
      {{"convert", "a.trf"}, "orden desconocida: convert"},
      {{"info"}, "falta el archivo"},
      {{"text", "a.trf"}, "falta el archivo de salida"},
      {{"info", "a.trf", "b.trf"}, "sobra el argumento: b.trf"},
      {{"info", "a.trf", "--zoom", "80"}, "zoom no válido: 80"},
      {{"info", "a.trf", "--zoom"}, "falta el valor de --zoom"},
      {{"info", "a.trf", "--font", "Arial"}, "fuente no válida"},
      {{"info", "a.trf", "--font", ",10"}, "fuente no válida"},
      {{"info", "a.trf", "--font", "Arial,0"}, "fuente no válida"},
      {{"info", "a.trf", "--font", "Arial,diez"}, "fuente no válida"},
      {{"info", "a.trf", "--font", "Arial,10,-1"}, "fuente no válida"},
      {{"info", "a.trf", "--font", "Arial,10,16777216"}, "fuente no válida"},
      {{"info", "a.trf", "--font", "Arial,10,0,1"}, "fuente no válida"},
      {{"info", "a.trf", "--margins", "10"}, "márgenes no válidos"},
      {{"info", "a.trf", "--margins", "10,-1"}, "márgenes no válidos"},
      {{"info", "a.trf", "--margins", "10,10,10"}, "márgenes no válidos"},
      {{"png", "a.trf", "p.png", "--page", "0"}, "página no válida: 0"},
      {{"info", "a.trf", "--page", "2"}, "--page sólo vale para png"},
      {{"png", "a.trf", "p.png", "--pages", "1-2"}, "--pages sólo vale para pdf"},
      {{"pdf", "a.trf", "o.pdf", "--pages", "5-3"}, "páginas no válidas: 5-3"},
      {{"pdf", "a.trf", "o.pdf", "--pages", "0-3"}, "páginas no válidas"},
      {{"pdf", "a.trf", "o.pdf", "--pages", "3"}, "páginas no válidas"},
      {{"pdf", "a.trf", "o.pdf", "--pages", "-3"}, "páginas no válidas"},
      {{"info", "a.trf", "--printer", "X", "--no-printer"}, "no pueden ir juntas"},
      {{"info", "a.trf", "--no-printer=1"}, "no lleva valor"},
      {{"send", "a.trf", "--subject", "S"}, "send necesita --to"},
      {{"send", "a.trf", "--to", "a@b.es"}, "send necesita --subject"},
      {{"info", "a.trf", "--to", "a@b.es"}, "sólo valen para send"},
      {{"text", "a.trf", "o.txt", "--password-file", "clave"}, "sólo valen para send"},
      {{"send", "a.trf", "--to", "a@b.es", "--subject", "S", "--password-file"}, "falta el valor de --password-file"},
      {{"send", "a.trf", "--to", "\xff", "--subject", "S"}, "texto no válido en --to"},
      {{"info", "a.trf", "--printer", ""}, "impresora no válido"},
      {{"info", "a.trf", "--printer", "\xFF"}, "impresora no válido"},
      {{"info", "a.trf", "--colour", "1"}, "opción desconocida: --colour"},
      {{"find", "a.trf"}, "falta el texto que buscar"},
      {{"find", "a.trf", ""}, "el texto que buscar está vacío"},
      {{"find", "a.trf", "a", "b"}, "sobra el argumento: b"},
      {{"find", "a.trf", "\xff"}, "texto no válido"},
      {{"info", "a.trf", "--exact"}, "--exact sólo vale para find"},
      {{"pdf", "a.trf", "a.pdf", "--pdf"}, "--pdf sólo vale para send"},
      {{"send", "a.trf", "--to", "a@b", "--subject", "x", "--pdf=1"}, "--pdf no lleva valor"},
      {{"find", "a.trf", "x", "--exact=1"}, "--exact no lleva valor"},
  };
  // Reasons are matched by substring, so a message may carry more detail after the fragment.
  for (const auto& [args, reason] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto parsed = ParseTrfconvArgs(args);
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(std::string::npos, parsed.error.find(reason)) << parsed.error;
  }
}

TEST(TrfconvOptions, SendTakesRecipientsSubjectAndBodyAsTyped) {
  // Recipients stay one string as typed, semicolons and display names included, and --cc=value
  // works like --cc value.
  const auto parsed = ParseTrfconvArgs({"send", "ventas.trf", "--to", "luis@tolv.es;Eva <eva@tolv.es>",
                                        "--cc=pep@tolv.es", "--bcc", "jefe@tolv.es", "--subject",
                                        "Informe del año", "--body", "texto.txt"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const TrfconvOptions& o = *parsed.options;
  EXPECT_EQ(o.command, TrfconvCommand::Send);
  EXPECT_EQ(o.file, "ventas.trf");
  EXPECT_EQ(o.to, "luis@tolv.es;Eva <eva@tolv.es>");
  EXPECT_EQ(o.cc, "pep@tolv.es");
  EXPECT_EQ(o.bcc, "jefe@tolv.es");
  EXPECT_EQ(o.subject, "Informe del a\xC3\xB1o");  // UTF-8, as typed
  // An empty --subject is accepted, unlike an empty --printer or an empty find text.
  EXPECT_EQ(o.bodyFile, "texto.txt");
  // An empty subject is a subject all the same.
  EXPECT_TRUE(ParseTrfconvArgs({"send", "a.trf", "--to", "a@b.es", "--subject", ""}).options);
}

}  // namespace
}  // namespace tolv
