#pragma once
// File operations the whole program shares. None of them throws.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

// Copies source to target; false when both name the same file, when the target
// exists and overwrite is false, or on any error. The target gets the source's
// permissions.
// `why`, when given, receives the reason of a failure (Spanish).
bool CopyFileTo(bool overwrite, std::string_view source, std::string_view target,
                std::string* why = nullptr);
bool ClearReadOnly(std::string_view name);
enum FileAttributes : unsigned { kAttrFiles = 1, kAttrFolders = 2, kAttrAll = 3 };
// Names (without folder) of the entries of the pattern's folder that match the
// pattern's name part ('*' and '?') and the attributes; names beginning with '.' are skipped.
void ListFiles(std::vector<std::string>& list, std::string_view pattern, unsigned attributes);
// Deletes every plain file of the folder that matches the pattern ("*.$$$"),
// hidden names included.
void DeleteFiles(std::string_view folder, std::string_view pattern);
// Deletes the folder and all it holds, except names beginning with '.' (which
// then keep the folder in place); true when the folder was removed.
bool DeleteTree(std::string_view folder);
// Size in bytes, -1 when the file does not exist.
std::int64_t FileSizeOf(std::string_view name);

}  // namespace tolv
