#include "common/Paths.h"

#include <filesystem>
#include <system_error>

#include "common/CaseFold.h"
#include "common/TextFit.h"

namespace tolv {

namespace {

char SeparatorOf(PathStyle style) { return style == PathStyle::Windows ? '\\' : '/'; }

// Exactly one trailing separator and no two together.
std::string SingleSeparators(std::string_view path, char sep) {
  std::string r;
  r.reserve(path.size() + 1);
  for (char c : path) {
    if (c == sep && !r.empty() && r.back() == sep) continue;
    r.push_back(c);
  }
  if (r.back() != sep) r.push_back(sep);
  return r;
}

// Where the file name starts: after the last '/'.
std::size_t NameStart(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

std::string NormalizeDir(std::string_view path, PathStyle style) {
  if (path.empty()) return {};
  const char sep = SeparatorOf(style);
  if (style == PathStyle::Posix) return SingleSeparators(path, sep);
  std::string r = SingleSeparators(UpperText(path), sep);
  if (path.starts_with("\\\\")) r.insert(r.begin(), sep);
  return ShortText(r);
}

std::string EnsureDir(std::string_view path, PathStyle style) {
  std::string dir = NormalizeDir(path, style);
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
  }
  return dir;
}

std::string StripExt(std::string_view name) {
  // The extension is looked for in the file name only: a dot in a folder name
  // is no extension, and the folder part is never cut.
  const std::size_t start = NameStart(name);
  const std::string_view file = name.substr(start);
  const auto dot = file.rfind('.');
  if (dot == std::string_view::npos) return std::string(name);
  const std::size_t at = start + file.find(file.substr(dot));
  std::string r(name);
  r.erase(at, 10);
  return r;
}

std::string FileNameOf(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string FolderOf(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }

}  // namespace tolv
