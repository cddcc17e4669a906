#include "mail/smtp/THeaderList.h"

#include <algorithm>

#include "common/CaseFold.h"

namespace tolv {

void THeaderList::SetHeaderValue(std::string_view name, std::string_view value) {
  const auto found = std::find_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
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

}  // namespace tolv
