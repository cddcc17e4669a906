/*
 * Tests the console form of the engine's dialogs: each test makes a ConsoleServices over one
 * temporary file, calls the free dialog and progress functions, and reads back what reached that
 * file. Messages and errors come out one per line, and progress is written only when the second
 * constructor argument is true.
 */
#include "tools/trfconv/ConsoleServices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace tolv {
namespace {

// Lets unique_ptr close the tmpfile; a tmpfile is deleted when it is closed.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

class ConsoleServicesTest : public ::testing::Test {
protected:
  // Flushes and rewinds so the file comes back from its first byte, including what earlier objects
  // in the same test wrote.
  std::string Written() {
    std::fflush(file_.get());
    std::rewind(file_.get());
    std::string s;
    for (int c; (c = std::fgetc(file_.get())) != EOF;) s.push_back(static_cast<char>(c));
    return s;
  }
  std::unique_ptr<std::FILE, FileCloser> file_{std::tmpfile()};
};

TEST_F(ConsoleServicesTest, PrintsMessagesAndErrorsOnePerLine) {
  ConsoleServices console(file_.get(), false);
  // An error is printed as title, colon and reason; a message with an empty second text prints the
  // caption alone and returns 0.
  ShowErrorDlg("Fallo al Leer Archivo x.trf", "Permission denied");
  EXPECT_EQ(0, ShowMessageDlg(MessageKind::Error, "Imposible crear archivo ...", "", "&Seguir"));
  ShowErrorDlg("No existe la impresora", "Impresi\xF3n");  // Windows-1252 from the engine
  EXPECT_EQ(
      "Fallo al Leer Archivo x.trf: Permission denied\n"
      "Imposible crear archivo ...\n"
      "No existe la impresora: Impresión\n",
      Written());
}

TEST_F(ConsoleServicesTest, ProgressLineOnlyOnATerminalAndErasedAtTheEnd) {
  {
    ConsoleServices quiet(file_.get(), false);
    ASSERT_TRUE(
        ProgressOpen(ProgressMode::BarCancelAndTimeLeft, 5, 200, "Recuperando Informe ...", ""));
    ProgressAdvance(100);
    ProgressClose();
  }
  // With false as second argument, opening, advancing and closing a progress line writes nothing.
  EXPECT_EQ("", Written());

  ConsoleServices console(file_.get(), true);
  ASSERT_TRUE(
      ProgressOpen(ProgressMode::BarCancelAndTimeLeft, 5, 200, "Recuperando Informe ...", ""));
  // A second open while one is open is refused and its caption never appears.
  EXPECT_FALSE(ProgressOpen(ProgressMode::BarCancelAndTimeLeft, 5, 10, "otra", ""))
      << "one progress line at a time";
  ProgressAdvance(100);
  ProgressClose();
  const std::string out = Written();
  EXPECT_TRUE(out.starts_with("\rRecuperando Informe ...   0 %")) << out;
  // Each update starts with \r so it overwrites the last; closing ends with \r and an erase to the
  // end of the line.
  EXPECT_TRUE(out.ends_with("\r\033[K")) << out;
  EXPECT_EQ(std::string::npos, out.find("otra"));
}

TEST(ConsoleText, KeepsUtf8AndDecodesWindows1252) {
  EXPECT_EQ("Página", ConsoleText("Página"));
  EXPECT_EQ("Página \xE2\x82\xAC", ConsoleText("P\xE1gina \x80"));
}

}  // namespace
}  // namespace tolv
