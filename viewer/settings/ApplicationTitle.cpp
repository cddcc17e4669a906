/*
 * Builds product names and window titles from fixed tables keyed by application code and provider
 * id. GetProductName first looks for a provider's own name for the product, then for the family's
 * name for the code. GetApplicationTitle puts the provider's text in front of that name, or after
 * it for a suffix provider, and uses a default label for an unknown provider. VersionCaption joins
 * the program file's short version with the title held in the settings.
 */
#include "viewer/settings/ApplicationTitle.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/TextFit.h"
#include "common/Version.h"
#include "viewer/settings/AppSettings.h"

namespace tolv {

namespace {

struct Product {
  std::uint16_t code;
  std::string_view name;  // Windows-1252, at most 36 bytes
};

constexpr std::array<Product, 18> kProducts{{
    {1600, "Zuzed Contabilidad"},
    {1605, "Zuzed N\xf3minas"},
    {1610, "Zuzed Facturaci\xf3n"},
    {1615, "Zuzed Almac\xe9n"},
    {1620, "Zuzed Tesorer\xed" "a"},
    {1625, "Zuzed Compras"},
    {1630, "Zuzed Ventas"},
    {1635, "Zuzed Producci\xf3n"},
    {1640, "Zuzed Cartera"},
    {1645, "Zuzed Activos Fijos"},
    {1650, "Zuzed Presupuestos"},
    {1655, "Zuzed Agenda"},
    {1660, "Zuzed Terminal de Venta"},
    {1665, "Zuzed Mensajer\xed" "a"},
    {1670, "Zuzed Gestor Documental"},
    {1675, "Zuzed Estad\xedsticas"},
    {1682, "Zuzed de Informes"},
    {1690, "Zuzed Configurador"},
}};

// Products a provider sells under a name of its own (empty: not at all).
struct ProviderProduct {
  std::uint8_t provider;
  std::uint16_t code;
  std::string_view name;
};

constexpr std::array<ProviderProduct, 3> kProviderProducts{{
    {3, 1682, "Visor de Listados"},
    {5, 1660, "Caja R\xe1pida"},
    {5, 1640, ""},
}};

struct Provider {
  std::uint8_t id;
  std::string_view text;
  bool suffix;  // appended to the product name instead of put in front
};

constexpr std::array<Provider, 7> kProviders{{
    {1, "Tolv, ", false},
    {2, "Nordeste, ", false},
    {3, "Aralia, ", false},
    {5, "Duero Sistemas, ", false},
    {6, " Edici\xf3n Cooperativa ", true},
    {8, "Kestrel, ", false},
    {10, "Brisa, ", false},
}};

constexpr std::string_view kDefaultLabel = "Vivi, ";

}  // namespace

std::string GetProductName(std::uint8_t providerId, std::uint16_t applicationCode) {
  const auto own = std::find_if(kProviderProducts.begin(), kProviderProducts.end(), [&](const auto& p) {
    return p.provider == providerId && p.code == applicationCode;
  });
  // A provider row wins even when its name is empty. For example, provider 5 with code 1640 gets
  // an empty name although code 1640 is in kProducts.
  if (own != kProviderProducts.end()) return std::string(own->name);
  const auto product = std::find_if(kProducts.begin(), kProducts.end(),
                                    [&](const auto& p) { return p.code == applicationCode; });
  // An unknown code gives an empty name, so the title is then the provider's text alone.
  return product == kProducts.end() ? std::string() : std::string(product->name);
}

std::string GetApplicationTitle(std::uint8_t providerId, std::uint16_t applicationCode) {
  const std::string product = GetProductName(providerId, applicationCode);
  const auto provider = std::find_if(kProviders.begin(), kProviders.end(),
                                     [&](const auto& p) { return p.id == providerId; });
  // Ids with no row in kProviders, such as 0 (the settings default) or 4, get kDefaultLabel in
  // front.
  if (provider == kProviders.end()) return std::string(kDefaultLabel) + product;
  // Trimming drops the suffix text's trailing blank, and its leading blank too when the product
  // name is empty.
  if (provider->suffix) return TrimEnds(product + std::string(provider->text), ' ');
  return std::string(provider->text) + product;
}

std::string VersionCaption() {
  const AppSettings& s = Settings();
  // Uses applicationTitle as the settings hold it, not a title computed here.
  return ShortText(ShortVersion(FileVersion(s.programPath)) + " " + s.applicationTitle);
}

}  // namespace tolv
