#include "platform/SecretText.h"

#include <openssl/crypto.h>

#include <utility>

namespace tolv {

namespace {
// Room for any password and the AUTH line made of it, so the buffer is allocated once.
constexpr std::size_t kRoom = 1024;
}  // namespace

void WipeBytes(void* bytes, std::size_t size) { OPENSSL_cleanse(bytes, size); }

SecretText::SecretText(std::string_view text) {
  text_.reserve(kRoom);
  Append(text);
}

SecretText::SecretText(SecretText&& other) noexcept : text_(std::move(other.text_)) { other.text_.clear(); }

SecretText& SecretText::operator=(SecretText&& other) noexcept {
  if (this != &other) {
    Clear();
    text_ = std::move(other.text_);
    other.text_.clear();
  }
  return *this;
}

void SecretText::Append(std::string_view more) {
  if (text_.capacity() < kRoom) text_.reserve(kRoom);
  if (text_.size() + more.size() > text_.capacity()) {
    // Grow by hand: a new buffer, the old one wiped before it is freed.
    std::string bigger;
    bigger.reserve(text_.size() + more.size());
    bigger.append(text_);
    Clear();
    text_ = std::move(bigger);
  }
  text_.append(more);
}

void SecretText::Clear() {
  WipeBytes(text_.data(), text_.capacity());
  text_.clear();
}

}  // namespace tolv
