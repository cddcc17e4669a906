// Socket errors keep the Windows Sockets numbers and texts users and logs know.
#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "mail/smtp/SocketErrors.h"

namespace tolv {
namespace {

TEST(SocketErrors, ErrnoValuesGiveTheCodeOfTheSameMeaning) {
  // Each row pairs an errno value with the Windows Sockets code of the same meaning and the
  // "code:text" string built from that code.
  const std::vector<std::tuple<int, int, std::string>> cases = {
      {ECONNREFUSED, 10061, "10061:Connection refused"},
      {ETIMEDOUT, 10060, "10060:Connection timed out"},
      {EHOSTUNREACH, 10065, "10065:No route to Host"},
      {ENETUNREACH, 10051, "10051:Network is unreachable"},
      {ECONNRESET, 10054, "10054:Connection reset by peer"},
      {EPIPE, 10058, "10058:Can't send after socket shutdown"},
      {EAGAIN, 10035, "10035:Operation would block"},
  };
  for (const auto& [error, code, text] : cases) {
    // Streaming the errno puts the failing row into the failure message.
    EXPECT_EQ(WinsockCode(error), code) << error;
    EXPECT_EQ(SocketErrorTextForErrno(error), text) << error;
  }
  // An errno with no mapping falls back to "Unknown Error No. " followed by the errno itself, not
  // by a Windows Sockets code.
  EXPECT_EQ(SocketErrorTextForErrno(ENOENT), "Unknown Error No. " + std::to_string(ENOENT));
}

TEST(SocketErrors, TableHoldsTheClassicRows) {
  std::set<int> codes = {0, 10004, 10009, 10013, 10014, 10022, 10024, 10091, 10092, 10093,
                         11001, 11002, 11003, 11004};
  // The contiguous block 10035 to 10071 holds 37 codes; with the 14 single codes above that makes
  // 51.
  for (int c = 10035; c <= 10071; ++c) codes.insert(c);
  // A code typed twice in the list would shrink the set below 51, so this guards the list itself.
  ASSERT_EQ(codes.size(), 51u);
  for (const int c : codes) EXPECT_FALSE(WinsockDescription(c).empty()) << c;
  // Code 0 has a row of its own and is not treated as missing.
  EXPECT_EQ(WinsockDescription(0), "Unrecognized error code");
  EXPECT_EQ(SocketErrorText(11001), "11001:Host not found");
  EXPECT_EQ(SocketErrorText(11004), "11004:Valid name, no data record of requested type");
  // Codes between the ranges have no row.
  for (const int c : {10001, 10034, 10072, 10090, 11000, 11005}) {
    EXPECT_TRUE(WinsockDescription(c).empty()) << c;
    // An empty description is what sends SocketErrorText to the unknown form, which has no "code:"
    // prefix.
    EXPECT_EQ(SocketErrorText(c), "Unknown Error No. " + std::to_string(c));
  }
}

}  // namespace
}  // namespace tolv
