#include "platform/CommandLineFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolv {
namespace {

std::string FromParameters(std::vector<std::string> parameters) {
  std::vector<const char*> argv{"tolvrv"};
  for (const std::string& p : parameters) argv.push_back(p.c_str());
  return GetCommandLineFile(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineFileTest, JoinsParametersAndTrimsBlanks) {
  const std::string longPath = "/" + std::string(300, 'x') + ".trf";
  struct Case {
    std::vector<std::string> parameters;
    std::string expected;
  } cases[] = {
      {{}, ""},
      {{"/tmp/ventas.trf"}, "/tmp/ventas.trf"},
      // An unquoted path with blanks arrives split; a run of blanks comes back as one.
      {{"/home/ana/Mis", "informes/ventas.trf"}, "/home/ana/Mis informes/ventas.trf"},
      // A quoted parameter keeps its inner blanks; those at the ends go.
      {{"  /home/ana/dos  blancos.trf "}, "/home/ana/dos  blancos.trf"},
      {{"", " ", ""}, ""},
      // Not cut at 255 bytes: a shorter path would name another file.
      {{longPath}, longPath},
  };
  for (const Case& c : cases) EXPECT_EQ(FromParameters(c.parameters), c.expected);
}

}  // namespace
}  // namespace tolv
