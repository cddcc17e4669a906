#pragma once
// Mail passwords in the desktop's keyring (the Secret Service: GNOME Keyring,
// KWallet, KeePassXC) through libsecret, keyed by program, host, port and user.
#include <string>
#include <string_view>

#include "platform/SecretText.h"

namespace tolv {

struct KeyringKey {
  std::string host;
  int port = 0;
  std::string user;
};

enum class KeyringAnswer { Found, NotFound, Unavailable };

// The stored password, when there is one and a secret service answers.
KeyringAnswer KeyringLookup(const KeyringKey& key, SecretText& password);
// False when no secret service took it.
bool KeyringStore(const KeyringKey& key, std::string_view password);
// Removes a stored password; true also when there was none.
bool KeyringForget(const KeyringKey& key);

}  // namespace tolv
