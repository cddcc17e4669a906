/*
 * Checks the tokenizers, which each take one piece off the front of a string and leave the rest in
 * it, and SplitToList, which fills a list from a separated string. TakeCase holds a pointer to the
 * function under test, so all three tokenizers share one table.
 */
#include "common/Tokens.h"

#include <gtest/gtest.h>

namespace tolv {
namespace {

struct TakeCase {
  std::string (*take)(std::string&, char);
  const char* name;
  std::string input;
  std::string token;
  std::string rest;
};

TEST(Tokens, EachCallTakesOnePieceFromTheFront) {
  const std::string longField(300, 'x');
  // NextToken skips leading separators and consumes one separator after its token, so "a;;b"
  // leaves ";b". NextField returns even an empty first field. NextItem cuts its token to 255
  // characters but still consumes the whole field.
  const TakeCase cases[] = {
      {NextToken, "NextToken", ";;a;b", "a", "b"},
      {NextToken, "NextToken", "a;;b", "a", ";b"},
      {NextToken, "NextToken", ";;;", "", ""},
      {NextToken, "NextToken", "abc", "abc", ""},
      {NextToken, "NextToken", "", "", ""},
      {NextField, "NextField", ";a;b", "", "a;b"},
      {NextField, "NextField", "a;b", "a", "b"},
      {NextField, "NextField", "a", "a", ""},
      {NextField, "NextField", "", "", ""},
      {NextItem, "NextItem", longField + ";y", std::string(255, 'x'), "y"},
      {NextItem, "NextItem", ";y", "", "y"},
  };
  for (const auto& c : cases) {
    std::string s = c.input;
    EXPECT_EQ(c.take(s, ';'), c.token) << c.name << " of \"" << c.input << '"';
    EXPECT_EQ(s, c.rest) << c.name << " of \"" << c.input << '"';
  }
}

TEST(SplitToList, FollowsTheAddressFieldRules) {
  const struct {
    std::string text;
    std::vector<std::string> items;
  } cases[] = {
      {"", {}},
      {"a;b", {"a", "b"}},
      {"a;;b", {"a", "", "b"}},
      {";a", {"", "a"}},
      {"a;", {"a"}},
      {";", {""}},
      {" a ; b", {" a ", " b"}},
  };
  for (const auto& c : cases) {
    // The list starts non-empty to show that SplitToList replaces its contents. A trailing
    // separator adds no empty item, yet ";" alone gives one empty item. Blanks around items are
    // kept.
    std::vector<std::string> list = {"left over"};
    SplitToList(list, c.text, ';');
    EXPECT_EQ(list, c.items) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace tolv
