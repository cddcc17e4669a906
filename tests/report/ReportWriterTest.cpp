#include <gtest/gtest.h>

#include "report/ReportWriter.h"

namespace tolv {
namespace {

// The on-disk head of the first record written: kind, subtype, p2..p9, N.
std::string Head(const std::string& bytes) { return bytes.substr(0, 11); }

TEST(ReportWriterTest, HeadingIsACellAsWideAsItsTextUnlessToldOtherwise) {
  ReportWriter plain;
  plain.Heading("Informe", 2);
  EXPECT_EQ(Head(plain.Bytes()), std::string("N\x01\0\0\0\0\x06\x02\x01\0\x08", 11));

  ReportWriter centred;
  centred.Heading("Informe", 1, 40, CellAlign::Centre);
  EXPECT_EQ(Head(centred.Bytes()), std::string("N\x01\0\0\0\0\x27\x01\x02\0\x08", 11));
}

}  // namespace
}  // namespace tolv
