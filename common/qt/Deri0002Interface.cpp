/*
 * Opens the family's about dialog from an external library. It gathers the parent window's native
 * id, the application icon, the provider id, mode, title and extra text, and hands them to
 * RunAboutLibrary with candidate library paths beside the program; any exception gives false.
 */
#include "common/qt/Deri0002Interface.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>
#include <filesystem>
#include <string>

#include "common/Services.h"
#include "platform/AboutLibrary.h"

namespace tolv {

bool ShowExternalAbout(QWidget* parent, std::int32_t providerId, std::int32_t mode,
                       std::string_view extraText) {
  try {
    const QIcon icon = QApplication::windowIcon();
    AboutArguments arguments;
    // The top-level window's native id is passed, or 0 with no parent.
    arguments.parentWindow = parent ? static_cast<std::uintptr_t>(parent->window()->winId()) : 0;
    // The icon goes as the address of a local, valid only while RunAboutLibrary runs.
    arguments.icon = reinterpret_cast<std::uintptr_t>(&icon);
    arguments.providerId = providerId;
    arguments.mode = mode;
    const ProgramFacts program = Services().programFacts();
    arguments.title = program.applicationTitle;
    arguments.extra = std::string(extraText);
    // A programPath of /opt/x/prog gives the folder /opt/x; an empty programPath gives an empty
    // folder.
    const std::string folder = std::filesystem::path(program.programPath).parent_path().string();
    return RunAboutLibrary(AboutLibraryCandidates(folder), arguments);
  } catch (...) {
    return false;
  }
}

}  // namespace tolv
