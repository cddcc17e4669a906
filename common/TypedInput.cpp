/*
 * Decides, without a widget, what the typed edit field does with each key. FilterKey first catches
 * the TeeTexto length jump and TeeLiteral control characters, then KeyKept applies the rule of the
 * field's type, and finally Enter may become a move to the next control. Numeric types check each
 * digit against maxValue by parsing the text as it would read after the key.
 */
#include "common/TypedInput.h"

#include <algorithm>
#include <charconv>

#include "common/ParseInt.h"

namespace tolv {

namespace {

bool IsDigit(std::uint8_t key) { return key >= '0' && key <= '9'; }
// Key 0 and every byte from 32 up count as printable, including the code page's letters from 128
// on.
bool IsPrintable(std::uint8_t key) { return key == 0 || key >= 32; }

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return IsDigit(static_cast<std::uint8_t>(c));
  });
}

bool RefusedInFileName(std::uint8_t key) {
  // Every byte from 128 up is refused too; control bytes below 32 pass, so Backspace and Enter
  // still work.
  static constexpr std::string_view kRefused = "\"*/:<>?{|}~\x7f";
  return key >= 128 || kRefused.find(static_cast<char>(key)) != std::string_view::npos;
}

bool WithinLimit(const TypedField& field, std::uint8_t digit) {
  // TypedField carries no caret, so the check takes the digit as appended at the end.
  const std::string next = field.text + static_cast<char>(digit);
  if (field.type == TExtEditType::TeeEntero) {
    // With maxValue 250 and text "25", key '1' gives 251 and is dropped; key '0' gives 250 and is
    // kept.
    if (const auto whole = ParseInt(next)) return *whole <= field.maxValue;
    // Digits too many for 32 bits exceed every limit; other texts read as 0.
    return !AllDigits(next);
  }
  const auto value = ParseDecimal(next, field.decimalSeparator);
  // A text that does not yet parse, such as "-" alone, is let through; with maxValue 5 and
  // separator ',', typing '1' after "5," gives 5.1 and is dropped.
  return !value || *value <= field.maxValue;
}

bool NumericAccepts(const TypedField& field, std::uint8_t key) {
  // The separator is tested before the digit rule: it is dropped in a TeeEntero field and when the
  // text already holds one.
  if (key == static_cast<std::uint8_t>(field.decimalSeparator)) {
    return field.type != TExtEditType::TeeEntero &&
           field.text.find(field.decimalSeparator) == std::string::npos;
  }
  // Apart from digits, only control keys below 32 survive, so letters and other signs are dropped.
  if (!IsDigit(key)) return key < 32;
  return field.maxValue < 0 || WithinLimit(field, key);
}

bool KeyKept(const TypedField& field, std::uint8_t key) {
  switch (field.type) {
    case TExtEditType::TeeEntero:
    case TExtEditType::TeeFloat:
      return NumericAccepts(field, key);
    case TExtEditType::TeeFileName:
      return !RefusedInFileName(key);
    case TExtEditType::TeeInteger:
      // A minus passes only into an empty text, so "-12" can be typed but "1-2" cannot.
      return (key == '-' && field.text.empty()) || NumericAccepts(field, key);
    case TExtEditType::TeeTexto:
    case TExtEditType::TeeLiteral:
      break;
  }
  return true;
}

}  // namespace

KeyVerdict FilterKey(const TypedField& field, std::uint8_t key) {
  // With lenTab set and maxLength 5, a printable key typed into a 5-character text moves the focus
  // instead of going in.
  if (field.type == TExtEditType::TeeTexto && field.lenTab && IsPrintable(key) &&
      static_cast<int>(field.text.size()) + 1 > field.maxLength) {
    return {.focusNext = true};
  }
  // These checks run before KeyKept, so in a TeeLiteral field control bytes other than Backspace
  // become text; key 0 is excluded.
  if (field.type == TExtEditType::TeeLiteral && key >= 1 && key < 32 && key != kBackspaceKey) {
    return {.insertLiteral = true};
  }
  if (!KeyKept(field, key)) return {};
  KeyVerdict verdict{.handOn = true};
  if (key == kEnterKey) {
    // Enter on an empty field asks for the default text; with enterTab, the default, Enter is not
    // handed on but moves the focus.
    verdict.fillDefault = field.text.empty();
    if (field.enterTab) {
      verdict.handOn = false;
      verdict.focusNext = true;
    }
  }
  return verdict;
}

std::optional<int> MaxLengthForType(TExtEditType type, std::int32_t maxValue) {
  switch (type) {
    case TExtEditType::TeeTexto:
      // 0 means no maximum length, so a TeeTexto field drops any length set before.
      return 0;
    case TExtEditType::TeeEntero:
      if (maxValue >= 0) return MaxLengthForLimit(maxValue);
      break;
    case TExtEditType::TeeFileName:
      return kFileNameMaxLength;
    case TExtEditType::TeeFloat:
    case TExtEditType::TeeLiteral:
    case TExtEditType::TeeInteger:
      break;
  }
  return std::nullopt;
}

int MaxLengthForLimit(std::int32_t maxValue) {
  // Counts the digits of the decimal text: 250 gives 3, 0 gives 1.
  return maxValue < 0 ? 0 : static_cast<int>(std::to_string(maxValue).size());
}

std::int32_t TextAsInteger(std::string_view text) { return ParseIntOr(text, 0); }

std::optional<double> ParseDecimal(std::string_view text, char decimalSeparator) {
  bool negative = false;
  // The sign is taken once before the loop, so "--1" or "1-" fail there as non-digits.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::string plain;
  bool separatorSeen = false;
  bool digitSeen = false;
  for (const char c : text) {
    if (c == decimalSeparator && !separatorSeen) {
      separatorSeen = true;
      // from_chars reads only '.', so the separator is rewritten: "-3,5" with ',' becomes "3.5"
      // and returns -3.5; a second separator fails as a non-digit.
      plain += '.';
    } else if (IsDigit(static_cast<std::uint8_t>(c))) {
      digitSeen = true;
      plain += c;
    } else {
      return std::nullopt;
    }
  }
  // "", "-" and "," alone hold no digit and give nothing.
  if (!digitSeen) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // A value out of double's range, or a tail from_chars leaves unread, gives nothing.
  if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace tolv
