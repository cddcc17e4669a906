/*
 * Checks the widget-free arithmetic behind the message dialog. MessageLines splits a message at
 * carriage returns. LayOutMessage decides which title, memo and buttons show, where they sit and
 * how tall the dialog is, optionally from measured title and message heights.
 */
#include "common/MessageLayout.h"

#include <gtest/gtest.h>

namespace tolv {
namespace {

using Lines = std::vector<std::string>;

TEST(MessageLayoutTest, SplitsTheMessageAtCarriageReturns) {
  EXPECT_EQ(MessageLines(""), Lines{});
  EXPECT_EQ(MessageLines("uno"), Lines{"uno"});
  EXPECT_EQ(MessageLines("uno\rdos"), (Lines{"uno", "dos"}));
  // A final carriage return adds no line, so two returns alone yield two empty lines, not three.
  EXPECT_EQ(MessageLines("uno\r"), Lines{"uno"});
  EXPECT_EQ(MessageLines("uno\r\rdos"), (Lines{"uno", "", "dos"}));
  EXPECT_EQ(MessageLines("\r\r"), (Lines{"", ""}));
}

// Shown buttons fill the slots 226, 141 and 56 from the right, keeping caption order, while hidden
// ones keep their default slot. For captions a, empty, c, a goes to 141 and c to 226.
TEST(MessageLayoutTest, PacksShownButtonsAgainstTheRight) {
  struct Case {
    std::array<std::string_view, 3> captions;
    std::array<bool, 3> shown;
    std::array<int, 3> left;  // of the shown buttons; hidden ones keep their place
  } const cases[] = {
      {{"", "", ""}, {false, false, false}, {56, 141, 226}},
      {{"&Seguir", "", ""}, {true, false, false}, {226, 141, 226}},
      {{"&Seguir", "Cancelar", ""}, {true, true, false}, {141, 226, 226}},
      {{"a", "b", "c"}, {true, true, true}, {56, 141, 226}},
      {{"", "b", "c"}, {false, true, true}, {56, 141, 226}},
      {{"a", "", "c"}, {true, false, true}, {141, 141, 226}},
  };
  for (const Case& c : cases) {
    const MessageLayout l = LayOutMessage("T", "m", c.captions);
    EXPECT_EQ(l.buttonShown, c.shown) << c.captions[0] << "|" << c.captions[1] << "|" << c.captions[2];
    EXPECT_EQ(l.buttonLeft, c.left) << c.captions[0] << "|" << c.captions[1] << "|" << c.captions[2];
  }
}

TEST(MessageLayoutTest, PlacesTitleAndMemoByWhatIsGiven) {
  const MessageLayout titleOnly = LayOutMessage("Aviso", "", {"", "", ""});
  EXPECT_TRUE(titleOnly.titleShown);
  // Alone, the title drops to 23; with a message it sits at 7 and the memo starts at 26.
  EXPECT_EQ(titleOnly.titleTop, 23);
  EXPECT_FALSE(titleOnly.memoShown);
  EXPECT_EQ(titleOnly.memoHeight, 30);
  EXPECT_EQ(titleOnly.height, 26 + 30 + 35 + 35);

  const MessageLayout messageOnly = LayOutMessage("", "una linea", {"", "", ""});
  EXPECT_FALSE(messageOnly.titleShown);
  EXPECT_TRUE(messageOnly.memoShown);
  EXPECT_EQ(messageOnly.memoTop, 7);
  EXPECT_EQ(messageOnly.memoHeight, 14);

  const MessageLayout both = LayOutMessage("Aviso", "uno\rdos\rtres", {"", "", ""});
  EXPECT_EQ(both.titleTop, 7);
  EXPECT_EQ(both.memoTop, 26);
  // Three lines at 14 pixels each give 42.
  EXPECT_EQ(both.memoHeight, 42);
  EXPECT_EQ(both.height, 26 + 42 + 35 + 35);
}

TEST(MessageLayoutTest, GrowsWithTheTextAsItsFontsDrawIt) {
  // A wrapped message of 100 pixels under a 20-pixel title.
  const MessageLayout l = LayOutMessage("Aviso", "uno", {"&Seguir", "", ""}, {20, 100});
  // The memo starts 6 pixels below a measured 20-pixel title set at 7, which gives 33 instead of
  // 26.
  EXPECT_EQ(l.memoTop, 7 + 20 + 6);
  EXPECT_EQ(l.memoHeight, 100);
  EXPECT_EQ(l.height, 33 + 100 + 35 + 35);
  // A small title font keeps the design place; an empty message its 30 pixels.
  EXPECT_EQ(LayOutMessage("Aviso", "uno", {"", "", ""}, {10, 14}).memoTop, 26);
  EXPECT_EQ(LayOutMessage("Aviso", "", {"", "", ""}, {10, 100}).memoHeight, 30);
}

}  // namespace
}  // namespace tolv
