#pragma once
// The user's private folder for runtime files (the instance lock, the
// hand-over socket). In a folder that others may write to, another user could
// take those names first: hold the lock, or listen on the socket and receive
// every document path. So only a folder that is ours and closed to everyone
// else is used.
#include <string>

namespace tolv {

// A real folder (not a link) owned by this user, with no access for group or
// others.
bool IsPrivateFolder(const std::string& path);

// $XDG_RUNTIME_DIR when it is private; otherwise "<temp folder>/tolv-<uid>",
// created 0700 when missing. Empty when neither is private (someone else made
// that folder, or opened it up): runtime files are then not kept at all.
std::string PrivateRuntimeFolder();

// Points XDG_RUNTIME_DIR at the private folder when it is unset, so the
// libraries that keep files there (Qt) do not fall back to a shared place.
void EnsureRuntimeFolderVariable();

}  // namespace tolv
