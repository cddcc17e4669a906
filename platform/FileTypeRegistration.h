#pragma once
// Report files open in the viewer from the desktop: a shared-MIME-info type
// for the extension and a desktop entry for the program, installed for the
// user, with the program as the type's default only while nobody else is.
// Helpers (xdg-mime, update-mime-database) run from PATH; every failure is
// silent and the start goes on.
#include <string>
#include <string_view>

namespace tolv {

inline constexpr std::string_view kReportMimeType = "application/x-vivi-report";
inline constexpr std::string_view kReportTypeComment = "Vivi Report File";
inline constexpr std::string_view kViewerDesktopName = "Zuzed de Informes Vivi";

// $XDG_DATA_HOME, else ~/.local/share; ends in '/'; empty without either.
std::string UserDataFolder();

// Registers the type when `xdg-mime query default` names no program for it;
// a default pointing to this or any other program is left alone. The desktop
// entry is named after the lower-cased class ("tolvrv.desktop").
void EnsureFileAssociation(std::string_view extension, std::string_view classId,
                           std::string_view programPath);

// Writes the MIME package and the desktop entry into UserDataFolder(),
// refreshes the MIME database and makes the entry the type's default.
// Stops at the first step that fails and returns false.
bool RegisterFileType(std::string_view extension, std::string_view classId,
                      std::string_view programPath);

// The desktop entry's Exec line for the program: the path quoted and escaped
// so that blanks, quotes, '$' and '%' in it reach the program unchanged.
std::string DesktopExecLine(std::string_view programPath);

}  // namespace tolv
