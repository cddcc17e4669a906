#include "common/Files.h"


#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/OutputTarget.h"
#include "common/PendingFile.h"
#include "common/SystemError.h"
#include "common/Paths.h"

namespace fs = std::filesystem;

namespace tolv {

namespace {

fs::path FullPath(std::string_view name) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(name), ec);
  return ec ? fs::path(name) : p.lexically_normal();
}

// Linux names are case-sensitive, so two names are one file when they are
// equal as full paths or lead to the same file system object.
bool SameFile(const fs::path& a, const fs::path& b) {
  if (a == b) return true;
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

bool CopyOnce(bool overwrite, const fs::path& source, const fs::path& target, std::string& why) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    why = SystemErrorText(errno);
    return false;
  }
  PendingFile out(target.native());
  std::array<char, 64 * 1024> buffer{};
  while (in && out.ok()) {
    in.read(buffer.data(), buffer.size());
    const auto n = static_cast<std::size_t>(in.gcount());
    if (n > 0) out.write(std::string_view(buffer.data(), n));
  }
  if (in.bad()) {
    why = SystemErrorText(EIO);
    return false;
  }
  std::error_code ec;
  const auto perms = fs::status(source, ec).permissions();
  if (!ec && out.setPermissions(perms) && out.commit(overwrite)) return true;
  why = out.error().empty() ? SystemErrorText(ec ? ec.value() : EEXIST) : out.error();
  return false;
}

// '*' any run of characters, '?' any one character; "*.*" matches every name.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
  if (pattern == "*.*") return true;
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

bool CopyFileTo(bool overwrite, std::string_view source, std::string_view target, std::string* why) {
  std::string error = SystemErrorText(EINVAL);
  const auto failed = [&] {
    if (why) *why = error;
    return false;
  };
  if (source.empty() || target.empty()) return failed();
  const fs::path from = FullPath(source);
  const fs::path to = FullPath(target);
  if (SameFile(from, to)) {
    error = "el origen y el destino son el mismo archivo";
    return failed();
  }
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) {
    error = ec ? SystemErrorText(ec.value()) : SystemErrorText(ENOENT);
    return failed();
  }
  if (CopyOnce(overwrite, from, to, error)) return true;
  // Only a regular file the output may replace is made writable for a second
  // try: a refused target (another user's link, a device) is left alone.
  const OutputTarget replaced = ResolveOutputTarget(to.native());
  if (overwrite && replaced.refusal.empty() && replaced.exists && ClearReadOnly(replaced.path.native()) &&
      CopyOnce(overwrite, from, to, error))
    return true;
  return failed();
}

bool ClearReadOnly(std::string_view name) {
  std::error_code ec;
  fs::permissions(fs::path(name), fs::perms::owner_write, fs::perm_options::add, ec);
  return !ec;
}

void ListFiles(std::vector<std::string>& list, std::string_view pattern, unsigned attributes) {
  list.clear();
  const std::string folder = FolderOf(pattern);
  const std::string namePattern = FileNameOf(pattern);
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().native();
    if (name.starts_with('.') || !MatchesPattern(name, namePattern)) continue;
    std::error_code typeError;
    const bool isFolder = it->is_directory(typeError);
    if (typeError) continue;
    if (attributes & (isFolder ? kAttrFolders : kAttrFiles)) list.push_back(name);
  }
  std::sort(list.begin(), list.end());
}

void DeleteFiles(std::string_view folder, std::string_view pattern) {
  // No folder would mean the current one, which is never what a caller wants.
  if (folder.empty()) return;
  // Hidden names count too: the work file of a source named ".notas" is ".$$$".
  std::error_code ec;
  for (fs::directory_iterator it(NormalizeDir(folder), ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    std::error_code entryError;
    if (MatchesPattern(it->path().filename().native(), pattern) && it->is_regular_file(entryError) &&
        !it->is_symlink(entryError))
      fs::remove(it->path(), entryError);
  }
}

bool DeleteTree(std::string_view folder) {
  if (folder.empty()) return false;
  const fs::path dir(folder);
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    if (it->path().filename().native().starts_with('.')) continue;
    std::error_code entryError;
    // A link to a folder is removed as a link; what it points to is never touched.
    if (it->is_directory(entryError) && !it->is_symlink(entryError)) {
      DeleteTree(it->path().native());
    } else {
      fs::remove(it->path(), entryError);
    }
  }
  if (ec) return false;
  return fs::remove(dir, ec) && !ec;
}

std::int64_t FileSizeOf(std::string_view name) {
  std::error_code ec;
  const auto size = fs::file_size(FullPath(name), ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

}  // namespace tolv
