/*
 * Joins the arguments after the program name, each preceded by one space, and passes the result to
 * TrimEnds with a space.
 */
#include "platform/CommandLineFile.h"

#include "common/TextFit.h"

namespace tolv {

std::string GetCommandLineFile(int argc, const char* const* argv) {
  std::string joined;
  for (int i = 1; i < argc; ++i) {
    joined += ' ';
    joined += argv[i];
  }
  return TrimEnds(joined, ' ');
}

}  // namespace tolv
