/*
 * Cuts fields off the front of a string in place. NextToken and NextItem are NextField with
 * leading separators skipped or the field cut to 255, and both list splitters call NextField until
 * the text is empty.
 */
#include "common/Tokens.h"

#include "common/TextFit.h"

namespace tolv {

std::string NextField(std::string& s, char sep) {
  const auto end = s.find(sep);
  std::string field = s.substr(0, end);
  // With no separator left, erase(0, npos) empties s, so the last field takes the rest: "a;b"
  // gives "a", then "b" with s empty.
  s.erase(0, end == std::string::npos ? end : end + 1);
  return field;
}

std::string NextToken(std::string& s, char sep) {
  // When s holds only separators, find_first_not_of gives npos and the erase empties s.
  s.erase(0, s.find_first_not_of(sep));
  return NextField(s, sep);
}

std::string NextItem(std::string& s, char sep) { return ShortText(NextField(s, sep)); }

void SplitToList(std::vector<std::string>& list, std::string s, char sep) {
  SplitToWholeItems(list, std::move(s), sep);
  for (std::string& item : list) item = ShortText(item);
}

void SplitToWholeItems(std::vector<std::string>& list, std::string s, char sep) {
  // The loop stops once s is empty, so "a;" yields only "a": the erase after "a" leaves nothing to
  // read.
  list.clear();
  while (!s.empty()) list.push_back(NextField(s, sep));
}

}  // namespace tolv
