/*
 * Stores, finds and removes mail passwords through libsecret's synchronous calls, all under one
 * schema and the same four attributes. Host and user are converted to UTF-8 before each call, and
 * any GError is freed through Failed. A lookup copies the found password into SecretText and frees
 * libsecret's copy at once.
 */
#include "platform/Keyring.h"

#include <libsecret/secret.h>

#include "common/Win1252.h"

namespace tolv {

namespace {

constexpr const char* kProgram = "tolvrv";

const SecretSchema* MailSchema() {
  // Static, so the schema pointer stays valid for every call; the entry with a null name ends the
  // attribute list, and the trailing zeros fill the remaining fields.
  static const SecretSchema schema = {
      "es.vivi.tolvrv.SmtpPassword",
      SECRET_SCHEMA_NONE,
      {{"program", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {"host", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {"port", SECRET_SCHEMA_ATTRIBUTE_INTEGER},
       {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// D-Bus carries UTF-8; the account's texts are Windows-1252.
struct Attributes {
  explicit Attributes(const KeyringKey& key) : host(Win1252ToUtf8(key.host)), user(Win1252ToUtf8(key.user)) {}
  std::string host, user;
};

// Ends with the error freed; true when there was one.
bool Failed(GError* error) {
  if (error == nullptr) return false;
  g_error_free(error);
  return true;
}

}  // namespace

KeyringAnswer KeyringLookup(const KeyringKey& key, SecretText& password) {
  const Attributes a(key);
  GError* error = nullptr;
  // The attribute list ends with nullptr; port is passed as an int to match the INTEGER attribute.
  gchar* found = secret_password_lookup_sync(MailSchema(), nullptr, &error, "program", kProgram, "host",
                                             a.host.c_str(), "port", key.port, "user", a.user.c_str(), nullptr);
  // The error is checked before the result, so a failing service gives Unavailable, not NotFound.
  if (Failed(error)) return KeyringAnswer::Unavailable;
  if (found == nullptr) return KeyringAnswer::NotFound;
  password = SecretText(found);
  secret_password_free(found);  // wipes it
  return KeyringAnswer::Found;
}

bool KeyringStore(const KeyringKey& key, std::string_view password) {
  const SecretText value(password);  // NUL-terminated for the call
  const Attributes a(key);
  // The label is only what the keyring shows the user; lookups match on the attributes.
  const std::string label = "Contraseña de " + a.user + " en " + a.host + " (" + kProgram + ")";
  GError* error = nullptr;
  const gboolean stored =
      secret_password_store_sync(MailSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr,
                                 &error, "program", kProgram, "host", a.host.c_str(), "port", key.port, "user",
                                 a.user.c_str(), nullptr);
  return !Failed(error) && stored;
}

bool KeyringForget(const KeyringKey& key) {
  const Attributes a(key);
  GError* error = nullptr;
  // The call's boolean result is not used; only a GError counts as failure.
  secret_password_clear_sync(MailSchema(), nullptr, &error, "program", kProgram, "host", a.host.c_str(), "port",
                             key.port, "user", a.user.c_str(), nullptr);
  return !Failed(error);
}

}  // namespace tolv
