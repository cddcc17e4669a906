/*
 * Keeps an INI file as a list of raw lines, each with its own line end, and answers reads by
 * scanning that list. FindSection takes the first heading whose name matches without case and runs
 * to the next heading, and FindKey takes the first matching entry inside it. writeString reloads
 * the file, edits one line through SetValue and writes every line back through PendingFile. lines_
 * changes only after the commit succeeds, so a failed write leaves reads unchanged.
 */
#include "platform/IniFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "common/CaseFold.h"
#include "common/PendingFile.h"

namespace tolv {

namespace {

using Lines = std::vector<std::string>;

// Only blanks and tabs count; an all-blank string gives an empty view.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The line without its line end.
std::string_view Content(std::string_view line) {
  // Drops '\n' and then '\r', so LF and CRLF ends both go; a final line ending in a lone '\r'
  // loses it too.
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

bool HasLineEnd(std::string_view line) { return line.ends_with('\n'); }

std::optional<std::string_view> SectionName(std::string_view line) {
  const auto text = Trim(Content(line));
  if (!text.starts_with('[')) return std::nullopt;
  // Text after ']' is ignored; with no ']' find gives npos, npos - 1 keeps the rest, and "[Main"
  // gives "Main".
  return Trim(text.substr(1, text.find(']') - 1));
}

struct Entry {
  std::string_view key, value;
};

// Headings, ';' comments and lines without '=' are not entries; the split is at the first '=', so
// "a = b=c" gives key "a" and value "b=c".
std::optional<Entry> EntryOf(std::string_view line) {
  const auto text = Trim(Content(line));
  const auto equals = text.find('=');
  if (text.starts_with('[') || text.starts_with(';') || equals == std::string_view::npos) {
    return std::nullopt;
  }
  return Entry{Trim(text.substr(0, equals)), Trim(text.substr(equals + 1))};
}

// The lines of one section: from its heading up to the next heading.
struct SectionRange {
  // heading is the index of the heading line; end is one past the section's last line, that is the
  // next heading or lines.size().
  std::size_t heading, end;
};

// Only the first matching section is used, so a later heading with the same name is never read or
// written.
std::optional<SectionRange> FindSection(const Lines& lines, std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(lines[i]);
    if (!name || !SameTextNoCase(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && !SectionName(lines[end])) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

// The first matching key wins, so a repeated key reads and writes its first occurrence.
std::optional<std::size_t> FindKey(const Lines& lines, SectionRange range, std::string_view key) {
  for (std::size_t i = range.heading + 1; i < range.end; ++i) {
    const auto entry = EntryOf(lines[i]);
    if (entry && SameTextNoCase(entry->key, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string_view> FindValue(const Lines& lines, std::string_view section,
                                          std::string_view key) {
  const auto range = FindSection(lines, section);
  if (!range) return std::nullopt;
  const auto at = FindKey(lines, *range, key);
  if (!at) return std::nullopt;
  // The dereference holds because FindKey returns only lines that EntryOf accepted.
  return EntryOf(lines[*at])->value;
}

// Strips one matching pair only: "'x'" gives x, a value opened by one kind of quote and closed by
// the other stays as it is, and a lone quote stays because the size must be at least 2.
std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The lines of the file; nothing when it exists but cannot be read. A missing
// file has no lines.
std::optional<Lines> Load(const std::string& path) {
  std::error_code ec;
  const auto type = std::filesystem::status(path, ec).type();
  // A missing file loads as no lines whatever the error code says; other status errors and folders
  // make the load fail.
  if (type == std::filesystem::file_type::not_found) return Lines{};
  if (ec || type == std::filesystem::file_type::directory) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The whole file is read in binary, so CR bytes and Windows-1252 bytes come through unchanged.
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) return std::nullopt;
  Lines lines;
  std::size_t start = 0;
  // Each line keeps its '\n'; the last line has none when the file does not end in one, and an
  // empty file gives no lines.
  while (start < bytes.size()) {
    const auto newline = bytes.find('\n', start);
    const auto end = newline == std::string::npos ? bytes.size() : newline + 1;
    lines.push_back(bytes.substr(start, end - start));
    start = end;
  }
  return lines;
}

// New lines follow the file's own line ends.
std::string LineEndOf(const Lines& lines) {
  for (const auto& line : lines) {
    // The first line that has an end decides: CRLF there makes every added line CRLF, and a file
    // with no line end at all gets LF.
    if (HasLineEnd(line)) return line.ends_with("\r\n") ? "\r\n" : "\n";
  }
  return "\n";
}

bool BreaksLines(std::string_view text) {
  // The three-byte view keeps the NUL, where a plain literal would stop before it.
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

void SetValue(Lines& lines, std::string_view section, std::string_view key, std::string_view value) {
  const std::string eol = LineEndOf(lines);
  const std::string entry = std::string(key) + "=" + std::string(value);
  // A last line without an end gets one first, so an appended line never joins onto it.
  if (!lines.empty() && !HasLineEnd(lines.back())) lines.back() += eol;

  const auto range = FindSection(lines, section);
  if (!range) {
    // A blank line separates a new section from non-blank text before it; an empty file starts
    // straight with the heading.
    if (!lines.empty() && !Trim(Content(lines.back())).empty()) lines.push_back(eol);
    lines.push_back("[" + std::string(section) + "]" + eol);
    lines.push_back(entry + eol);
    return;
  }
  if (const auto at = FindKey(lines, *range, key)) {
    // The key keeps the spelling the file gave it, and its line its line end.
    std::string& line = lines[*at];
    // Keeps whatever followed the content ("\r\n", "\n" or nothing), so the line end survives the
    // edit.
    const auto lineEnd = line.substr(Content(line).size());
    // The spacing around '=' is not kept: "  Name = old" becomes "Name=new".
    line = std::string(EntryOf(line)->key) + "=" + std::string(value) + lineEnd;
    return;
  }
  // After the section's last non-blank line, so the blank line before the next
  // section stays where it is.
  std::size_t insertAt = range->end;
  while (insertAt > range->heading + 1 && Trim(Content(lines[insertAt - 1])).empty()) --insertAt;
  // Example: a heading at 0, entries at 1 and 2, a blank at 3 and the next heading at 4 give end
  // 4; the loop backs up to 3 and the entry goes in before the blank.
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry + eol);
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
  // An unreadable file also reads as empty here; only writeString reports one.
  lines_ = Load(path_).value_or(Lines{});
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  const auto value = FindValue(lines_, section, key);
  // Unquoting applies only to a found value; the fallback comes back as given.
  return std::string(value ? Unquoted(*value) : fallback);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
  const auto value = FindValue(lines_, section, key);
  if (!value) return fallback;
  std::string_view text = Unquoted(*value);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  std::int64_t n = 0;
  std::size_t digits = 0;
  // One past INT32_MAX, so clamping keeps the accumulator small however many digits follow, and
  // -2147483648 still fits.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  for (; digits < text.size() && text[digits] >= '0' && text[digits] <= '9'; ++digits) {
    // Parsing stops at the first non-digit: "12ab" gives 12, while "-" alone has no digits and
    // gives the fallback.
    n = std::min(n * 10 + (text[digits] - '0'), kLimit);
  }
  if (digits == 0) return fallback;
  // Positive values clamp to 2147483647 and negative ones to -2147483648: "-99999999999" gives
  // -2147483648.
  n = negative ? -n : std::min(n, kLimit - 1);
  return static_cast<std::int32_t>(n);
}

bool IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  const auto trimmedSection = Trim(section);
  const auto trimmedKey = Trim(key);
  // The checks run on the untrimmed names, so surrounding blanks are allowed, but a line break, a
  // NUL, a ']' in the section or an '=' in the key anywhere refuses the write.
  if (trimmedSection.empty() || trimmedKey.empty() || BreaksLines(section) || BreaksLines(key) ||
      BreaksLines(value) || section.find(']') != std::string_view::npos ||
      key.find('=') != std::string_view::npos) {
    return false;
  }
  // Reloads from disk, so lines changed by others since this object read the file are kept rather
  // than overwritten with lines_.
  auto lines = Load(path_);
  if (!lines) return false;
  SetValue(*lines, trimmedSection, trimmedKey, value);

  PendingFile file(path_);
  // Every line is written back, changed or not, and the outcome is taken from commit.
  for (const auto& line : *lines) file.write(line);
  if (!file.commit(true)) return false;
  lines_ = std::move(*lines);
  return true;
}

}  // namespace tolv
