#pragma once
// A failure of the SMTP client or its connection, carrying the text the send
// session logs.
#include <stdexcept>
#include <string>

namespace tolv {

class ESockError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace tolv
