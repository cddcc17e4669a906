/*
 * Keeps header lines in order with set-by-name access, and folds one long header line for the
 * wire; FoldedHeader works on a single line, apart from the list.
 */
#include "mail/smtp/THeaderList.h"

#include <algorithm>

#include "common/CaseFold.h"

namespace tolv {

void THeaderList::SetHeaderValue(std::string_view name, std::string_view value) {
  const auto found = std::find_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
    // The name is the text before the first ':'; a line without one is compared whole. Only the
    // first match counts, so later duplicates stay.
    return SameTextNoCase(std::string_view(line).substr(0, line.find(':')), name);
  });
  if (value.empty()) {
    if (found != lines_.end()) lines_.erase(found);
    return;
  }
  std::string line = std::string(name) + ": " + std::string(value);
  if (found != lines_.end()) *found = std::move(line);
  else lines_.push_back(std::move(line));
}

std::string THeaderList::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  return text;
}

std::string FoldedHeader(std::string_view line) {
  constexpr std::size_t kMaxLine = 78;
  constexpr std::size_t kMaxEncodedLine = 76;
  const auto limitOf = [](std::string_view piece) {
    return piece.find("=?") != std::string_view::npos ? kMaxEncodedLine : kMaxLine;
  };
  // A fold goes before a blank that follows the field name and a non-blank
  // and precedes a non-blank, so no line is blank.
  const std::size_t colon = line.find(':');
  const auto foldable = [&](std::size_t i) {
    return line[i] == ' ' && i > colon + 1 && line[i - 1] != ' ' && i + 1 < line.size() && line[i + 1] != ' ';
  };
  std::string out;
  std::size_t start = 0;
  while (line.size() - start > limitOf(line.substr(start))) {
    std::size_t fold = std::string_view::npos;
    // fold ends as the last blank whose preceding piece fits the limit; when even the first blank
    // lies beyond it, that one is taken, leaving an over-long line rather than none.
    for (std::size_t i = start + 1; i < line.size(); ++i) {
      if (!foldable(i)) continue;
      if (fold != std::string_view::npos && i - start > limitOf(line.substr(start, i - start))) break;
      fold = i;
      if (i - start > limitOf(line.substr(start, i - start))) break;
    }
    if (fold == std::string_view::npos) break;
    out += line.substr(start, fold - start);
    out += "\r\n";
    // The blank begins the next line, which makes it a continuation line.
    start = fold;
  }
  out += line.substr(start);
  return out;
}

}  // namespace tolv
