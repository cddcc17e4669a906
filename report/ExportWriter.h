#pragma once
// Writes the lines of an export as RTF or as plain text. Texts arrive as
// Windows-1252 bytes: RTF keeps them (escaped as RTF wants), plain text is
// written as UTF-8 with LF line ends.
#include <functional>
#include <string>
#include <string_view>

#include "report/ExportFile.h"

namespace tolv {

// The values are the save-as command's mode numbers.
enum class ExportKind { Text = 2, Rtf = 3 };

class ExportWriter {
 public:
  ExportWriter(ExportKind kind, ExportFile& out)
      : kind_(kind), out_([&out](std::string_view bytes) { out.write(bytes); }) {}
  // Into memory, for the clipboard.
  ExportWriter(ExportKind kind, std::string& text)
      : kind_(kind), out_([&text](std::string_view bytes) { text += bytes; }) {}

  // RTF: the document head, fixed-pitch font at the given size in points.
  void begin(int fontPoints);
  // One output line; bold text is underlined with `ruleLength` dashes in plain text.
  void line(std::string_view text, bool bold, std::size_t ruleLength);
  void blankLines(int n);
  void pageSeparator();
  // RTF: closes the document.
  void end();

 private:
  void put(std::string_view bytes);

  ExportKind kind_;
  std::function<void(std::string_view)> out_;
};

// Backslash and braces escaped, bytes above 0x7F as \'hh.
std::string RtfEscape(std::string_view text);

}  // namespace tolv
