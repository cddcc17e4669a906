// trfconv: lays a report or text file out as the viewer does, then prints
// facts about it, finds a text in it, dumps the laid-out records, exports it
// or draws a page.
// See TrfconvUsage() for the command line.
#include <QGuiApplication>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/RuntimeFolder.h"
#include "tools/trfconv/ConsoleServices.h"
#include "tools/trfconv/Interruption.h"
#include "tools/trfconv/TrfconvCommands.h"
#include "tools/trfconv/TrfconvOptions.h"
#include "tools/trfconv/TrfconvSend.h"
#include "tools/trfconv/qt/TrfconvRun.h"
#include "viewer/settings/SystemSettings.h"

int main(int argc, char** argv) {
  const tolv::TrfconvArgs args = tolv::ParseTrfconvArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (!args.options) {
    std::fprintf(stderr, "trfconv: %s\nPruebe «trfconv --help».\n", args.error.c_str());
    return tolv::kExitUsage;
  }
  if (args.options->command == tolv::TrfconvCommand::Help) {
    std::fputs(tolv::TrfconvUsage(), stdout);
    return tolv::kExitOk;
  }
  // Mail needs no drawing, so no Qt either, unless the report goes as a PDF.
  if (args.options->command == tolv::TrfconvCommand::Send && !args.options->pdf) {
    int sent = tolv::kExitFailed;
    {
      const tolv::Interruption interruption;
      sent = tolv::RunTrfconvSend(*args.options, stderr);
    }
    if (const int signal = tolv::InterruptSignal()) tolv::EndBySignal(signal);
    return sent;
  }
  // Without a display Qt still measures and draws, on its offscreen platform.
  if (!::getenv("DISPLAY") && !::getenv("WAYLAND_DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt keeps runtime files; without XDG_RUNTIME_DIR it would warn and use a shared place.
  tolv::EnsureRuntimeFolderVariable();
  // A file size limit then fails the write with a reason instead of killing us.
  ::signal(SIGXFSZ, SIG_IGN);
  int code = tolv::kExitFailed;
  {
    const tolv::Interruption interruption;
    QGuiApplication app(argc, argv);
    tolv::LoadSystemSettings(tolv::kViewerCode);
    const tolv::ConsoleServices console(stderr, ::isatty(STDERR_FILENO) != 0);
    code = tolv::RunTrfconv(*args.options);
  }
  // Everything the run made is gone by now.
  if (const int signal = tolv::InterruptSignal()) tolv::EndBySignal(signal);
  return code;
}
