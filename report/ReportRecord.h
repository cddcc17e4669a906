#pragma once
// The layout record shared by the reader, pagination, the work file, drawing,
// export and printing, and the page-tagged record of the work file. Both keep
// the byte layout of the files they travel in.
#include <array>
#include <cstdint>
#include <string_view>

namespace tolv {

struct ReportRecord {
  char kind = 0;                       // I C E F L N P R T; other letters are ignored
  std::uint8_t subtype = 0;
  std::array<std::uint8_t, 8> params{};  // p2..p9
  std::uint8_t length = 0;             // text length, 0..255
  std::array<char, 255> chars{};       // bytes past `length` are zero

  std::uint8_t p(int n) const { return params[static_cast<std::size_t>(n - 2)]; }
  void setP(int n, std::uint8_t v) { params[static_cast<std::size_t>(n - 2)] = v; }
  std::string_view text() const { return {chars.data(), length}; }
  // Keeps at most 255 bytes and zeroes the rest.
  void setText(std::string_view s);

  friend bool operator==(const ReportRecord&, const ReportRecord&) = default;
};
static_assert(sizeof(ReportRecord) == 266);

struct WorkRecord {
  std::int32_t page = 0;  // little-endian on disk, as on every machine we build for
  ReportRecord record;
  std::array<std::uint8_t, 2> unused{};
};
static_assert(sizeof(WorkRecord) == 272);

}  // namespace tolv
