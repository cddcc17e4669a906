/*
 * Checks FilterKey, which decides what a key press does in a typed field: pass it on, drop it,
 * move to the next field, insert it as a literal character or fill in a default, in combination.
 * The answer depends on the field type, its text before the key, an optional numeric limit, its
 * maximum length and the lenTab and enterTab switches. MaxLengthForType, MaxLengthForLimit,
 * TextAsInteger and ParseDecimal are checked alongside.
 */
#include "common/TypedInput.h"

#include <gtest/gtest.h>

#include <string>

namespace tolv {
namespace {

using T = TExtEditType;

// A verdict with no flag set, like kDrop, discards the key.
constexpr KeyVerdict kPass{.handOn = true};
constexpr KeyVerdict kDrop{};
constexpr KeyVerdict kNext{.focusNext = true};
constexpr KeyVerdict kLiteral{.insertLiteral = true};

// Fixes ',' as the decimal separator so the decimal cases read as written. The cases use -1 for a
// field without a limit.
TypedField Field(T type, std::string text, std::int32_t maxValue = -1) {
  TypedField field;
  field.type = type;
  field.text = std::move(text);
  field.maxValue = maxValue;
  field.decimalSeparator = ',';
  return field;
}

// For whole numbers, the value checked is the text with the key appended. "6" then '0' gives 60,
// within a limit of 60, but "61" and "70" are over it. "9999999999" exceeds int32, so it is
// dropped even against the largest limit. Text that does not read as a number, such as "x9", does
// not stop a digit. Backspace and other control keys pass.
TEST(TypedInputTest, KeyFilterByType) {
  const struct {
    T type;
    const char* text;
    std::int32_t maxValue;
    char key;
    // For decimals, the limit reads the text plus the key as a decimal, so "10,5" is over 10 while
    // ",5" is 0.5 and passes; only ',' counts as a separator. Signed fields accept a minus only
    // into empty text, let "-9" pass a limit of 5 as below it, and take one ','.
    KeyVerdict verdict;
  } cases[] = {
      // Whole numbers: digits up to the limit, checked with the digit appended.
      {T::TeeEntero, "6", 60, '0', kPass},
      {T::TeeEntero, "6", 60, '1', kDrop},
      {T::TeeEntero, "7", 60, '0', kDrop},
      {T::TeeEntero, "", 60, '7', kPass},
      {T::TeeEntero, "", -1, '9', kPass},
      {T::TeeEntero, "", 0, '0', kPass},
      {T::TeeEntero, "", 0, '1', kDrop},
      {T::TeeEntero, "999999999", 2147483647, '9', kDrop},
      {T::TeeEntero, "x", 5, '9', kPass},
      {T::TeeEntero, "1", -1, ',', kDrop},
      {T::TeeEntero, "1", -1, '-', kDrop},
      {T::TeeEntero, "1", -1, 'a', kDrop},
      {T::TeeEntero, "1", -1, ' ', kDrop},
      {T::TeeEntero, "1", 5, '\b', kPass},
      {T::TeeEntero, "1", 5, '\x03', kPass},
      // Decimal numbers: one separator; the limit reads the text as a decimal.
      {T::TeeFloat, "1", -1, ',', kPass},
      {T::TeeFloat, "1,5", -1, ',', kDrop},
      {T::TeeFloat, "1", -1, '.', kDrop},
      {T::TeeFloat, "1,", 10, '5', kPass},
      {T::TeeFloat, "10,", 10, '5', kDrop},
      {T::TeeFloat, ",", 10, '5', kPass},
      // Signed whole numbers: a minus only as the first key.
      {T::TeeInteger, "", -1, '-', kPass},
      {T::TeeInteger, "1", -1, '-', kDrop},
      {T::TeeInteger, "-", -1, '-', kDrop},
      {T::TeeInteger, "-", 5, '9', kPass},
      {T::TeeInteger, "1", -1, ',', kPass},
      {T::TeeInteger, "1,2", -1, ',', kDrop},
      {T::TeeInteger, "", -1, 'x', kDrop},
      // File names: no wildcards, separators of other systems or high characters.
      {T::TeeFileName, "a", -1, '\\', kPass},
      {T::TeeFileName, "a", -1, '.', kPass},
      {T::TeeFileName, "a", -1, ' ', kPass},
      {T::TeeFileName, "a", -1, '\x01', kPass},
      {T::TeeFileName, "a", -1, '"', kDrop},
      {T::TeeFileName, "a", -1, '*', kDrop},
      {T::TeeFileName, "a", -1, '/', kDrop},
      {T::TeeFileName, "a", -1, ':', kDrop},
      {T::TeeFileName, "a", -1, '<', kDrop},
      {T::TeeFileName, "a", -1, '>', kDrop},
      {T::TeeFileName, "a", -1, '?', kDrop},
      {T::TeeFileName, "a", -1, '{', kDrop},
      {T::TeeFileName, "a", -1, '|', kDrop},
      {T::TeeFileName, "a", -1, '}', kDrop},
      {T::TeeFileName, "a", -1, '~', kDrop},
      {T::TeeFileName, "a", -1, '\x7f', kDrop},
      {T::TeeFileName, "a", -1, '\x80', kDrop},
      {T::TeeFileName, "a", -1, '\xe1', kDrop},
      // Literal text: control characters go in as characters, backspace stays a key.
      {T::TeeLiteral, "", -1, '\x01', kLiteral},
      {T::TeeLiteral, "", -1, '\t', kLiteral},
      {T::TeeLiteral, "", -1, '\r', kLiteral},
      {T::TeeLiteral, "", -1, '\x1f', kLiteral},
      {T::TeeLiteral, "", -1, '\b', kPass},
      {T::TeeLiteral, "", -1, 'a', kPass},
      {T::TeeLiteral, "", -1, '\xe1', kPass},
      {T::TeeTexto, "", -1, '\xe1', kPass},
  };
  // Keys are passed as unsigned bytes, so 0x80 and above reach the filter as high values.
  // File-name fields drop these along with wildcards, '/' and ':'. Literal fields insert control
  // characters as text, except backspace.
  for (const auto& c : cases) {
    EXPECT_EQ(FilterKey(Field(c.type, c.text, c.maxValue), static_cast<std::uint8_t>(c.key)),
              c.verdict)
        << "type " << static_cast<int>(c.type) << " text '" << c.text << "' key "
        << static_cast<int>(static_cast<std::uint8_t>(c.key));
  }
}

// A full field, whose text length equals maxLength, answers a printable key with focusNext alone,
// so the key is not typed. Backspace still passes. With maxLength 0, even an empty field counts as
// full.
TEST(TypedInputTest, FullFreeTextFieldMovesOnWithLenTab) {
  TypedField field = Field(T::TeeTexto, "ab");
  field.lenTab = true;
  field.maxLength = 3;
  EXPECT_EQ(FilterKey(field, 'c'), kPass);
  field.text = "abc";
  EXPECT_EQ(FilterKey(field, 'd'), kNext);
  EXPECT_EQ(FilterKey(field, '\b'), kPass);
  // No maximum length counts as 0: the first printable key moves on.
  field.maxLength = 0;
  field.text.clear();
  EXPECT_EQ(FilterKey(field, 'a'), kNext);
  field.lenTab = false;
  EXPECT_EQ(FilterKey(field, 'a'), kPass);
}

// With enterTab on, as it is in this freshly built field, Enter moves on, and also asks for the
// default when the text is empty. With enterTab off, Enter passes on, still asking for the default
// on empty text. Numeric fields answer Enter the same way.
TEST(TypedInputTest, EnterFillsAnEmptyFieldAndMovesOn) {
  TypedField field = Field(T::TeeTexto, "");
  EXPECT_EQ(FilterKey(field, kEnterKey), (KeyVerdict{.fillDefault = true, .focusNext = true}));
  field.text = "x";
  EXPECT_EQ(FilterKey(field, kEnterKey), kNext);
  field.enterTab = false;
  EXPECT_EQ(FilterKey(field, kEnterKey), kPass);
  field.text.clear();
  EXPECT_EQ(FilterKey(field, kEnterKey), (KeyVerdict{.handOn = true, .fillDefault = true}));
  // The numeric filter lets Enter through to the same rule.
  field = Field(T::TeeEntero, "", 60);
  EXPECT_EQ(FilterKey(field, kEnterKey), (KeyVerdict{.fillDefault = true, .focusNext = true}));
}

// Whole-number fields get as many characters as their limit has digits: 60 gives 2, 0 gives 1 and
// the int32 maximum gives 10. A negative limit gives 0 from MaxLengthForLimit and no length from
// MaxLengthForType. Free text gets 0, file names 150, and the other types none.
TEST(TypedInputTest, MaximumLengthFromTypeAndLimit) {
  EXPECT_EQ(MaxLengthForType(T::TeeTexto, 60), 0);
  EXPECT_EQ(MaxLengthForType(T::TeeEntero, 60), 2);
  EXPECT_EQ(MaxLengthForType(T::TeeEntero, 0), 1);
  EXPECT_EQ(MaxLengthForType(T::TeeEntero, -1), std::nullopt);
  EXPECT_EQ(MaxLengthForType(T::TeeFileName, 60), 150);
  EXPECT_EQ(MaxLengthForType(T::TeeFloat, 60), std::nullopt);
  EXPECT_EQ(MaxLengthForType(T::TeeLiteral, 60), std::nullopt);
  EXPECT_EQ(MaxLengthForType(T::TeeInteger, 60), std::nullopt);
  EXPECT_EQ(MaxLengthForLimit(-5), 0);
  EXPECT_EQ(MaxLengthForLimit(2147483647), 10);
}

// TextAsInteger gives 0 for empty, non-numeric or out-of-range text. ParseDecimal accepts only the
// given separator, at most once, and needs at least one digit, so "-,5" and "3," parse while "-"
// and "," do not.
TEST(TypedInputTest, ReadsNumbers) {
  EXPECT_EQ(TextAsInteger("42"), 42);
  EXPECT_EQ(TextAsInteger("-7"), -7);
  EXPECT_EQ(TextAsInteger(""), 0);
  EXPECT_EQ(TextAsInteger("4x"), 0);
  EXPECT_EQ(TextAsInteger("99999999999"), 0);
  EXPECT_EQ(ParseDecimal("12,5", ','), 12.5);
  EXPECT_EQ(ParseDecimal("-,5", ','), -0.5);
  EXPECT_EQ(ParseDecimal("3,", ','), 3.0);
  EXPECT_EQ(ParseDecimal("12.5", ','), std::nullopt);
  EXPECT_EQ(ParseDecimal("1,2,3", ','), std::nullopt);
  EXPECT_EQ(ParseDecimal("-", ','), std::nullopt);
  EXPECT_EQ(ParseDecimal(",", ','), std::nullopt);
  EXPECT_EQ(ParseDecimal("", ','), std::nullopt);
  EXPECT_EQ(ParseDecimal("12.5", '.'), 12.5);
}

}  // namespace
}  // namespace tolv
