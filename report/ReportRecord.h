#pragma once
// The layout record shared by the reader, pagination, the work file, drawing,
// export and printing, and the page-tagged record of the work file. Both keep
// the byte layout of the files they travel in.
#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace tolv {

// The letter in a record's first byte. Other letters are read and ignored.
enum class RecordKind : char {
  Head = 'I',          // HeadSubtype; consumed by the format test, never laid out
  Header = 'C',        // a ListCommand on the page header list
  Footer = 'E',        // a ListCommand on the page footer list
  Font = 'F',          // a FontCommand
  LineFeed = 'L',      // advance p2 lines and return to the left edge
  Heading = 'N',       // a HeadingCommand
  PageBreak = 'P',     // break before the next text
  KeepTogether = 'R',  // break before the next text unless p2 lines (and the footer) fit
  Text = 'T',          // a text cell: borders p2..p5, p6 + 1 characters wide, advance p7,
                       // CellAlign p8, shaded when p9 is 1
};

// Subtypes. L, P, R and T ignore theirs; values not named here have no effect.
enum class HeadSubtype : std::uint8_t { Report = 1 };

// The page header (C) and footer (E) lists share their commands.
enum class ListCommand : std::uint8_t {
  StartCapture = 1,  // the following capturable records (F, L, T) go to the list
  StopCapture = 2,
  Emit = 3,          // header: write it here; footer: nothing
  Clear = 4,
  On = 5,            // header: repeat it on new pages; footer: reserve room and write it
  Off = 6,
  ReplaceLine = 7,   // the next capturable record replaces line p2 (1-based)
};

enum class FontCommand : std::uint8_t {
  Face = 1,          // face = text, p2 points; p3, p4, p5 = 1 add bold, italic, underline
  DocumentFont = 2,  // back to the document font, no style
  SizeDelta = 3,     // document font size + p2 points
};

enum class HeadingCommand : std::uint8_t {
  Set = 1,    // the record becomes the page heading, laid out as a text cell
  Emit = 2,   // write the heading now
  Clear = 3,
};

// A text cell's p8. Other values draw left-aligned and are left out of export.
enum class CellAlign : std::uint8_t { Left = 1, Centre = 2, Right = 3 };

// The byte a kind, subtype or alignment is stored as.
template <typename Name>
  requires std::is_enum_v<Name>
constexpr std::underlying_type_t<Name> ByteOf(Name name) {
  return static_cast<std::underlying_type_t<Name>>(name);
}

struct ReportRecord {
  char kind = 0;                         // a RecordKind letter, or any other byte
  std::uint8_t subtype = 0;
  std::array<std::uint8_t, 8> params{};  // p2..p9
  std::uint8_t length = 0;             // text length, 0..255
  std::array<char, 255> chars{};       // bytes past `length` are zero

  RecordKind recordKind() const { return static_cast<RecordKind>(kind); }
  bool is(RecordKind k) const { return kind == ByteOf(k); }
  void setKind(RecordKind k) { kind = ByteOf(k); }
  // The subtype read as the command set of the record's kind.
  template <typename Subtype>
  Subtype subtypeAs() const {
    return static_cast<Subtype>(subtype);
  }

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
