/*
 * Wraps nmcli, running its queries with terse NAME output and a bounded wait and decoding lines
 * through TerseLines. The profile listing falls back to empty on any failure, while the active
 * listing throws EmsRASError built by NmcliLate or NmcliError. The up and down commands are only
 * built here, for a caller to run.
 */
#include "mail/dialup/NetworkManager.h"

#include "platform/ChildProgram.h"

namespace tolv {

namespace {

constexpr const char* kNmcli = "nmcli";

}  // namespace

bool NetworkManagerPresent() { return ProgramOnPath(kNmcli); }

std::vector<std::string> TerseLines(const std::string& output) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < output.size(); ++i) {
    const char c = output[i];
    // A backslash takes the next character literally, so "a\:b\\c" gives "a:b\c"; a backslash at
    // the very end is kept.
    if (c == '\\' && i + 1 < output.size()) {
      line += output[++i];
    } else if (c == '\n') {
      // Empty lines are dropped, and the last line is kept even without a final LF.
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> ConnectionProfiles() {
  if (!NetworkManagerPresent()) return {};
  ChildProgram nmcli({kNmcli, "-t", "-f", "NAME", "connection", "show"});
  // A late nmcli or a nonzero exit also gives an empty phonebook.
  if (!nmcli.WaitForEnd(kNmcliQueryMs) || nmcli.ExitCode() != 0) return {};
  return TerseLines(nmcli.Output());
}

std::vector<std::string> ActiveConnections() {
  ChildProgram nmcli({kNmcli, "-t", "-f", "NAME", "connection", "show", "--active"});
  if (!nmcli.WaitForEnd(kNmcliQueryMs)) throw NmcliLate(kNmcliQueryMs);
  if (nmcli.ExitCode() != 0) throw NmcliError(nmcli);
  return TerseLines(nmcli.Output());
}

EmsRASError NmcliLate(std::uint64_t timeoutMs) {
  // Whole seconds only: 10000 ms gives "10 s".
  return EmsRASError(-1, "nmcli no termin\xF3 en " + std::to_string(timeoutMs / 1000) + " s y se detuvo");
}

EmsRASError NmcliError(const ChildProgram& nmcli) {
  const int code = nmcli.ExitCode();
  // Without any LF, find gives npos and the whole output is taken.
  std::string text = nmcli.Output().substr(0, nmcli.Output().find('\n'));
  if (text.empty()) text = "RAS error n " + std::to_string(code);
  return EmsRASError(code, text);
}

std::vector<std::string> ConnectionUpCommand(const std::string& name, int seconds) {
  return {kNmcli, "--wait", std::to_string(seconds), "connection", "up", "id", name};
}

std::vector<std::string> ConnectionDownCommand(const std::string& name) {
  return {kNmcli, "connection", "down", "id", name};
}

}  // namespace tolv
