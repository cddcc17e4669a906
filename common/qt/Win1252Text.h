#pragma once
// Where the engine's Windows-1252 bytes meet Qt's Unicode strings.
#include <QString>
#include <string>
#include <string_view>

namespace tolv {

QString FromWin1252(std::string_view bytes);
// Characters the code page lacks become '?'.
std::string ToWin1252(const QString& text);

}  // namespace tolv
