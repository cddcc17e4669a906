#pragma once
// One running viewer per user: an advisory lock on a file in the user's
// runtime folder, held until the process ends. The kernel drops the lock with
// the process, so a crashed viewer never blocks the next start.
#include <string>
#include <string_view>

namespace tolv {

// The file behind the name, in the user's private runtime folder; empty when
// there is no private folder.
std::string InstanceFilePath(std::string_view name);

// Takes the lock named name for the rest of the process. False only when
// another process holds it; any other failure (no private folder among them)
// counts as the first instance, so a broken runtime folder never keeps the
// viewer from starting.
bool IsFirstInstance(std::string_view name);

}  // namespace tolv
