#pragma once
// The command line of trfconv: the command, its files and the layout options.
#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace tolv {

enum class TrfconvCommand { Help, Info, Dump, Text, Rtf, Png, Pdf, Send, Find };

struct TrfconvOptions {
  TrfconvCommand command = TrfconvCommand::Help;
  std::string file;
  std::string out;                     // text, rtf, png and pdf
  int page = 1;                        // png
  std::string text;                    // find: what to look for, UTF-8
  bool exact = false;                  // find: case and accents count
  int fromPage = 1;                    // pdf: the pages printed
  int toPage = 0;                      // 0: the last
  FontSpec font;                       // the document font; Arial,10,0
  int leftMarginMm = 10;
  int topMarginMm = 10;
  int zoomItem = 1;                    // 0 "100%", 1 "75%", 2 "50%"
  std::optional<std::string> printer; // Windows-1252 name; none: the default printer
  bool noPrinter = false;
  // send: Windows-1252 texts; addresses separated by ';'
  std::string to, cc, bcc;
  std::string subject;
  std::string bodyFile;                // empty: no text
  std::string passwordFile;            // empty: the desktop's keyring
  bool pdf = false;                    // send: the report goes as NAME.pdf
};

struct TrfconvArgs {
  std::optional<TrfconvOptions> options;
  std::string error;  // in Spanish, when options is empty
};

// Parses the arguments after the program name. "--help" anywhere asks for help.
TrfconvArgs ParseTrfconvArgs(const std::vector<std::string>& args);

// The usage text, in Spanish, UTF-8.
const char* TrfconvUsage();

}  // namespace tolv
