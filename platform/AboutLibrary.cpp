/*
 * Tries each candidate path in turn with dlopen. For the first one that loads, it looks up the
 * entry point, turns title and extra into length-prefixed buffers and calls it. The library stays
 * loaded only for the loop pass that opened it, and LoadedLibrary closes it after the call
 * returns. Once one candidate has loaded, no later one is tried, whether or not it had the entry
 * point.
 */
#include "platform/AboutLibrary.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace tolv {

namespace {

using AboutExecute = void (*)(std::uintptr_t, std::uintptr_t, std::int32_t, std::int32_t,
                              const unsigned char*, const unsigned char*);

using ShortString = std::array<unsigned char, 256>;

// "Acerca" gives s[0] = 4 and its bytes in s[1] to s[4]; a longer text keeps its first 255 bytes,
// and the rest of the array stays zero.
ShortString ToShortString(std::string_view text) {
  ShortString s{};
  const std::size_t n = std::min<std::size_t>(text.size(), 255);
  s[0] = static_cast<unsigned char>(n);
  std::copy_n(text.begin(), n, s.begin() + 1);
  return s;
}

class LoadedLibrary {
public:
  // RTLD_NOW resolves every symbol at load time, so a library with unmet dependencies fails here
  // and the next candidate is tried.
  explicit LoadedLibrary(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~LoadedLibrary() {
    if (handle_) dlclose(handle_);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  void* symbol(std::string_view name) const { return dlsym(handle_, std::string(name).c_str()); }

private:
  void* handle_;
};

}  // namespace

std::vector<std::string> AboutLibraryCandidates(std::string_view programFolder) {
  std::vector<std::string> candidates;
  if (!programFolder.empty()) {
    // An empty folder skips this path; the bare name then makes dlopen search the system's library
    // path.
    candidates.push_back((std::filesystem::path(programFolder) / kAboutLibraryName).string());
  }
  candidates.emplace_back(kAboutLibraryName);
  return candidates;
}

bool RunAboutLibrary(const std::vector<std::string>& candidates, const AboutArguments& arguments) {
  for (const std::string& candidate : candidates) {
    const LoadedLibrary library(candidate);
    if (!library.loaded()) continue;
    try {
      if (void* entry = library.symbol(kAboutEntryPoint)) {
        const ShortString title = ToShortString(arguments.title);
        const ShortString extra = ToShortString(arguments.extra);
        reinterpret_cast<AboutExecute>(entry)(arguments.parentWindow, arguments.icon,
                                              arguments.providerId, arguments.mode, title.data(),
                                              extra.data());
      }
    } catch (...) {
      // The library's own failure is its business; it was there.
    }
    return true;
  }
  return false;
}

}  // namespace tolv
