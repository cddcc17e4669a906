#include "mail/smtp/MessageCheck.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "common/Paths.h"
#include "common/VisibleText.h"
#include "mail/smtp/LineBreakCheck.h"
#include "mail/smtp/MimeWords.h"
#include "mail/smtp/TSmtpClient.h"

namespace tolv {

namespace {

// Angle brackets or a blank would end the address inside "<...>" early and
// pass the rest to the server as parameters; a longer one was once cut short
// and went to somebody else.
bool BadAddress(std::string_view address) {
  return address.size() > kMaxAddress || HasControlChars(address) ||
         address.find_first_of("<> ") != std::string_view::npos;
}

// "Name <address> more": the header would show what the envelope does not.
bool TextAfterAddress(std::string_view entry) {
  const auto open = entry.find('<');
  if (open == std::string_view::npos) return false;
  const auto close = entry.find('>', open);
  if (close == std::string_view::npos) return false;
  const std::string_view rest = entry.substr(close + 1);
  return rest.find_first_not_of(' ') != std::string_view::npos;
}

std::string AddressRefusal(std::string_view field, std::string_view text) {
  return "Direcci\xF3n no v\xE1lida en " + std::string(field) + ": " + VisibleControls(text);
}

}  // namespace

std::string MessageRefusal(const TOutgoingMessage& m) {
  if (const std::string field = LineBreakField(m); !field.empty()) return LineBreakRefusal(field);
  if (BadAddress(m.FromAddress)) return AddressRefusal("E-Mail del Usuario", m.FromAddress);
  const std::pair<const std::vector<std::string>*, std::string_view> lists[] = {
      {&m.ToAddress, "Para"}, {&m.ToCarbonCopy, "Copia"}, {&m.ToBlindCarbonCopy, "Copia Oculta"}};
  for (const auto& [list, field] : lists) {
    for (const std::string& entry : *list) {
      const std::string text(WithoutTrailingCrLf(entry));
      if (BadAddress(ExtractAddress(text)) || TextAfterAddress(text)) return AddressRefusal(field, text);
    }
  }
  for (const std::string& path : m.Attachments) {
    const std::string name = FileNameOf(path);
    if (HasControlChars(name)) return "Nombre de archivo adjunto no permitido: " + VisibleControls(name);
  }
  return {};
}

}  // namespace tolv
