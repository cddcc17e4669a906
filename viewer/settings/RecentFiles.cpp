/*
 * Reads, writes and edits the viewer's recent-file list and the last network-copy folder in the
 * reportView section of an IniFile. Callers hold the list as a vector, change it with
 * AddRecentFile and RemoveRecentFile, and write it back slot by slot. Slot indexes start at 0,
 * while the keys are numbered from 1.
 */
#include "viewer/settings/RecentFiles.h"

#include <algorithm>

#include "platform/IniFile.h"

namespace tolv {

namespace {

constexpr std::string_view kSection = "reportView";
constexpr std::string_view kNetworkFolderKey = "networkFolder";

std::string RecentKey(std::size_t slot) { return "recent" + std::to_string(slot + 1); }

}  // namespace

std::vector<std::string> ReadRecentFiles(const IniFile& ini) {
  std::vector<std::string> files;
  for (std::size_t slot = 0; slot < kRecentFileCount; ++slot) {
    std::string path = ini.readString(kSection, RecentKey(slot), {});
    // Entries after the first empty slot are never read, so a gap in the file cuts the list short.
    if (path.empty()) break;
    files.push_back(std::move(path));
  }
  return files;
}

void WriteRecentFiles(IniFile& ini, const std::vector<std::string>& files) {
  for (std::size_t slot = 0; slot < kRecentFileCount; ++slot)
    ini.writeString(kSection, RecentKey(slot), slot < files.size() ? files[slot] : std::string());
}

void AddRecentFile(std::vector<std::string>& files, std::string_view path) {
  // Removing first drops every existing copy, so the path ends up listed once, at the front.
  RemoveRecentFile(files, path);
  files.insert(files.begin(), std::string(path));
  if (files.size() > kRecentFileCount) files.resize(kRecentFileCount);
}

void RemoveRecentFile(std::vector<std::string>& files, std::string_view path) {
  files.erase(std::remove(files.begin(), files.end(), path), files.end());
}

std::string NetworkCopyStartFolder(const IniFile& ini, std::string_view home) {
  std::string folder = ini.readString(kSection, kNetworkFolderKey, {});
  return folder.empty() ? std::string(home) : folder;
}

void WriteNetworkCopyFolder(IniFile& ini, std::string_view folder) {
  ini.writeString(kSection, kNetworkFolderKey, folder);
}

}  // namespace tolv
