#pragma once
// A composed message as the compose dialog or trfconv hands it to a send session.
#include <string>
#include <vector>

namespace tolv {

struct MailMessage {
  std::vector<std::string> To;
  std::vector<std::string> CC;
  std::vector<std::string> BCC;
  std::string Subject;                   // at most 255 bytes
  std::vector<std::string> Attachments;  // full paths, as chosen
  std::vector<std::string> Body;
};

}  // namespace tolv
