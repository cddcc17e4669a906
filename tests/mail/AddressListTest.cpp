// Address fields as users type them, split for the message and its check.
#include "mail/AddressList.h"

#include <gtest/gtest.h>

#include "mail/smtp/MessageCheck.h"

namespace tolv {
namespace {

// Blanks around each entry are trimmed. A trailing ';' adds no entry, but an empty entry between
// two ';' is kept as "". Empty input gives an empty list.
TEST(AddressList, BlanksAroundEachEntryAreNotPartOfIt) {
  using List = std::vector<std::string>;
  const std::vector<std::pair<std::string, List>> cases = {
      {"a@x.es; b@y.es", {"a@x.es", "b@y.es"}},
      {"  a@x.es  ;b@y.es ", {"a@x.es", "b@y.es"}},
      {"Ana <a@x.es> ; Luis <b@y.es>", {"Ana <a@x.es>", "Luis <b@y.es>"}},
      {"a@x.es;", {"a@x.es"}},
      {"a@x.es;;b@y.es", {"a@x.es", "", "b@y.es"}},
      {"", {}},
  };
  for (const auto& [typed, entries] : cases) EXPECT_EQ(AddressEntries(typed), entries) << typed;
}

// Entries split from valid fields pass MessageRefusal. A blank inside an entry is not trimmed
// away, so "b @y.es" stays one entry, and the refusal names the Para field and that entry.
TEST(AddressList, SplitEntriesPassTheCheckAndABlankInsideIsStillRefused) {
  TOutgoingMessage m;
  m.FromAddress = "ana@tolv.es";
  m.ToAddress = AddressEntries("a@x.es; b@y.es");
  m.ToCarbonCopy = AddressEntries(" Luis <b@y.es> ");
  EXPECT_EQ(MessageRefusal(m), "");
  m.ToAddress = AddressEntries("a@x.es; b @y.es");
  EXPECT_EQ(MessageRefusal(m), "Direcci\xF3n no v\xE1lida en Para: b @y.es");
}

}  // namespace
}  // namespace tolv
