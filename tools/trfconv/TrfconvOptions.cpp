/*
 * Turns trfconv's argument list into TrfconvOptions or a Spanish error message, and holds the
 * usage text. Parser walks the arguments once: words starting with '-' go to Option, which matches
 * the flags and the valued options and calls one member setter per valued option, while other
 * words are collected as positionals. Run then picks the command from kCommands, checks that it
 * got exactly the positionals it needs, and refuses options that do not belong to that command.
 * Every setter stores its error through Reject and parsing stops at the first false, so the
 * message in the result is always the first problem met.
 */
#include "tools/trfconv/TrfconvOptions.h"

#include <array>
#include <string_view>
#include <utility>

#include "common/ParseInt.h"
#include "common/Win1252.h"

namespace tolv {

namespace {

constexpr int kMaxFontPoints = 255;  // a font size travels in one byte
constexpr int kMaxMarginMm = 200;
// 24-bit colour: 0xFFFFFF is 16777215, which also fits the int range IntIn takes.
constexpr Colour kMaxColour = 0xFFFFFF;

// needsOut marks the commands whose third positional is an output file; find also takes three, but
// Run handles it apart.
struct CommandName {
  std::string_view name;
  TrfconvCommand command;
  bool needsOut;
};

constexpr std::array<CommandName, 8> kCommands{{
    {"info", TrfconvCommand::Info, false},
    {"dump", TrfconvCommand::Dump, false},
    {"text", TrfconvCommand::Text, true},
    {"rtf", TrfconvCommand::Rtf, true},
    {"png", TrfconvCommand::Png, true},
    {"pdf", TrfconvCommand::Pdf, true},
    {"send", TrfconvCommand::Send, false},
    {"find", TrfconvCommand::Find, false},
}};

// Splits at every comma and keeps empty fields: "a,,b" gives "a", "", "b" and "" gives one empty
// field, so callers can always read fields[0].
std::vector<std::string> SplitCommas(std::string_view text) {
  std::vector<std::string> fields;
  for (;;) {
    const auto comma = text.find(',');
    fields.emplace_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    text.remove_prefix(comma + 1);
  }
}

// A text ParseInt refuses and a number out of [lo, hi] both give nullopt, so callers report them
// with one message.
std::optional<int> IntIn(std::string_view text, int lo, int hi) {
  const auto n = ParseInt(text);
  if (!n || *n < lo || *n > hi) return std::nullopt;
  return *n;
}

// Command-line texts are UTF-8; the engine's names are Windows-1252.
std::optional<std::string> Ansi(std::string_view utf8) { return Utf8ToWin1252(utf8); }

// Holds args_ by reference, so the vector must outlive the parser; ParseTrfconvArgs keeps it alive
// for the single Run call.
class Parser {
public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  TrfconvArgs Run() {
    // Help is looked for before anything else, so "--help" anywhere wins over any error, even as
    // an option's value or after "--".
    for (const std::string& a : args_)
      if (a == "--help" || a == "-h") return {TrfconvOptions{}, {}};
    std::vector<std::string> positional;
    bool optionsEnd = false;
    for (next_ = 0; next_ < args_.size(); ++next_) {
      const std::string& a = args_[next_];
      // A lone "-" is positional, and after "--" every word is, so a find text that starts with
      // '-' can still be given.
      if (optionsEnd || !a.starts_with('-') || a == "-") {
        positional.push_back(a);
      } else if (a == "--") {
        optionsEnd = true;
      } else if (!Option(a)) {
        // Failure rather than Fail: Option already stored its message through Reject.
        return Failure();
      }
    }
    if (positional.empty()) return Fail("falta la orden (info, dump, text, rtf, png, pdf, send o find)");
    const CommandName* command = nullptr;
    for (const CommandName& c : kCommands)
      if (c.name == positional[0]) command = &c;
    if (!command) return Fail("orden desconocida: " + positional[0]);
    const bool find = command->command == TrfconvCommand::Find;
    // info, dump and send take ORDEN ARCHIVO; text, rtf, png, pdf and find take a third word, as
    // in "find a.trf total".
    const std::size_t wanted = command->needsOut || find ? 3 : 2;
    // Checked before the count for the command, so a bare command reports the missing file first.
    if (positional.size() < 2) return Fail("falta el archivo");
    if (positional.size() < wanted)
      return Fail(find ? "falta el texto que buscar" : "falta el archivo de salida");
    if (positional.size() > wanted) return Fail("sobra el argumento: " + positional[wanted]);
    options_.command = command->command;
    options_.file = positional[1];
    if (command->needsOut) options_.out = positional[2];
    if (find) {
      options_.text = positional[2];
      if (options_.text.empty()) return Fail("el texto que buscar está vacío");
      // The text must have a Windows-1252 form to be searchable, yet options_.text keeps the UTF-8
      // original.
      if (!Ansi(options_.text)) return Fail("texto no válido: " + options_.text);
    }
    // These cross-checks wait until the command is known, since options may come before it on the
    // line.
    if (options_.exact && !find) return Fail("--exact sólo vale para find");
    if (pageGiven_ && options_.command != TrfconvCommand::Png) return Fail("--page sólo vale para png");
    if (pagesGiven_ && options_.command != TrfconvCommand::Pdf) return Fail("--pages sólo vale para pdf");
    if (options_.printer && options_.noPrinter) return Fail("--printer y --no-printer no pueden ir juntas");
    const bool send = options_.command == TrfconvCommand::Send;
    // Every mail option sets mailGiven_ (the address and subject options through MailText), so one
    // check covers them all.
    if (mailGiven_ && !send) return Fail("--to, --cc, --bcc, --subject, --body y --password-file sólo valen para send");
    if (options_.pdf && !send) return Fail("--pdf sólo vale para send");
    if (send && options_.to.empty()) return Fail("send necesita --to DIRECCIÓN");
    // Only the presence of --subject is checked, so an empty subject value is accepted.
    if (send && !subjectGiven_) return Fail("send necesita --subject TEXTO");
    return {options_, {}};
  }

private:
  // One option at args_[next_]; its value is "=VALUE" or the next argument.
  bool Option(const std::string& arg) {
    // Splits at the first '=', so "--font=Arial,10" gives name "--font" and value "Arial,10", and
    // a value may itself hold '='.
    const auto equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    std::optional<std::string> value;
    if (equals != std::string::npos) value = arg.substr(equals + 1);
    // The three flags refuse an attached value, so "--exact=1" is an error rather than being
    // ignored.
    if (name == "--exact") {
      if (value) return Reject("--exact no lleva valor");
      options_.exact = true;
      return true;
    }
    if (name == "--pdf") {
      if (value) return Reject("--pdf no lleva valor");
      options_.pdf = true;
      return true;
    }
    if (name == "--no-printer") {
      if (value) return Reject("--no-printer no lleva valor");
      options_.noPrinter = true;
      return true;
    }
    using Setter = bool (Parser::*)(const std::string&);
    // Member pointers let one loop do the lookup and the value fetch for all twelve valued
    // options; each setter only checks its text.
    static constexpr std::array<std::pair<std::string_view, Setter>, 12> kValued{{
        {"--font", &Parser::Font},
        {"--margins", &Parser::Margins},
        {"--zoom", &Parser::Zoom},
        {"--printer", &Parser::Printer},
        {"--page", &Parser::Page},
        {"--pages", &Parser::Pages},
        {"--to", &Parser::To},
        {"--cc", &Parser::Cc},
        {"--bcc", &Parser::Bcc},
        {"--subject", &Parser::Subject},
        {"--body", &Parser::Body},
        {"--password-file", &Parser::PasswordFile},
    }};
    for (const auto& [option, setter] : kValued) {
      if (name != option) continue;
      if (!value) {
        // A valued option that is the last argument has nothing left to take as its value.
        if (next_ + 1 >= args_.size()) return Reject("falta el valor de " + name);
        // ++next_ consumes the value, so Run's loop skips it; the next word is taken as-is, even
        // one starting with '-', as in "--subject -x".
        value = args_[++next_];
      }
      return (this->*setter)(*value);
    }
    return Reject("opción desconocida: " + arg);
  }

  bool Font(const std::string& text) {
    const auto fields = SplitCommas(text);
    const auto name = Ansi(fields[0]);
    // The size is required: "Arial" alone has no second field and is refused.
    const auto size = fields.size() > 1 ? IntIn(fields[1], 1, kMaxFontPoints) : std::nullopt;
    // Colour stays 0 when only name and size are given; a third field must parse within
    // 0..0xFFFFFF.
    std::optional<int> colour = 0;
    if (fields.size() == 3) colour = IntIn(fields[2], 0, static_cast<int>(kMaxColour));
    // With four or more fields the colour is never parsed, and the count check here refuses them:
    // "Arial,10,0,1" fails.
    if (!name || name->empty() || !size || !colour || fields.size() > 3)
      return Reject("fuente no válida: " + text + " (NOMBRE,TAMAÑO[,COLOR])");
    options_.font = FontSpec{*name, *size, kPlain, static_cast<Colour>(*colour)};
    return true;
  }

  bool Margins(const std::string& text) {
    const auto fields = SplitCommas(text);
    const auto left = IntIn(fields[0], 0, kMaxMarginMm);
    // Exactly two fields are needed: "10" or "10,10,5" leave top empty and are refused.
    const auto top = fields.size() == 2 ? IntIn(fields[1], 0, kMaxMarginMm) : std::nullopt;
    if (!left || !top) return Reject("márgenes no válidos: " + text + " (IZQUIERDO,SUPERIOR en mm)");
    options_.leftMarginMm = *left;
    options_.topMarginMm = *top;
    return true;
  }

  bool Zoom(const std::string& text) {
    // Same order as kZoomNames in TrfconvCommands.cpp, so the index stored here names the same
    // zoom there.
    static constexpr std::array<std::string_view, 3> kZooms{"100", "75", "50"};
    for (std::size_t i = 0; i < kZooms.size(); ++i) {
      if (text != kZooms[i]) continue;
      options_.zoomItem = static_cast<int>(i);
      return true;
    }
    return Reject("zoom no válido: " + text + " (100, 75 o 50)");
  }

  bool Printer(const std::string& text) {
    const auto name = Ansi(text);
    if (!name || name->empty()) return Reject("nombre de impresora no válido: " + text);
    options_.printer = *name;
    return true;
  }

  bool Page(const std::string& text) {
    const auto page = ParseInt(text);
    // Only pages below 1 are refused here; no upper bound is checked.
    if (!page || *page < 1) return Reject("página no válida: " + text);
    options_.page = *page;
    pageGiven_ = true;
    return true;
  }

  // "A-B", both 1 or more and A <= B.
  bool Pages(const std::string& text) {
    const auto dash = text.find('-');
    // The first '-' splits the range: "3-7" gives 3 and 7, "3-3" is one page, "7-3" is refused,
    // and "5" with no dash is refused.
    const auto from = dash == std::string::npos ? std::nullopt : ParseInt(text.substr(0, dash));
    const auto to = dash == std::string::npos ? std::nullopt : ParseInt(text.substr(dash + 1));
    if (!from || !to || *from < 1 || *to < *from) return Reject("páginas no válidas: " + text + " (DESDE-HASTA)");
    options_.fromPage = *from;
    options_.toPage = *to;
    pagesGiven_ = true;
    return true;
  }

  // Mail carries every character: the text goes on as the UTF-8 it is.
  bool MailText(const std::string& text, std::string& field, std::string_view option) {
    // Checked only for a Windows-1252 form; the field keeps the UTF-8 text.
    if (!Ansi(text)) return Reject("texto no válido en " + std::string(option) + ": " + text);
    field = text;
    mailGiven_ = true;
    return true;
  }
  bool To(const std::string& text) { return MailText(text, options_.to, "--to"); }
  bool Cc(const std::string& text) { return MailText(text, options_.cc, "--cc"); }
  bool Bcc(const std::string& text) { return MailText(text, options_.bcc, "--bcc"); }
  bool Subject(const std::string& text) {
    subjectGiven_ = true;
    return MailText(text, options_.subject, "--subject");
  }
  bool Body(const std::string& text) {
    // The path is not checked here; send refuses it later unless it is a regular file.
    options_.bodyFile = text;
    mailGiven_ = true;
    return true;
  }
  bool PasswordFile(const std::string& text) {
    options_.passwordFile = text;
    mailGiven_ = true;
    return true;
  }

  // Keeps only the latest message and returns false, so a setter can end with "return
  // Reject(...)".
  bool Reject(std::string error) {
    error_ = std::move(error);
    return false;
  }
  TrfconvArgs Fail(std::string error) {
    Reject(std::move(error));
    return Failure();
  }
  // Empty options with an error mark a failure; a help request comes back with options and no
  // error.
  TrfconvArgs Failure() const { return {std::nullopt, error_}; }

  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  TrfconvOptions options_;
  // These flags record which options appeared, since fields like page, whose default is 1, cannot
  // tell a given value from none.
  bool pageGiven_ = false;
  bool pagesGiven_ = false;
  bool mailGiven_ = false;
  bool subjectGiven_ = false;
  std::string error_;
};

}  // namespace

TrfconvArgs ParseTrfconvArgs(const std::vector<std::string>& args) { return Parser(args).Run(); }

// Returned as one literal; the exit codes it lists, 0, 1 and 2, are kExitOk, kExitFailed and
// kExitUsage.
const char* TrfconvUsage() {
  return "Uso: trfconv ORDEN ARCHIVO [SALIDA] [OPCIONES]\n"
         "\n"
         "Compagina un informe (.trf) o un archivo de texto igual que el visor\n"
         "Zuzed de Informes Vivi y muestra o exporta las páginas.\n"
         "\n"
         "Órdenes:\n"
         "  info ARCHIVO           datos de la compaginación, líneas «clave: valor»\n"
         "  dump ARCHIVO           los registros compaginados, uno por línea\n"
         "  text ARCHIVO SALIDA    exporta las páginas como texto\n"
         "  rtf ARCHIVO SALIDA     exporta las páginas como documento RTF\n"
         "  png ARCHIVO SALIDA     dibuja una página como imagen PNG\n"
         "  pdf ARCHIVO SALIDA     guarda las páginas como PDF, como se ven al 100 %\n"
         "  find ARCHIVO TEXTO     las celdas que contienen el texto, en el orden del\n"
         "                         informe: página, tabulador y el texto de la celda;\n"
         "                         sin distinguir mayúsculas ni acentos salvo con --exact\n"
         "                         (un TEXTO que empieza por - va detrás de --)\n"
         "  send ARCHIVO --to DIRECCIONES --subject TEXTO\n"
         "                         envía el archivo adjunto por correo con la cuenta\n"
         "                         de la sección sendMail de tolvsys.ini\n"
         "\n"
         "Opciones:\n"
         "  --font NOMBRE,TAMAÑO[,COLOR]  fuente del documento (Arial,10,0)\n"
         "  --margins IZQUIERDO,SUPERIOR  márgenes en milímetros (10,10)\n"
         "  --zoom 100|75|50              zoom de la página (75)\n"
         "  --printer NOMBRE              impresora (la predeterminada del sistema)\n"
         "  --no-printer                  compagina como si no hubiera impresoras\n"
         "  --exact                       find distingue mayúsculas y acentos\n"
         "  --page N                      página que dibuja png (1)\n"
         "  --pages DESDE-HASTA           páginas que guarda pdf (todas)\n"
         "  --to A[;B...]                 destinatarios de send\n"
         "  --cc A[;B...]                 copia\n"
         "  --bcc A[;B...]                copia oculta\n"
         "  --subject TEXTO               asunto\n"
         "  --body ARCHIVO                texto del mensaje (UTF-8 o Windows-1252)\n"
         "  --password-file ARCHIVO       contraseña del usuario del servidor (primera línea de un\n"
         "                                archivo que sólo su dueño puede leer); sin ella, el\n"
         "                                llavero del escritorio\n"
         "  --pdf                         send adjunta el informe como PDF (NOMBRE.pdf)\n"
         "  --help                        muestra esta ayuda\n"
         "\n"
         "Salida: 0 correcto, 1 error de archivo o de proceso, 2 uso incorrecto.\n"
         "send sale con 0 sólo cuando el servidor aceptó el mensaje.\n"
         "find sale con 0 cuando encuentra alguna celda y con 1 cuando no encuentra ninguna.\n";
}

}  // namespace tolv
