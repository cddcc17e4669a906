/*
 * Checks how the family's system settings reach this program. ApplyFormatSettings turns date,
 * time, thousand and decimal strings into the shared FormatSettings. LoadSystemSettings reads
 * tolvsys.ini in the settings folder, taking the aliases, sound and system sections only for the
 * suffix given; ReadProviderId takes the provider id from its Setup section. A missing file leaves
 * every current value in place.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SettingsFixture.h"
#include "common/FormatSettings.h"
#include "viewer/settings/AppSettings.h"
#include "viewer/settings/SystemSettings.h"

namespace fs = std::filesystem;

namespace tolv {
namespace {

using SystemSettingsTest = testing::SettingsFixture;

TEST_F(SystemSettingsTest, AppliesFormatsAsTheFamilyWritesThem) {
  // DD.MM.YYYY and d-m fall back to dd/mm/yyyy yet still give their separator. A format with no
  // separator gives '/' for dates and ':' for times, and empty thousand and decimal strings give
  // '.' and ','. Of ".," only the first character is used.
  const struct {
    const char *date, *time, *thousand, *decimal;
    const char* shortDate;
    char dateSep;
    const char* longTime;
    char timeSep, thousandSep, decimalSep;
  } cases[] = {
      {"yyyy-mm-dd", "hh:nn:ss", ".", ",", "yyyy-mm-dd", '-', "hh:nn:ss", ':', '.', ','},
      {"DD.MM.YYYY", "hh:nn:ss", ".", ",", "dd/mm/yyyy", '.', "hh:nn:ss", ':', '.', ','},
      {"dd/mm/yyyy", "hh.nn", "", "", "dd/mm/yyyy", '/', "hh.nn", '.', '.', ','},
      {"ddmmyy", "HHNN", " ", ".,", "ddmmyy", '/', "HHNN", ':', ' ', '.'},
      {"d-m", "h", "'", "", "dd/mm/yyyy", '-', "h", ':', '\'', ','},
  };
  for (const auto& c : cases) {
    Formats() = FormatSettings{};
    // Set here so the check below shows that every apply clears it.
    Formats().currencyString = "EUR";
    ApplyFormatSettings(c.date, c.time, c.thousand, c.decimal);
    const FormatSettings& f = Formats();
    SCOPED_TRACE(std::string(c.date) + " " + c.time);
    EXPECT_EQ(f.shortDateFormat, c.shortDate);
    EXPECT_EQ(f.dateSeparator, c.dateSep);
    EXPECT_EQ(f.longTimeFormat, c.longTime);
    EXPECT_EQ(f.timeSeparator, c.timeSep);
    EXPECT_EQ(f.thousandSeparator, c.thousandSep);
    EXPECT_EQ(f.decimalSeparator, c.decimalSep);
    EXPECT_EQ(f.currencyString, "");
  }
}

TEST_F(SystemSettingsTest, LoadsTheViewersSections) {
  const std::string server = tmp.path("servidor/datos");
  writeConfig("tolvsys.ini",
              "[ALIASESGT]\nserverWinDir=" + server + "//\n"
              "[aliasesXX]\nserverWinDir=/no/debe/leerse\n"
              "[soundgt]\nERROR=/usr/share/sounds/error.wav\n"
              "[SYSTEMGT]\ndecimalSeparator=.\nthousandSeparator=,\n"
              "timeFormat=hh.nn\ndateFormat=yyyy-mm-dd\nsavePos=0\n");
  LoadSystemSettings("GT");
  // The doubled slash collapses into one trailing '/', the folder is created, and the aliasesXX
  // section for another suffix is not read.
  EXPECT_EQ(Settings().serverFolder, server + "/");
  EXPECT_TRUE(fs::is_directory(server));
  EXPECT_EQ(Settings().errorSoundFile, "/usr/share/sounds/error.wav");
  // savePos=0 turns off the saving of form placements.
  EXPECT_FALSE(Settings().savePlacementEnabled);
  const FormatSettings& f = Formats();
  EXPECT_EQ(f.decimalSeparator, '.');
  EXPECT_EQ(f.thousandSeparator, ',');
  EXPECT_EQ(f.longTimeFormat, "hh.nn");
  EXPECT_EQ(f.timeSeparator, '.');
  EXPECT_EQ(f.shortDateFormat, "yyyy-mm-dd");
  EXPECT_EQ(f.dateSeparator, '-');
}

TEST_F(SystemSettingsTest, AMissingFileKeepsTheCurrentValues) {
  Formats().decimalSeparator = ';';
  Formats().longTimeFormat = "nn:hh";
  LoadSystemSettings("GT");
  EXPECT_EQ(Formats().decimalSeparator, ';');
  EXPECT_EQ(Formats().longTimeFormat, "nn:hh");
  EXPECT_EQ(Formats().shortDateFormat, "dd/mm/yyyy");
  EXPECT_TRUE(Settings().savePlacementEnabled);
  EXPECT_EQ(Settings().serverFolder, "");
}

TEST_F(SystemSettingsTest, AWindowsServerFolderIsNeverMadeHere) {
  writeConfig("tolvsys.ini", "[aliasesGT]\nserverWinDir=C:\\DATOS\n");
  LoadSystemSettings("GT");
  // A path with backslashes still gets '/' appended but is not created.
  EXPECT_EQ(Settings().serverFolder, "C:\\DATOS/");
  EXPECT_FALSE(fs::exists("C:\\DATOS"));
}

TEST_F(SystemSettingsTest, ProviderIdComesFromSetup) {
  EXPECT_EQ(ReadProviderId(), 0);
  writeConfig("tolvsys.ini", "[Setup]\nreportViewPrvId=256\n");
  EXPECT_EQ(ReadProviderId(), 256);
  // Reading the id also stores it in Settings().
  EXPECT_EQ(Settings().providerId, 256);
}

}  // namespace
}  // namespace tolv
