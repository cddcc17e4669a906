#pragma once
// Taking a text apart at a separator character. Each call removes what it
// returns (and the separator after it) from the front of s.
#include <string>
#include <vector>

namespace tolv {

// Skips leading separators (a run counts as one), then takes the text up to the
// next separator; empty when nothing but separators is left.
std::string NextToken(std::string& s, char sep);
// Like NextToken, but a separator at the start is an empty field.
std::string NextField(std::string& s, char sep);
// NextField on a text of any length; the field is cut to 255 characters.
std::string NextItem(std::string& s, char sep);
// Replaces the list with the items of s: "a;;b" gives a, "", b; ";a" gives "", a;
// a separator at the very end adds nothing; an empty text gives an empty list.
void SplitToList(std::vector<std::string>& list, std::string s, char sep);
// The same with every item whole, for texts where a cut would change their
// meaning (an address cut short names somebody else).
void SplitToWholeItems(std::vector<std::string>& list, std::string s, char sep);

}  // namespace tolv
