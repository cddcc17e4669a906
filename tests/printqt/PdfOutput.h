#pragma once
// Runs poppler's tools on a PDF file the test printed.
#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace tolv::testing {

inline std::string RunCommand(const std::string& command) {
  std::string out;
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
  return out;
}

inline int PdfPages(const std::string& pdf) {
  const std::string info = RunCommand("pdfinfo '" + pdf + "' 2>/dev/null");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The text of one page (1-based), as pdftotext lays it out.
inline std::string PdfText(const std::string& pdf, int page) {
  const std::string p = std::to_string(page);
  return RunCommand("pdftotext -layout -f " + p + " -l " + p + " '" + pdf + "' - 2>/dev/null");
}

}  // namespace tolv::testing
