#pragma once
// The key filter of the typed edit field and the value checks it needs, kept
// apart from the widget so every rule runs without a window. Texts and keys
// are Windows-1252 bytes; a maximum length of 0 means none.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolv {

enum class TExtEditType { TeeTexto, TeeEntero, TeeFloat, TeeLiteral, TeeFileName, TeeInteger };

inline constexpr std::uint8_t kEnterKey = 13;
inline constexpr std::uint8_t kBackspaceKey = 8;
inline constexpr int kFileNameMaxLength = 150;

// What the field knows when a key arrives.
struct TypedField {
  TExtEditType type = TExtEditType::TeeTexto;
  std::string text;
  int maxLength = 0;
  std::int32_t maxValue = -1;  // negative: no upper limit
  bool lenTab = false;
  bool enterTab = true;
  char decimalSeparator = ',';
};

// What becomes of a typed key. With none of the flags set the key is dropped.
struct KeyVerdict {
  bool handOn = false;         // the field's ordinary key handling takes it
  bool insertLiteral = false;  // goes into the text at the caret as a character
  bool fillDefault = false;    // the empty field takes its default text first
  bool focusNext = false;      // the focus moves to the next control
  friend bool operator==(const KeyVerdict&, const KeyVerdict&) = default;
};

KeyVerdict FilterKey(const TypedField& field, std::uint8_t key);

// The maximum length a type sets; nothing when the type leaves it as it is.
std::optional<int> MaxLengthForType(TExtEditType type, std::int32_t maxValue);
// The maximum length a limit sets: none for a negative one, else its digits.
int MaxLengthForLimit(std::int32_t maxValue);

// A whole number as the field reads it: 0 when the text is not one.
std::int32_t TextAsInteger(std::string_view text);
// Optional sign, digits and at most one decimal separator with at least one
// digit; nothing otherwise.
std::optional<double> ParseDecimal(std::string_view text, char decimalSeparator);

}  // namespace tolv
