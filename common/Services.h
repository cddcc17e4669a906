#pragma once
// The cross-module services that long operations and commands call as free
// functions. They route to whatever the program registered at start-up (the
// Qt windows in the viewer, a console line in the command-line tool, a
// recorder in tests) and do nothing when nothing is registered.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ProgressMode.h"
#include "common/ScopedRegistration.h"

namespace tolv {

// The message dialog's kinds, each with its own caption and picture.
enum class MessageKind : int { Confirm = 0, Warning = 1, Information = 2, Error = 3 };

// Mouse cursors the program shows; values are what the cursor stack saves.
enum class CursorShape : int { Arrow = 0, Busy = 1, Hand = 2 };

// What a program tells its windows, read from its settings when asked.
struct ProgramFacts {
  std::string applicationTitle;  // the caption of dialogs shown with no main window
  std::string programPath;       // the family's about library is looked for beside it
  std::string errorSoundFile;    // played by the error dialogs; empty: the plain beep
  int providerId = 0;
};

// What a program provides. Every method has a quiet default.
class ServiceProvider {
public:
  virtual ~ServiceProvider() = default;

  // Progress window: one at a time; see ProgressOpen below for the arguments.
  virtual bool progressOpen(ProgressMode /*mode*/, std::uint8_t /*animation*/,
                            std::uint32_t /*total*/, const std::string& /*title*/,
                            const std::string& /*text*/) {
    return false;
  }
  virtual void progressAdvance(std::uint32_t /*n*/) {}
  virtual bool progressCancelled() { return false; }
  // Presses the progress window's Cancel for the user (the window closes under it).
  virtual void progressCancel() {}
  virtual void progressClose() {}

  virtual int showMessage(MessageKind /*kind*/, const std::string& /*title*/,
                          const std::string& /*message*/, const std::string& /*caption1*/,
                          const std::string& /*caption2*/, const std::string& /*caption3*/,
                          std::int32_t /*colour1*/, std::int32_t /*colour2*/,
                          std::int32_t /*colour3*/) {
    return 0;
  }
  virtual void showError(const std::string& /*message*/, const std::string& /*details*/) {}

  virtual CursorShape screenCursor() { return CursorShape::Arrow; }
  virtual void setScreenCursor(CursorShape) {}

  // Lets the user interface handle what is pending (a Cancel click, a repaint).
  virtual void processMessages() {}

  // Starts playing a wave sound held in memory and returns at once.
  virtual void playSound(const std::string& /*bytes*/) {}
  virtual void beep() {}

  virtual std::string translate(const std::string& text) { return text; }

  virtual ProgramFacts programFacts() { return {}; }
};

// Installs the provider (not owned; nullptr restores the quiet one). Returns the previous one.
ServiceProvider* RegisterServices(ServiceProvider* provider);
using ServicesRegistration = ScopedRegistration<ServiceProvider, RegisterServices>;
ServiceProvider& Services();

// Progress: total 0 shows no progress.
bool ProgressOpen(ProgressMode mode, std::uint8_t animation, std::uint32_t total,
                  std::string_view title, std::string_view text);
void ProgressStep();
void ProgressAdvance(std::uint32_t n);
bool ProgressCancelled();
void ProgressCancel();
void ProgressClose();

// Captions by kind: "Confirmar", "Aviso", "Información", "Error". A button
// shows when its caption is not empty; colours <= 0 keep the design colour.
// Answers 0 (first button or time-out), 1 (second) or 2 (anything else).
int ShowMessageDlg(MessageKind kind, std::string_view title, std::string_view message,
                   std::string_view caption1, std::string_view caption2 = {},
                   std::string_view caption3 = {}, std::int32_t colour1 = 0,
                   std::int32_t colour2 = 0, std::int32_t colour3 = 0);
void ShowErrorDlg(std::string_view message, std::string_view details);

// The process-wide mouse cursor stack.
void PushCursor();
void BusyCursor();
void ArrowCursor();
void PopCursor();
std::size_t CursorDepth();

// Pushes the busy cursor for a scope and pops it on every way out.
class BusyCursorScope {
public:
  BusyCursorScope() { BusyCursor(); }
  ~BusyCursorScope() { PopCursor(); }
  BusyCursorScope(const BusyCursorScope&) = delete;
  BusyCursorScope& operator=(const BusyCursorScope&) = delete;
};

// Pumps the user interface, at most once every ~15 ms of wall time, so loops of
// millions of records stay fast and Cancel still answers at once.
void PumpMessages();
// Pumps now, whatever the time budget says.
void PumpMessagesNow();

// The text in the user's language when a dictionary holds it; no dictionary
// is installed, so the text comes back unchanged.
std::string Translate(std::string_view text);

}  // namespace tolv
