#pragma once
// The program's title as the family names its products, by partner.
#include <cstdint>
#include <string>

namespace tolv {

inline constexpr std::uint16_t kViewerApplicationCode = 1682;

// The provider's label and the product name: "Vivi, Zuzed de Informes" for
// the viewer and every provider without a row of its own.
std::string GetApplicationTitle(std::uint8_t providerId, std::uint16_t applicationCode);
// The product name of the application code (empty for an unknown code); a few
// providers sell a product under a name of their own, or none.
std::string GetProductName(std::uint8_t providerId, std::uint16_t applicationCode);
// The program's short version, a blank and the application's current title.
std::string VersionCaption();

}  // namespace tolv
