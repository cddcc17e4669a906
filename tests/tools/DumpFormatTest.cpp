/*
 * Checks the dump text format: EscapeDumpText keeps printable ASCII, doubles each backslash and
 * writes every other byte as \x with two upper-case hex digits. AppendDumpLine appends page, kind
 * with subtype, eight comma-separated parameters and the escaped text, separated by tabs.
 */
#include "tools/trfconv/DumpFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tolv {
namespace {

TEST(DumpFormat, KeepsPrintableAsciiAndEscapesEverythingElse) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Total 1.234,56 ~", "Total 1.234,56 ~"},
      {"a\\b", "a\\\\b"},
      {"\\x41", "\\\\x41"},  // a literal backslash-x stays apart from an escape
      {"a\tb", "a\\x09b"},
      {std::string("\0z", 2), "\\x00z"},
      {"\x1F", "\\x1F"},
      {"\x7F", "\\x7F"},
      {"P\xE1gina \x80", "P\\xE1gina \\x80"},
      {"\xFF", "\\xFF"},
      {"", ""},
  };
  for (const auto& [bytes, want] : cases) EXPECT_EQ(want, EscapeDumpText(bytes)) << bytes;
}

TEST(DumpFormat, LineHoldsPageKindSubtypeParametersAndText) {
  WorkRecord w;
  w.page = 12;
  w.record.kind = 'T';
  w.record.params = {1, 2, 3, 4, 5, 6, 7, 255};
  w.record.setText("P\xE1gina\t$#P");
  std::string line = "prefix|";
  AppendDumpLine(line, w);
  // The tab in the text becomes \x09, so the line keeps exactly four tab-separated fields, and $#P
  // is kept as written.
  EXPECT_EQ("prefix|12\tT0\t1,2,3,4,5,6,7,255\tP\\xE1gina\\x09$#P", line);

  WorkRecord font;
  font.record.kind = 'F';
  font.record.subtype = 3;
  font.record.setP(2, 2);
  line.clear();
  AppendDumpLine(line, font);
  // A default WorkRecord has page 0, and the subtype follows the kind directly as in F3.
  EXPECT_EQ("0\tF3\t2,0,0,0,0,0,0,0\t", line);
}

}  // namespace
}  // namespace tolv
