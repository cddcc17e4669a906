#pragma once
// The files the viewer opened last, most recent first, and the folder the last
// network copy went to: kept in the viewer's section of its settings file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

class IniFile;

inline constexpr std::size_t kRecentFileCount = 8;

// "recent1".."recent8"; an empty or missing key ends the list.
std::vector<std::string> ReadRecentFiles(const IniFile& ini);
// Writes every slot, the unused ones empty, so a shorter list leaves no stale names.
void WriteRecentFiles(IniFile& ini, const std::vector<std::string>& files);
// The path moves to the front; the list keeps its first kRecentFileCount names.
void AddRecentFile(std::vector<std::string>& files, std::string_view path);
void RemoveRecentFile(std::vector<std::string>& files, std::string_view path);

// Where the network-copy folder browser opens: the last folder used, else `home`.
std::string NetworkCopyStartFolder(const IniFile& ini, std::string_view home);
void WriteNetworkCopyFolder(IniFile& ini, std::string_view folder);

}  // namespace tolv
