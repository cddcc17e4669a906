#pragma once
// Where the password of the account's login comes from, and the refusals
// that come before any connection when the account's security cannot hold.
#include <string>

#include "mail/MailAccountSettings.h"
#include "platform/Keyring.h"
#include "platform/SecretText.h"

namespace tolv {

// Why the account must not be used as it stands; empty when it may. A login
// over a plain connection is refused, and so is an unknown security value.
std::string SecurityRefusal(const MailAccountSettings& account);

KeyringKey KeyringKeyOf(const MailAccountSettings& account);

// The first line of a regular file that only its owner (this user) can read;
// the refusal, naming the file, when it is anything else.
std::string ReadPasswordFile(const std::string& path, SecretText& password);

// The password for a send without a window: from passwordFile when given, else
// the keyring; the refusal otherwise.
std::string PasswordForSend(const MailAccountSettings& account, const std::string& passwordFile,
                            SecretText& password);

}  // namespace tolv
