#pragma once
// The dial-up phonebook and connections of this machine: NetworkManager's
// connection profiles, through its command-line client nmcli. Without nmcli
// the phonebook is empty.
#include <cstdint>
#include <string>
#include <vector>

#include "mail/dialup/EmsRASError.h"

namespace tolv {

// The longest wait for a query or a hang-up; a later nmcli is ended.
inline constexpr std::uint64_t kNmcliQueryMs = 10'000;

bool NetworkManagerPresent();
// Names of the connection profiles, in nmcli's order; empty when nmcli is
// missing or fails.
std::vector<std::string> ConnectionProfiles();
// Names of the profiles that are active now; throws EmsRASError when nmcli
// fails or is late.
std::vector<std::string> ActiveConnections();
// The arguments that bring a profile up, waiting at most `seconds`, and down.
std::vector<std::string> ConnectionUpCommand(const std::string& name, int seconds);
std::vector<std::string> ConnectionDownCommand(const std::string& name);
class ChildProgram;
// The error of an nmcli run that failed: its first output line, or "RAS error n " + exit code.
EmsRASError NmcliError(const ChildProgram& nmcli);
// The error of an nmcli that did not end within `timeoutMs` and was ended.
EmsRASError NmcliLate(std::uint64_t timeoutMs);
// nmcli's terse output: one field a line, "\:" and "\\" escaped.
std::vector<std::string> TerseLines(const std::string& output);

}  // namespace tolv
