/*
 * Replaces the first page-number escape in a cell text.
 */
#include "report/SubstitutePageNumber.h"

#include "common/Numbers.h"
#include "common/TextFit.h"

namespace tolv {

std::string SubstitutePageNumber(std::string_view text, std::int64_t page) {
  const std::size_t at = text.find("$#");
  if (at == std::string_view::npos) return std::string(text);
  std::string out(text.substr(0, at));
  std::size_t rest = at + 2;
  // A "$#" at the very end has no code letter, so it is dropped and nothing takes its place.
  if (rest < text.size()) {
    const char code = text[rest];
    if (code == 'P')
      out += IntToStrSep(page);
    else
      out.push_back(code);
    ++rest;
  }
  out += text.substr(rest);
  return ShortText(out);
}

}  // namespace tolv
