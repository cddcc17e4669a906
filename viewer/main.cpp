/*
 * Hands the command line to RunViewer and returns its exit code.
 */
#include "viewer/qt/ViewerStartup.h"

int main(int argc, char** argv) { return tolv::RunViewer(argc, argv); }
