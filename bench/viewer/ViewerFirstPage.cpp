// The viewer program as a user starts it, ended as soon as its first page is
// on the screen: what a user waits for between opening a report and reading
// it. Time it as a whole process beside `trfconv info` on the same file:
//   viewer_first_page REPORT
// It is the viewer itself: one viewer per user, its settings and temporary
// folder beside this program (else in the family's settings folder).
#include "viewer/qt/ViewerStartup.h"

int main(int argc, char** argv) {
  return tolv::RunViewer(argc, argv, tolv::ViewerRunOptions{.quitAfterFirstPage = true});
}
