/*
 * Turns the lines of an export into RTF or plain text and passes them to a sink, either an
 * ExportFile or a string for the clipboard. put ends each piece with CRLF for RTF and LF for text,
 * and converts text from Windows-1252 to UTF-8. RTF output is framed by begin and end, which open
 * and close the document's outer brace; plain text gets no frame.
 */
#include "report/ExportWriter.h"

#include "common/TextFit.h"
#include "common/Win1252.h"

namespace tolv {

namespace {
constexpr int kSeparatorWidth = 80;
constexpr int kSeparatorBlankLines = 3;
}  // namespace

// For example, the bytes of "a{b}" and an é (0xE9 in Windows-1252) become a\{b\}\'e9; bytes up to
// 0x7F other than backslash and braces pass as they are.
std::string RtfEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string r;
  r.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\' || c == '{' || c == '}') {
      r.push_back('\\');
      r.push_back(ch);
    } else if (c > 0x7F) {
      r += "\\'";
      r.push_back(kHex[c >> 4]);
      r.push_back(kHex[c & 0xF]);
    } else {
      r.push_back(ch);
    }
  }
  return r;
}

void ExportWriter::put(std::string_view bytes) {
  if (kind_ == ExportKind::Rtf) {
    out_(bytes);
    out_("\r\n");
  } else {
    out_(Win1252ToUtf8(bytes));
    out_("\n");
  }
}

void ExportWriter::begin(int fontPoints) {
  if (kind_ != ExportKind::Rtf) return;
  // RTF's \fs counts half-points, so 10 points gives \fs20.
  put("{\\rtf1\\ansi\\deff0\\paperw16840\\paperh16840\\margl567{\\fonttbl1{"
      "\\f0\\froman\\fcharset0\\ "
      "Courier New;}}\\f0\\fs" +
      std::to_string(fontPoints * 2));
}

void ExportWriter::line(std::string_view text, bool bold, std::size_t ruleLength) {
  if (kind_ == ExportKind::Rtf) {
    // Never cut: a cut line would lose its closing brace.
    put(std::string("{") + (bold ? "\\f0\\b " : "") + RtfEscape(text) + "\\par}");
    return;
  }
  put(text);
  // A plain-text bold line is followed by a line of dashes of the given length in place of bold
  // type.
  if (bold) put(Replicate(static_cast<int>(ruleLength), '-'));
}

void ExportWriter::blankLines(int n) {
  // In RTF a blank line is an empty paragraph group; in text it is an empty line.
  for (int i = 0; i < n; ++i) put(kind_ == ExportKind::Rtf ? "{\\par}" : "");
}

void ExportWriter::pageSeparator() {
  if (kind_ == ExportKind::Rtf) {
    put("{\\page}");
    return;
  }
  // Plain text marks a page break as three blank lines, a row of 80 asterisks and three more blank
  // lines.
  blankLines(kSeparatorBlankLines);
  put(Replicate(kSeparatorWidth, '*'));
  blankLines(kSeparatorBlankLines);
}

void ExportWriter::end() {
  // Closes the brace opened by begin.
  if (kind_ == ExportKind::Rtf) put("}");
}

}  // namespace tolv
