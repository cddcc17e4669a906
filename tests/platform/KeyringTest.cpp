// Mail passwords in a real Secret Service: a GNOME Keyring unlocked in a
// private D-Bus session, which this test program starts around a second run
// of itself; and no secret service at all.
#include "platform/Keyring.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/ChildProcess.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using namespace testing;

// Set only in the private session the outer test starts, so KeyringInSession runs only there and
// the outer tests skip themselves there.
constexpr const char* kInSession = "TOLV_KEYRING_SESSION";

// Turns the three answers into strings so a failed expectation shows which one came; the = before
// a found password tells an empty password apart from none.
std::string Lookup(const KeyringKey& key) {
  SecretText password;
  switch (KeyringLookup(key, password)) {
    case KeyringAnswer::Found:
      return "=" + std::string(password.view());
    case KeyringAnswer::NotFound:
      return "none";
    case KeyringAnswer::Unavailable:
      return "unavailable";
  }
  return {};
}

TEST(KeyringInSession, StoresLooksUpAndForgetsByHostPortAndUser) {
  if (std::getenv(kInSession) == nullptr) GTEST_SKIP() << "runs inside KeyringTest.InAPrivateSession";
  // A key is host, port and user; the three lookups below change one field each and must all miss.
  const KeyringKey ana{"smtp.tolv.test", 587, "ana@tolv.test"};
  ASSERT_EQ(Lookup(ana), "none");
  ASSERT_TRUE(KeyringStore(ana, "clave-Ñ 1"));
  EXPECT_EQ(Lookup(ana), "=clave-Ñ 1");
  EXPECT_EQ(Lookup({"smtp.tolv.test", 465, "ana@tolv.test"}), "none");
  EXPECT_EQ(Lookup({"smtp.tolv.test", 587, "eva@tolv.test"}), "none");
  EXPECT_EQ(Lookup({"smtp.otro.test", 587, "ana@tolv.test"}), "none");
  // Storing again under the same key replaces the password rather than adding a second one.
  ASSERT_TRUE(KeyringStore(ana, "nueva"));
  EXPECT_EQ(Lookup(ana), "=nueva");
  EXPECT_TRUE(KeyringForget(ana));
  EXPECT_EQ(Lookup(ana), "none");
  // Forgetting a password that is no longer there still reports success.
  EXPECT_TRUE(KeyringForget(ana));
}

TEST(KeyringTest, InAPrivateSession) {
  if (std::getenv(kInSession) != nullptr) GTEST_SKIP() << "already inside the session";
  for (const char* program : {"/usr/bin/dbus-run-session", "/usr/bin/gnome-keyring-daemon"})
    if (::access(program, X_OK) != 0) GTEST_SKIP() << program << " is missing (tools/dev.sh installs it)";
  ScratchFolder home;
  ::chmod(home.dir().c_str(), 0700);
  // readlink does not end the buffer with a zero, so the length it returns builds the program
  // path, and one byte is kept spare.
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  const std::string program(self, static_cast<std::size_t>(n));
  // The daemon reads the unlock password from standard input, then the shell replaces itself with
  // this program, passed as $0 and limited to the in-session test.
  const std::string script =
      "printf %s prueba | gnome-keyring-daemon --unlock --components=secrets >/dev/null && exec \"$0\" "
      "--gtest_filter=KeyringInSession.*";
  // HOME, the XDG folders and the runtime folder all point into the scratch home, so the keyring
  // is created there and not in the user's own.
  const Outcome run = WaitProcess(
      StartProcess({"dbus-run-session", "--", "sh", "-c", script, program},
                   EnvironmentWith({std::string(kInSession) + "=1", "HOME=" + home.dir(),
                                    "XDG_DATA_HOME=" + home.path("data"), "XDG_RUNTIME_DIR=" + home.dir(),
                                    "XDG_CONFIG_HOME=" + home.path("config")}),
                   home.path("out"), home.path("err")),
      home.path("out"), home.path("err"));
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  // Requiring one passed test and no SKIPPED line proves the inner test ran rather than skipped
  // itself.
  EXPECT_NE(run.out.find("[  PASSED  ] 1 test."), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("SKIPPED"), std::string::npos) << run.out;
}

TEST(KeyringTest, WithoutASecretServiceNothingIsFoundOrStored) {
  if (std::getenv(kInSession) != nullptr) GTEST_SKIP() << "a secret service is running";
  ScratchFolder nowhere;
  // The bus address names a socket that was never created, and DISPLAY is removed as well, so no
  // session bus can be reached.
  const ScopedEnvironment bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + nowhere.path("no-bus"));
  const ScopedEnvironment display("DISPLAY", std::nullopt);
  EXPECT_EQ(Lookup({"smtp.tolv.test", 587, "ana"}), "unavailable");
  EXPECT_FALSE(KeyringStore({"smtp.tolv.test", 587, "ana"}, "x"));
}

}  // namespace
}  // namespace tolv
