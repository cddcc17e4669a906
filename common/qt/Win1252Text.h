#pragma once
// Where the engine's Windows-1252 bytes meet Qt's Unicode strings.
#include <QString>
#include <string>
#include <string_view>

namespace tolv {

QString FromWin1252(std::string_view bytes);
// Characters the code page lacks become '?'.
std::string ToWin1252(const QString& text);
// A text for a mail message, which takes UTF-8 and Windows-1252 alike:
// Windows-1252 where the code page holds it (the bytes the family's programs
// know), UTF-8 where it does not or where its bytes would read as UTF-8.
std::string ToMailText(const QString& text);

}  // namespace tolv
