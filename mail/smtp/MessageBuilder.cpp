#include "mail/smtp/MessageBuilder.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "common/CaseFold.h"
#include "common/DateTime.h"
#include "common/Paths.h"
#include "common/SystemError.h"
#include "common/VisibleText.h"
#include "mail/smtp/ESockError.h"
#include "mail/smtp/LineBreakCheck.h"
#include "mail/smtp/MimeWords.h"
#include "mail/smtp/TAttachmentEncoder.h"
#include "platform/InputFile.h"

namespace tolv {

namespace {

void Raise(const std::function<void(const std::string&)>& event, const std::string& path) {
  if (event) event(path);
}

// A recipient entry for the To and CC lines: the display name in front of
// "<address>" travels quoted or as encoded words when it needs to.
std::string HeaderEntry(std::string_view entry) {
  std::string text(WithoutTrailingCrLf(entry));
  const auto open = text.find('<');
  if (open == std::string::npos) return text;
  std::string_view name = std::string_view(text).substr(0, open);
  const std::string shown = DisplayName(name);
  if (shown == name) return text;
  while (name.ends_with(' ')) name.remove_suffix(1);
  return DisplayName(name) + " " + text.substr(open);
}

// "To: a,b": entries joined as the Part joins them while the line is short;
// a long line gets a blank after each comma, where it can be folded.
std::string AddressLine(std::string_view field, const std::vector<std::string>& entries) {
  std::string joined;
  for (const std::string& e : entries) {
    if (!joined.empty()) joined += ',';
    joined += HeaderEntry(e);
  }
  std::string line = std::string(field) + ": " + joined;
  if (line.size() <= 78) return line;
  line = std::string(field) + ":";
  for (std::size_t i = 0; i < entries.size(); ++i) line += " " + HeaderEntry(entries[i]) + (i + 1 < entries.size() ? "," : "");
  return FoldedHeader(line);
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

// A line a server may take as it stands: at most 998 octets with its dot,
// no control character but tab (RFC 5322 2.1.1, RFC 5321 4.5.3.1.6).
bool NeedsQuotedPrintable(std::string_view wireLine) {
  if (wireLine.size() + (wireLine.starts_with('.') ? 1 : 0) > 998) return true;
  return std::any_of(wireLine.begin(), wireLine.end(),
                     [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F; });
}

class Builder {
public:
  Builder(const TOutgoingMessage& m, MimeSubType subType, std::string_view charset,
          const MessageEvents& events)
      : m_(m), events_(events) {
    std::string_view declared = charset;
    lines_ = m.Body;
    // Bytes above 0x7F are not ASCII: say what they are instead.
    if (SameTextNoCase(charset, "us-ascii") &&
        std::any_of(lines_.begin(), lines_.end(), [](const std::string& l) { return HasHighBytes(l); })) {
      declared = TextInOneCharset(lines_);
      quotedPrintable_ = true;
    }
    for (const std::string& line : lines_)
      for (const std::string_view wire : WireLines(line)) quotedPrintable_ = quotedPrintable_ || NeedsQuotedPrintable(wire);
    textType_ = TextContentType(subType) + std::string(declared);
    boundary_ = UnusedBoundary();
  }

  void Header(THeaderList& h) const {
    h.Clear();
    const std::string name = DisplayName(m_.FromName);
    h.Add(FoldedHeader("From: " + name + (name.starts_with("=?") ? " " : "") + "<" + m_.FromAddress + ">"));
    if (!m_.ToAddress.empty()) h.Add(AddressLine("To", m_.ToAddress));
    if (!m_.ToCarbonCopy.empty()) h.Add(AddressLine("CC", m_.ToCarbonCopy));
    SetText(h, "Subject", m_.Subject);
    SetText(h, "X-Mailer", m_.LocalProgram);
    if (!m_.ReplyTo.empty()) h.SetHeaderValue("Reply-To", m_.ReplyTo);
    if (!m_.Date.empty()) h.SetHeaderValue("Date", m_.Date);
    h.Add("Mime-Version: 1.0");
    if (m_.Attachments.empty()) {
      h.Add(textType_);
      if (quotedPrintable_) h.Add("Content-Transfer-Encoding: quoted-printable");
    } else {
      h.Add("Content-Type: multipart/mixed; boundary=\"" + boundary_ + "\"");
    }
  }

  void Body(std::string& body) const {
    body.clear();
    if (m_.Attachments.empty()) {
      Text(body);
      return;
    }
    // One allocation for the encoded files instead of one per growth step.
    std::size_t encoded = 0;
    for (const std::string& path : m_.Attachments) {
      std::error_code ec;
      const auto size = std::filesystem::file_size(path, ec);
      if (!ec) encoded += TAttachmentEncoder::EncodedSize(size) + 512;
    }
    body.reserve(encoded + 4096);
    body += "--" + boundary_ + "\r\n" + textType_ + "\r\n";
    if (quotedPrintable_) body += "Content-Transfer-Encoding: quoted-printable\r\n";
    body += "\r\n";
    Text(body);
    for (const std::string& path : m_.Attachments) Attachment(path, body);
    body += "--" + boundary_ + "--\r\n";
  }

private:
  // An unstructured header: encoded words one to a folded line.
  static void SetText(THeaderList& h, std::string_view name, std::string_view text) {
    if (text.empty()) return h.SetHeaderValue(name, "");
    const std::string value = EncodeHeaderWord(text, 76 - name.size() - 2);
    h.SetHeaderValue(name, value);
    const std::string line = std::string(name) + ": " + value;
    if (line.size() > 78) h.SetHeaderValue(name, FoldedHeader(line).substr(name.size() + 2));
  }

  // The body lines in the charset they travel in, which the text part declares:
  // Windows-1252 when it holds every line, else UTF-8.
  static std::string_view TextInOneCharset(std::vector<std::string>& lines) {
    std::vector<std::string> ansi;
    for (const std::string& line : lines) {
      TravellingText t = InTravellingCharset(line);
      if (t.utf8) {
        for (std::string& l : lines) l = AsUtf8(l);
        return kUtf8Charset;
      }
      ansi.push_back(std::move(t.bytes));
    }
    lines = std::move(ansi);
    return kWin1252Charset;
  }

  // The Part's boundary, unless a text line holds it: then the first of its
  // numbered variants none holds, so no content can open or close a part.
  // Base64 and quoted-printable lines never hold one ('=' is encoded, and a
  // base64 line has no ':' or '-').
  std::string UnusedBoundary() const {
    const std::string base = MimeBoundary();
    if (quotedPrintable_) return base;
    std::string candidate = base;
    for (int n = 1;; ++n) {
      const bool used = std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(candidate) != std::string::npos;
      });
      if (!used) return candidate;
      candidate = base + std::to_string(n);
    }
  }

  void Text(std::string& body) const {
    for (const std::string& line : lines_) {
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

  // A PDF says so, for the reader to open it; anything else stays opaque bytes.
  static std::string AttachmentType(std::string_view name) {
    const bool pdf = name.size() > 4 && SameTextNoCase(name.substr(name.size() - 4), ".pdf");
    return pdf ? "application/pdf" : "application/octet-stream";
  }

  void Attachment(const std::string& path, std::string& body) const {
    const std::string name = FileNameOf(path);
    THeaderList part;
    part.Add(FoldedHeader("Content-Type: " + AttachmentType(name) + "; " + EncodeParameter("name", name)));
    part.Add("Content-Transfer-Encoding: base64");
    part.Add(FoldedHeader("Content-Disposition: attachment; " + EncodeParameter("filename", name)));
    body += "--" + boundary_ + "\r\n" + part.Text() + "\r\n";
    std::string kind;
    const int fd = OpenRegularFile(path, kind);
    if (fd < 0) {
      const int error = errno;
      Raise(events_.OnAttachmentNotFound, path);
      throw ESockError("No se puede abrir el archivo " + VisibleControls(path) + ": " + (kind.empty() ? SystemErrorText(error) : kind));
    }
    const struct Closing {
      int fd;
      ~Closing() { ::close(fd); }
    } closing{fd};
    Raise(events_.OnEncodeStart, path);
    if (!TAttachmentEncoder::EncodeFile(fd, body))
      throw ESockError("Fallo al leer el archivo " + VisibleControls(path) + ": " + SystemErrorText(errno));
    Raise(events_.OnEncodeEnd, path);
    body += "\r\n";
  }

  const TOutgoingMessage& m_;
  const MessageEvents& events_;
  std::vector<std::string> lines_;
  bool quotedPrintable_ = false;
  std::string textType_;
  std::string boundary_;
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
