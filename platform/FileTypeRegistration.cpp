/*
 * Makes the desktop open report files with this program for the current user.
 * EnsureFileAssociation asks xdg-mime for the type's current default and calls RegisterFileType
 * only when none is named. RegisterFileType writes a shared-MIME-info package and a desktop entry
 * under UserDataFolder(), rebuilds the MIME database and sets the entry as default, each step only
 * after the one before succeeded. Files are written through PendingFile and count as written only
 * once committed.
 */
#include "platform/FileTypeRegistration.h"

#include <cstdlib>

#include "common/Paths.h"
#include "common/PendingFile.h"
#include "platform/ProgramRunner.h"

namespace tolv {

namespace {

// Lower-cases ASCII only, so bytes outside A to Z, Windows-1252 letters among them, pass
// unchanged; it names the icon, the XML package and the desktop file from the class id.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// True only when the file opened, took the bytes and was committed; the short-circuit skips the
// later steps after the first one that fails.
bool WriteWhole(const std::string& path, std::string_view bytes) {
  PendingFile file(path);
  return file.ok() && file.write(bytes) && file.commit(true);
}

// The glob is '*' followed by the extension as given: ".rpt" gives "*.rpt".
std::string MimePackage(std::string_view extension, std::string_view classId) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"" + std::string(kReportMimeType) + "\">\n"
         "    <comment>" + std::string(kReportTypeComment) + "</comment>\n"
         "    <icon name=\"" + Lower(classId) + "\"/>\n"
         "    <glob pattern=\"*" + std::string(extension) + "\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

// Icon uses the same lower-cased name as the MIME package's icon, so both refer to one icon; the
// MimeType list ends in ';'.
std::string DesktopEntry(std::string_view classId, std::string_view programPath) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" + std::string(kViewerDesktopName) + "\n"
         "Comment=" + std::string(kReportTypeComment) + "\n"
         "Exec=" + DesktopExecLine(programPath) + "\n"
         "Icon=" + Lower(classId) + "\n"
         "MimeType=" + std::string(kReportMimeType) + ";\n"
         "Terminal=false\n"
         "Categories=Office;Viewer;\n";
}

}  // namespace

// Only absolute values count: a relative XDG_DATA_HOME falls back to HOME, and an empty result
// tells callers there is nowhere to write.
std::string UserDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return NormalizeDir(data);
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return NormalizeDir(home) + ".local/share/";
  return {};
}

// Example: the path /opt/my app/v$1 gives "/opt/my app/v\\$1" %f, where the blank needs no escape
// because of the quotes; a '\' in the path becomes four backslashes.
std::string DesktopExecLine(std::string_view programPath) {
  // Inside the quotes '"', '`', '$' and '\' take a backslash; as a string
  // value the backslashes double once more, and '%' is written "%%".
  std::string quoted = "\"";
  for (char c : programPath) {
    if (c == '"' || c == '`' || c == '$') quoted += std::string("\\\\") + c;
    else if (c == '\\') quoted += "\\\\\\\\";
    else if (c == '%') quoted += "%%";
    else quoted += c;
  }
  // %f makes the desktop pass the one chosen file as a single argument.
  return quoted + "\" %f";
}

void EnsureFileAssociation(std::string_view extension, std::string_view classId,
                           std::string_view programPath) {
  std::string current;
  // A failed query reads as "nobody", as an unreadable key would.
  if (RunProgram({"xdg-mime", "query", "default", std::string(kReportMimeType)}, &current) != 0)
    current.clear();
  // Output holding only blanks or line ends counts as no default, so a query that prints just a
  // newline still leads to registration.
  if (current.find_first_not_of(" \t\r\n") != std::string::npos) return;
  RegisterFileType(extension, classId, programPath);
}

bool RegisterFileType(std::string_view extension, std::string_view classId,
                      std::string_view programPath) {
  const std::string data = UserDataFolder();
  if (data.empty()) return false;
  // The same name is handed to xdg-mime at the end, so the file written and the default that is
  // set agree.
  const std::string desktopName = Lower(classId) + ".desktop";
  const std::string mimeFolder = EnsureDir(data + "mime/packages");
  if (!WriteWhole(mimeFolder + Lower(classId) + ".xml", MimePackage(extension, classId)))
    return false;
  // The database is rebuilt from mime/packages before the desktop entry is written; a non-zero
  // exit stops here and nothing names the type yet.
  if (RunProgram({"update-mime-database", data + "mime"}) != 0) return false;
  const std::string applications = EnsureDir(data + "applications");
  if (!WriteWhole(applications + desktopName, DesktopEntry(classId, programPath))) return false;
  return RunProgram({"xdg-mime", "default", desktopName, std::string(kReportMimeType)}) == 0;
}

}  // namespace tolv
