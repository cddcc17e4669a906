#pragma once
// Header lines "name: value" in the order they were set.
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

class THeaderList {
public:
  // Replaces the first line whose name matches (case-insensitive), or appends
  // one; an empty value deletes that line instead.
  void SetHeaderValue(std::string_view name, std::string_view value);
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void Clear() { lines_.clear(); }

  const std::vector<std::string>& Lines() const { return lines_; }
  // Every line followed by CR LF.
  std::string Text() const;

private:
  std::vector<std::string> lines_;
};

// A header line folded at blanks (RFC 5322 2.2.3) so each of its lines holds
// at most 78 characters, 76 where it carries an encoded word (RFC 2047 2); a
// stretch without a blank stays whole. The line breaks are CR LF.
std::string FoldedHeader(std::string_view line);

}  // namespace tolv
