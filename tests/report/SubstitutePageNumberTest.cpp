#include "report/SubstitutePageNumber.h"

#include <gtest/gtest.h>

#include "common/FormatSettings.h"

namespace tolv {
namespace {

TEST(SubstitutePageNumber, ReplacesTheFirstEscapeOnly) {
  const FormatSettings saved = Formats();
  Formats().thousandSeparator = '.';
  struct Case {
    std::string text;
    std::int64_t page;
    std::string expected;
  };
  const Case cases[] = {
      {"Hoja $#P", 12, "Hoja 12"},
      {"$#x", 12, "x"},                 // another letter stands for itself
      {"$#p", 12, "p"},                 // only a capital P is the page
      {"fin $#", 12, "fin "},           // no letter after the escape
      {"$#P y $#P", 3, "3 y $#P"},      // the second escape stays
      {"a$#Pb", 1234567, "a1.234.567b"},
      {"sin escape #$P", 3, "sin escape #$P"},
      {std::string(250, 'a') + "$#P", 1234567, std::string(250, 'a') + "1.234"},  // cut at 255
  };
  for (const Case& c : cases) EXPECT_EQ(SubstitutePageNumber(c.text, c.page), c.expected) << c.text;
  Formats() = saved;
}

}  // namespace
}  // namespace tolv
