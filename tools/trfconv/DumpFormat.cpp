/*
 * Builds the text of the dump: AppendEscaped turns any bytes into printable ASCII, AppendNumber
 * writes integers without locale, and AppendDumpLine joins a record's page, kind and subtype,
 * parameters and text with tabs, using both.
 */
#include "tools/trfconv/DumpFormat.h"

#include <charconv>

namespace tolv {

namespace {

void AppendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b == '\\') {
      out += "\\\\";
    } else if (b < 0x20 || b >= 0x7F) {
      out += "\\x";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0xF]);
    } else {
      out.push_back(c);
    }
  }
}

void AppendNumber(std::string& out, long long n) {
  // Twenty-four chars hold any 64-bit long long (at most 19 digits and a sign), so to_chars has
  // room for every value.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}

}  // namespace

std::string EscapeDumpText(std::string_view bytes) {
  std::string out;
  AppendEscaped(out, bytes);
  return out;
}

void AppendDumpLine(std::string& line, const WorkRecord& record) {
  const ReportRecord& r = record.record;
  AppendNumber(line, record.page);
  line.push_back('\t');
  // The kind byte is escaped too, and the subtype follows it with no separator: kind 'T' with
  // subtype 3 gives "T3".
  AppendEscaped(line, std::string_view(&r.kind, 1));
  AppendNumber(line, r.subtype);
  line.push_back('\t');
  for (std::size_t i = 0; i < r.params.size(); ++i) {
    if (i > 0) line.push_back(',');
    AppendNumber(line, r.params[i]);
  }
  line.push_back('\t');
  AppendEscaped(line, r.text());
}

}  // namespace tolv
