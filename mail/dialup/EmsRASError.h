#pragma once
// A dial-up failure: the error code and its text.
#include <stdexcept>
#include <string>

namespace tolv {

class EmsRASError : public std::runtime_error {
public:
  EmsRASError(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
  int Code() const { return code_; }

private:
  int code_;
};

}  // namespace tolv
