#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "common/SystemFolders.h"
#include "viewer/settings/ApplicationTitle.h"

namespace tolv {
namespace {

TEST(ApplicationTitle, ByProvider) {
  const struct {
    int provider;
    std::uint16_t code;
    const char* title;
  } cases[] = {
      {0, 1682, "Vivi, Zuzed de Informes"},
      {256, 1682, "Vivi, Zuzed de Informes"},  // only the low 8 bits select the provider
      {4, 1682, "Vivi, Zuzed de Informes"},   // no row of its own
      {1, 1682, "Tolv, Zuzed de Informes"},
      {3, 1682, "Aralia, Visor de Listados"},  // the provider's own name for the product
      {5, 1640, "Duero Sistemas, "},           // a product the provider does not sell
      {6, 1682, "Zuzed de Informes Edici\xf3n Cooperativa"},
      {6, 1234, "Edici\xf3n Cooperativa"},
      {0, 1234, "Vivi, "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetApplicationTitle(static_cast<std::uint8_t>(c.provider), c.code), c.title)
        << c.provider << " " << c.code;
  }
}

TEST(ApplicationTitle, EighteenShortProductNames) {
  int named = 0;
  for (std::uint16_t code = 1590; code <= 1700; ++code) {
    const std::string name = GetProductName(0, code);
    EXPECT_LE(name.size(), 36u) << code;
    if (!name.empty()) {
      ++named;
      EXPECT_TRUE(code >= 1600 && code <= 1690) << code;
    }
  }
  EXPECT_EQ(named, 18);
}

using VersionCaptionTest = testing::SettingsFixture;

TEST_F(VersionCaptionTest, ShortVersionAndCurrentTitle) {
  EXPECT_EQ(VersionCaption(), " Zuzed de Informes Vivi");  // a program without our version
  Settings().programPath = ProgramPath();
  Settings().applicationTitle = GetApplicationTitle(0, kViewerApplicationCode);
  EXPECT_EQ(VersionCaption(), "1.1.0 Vivi, Zuzed de Informes");
}

}  // namespace
}  // namespace tolv
