#pragma once
// A password or a text built from one (an AUTH line). Its bytes are wiped
// when it goes, and it is never copied, so no stale copy stays in memory.
#include <cstddef>
#include <string>
#include <string_view>

namespace tolv {

class SecretText {
public:
  SecretText() = default;
  explicit SecretText(std::string_view text);
  SecretText(SecretText&& other) noexcept;
  SecretText& operator=(SecretText&& other) noexcept;
  SecretText(const SecretText&) = delete;
  SecretText& operator=(const SecretText&) = delete;
  ~SecretText() { Clear(); }

  std::string_view view() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  bool empty() const { return text_.empty(); }
  // Appends without letting the buffer move (a move would leave the old bytes behind).
  void Append(std::string_view more);
  void Clear();

private:
  std::string text_;
};

// Overwrites the bytes in a way the optimiser keeps.
void WipeBytes(void* bytes, std::size_t size);

}  // namespace tolv
