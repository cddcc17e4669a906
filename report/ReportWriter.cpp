/*
 * Builds report records in memory in the layout ReportSource reads. Each record is an 11-byte head
 * of kind, subtype, p2..p9 and a data count, followed when there is text by a length byte and the
 * characters. The buffer is written to the file once it holds 64 KiB, and again at Close. The
 * named methods only pick the kind, subtype and parameters. The destructor closes the file and
 * swallows errors, so a failed final write is seen only through an explicit Close.
 */
#include "report/ReportWriter.h"

#include <algorithm>
#include <stdexcept>

namespace tolv {

namespace {

constexpr std::size_t kSpillSize = 64 * 1024;
// The data count is length + 1 and must fit one byte, so at most 254 characters.
constexpr std::size_t kMaxFileText = 254;  // the length byte travels in the 255 data bytes

std::uint8_t Flag(bool on) { return on ? 1 : 0; }

}  // namespace

ReportWriter::ReportWriter(const std::string& path)
    : file_(path, std::ios::binary | std::ios::trunc) {
  // The file is created or truncated at construction; failure throws.
  if (!file_) throw std::runtime_error("cannot create " + path);
}

ReportWriter::~ReportWriter() {
  try {
    if (file_.is_open()) Close();
  } catch (...) {
  }
}

ReportWriter& ReportWriter::Record(char kind, std::uint8_t subtype,
                                   std::initializer_list<std::uint8_t> p2to9,
                                   std::string_view text) {
  // Head bytes not set stay zero. Fewer than 8 parameters leave the rest zero, and more than 8 are
  // dropped.
  char head[11] = {kind, static_cast<char>(subtype)};
  std::copy_n(p2to9.begin(), std::min<std::size_t>(p2to9.size(), 8), head + 2);
  const std::size_t length = std::min(text.size(), kMaxFileText);
  // "abc" gives a data count of 4, then the bytes 3, 'a', 'b', 'c'. A 300-byte text keeps 254
  // characters with a count of 255. An empty text has no data bytes.
  head[10] = static_cast<char>(text.empty() ? 0 : length + 1);
  bytes_.append(head, sizeof head);
  if (head[10] != 0) {
    bytes_.push_back(static_cast<char>(length));
    bytes_.append(text.substr(0, length));
  }
  Spill();
  return *this;
}

// Raw bytes are appended without any record framing.
ReportWriter& ReportWriter::Raw(std::string_view bytes) {
  bytes_.append(bytes);
  Spill();
  return *this;
}

void ReportWriter::Spill() {
  // Below 64 KiB the bytes wait in memory.
  if (!file_.is_open() || bytes_.size() < kSpillSize) return;
  file_.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  bytes_.clear();
  // The buffer is cleared before the check, so bytes from a failed write are not retried.
  if (!file_) throw std::runtime_error("cannot write report file");
}

void ReportWriter::Close() {
  if (!file_.is_open()) return;
  file_.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  bytes_.clear();
  file_.close();
  if (!file_) throw std::runtime_error("cannot write report file");
}

ReportWriter& ReportWriter::Head(std::uint8_t subtype) {
  return Record(ByteOf(RecordKind::Head), subtype);
}

ReportWriter& ReportWriter::Font(std::string_view name, std::uint8_t size, bool bold, bool italic,
                                 bool underline) {
  return Record(ByteOf(RecordKind::Font), ByteOf(FontCommand::Face),
                {size, Flag(bold), Flag(italic), Flag(underline)}, name);
}

ReportWriter& ReportWriter::DocumentFont() {
  return Record(ByteOf(RecordKind::Font), ByteOf(FontCommand::DocumentFont));
}
ReportWriter& ReportWriter::FontDelta(std::uint8_t points) {
  return Record(ByteOf(RecordKind::Font), ByteOf(FontCommand::SizeDelta), {points});
}
ReportWriter& ReportWriter::LineFeed(std::uint8_t lines) {
  return Record(ByteOf(RecordKind::LineFeed), 0, {lines});
}

namespace {
// A text cell's fields, also those of the page heading (laid out as a cell).
ReportWriter& CellRecord(ReportWriter& w, RecordKind kind, std::uint8_t subtype,
                         std::string_view text, int width, CellAlign align, std::uint8_t advance,
                         CellBorders borders, bool shaded) {
  // The width is clamped to 1..256 and stored minus 1: 20 becomes 19, 0 becomes 0, 300 becomes
  // 255.
  const auto p6 = static_cast<std::uint8_t>(std::clamp(width, 1, 256) - 1);
  // The order is p2..p9: left, right, top and bottom borders, width, advance, alignment, then
  // shaded.
  return w.Record(ByteOf(kind), subtype,
                  {borders.left, borders.right, borders.top, borders.bottom, p6, advance,
                   ByteOf(align), Flag(shaded)},
                  text);
}
}  // namespace

ReportWriter& ReportWriter::Cell(std::string_view text, int width, CellAlign align,
                                 std::uint8_t advance, CellBorders borders, bool shaded) {
  return CellRecord(*this, RecordKind::Text, 0, text, width, align, advance, borders, shaded);
}

namespace {
ReportWriter& ListRecord(ReportWriter& w, RecordKind list, ListCommand command,
                         std::initializer_list<std::uint8_t> p2to9 = {}) {
  return w.Record(ByteOf(list), ByteOf(command), p2to9);
}
// true selects On, false selects Off.
ListCommand Switch(bool on) { return on ? ListCommand::On : ListCommand::Off; }
}  // namespace

ReportWriter& ReportWriter::HeaderStart() {
  return ListRecord(*this, RecordKind::Header, ListCommand::StartCapture);
}
ReportWriter& ReportWriter::HeaderStop() {
  return ListRecord(*this, RecordKind::Header, ListCommand::StopCapture);
}
ReportWriter& ReportWriter::HeaderEmit() {
  return ListRecord(*this, RecordKind::Header, ListCommand::Emit);
}
ReportWriter& ReportWriter::HeaderClear() {
  return ListRecord(*this, RecordKind::Header, ListCommand::Clear);
}
ReportWriter& ReportWriter::HeaderRepeat(bool on) {
  return ListRecord(*this, RecordKind::Header, Switch(on));
}
ReportWriter& ReportWriter::HeaderReplace(std::uint8_t line) {
  return ListRecord(*this, RecordKind::Header, ListCommand::ReplaceLine, {line});
}
ReportWriter& ReportWriter::FooterStart() {
  return ListRecord(*this, RecordKind::Footer, ListCommand::StartCapture);
}
ReportWriter& ReportWriter::FooterStop() {
  return ListRecord(*this, RecordKind::Footer, ListCommand::StopCapture);
}
ReportWriter& ReportWriter::FooterClear() {
  return ListRecord(*this, RecordKind::Footer, ListCommand::Clear);
}
ReportWriter& ReportWriter::FooterOn(bool on) {
  return ListRecord(*this, RecordKind::Footer, Switch(on));
}
ReportWriter& ReportWriter::FooterReplace(std::uint8_t line) {
  return ListRecord(*this, RecordKind::Footer, ListCommand::ReplaceLine, {line});
}

ReportWriter& ReportWriter::Heading(std::string_view text, std::uint8_t advance, int width,
                                    CellAlign align) {
  // A width of 0 takes the text's length, so "Sales" is stored with p6 4.
  if (width == 0) width = static_cast<int>(text.size());
  return CellRecord(*this, RecordKind::Heading, ByteOf(HeadingCommand::Set), text, width, align,
                    advance, {}, false);
}

ReportWriter& ReportWriter::EmitHeading() {
  return Record(ByteOf(RecordKind::Heading), ByteOf(HeadingCommand::Emit));
}
ReportWriter& ReportWriter::ClearHeading() {
  return Record(ByteOf(RecordKind::Heading), ByteOf(HeadingCommand::Clear));
}
ReportWriter& ReportWriter::PageBreak() { return Record(ByteOf(RecordKind::PageBreak), 0); }
// p2 is the number of lines that must fit before the next text, or the page breaks.
ReportWriter& ReportWriter::KeepTogether(std::uint8_t lines) {
  return Record(ByteOf(RecordKind::KeepTogether), 0, {lines});
}

}  // namespace tolv
