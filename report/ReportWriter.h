#pragma once
// Writes report files: the records of the on-disk format, with a method for
// each instruction. Builds fixtures for tests, sample reports and benchmark
// inputs, into a string or (streamed, any size) into a file.
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include "report/ReportRecord.h"

namespace tolv {

// Border line widths of a text cell, in pixels; 0 draws no line.
struct CellBorders {
  std::uint8_t left = 0, right = 0, top = 0, bottom = 0;
};

class ReportWriter {
 public:
  // Collects the bytes in memory (see Bytes()).
  ReportWriter() = default;
  // Streams to a file, created or truncated; throws std::runtime_error when it
  // cannot be opened.
  explicit ReportWriter(const std::string& path);
  ~ReportWriter();
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  // Any record: 11-byte head, then the text as a length byte and the
  // characters (N = length + 1, text cut at 254), or no data for an empty text.
  ReportWriter& Record(char kind, std::uint8_t subtype,
                       std::initializer_list<std::uint8_t> p2to9 = {}, std::string_view text = {});
  // Bytes as they are, for damaged or odd records.
  ReportWriter& Raw(std::string_view bytes);

  ReportWriter& Head(std::uint8_t subtype = ByteOf(HeadSubtype::Report));  // I
  ReportWriter& Font(std::string_view name, std::uint8_t size, bool bold = false,
                     bool italic = false, bool underline = false);  // F 1
  ReportWriter& DocumentFont();                                     // F 2
  ReportWriter& FontDelta(std::uint8_t points);                     // F 3
  ReportWriter& LineFeed(std::uint8_t lines = 1);                   // L
  // T: width in characters (1..256), lines to advance after the cell.
  ReportWriter& Cell(std::string_view text, int width, CellAlign align = CellAlign::Left,
                     std::uint8_t advance = 0, CellBorders borders = {}, bool shaded = false);
  ReportWriter& HeaderStart();                                             // C 1
  ReportWriter& HeaderStop();                                              // C 2
  ReportWriter& HeaderEmit();                                              // C 3
  ReportWriter& HeaderClear();                                             // C 4
  ReportWriter& HeaderRepeat(bool on);                                     // C 5 / C 6
  ReportWriter& HeaderReplace(std::uint8_t line);                          // C 7
  ReportWriter& FooterStart();                                             // E 1
  ReportWriter& FooterStop();                                              // E 2
  ReportWriter& FooterClear();                                             // E 4
  ReportWriter& FooterOn(bool on);                                         // E 5 / E 6
  ReportWriter& FooterReplace(std::uint8_t line);                          // E 7
  // N 1: laid out as a text cell; width 0 means as wide as the text.
  ReportWriter& Heading(std::string_view text, std::uint8_t advance = 1, int width = 0,
                        CellAlign align = CellAlign::Left);
  ReportWriter& EmitHeading();                                             // N 2
  ReportWriter& ClearHeading();                                            // N 3
  ReportWriter& PageBreak();                                               // P
  ReportWriter& KeepTogether(std::uint8_t lines);                          // R

  // The bytes collected so far (in-memory writer only).
  const std::string& Bytes() const { return bytes_; }
  // Stores what is pending and closes the file; throws std::runtime_error on failure.
  void Close();

 private:
  void Spill();

  std::string bytes_;
  std::ofstream file_;
};

}  // namespace tolv
