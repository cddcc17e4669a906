/*
 * Finds the first user-typed field of an outgoing message that holds a CR or LF and builds the
 * Spanish log text that refuses it. Fields are checked in a fixed order, and the first one found
 * is the one named.
 */
#include "mail/smtp/LineBreakCheck.h"

#include <vector>

namespace tolv {

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

std::string_view WithoutTrailingCrLf(std::string_view entry) {
  // Only one trailing CR LF is removed: "a@b\r\n" passes, but "a@b\r\n\r\n" still carries a line
  // break and is refused.
  if (entry.ends_with("\r\n")) entry.remove_suffix(2);
  return entry;
}

std::string LineBreakField(const TOutgoingMessage& m) {
  if (HasLineBreak(m.FromAddress)) return "la direcci\xF3n del remitente";
  if (HasLineBreak(m.FromName)) return "el nombre del remitente";
  for (const auto* list : {&m.ToAddress, &m.ToCarbonCopy, &m.ToBlindCarbonCopy})
    for (const std::string& entry : *list)
      if (HasLineBreak(WithoutTrailingCrLf(entry))) return "un destinatario";
  if (HasLineBreak(m.Subject)) return "el asunto";
  if (HasLineBreak(m.LocalProgram) || HasLineBreak(m.Date) || HasLineBreak(m.ReplyTo))
    return "una cabecera";
  return {};
}

std::string LineBreakRefusal(std::string_view field) {
  // The literal is split after \xED because a hex escape would otherwise swallow the following
  // 'a', which is itself a hex digit.
  return "Salto de l\xEDnea no permitido en " + std::string(field) + "; no se env\xED" "a nada";
}

}  // namespace tolv
