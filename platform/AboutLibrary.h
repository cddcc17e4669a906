#pragma once
// The family's optional about-box library, libderi0002.so, loaded for one call
// of its about_execute and unloaded again. The library's C entry point:
//
//   extern "C" void about_execute(std::uintptr_t parentWindow, std::uintptr_t icon,
//                                 std::int32_t providerId, std::int32_t mode,
//                                 const unsigned char* title, const unsigned char* extra);
//
// The handles mean nothing to us (the viewer passes the parent's native window
// id and the address of the application's QIcon); title and extra are short
// strings: a length byte and up to 255 Windows-1252 bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

inline constexpr std::string_view kAboutLibraryName = "libderi0002.so";
inline constexpr std::string_view kAboutEntryPoint = "about_execute";

struct AboutArguments {
  std::uintptr_t parentWindow = 0;
  std::uintptr_t icon = 0;
  std::int32_t providerId = 0;
  std::int32_t mode = -1;
  std::string title;
  std::string extra;
};

// Where the library is looked for, in order: beside the program, then by bare
// name through the system's library search path.
std::vector<std::string> AboutLibraryCandidates(std::string_view programFolder);

// Loads the first candidate that loads, calls its about_execute when it has one
// and unloads it. Answers whether a library was loaded, also when it lacked the
// entry point; any failure past the loading is swallowed.
bool RunAboutLibrary(const std::vector<std::string>& candidates, const AboutArguments& arguments);

}  // namespace tolv
