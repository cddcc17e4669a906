#pragma once
// The viewer program from start to end: one viewer per user, the window, the
// report file type, the document named on the command line, and the clean-up
// when the window closes.
#include <QString>

#include <string>
#include <string_view>

namespace tolv {

inline constexpr std::string_view kInstanceName = "TOLVRV_SMPHR";
inline constexpr char kStartTitle[] = "Zuzed de Informes Vivi";

// Where the running viewer listens for the documents of later starts.
QString InstanceServerName();

// The path a later start hands over: made absolute against its own current
// folder, which the running viewer does not share. Empty stays empty.
std::string HandOverPath(const std::string& path);

struct ViewerRunOptions {
  // Ends the program once the first page is on the screen, leaving the
  // settings unwritten: the start-up benchmark.
  bool quitAfterFirstPage = false;
};

// The whole program; returns the exit code. A start while another viewer of
// the same user runs hands its document to that one and returns 0 at once.
int RunViewer(int argc, char** argv, ViewerRunOptions options = {});

}  // namespace tolv
