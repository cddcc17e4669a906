#pragma once
// A program in a scratch folder, with the family's settings folder in the
// scratch folder too, so no test touches the real ~/.config.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/FormatSettings.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "viewer/settings/AppSettings.h"

namespace tolv::testing {

class SettingsFixture : public ::testing::Test {
protected:
  SettingsFixture() {
    std::filesystem::create_directories(tmp.path("prog"));
    InitSettings(program);
  }
  ~SettingsFixture() override {
    Settings() = AppSettings{};
    Formats() = FormatSettings{};
  }
  // The family's settings folder, with its trailing '/'.
  std::string configDir() const { return tmp.path("config/tolv/"); }
  std::string writeConfig(const std::string& name, std::string_view text) const {
    std::filesystem::create_directories(configDir());
    return tmp.write("config/tolv/" + name, text);
  }

  ScratchFolder tmp;
  ScopedEnvironment home{"HOME", tmp.path("home")};
  ScopedEnvironment config{"XDG_CONFIG_HOME", tmp.path("config")};
  std::string program = tmp.path("prog/TolvRV");
};

}  // namespace tolv::testing
