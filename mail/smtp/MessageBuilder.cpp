#include "mail/smtp/MessageBuilder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/CaseFold.h"
#include "common/DateTime.h"
#include "common/Paths.h"
#include "mail/smtp/ESockError.h"
#include "mail/smtp/LineBreakCheck.h"
#include "mail/smtp/MimeWords.h"
#include "mail/smtp/TAttachmentEncoder.h"

namespace tolv {

namespace {

void Raise(const std::function<void(const std::string&)>& event, const std::string& path) {
  if (event) event(path);
}

// A recipient entry for the To and CC lines: a display name with bytes above
// 0x7F in front of "<address>" travels as encoded words.
std::string HeaderEntry(std::string_view entry) {
  std::string text(WithoutTrailingCrLf(entry));
  const auto open = text.find('<');
  if (open == std::string::npos || !HasHighBytes(std::string_view(text).substr(0, open))) return text;
  std::string_view name = std::string_view(text).substr(0, open);
  while (name.ends_with(' ')) name.remove_suffix(1);
  return EncodeHeaderWord(name) + " " + text.substr(open);
}

std::string JoinEntries(const std::vector<std::string>& entries) {
  std::string joined;
  for (const std::string& e : entries) {
    if (!joined.empty()) joined += ',';
    joined += HeaderEntry(e);
  }
  return joined;
}

// A body line may hold bare CR or LF: each becomes a line end of its own.
std::vector<std::string_view> WireLines(std::string_view line) {
  std::vector<std::string_view> lines;
  for (;;) {
    const auto end = line.find_first_of("\r\n");
    lines.push_back(line.substr(0, end));
    if (end == std::string_view::npos) return lines;
    line.remove_prefix(end + (line.substr(end, 2) == "\r\n" ? 2 : 1));
  }
}

void AppendStuffed(std::string_view wireLine, std::string& body) {
  if (wireLine.starts_with('.')) body += '.';
  body += wireLine;
  body += "\r\n";
}

class Builder {
public:
  Builder(const TOutgoingMessage& m, MimeSubType subType, std::string_view charset,
          const MessageEvents& events)
      : m_(m), events_(events) {
    for (const std::string& line : m.Body) quotedPrintable_ = quotedPrintable_ || HasHighBytes(line);
    // Bytes above 0x7F are not ASCII: say what they are instead.
    quotedPrintable_ = quotedPrintable_ && SameTextNoCase(charset, "us-ascii");
    textType_ = TextContentType(subType) + std::string(quotedPrintable_ ? kWin1252Charset : charset);
  }

  void Header(THeaderList& h) const {
    h.Clear();
    h.Add("From: " + EncodeHeaderWord(m_.FromName) + (HasHighBytes(m_.FromName) ? " " : "") + "<" +
          m_.FromAddress + ">");
    if (!m_.ToAddress.empty()) h.Add("To: " + JoinEntries(m_.ToAddress));
    if (!m_.ToCarbonCopy.empty()) h.Add("CC: " + JoinEntries(m_.ToCarbonCopy));
    h.SetHeaderValue("Subject", EncodeHeaderWord(m_.Subject));
    h.SetHeaderValue("X-Mailer", EncodeHeaderWord(m_.LocalProgram));
    if (!m_.ReplyTo.empty()) h.SetHeaderValue("Reply-To", m_.ReplyTo);
    if (!m_.Date.empty()) h.SetHeaderValue("Date", m_.Date);
    h.Add("Mime-Version: 1.0");
    if (m_.Attachments.empty()) {
      h.Add(textType_);
      if (quotedPrintable_) h.Add("Content-Transfer-Encoding: quoted-printable");
    } else {
      h.Add("Content-Type: multipart/mixed; boundary=\"" + MimeBoundary() + "\"");
    }
  }

  void Body(std::string& body) const {
    body.clear();
    if (m_.Attachments.empty()) {
      Text(body);
      return;
    }
    const std::string boundary = MimeBoundary();
    // One allocation for the encoded files instead of one per growth step.
    std::size_t encoded = 0;
    for (const std::string& path : m_.Attachments) {
      std::error_code ec;
      const auto size = std::filesystem::file_size(path, ec);
      if (!ec) encoded += TAttachmentEncoder::EncodedSize(size) + 512;
    }
    body.reserve(encoded + 4096);
    body += "--" + boundary + "\r\n" + textType_ + "\r\n";
    if (quotedPrintable_) body += "Content-Transfer-Encoding: quoted-printable\r\n";
    body += "\r\n";
    Text(body);
    for (const std::string& path : m_.Attachments) Attachment(path, boundary, body);
    body += "--" + boundary + "--\r\n";
  }

private:
  void Text(std::string& body) const {
    for (const std::string& line : m_.Body) {
      for (const std::string_view wire : WireLines(line)) {
        if (!quotedPrintable_) {
          AppendStuffed(wire, body);
          continue;
        }
        const std::string encoded = QuotedPrintableLine(wire);
        for (std::size_t at = 0; at < encoded.size();) {
          const auto end = encoded.find("\r\n", at);
          AppendStuffed(std::string_view(encoded).substr(at, end - at), body);
          at = end + 2;
        }
      }
    }
  }

  void Attachment(const std::string& path, const std::string& boundary, std::string& body) const {
    const std::string name = FileNameOf(path);
    THeaderList part;
    part.SetHeaderValue("Content-Type", "application/octet-stream; " + EncodeParameter("name", name));
    part.SetHeaderValue("Content-Transfer-Encoding", "base64");
    part.SetHeaderValue("Content-Disposition", "attachment; " + EncodeParameter("filename", name));
    body += "--" + boundary + "\r\n" + part.Text() + "\r\n";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      const int error = errno;
      Raise(events_.OnAttachmentNotFound, path);
      throw ESockError("No se puede abrir el archivo " + path + ": " + std::strerror(error));
    }
    Raise(events_.OnEncodeStart, path);
    if (!TAttachmentEncoder::EncodeStream(in, body))
      throw ESockError("Fallo al leer el archivo " + path + ": " + std::strerror(errno));
    Raise(events_.OnEncodeEnd, path);
    body += "\r\n";
  }

  const TOutgoingMessage& m_;
  const MessageEvents& events_;
  bool quotedPrintable_ = false;
  std::string textType_;
};

}  // namespace

std::string MimeBoundary() { return "====================34160" + TimeToStr({0, 0, 0}) + "===="; }

std::string TextContentType(MimeSubType subType) {
  switch (subType) {
    case MimeSubType::mtEnriched: return "Content-Type: text/enriched; charset=";
    case MimeSubType::mtSgml: return "Content-Type: text/sgml; charset=";
    case MimeSubType::mtTabSeparated: return "Content-Type: text/tab-separated-values; charset=";
    case MimeSubType::mtHtml: return "Content-Type: text/html; charset=";
    case MimeSubType::mtPlain: break;
  }
  return "Content-Type: text/plain; charset=";
}

void BuildMessage(const TOutgoingMessage& message, MimeSubType subType, std::string_view charset,
                  const MessageEvents& events, THeaderList& header, std::string& body) {
  const Builder builder(message, subType, charset, events);
  builder.Header(header);
  builder.Body(body);
}

}  // namespace tolv
