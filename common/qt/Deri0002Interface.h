#pragma once
// The viewer's side of the family's about-box library (platform/AboutLibrary.h).
#include <cstdint>
#include <string_view>

class QWidget;

namespace tolv {

// Hands the about box to the library beside the program or on the system's
// library path, with the application's title and icon. Answers whether the
// library was there, whether or not it showed anything; errors are swallowed.
bool ShowExternalAbout(QWidget* parent, std::int32_t providerId, std::int32_t mode,
                       std::string_view extraText);

}  // namespace tolv
