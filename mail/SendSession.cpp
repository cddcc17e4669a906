/*
 * RunSendSession builds one Session on the stack, which registers itself in g_running for its
 * lifetime, so a second call only raises the first window. Run calls Start, then Deliver, and
 * finally End. Deliver configures the dial-up and SMTP callbacks and refuses bad text, port,
 * security or password before anything connects. It then runs ConnectPhase, Send and Disconnect.
 * The callbacks feed ReportLine, Failure and AddLogLine, which fill outcome_. End hides the window
 * and writes the whole log file.
 */
#include "mail/SendSession.h"

#include <exception>
#include <filesystem>
#include <new>

#include "common/CaseFold.h"
#include "common/Clock.h"
#include "common/DateText.h"
#include "common/Deadline.h"
#include "common/Numbers.h"
#include "common/PendingFile.h"
#include "common/Win1252.h"
#include "common/Services.h"
#include "common/VisibleText.h"
#include "mail/MailPassword.h"
#include "mail/SendSessionWindow.h"
#include "mail/dialup/EmsRASError.h"
#include "mail/dialup/TmsRas.h"
#include "mail/smtp/ESockError.h"
#include "mail/smtp/LineBreakCheck.h"
#include "mail/smtp/MessageCheck.h"
#include "mail/smtp/TSmtpClient.h"

namespace tolv {

namespace {

class Session;
// Set by the Session constructor and cleared by its destructor; RunSendSession checks it before
// making a session.
Session* g_running = nullptr;

// A name or subject for the log, whose lines are Windows-1252: UTF-8 text is
// converted, and control characters are shown, never written raw.
std::string LogText(std::string_view text) {
  std::string ansi;
  // When the text cannot be converted, its bytes are used unchanged.
  if (!Utf8ToWin1252(text, ansi)) ansi = std::string(text);
  return VisibleControls(ansi);
}

class Session {
public:
  Session(const MailAccountSettings& settings, SendSessionWindow& window, const std::string& mailer,
          SecretText password)
      : settings_(settings), window_(window), mailer_(mailer) {
    // An empty password here lets ObtainPassword try the keyring and then the window.
    sm_.Password = std::move(password);
    g_running = this;
  }
  ~Session() { g_running = nullptr; }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  SendSessionOutcome Run(const MailMessage& message) {
    try {
      Start();
      outcome_.sent = Deliver(message);
    } catch (const std::bad_alloc&) {
      Failure("Fallo en envio de correo: Memoria insuficiente");
      outcome_.sent = false;
    } catch (const std::exception& e) {
      Failure(std::string("Fallo en envio de correo: ") + e.what());
      outcome_.sent = false;
    }
    // Checked whatever Deliver returned, so a cancel during a completed send still marks the
    // outcome interrupted; sent is left as it was.
    if (window_.CancelRequested()) {
      outcome_.interrupted = true;
      Failure("Env\xEDo interrumpido");
    }
    End();
    // outcome_ is moved from here, so a session serves one Run.
    return std::move(outcome_);
  }

  SendSessionWindow& window() { return window_; }

private:
  void AddLogLine(const std::string& text) { outcome_.log.push_back(LogLineNow(text)); }

  void ReportLine(const std::string& text) {
    // The memo gets a line only while the window is visible, and not when it equals, ignoring
    // case, the last line shown; the log still gets every line.
    if (window_.Visible() && !SameTextNoCase(lastMemo_, text)) {
      window_.AppendMemo(text);
      lastMemo_ = text;
    }
    AddLogLine(text);
  }

  void Failure(const std::string& text) {
    ReportLine(text);
    // Kept without a time stamp; the log holds the stamped copy.
    outcome_.failures.push_back(text);
  }

  void Start() {
    window_.SetStatusText("");
    window_.SetCaption("Enviando Correo de " + settings_.userName + " (" + settings_.userAddress + ")");
    if (settings_.showInterface) window_.ShowWindow();
  }

  void End() {
    if (window_.Visible()) window_.HideWindow();
    if (settings_.logFile.empty()) return;
    // The log is a text file for the desktop's text viewer: UTF-8.
    std::string text;
    // Each line is converted and ends with LF.
    for (const std::string& line : outcome_.log) text += Win1252ToUtf8(line) + "\n";
    // A read-only log is the user's way of keeping it; replacing it would undo that.
    std::error_code ec;
    const auto status = std::filesystem::status(settings_.logFile, ec);
    constexpr auto kWrite = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                            std::filesystem::perms::others_write;
    // Skips the write only when status succeeded, the path is a regular file and nobody has a
    // write bit; a missing file is simply created.
    if (!ec && std::filesystem::is_regular_file(status) && (status.permissions() & kWrite) == std::filesystem::perms::none)
      return;
    PendingFile file(settings_.logFile);
    // Committed only when the file opened and the whole text was written.
    if (file.ok() && file.write(text)) file.commit(true);
  }

  // The message as the client sends it: the account's sender, the user's recipients and text.
  void Address(TOutgoingMessage& out, const MailMessage& m) const {
    out.FromAddress = settings_.userAddress;
    out.FromName = settings_.userName;
    out.ToAddress = m.To;
    out.ToCarbonCopy = m.CC;
    out.ToBlindCarbonCopy = m.BCC;
    out.Body = m.Body;
    out.Attachments = m.Attachments;
    out.Subject = m.Subject;
    out.LocalProgram = mailer_;
  }

  // Text the user typed must not reach a command or header line as something else.
  std::string RefusalOf(const MailMessage& m) const {
    if (HasLineBreak(settings_.userId)) return LineBreakRefusal("el identificador de usuario");
    // The probe is built by the same Address as the real send, so the check covers exactly the
    // fields sent.
    TOutgoingMessage probe;
    Address(probe, m);
    return MessageRefusal(probe);
  }

  void ConfigureClient() {
    sm_.ClearParams = true;
    sm_.SubType = MimeSubType::mtPlain;
    sm_.Charset = "us-ascii";
    // A negative timeout takes the default of a fresh MailAccountSettings; zero is kept as given.
    sm_.TimeOut = settings_.serverTimeOut < 0 ? MailAccountSettings{}.serverTimeOut : settings_.serverTimeOut;
    sm_.CancelRequested = [this] { return window_.CancelRequested(); };
    sm_.Host = settings_.hostName;
    sm_.Port = settings_.SMTPport;
    sm_.UserID = settings_.userId;
    sm_.Security = settings_.security;
    sm_.AuthUser = settings_.authUser;
    sm_.OnAuthCommand = [this](const std::string& logText) { AddLogLine(logText); };
    const std::string& host = settings_.hostName;
    sm_.OnConnect = [this, host] { ReportLine("Conectado con: " + host); };
    sm_.OnConnectionFailed = [this, host] { Failure("Fallo al Conectar con: " + host); };
    sm_.OnDisconnect = [this, host] { ReportLine("Desconectado de: " + host); };
    sm_.OnHostResolved = [this, host] { ReportLine("Encontrado Servidor: " + host); };
    sm_.OnInvalidHost = [this, host](bool& handled) {
      handled = true;
      ReportLine("No se Encuentra Servidor: " + host);
    };
    // Counts refusals for the whole session: the 1st, 2nd and 3rd give handled true (below 4) and
    // a retry line; from the 4th on, handled is false.
    sm_.OnAuthenticationFailed = [this](bool& handled) {
      ++refusedHelo_;
      handled = refusedHelo_ < 4;
      ReportLine("Usuario o Password incorrecto.");
      if (handled) ReportLine("Reintentando autentificaci\xF3n ...");
    };
    sm_.OnConnectionRequired = [this](bool& handled) {
      handled = true;
      // SmtpConnect does nothing while connectionWanted_ is false.
      SmtpConnect();
    };
    sm_.OnHeaderIncomplete = [this](bool& handled, int) {
      handled = false;
      AddLogLine("Cabecera Incompleta");
    };
    sm_.OnSendStart = [this] { AddLogLine("Inicio de Envio"); };
    sm_.OnRecipientNotFound = [this](const std::string& r) {
      Failure("No se Encuentra Destinatario: " + r);
      // The address is taken from r without its trailing CRLF and joined with the server's current
      // reply text.
      outcome_.refused.push_back(ExtractAddress(std::string(WithoutTrailingCrLf(r))) + ": " + sm_.ReplyText);
    };
    sm_.EncodeEvents.OnEncodeStart = [this](const std::string& f) { AddLogLine(LogText(f) + ": Inicio Codificaci\xF3n"); };
    sm_.EncodeEvents.OnEncodeEnd = [this](const std::string& f) { AddLogLine(LogText(f) + ": Final Codificaci\xF3n"); };
    sm_.EncodeEvents.OnAttachmentNotFound = [this](const std::string& f) {
      AddLogLine("No se encuentran datos adjuntos: " + LogText(f));
    };
    sm_.OnPacketSent = [this] {
      const std::string text =
          "Enviados: " + IntToStrSep(sm_.BytesSent) + " bytes " + "de" + " " + IntToStrSep(sm_.BytesTotal);
      if (window_.Visible()) window_.SetStatusText(text);
      AddLogLine(text);
    };
    sm_.OnFailure = [this] { Failure("Fallo en envio mensaje"); };
    sm_.OnSuccess = [this] { AddLogLine("Mensaje Enviado"); };
  }

  void ConfigureDialUp() {
    ras_.OnStatusChange = [this](const std::string& status) { ReportLine(status); };
    ras_.OnDisconnected = [this] {
      // Losing the dial-up ends the wait loop in Send.
      connectionWanted_ = false;
      ReportLine("Desconexi\xF3n de " + ras_.Service());
    };
  }

  bool SmtpConnect() {
    // Nothing to connect counts as success; only a socket error gives false.
    if (!connectionWanted_) return true;
    try {
      sm_.Connect();
    } catch (const ESockError& e) {
      Failure("Fallo en conexi\xF3n " + settings_.hostName + ": " + e.what());
      return false;
    }
    return true;
  }

  void ConnectPhase() {
    connectionWanted_ = false;
    // Without a host or user id nothing connects, and Send does not wait.
    if (settings_.hostName.empty() || settings_.userId.empty()) return;
    connectionWanted_ = true;
    // A dial-up error is reported but not fatal: the SMTP connection is still tried.
    if (settings_.cnxModem) {
      try {
        ras_.Connect();
        PumpMessagesNow();
        // Marking the line owned makes HangUp bring it down at the end.
        if (settings_.endDisconnect) ras_.SetOwned(true);
      } catch (const EmsRASError& e) {
        Failure(std::string("Fallo en conexi\xF3n RAS: ") + e.what());
      }
    }
    // A failed connect clears connectionWanted_, so Send skips its wait.
    connectionWanted_ = SmtpConnect();
  }

  // Every refusal returns before ConnectPhase, so nothing is dialled or connected for a refused
  // message. The result is true only when Send succeeded and the QUIT was accepted.
  bool Deliver(const MailMessage& message) {
    ConfigureDialUp();
    // Without dial-up the phonebook is not even read.
    if (settings_.cnxModem) ras_.SetService(settings_.rasService);
    ConfigureClient();
    if (const std::string refusal = RefusalOf(message); !refusal.empty()) {
      Failure(refusal);
      return false;
    }
    // htons would wrap a larger number onto another port.
    if (settings_.SMTPport < 1 || settings_.SMTPport > 65535) {
      Failure("Puerto no v\xE1lido: " + std::to_string(settings_.SMTPport));
      return false;
    }
    if (const std::string refusal = SecurityRefusal(settings_); !refusal.empty()) {
      Failure(refusal);
      return false;
    }
    // A password is looked for only when the account logs in.
    if (!settings_.authUser.empty() && !ObtainPassword()) {
      Failure(MissingPasswordText(settings_.authUser, settings_.hostName));
      return false;
    }
    ConnectPhase();
    bool sent = false;
    try {
      sent = Send(message);
    } catch (...) {
      Disconnect();
      throw;
    }
    return Disconnect() && sent;
  }

  // Given by the caller, else from the keyring, else asked in the window.
  bool ObtainPassword() {
    if (!sm_.Password.empty()) return true;
    // A keyring entry that is found but empty counts as missing, and the window is asked.
    if (KeyringLookup(KeyringKeyOf(settings_), sm_.Password) == KeyringAnswer::Found && !sm_.Password.empty())
      return true;
    sm_.Password = window_.AskPassword(settings_.authUser, settings_.hostName);
    return !sm_.Password.empty();
  }

  bool Send(const MailMessage& message) {
    if (connectionWanted_ && !sm_.Connected()) {
      ReportLine("Esperando Conexi\xF3n con " + ras_.Service());
      // The client's TimeOut divided by 1000, e.g. 30000 gives 30.
      const std::uint64_t deadline = DeadlineAfter(sm_.TimeOut / 1000);
      // Ends on connection, loss of the wanted connection, the deadline or a cancel; pumping lets
      // the callbacks run meanwhile.
      while (connectionWanted_ && !sm_.Connected() && !DeadlinePassed(deadline) && !window_.CancelRequested()) {
        SleepMilliseconds(10);
        PumpMessagesNow();
      }
    }
    if (sm_.Connected()) ReportLine("Enviando mensaje : " + LogText(message.Subject));
    Address(sm_.PostMessage, message);
    // Only the To list is checked here; a message with only CC or BCC is refused.
    if (sm_.PostMessage.ToAddress.empty()) {
      Failure("Mensaje sin Destinatario");
      return false;
    }
    try {
      sm_.SendMail();
    } catch (const ESockError& e) {
      Failure(std::string("Fallo al enviar: ") + e.what());
      return false;
    }
    PumpMessagesNow();
    return true;
  }

  // False when the server refused the QUIT. The dial-up connection goes down
  // in every case, so a refused QUIT never leaves a paid line open.
  bool Disconnect() {
    bool ok = true;
    ReportLine("Desconectando de " + settings_.hostName);
    // No QUIT without a connection, and that still counts as ok.
    if (sm_.Connected()) {
      try {
        sm_.Disconnect();
      } catch (const ESockError& e) {
        Failure("Fallo al desconectar de " + settings_.hostName + ": " + e.what());
        ok = false;
      }
    }
    try {
      ras_.HangUp();
    } catch (const std::exception& e) {
      // A failed hang-up changes nothing for the message, but is told.
      ReportLine(std::string("Fallo en conexi\xF3n RAS: ") + e.what());
    }
    return ok;
  }

  MailAccountSettings settings_;
  // The caller's window must outlive the session, as the client's callbacks reach it.
  SendSessionWindow& window_;
  std::string mailer_;
  TSmtpClient sm_;
  TmsRas ras_;
  SendSessionOutcome outcome_;
  std::string lastMemo_;
  bool connectionWanted_ = false;
  int refusedHelo_ = 0;
};

}  // namespace

std::string LogLineNow(const std::string& text) {
  return DateToStr(LocalToday()) + " - " + TimeToStr(LocalTimeOfDay()) + " -> " + text;
}

SendSessionOutcome RunSendSession(const MailAccountSettings& settings, const MailMessage& message,
                                  SendSessionWindow& window, const std::string& mailer, SecretText password) {
  // The second caller gets a default outcome: not sent, with an empty log.
  if (g_running) {
    ShowRunningSession();
    return {};
  }
  try {
    Session session(settings, window, mailer, std::move(password));
    return session.Run(message);
  } catch (const std::exception&) {
    return {};
  }
}

bool SendSessionRunning() { return g_running != nullptr; }

void ShowRunningSession() {
  if (g_running) g_running->window().BringToFront();
}

}  // namespace tolv
