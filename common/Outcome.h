#pragma once
// How an operation the user started ended, and what the user must be told, in
// order. Engine code answers one instead of opening dialogs; the command that
// started the operation shows it (ShowOutcome), trfconv prints it and takes its
// exit code from the kind.
#include <cstdint>
#include <string>
#include <vector>

namespace tolv {

struct Notice {
  // The error dialog, with the system's text as details; or a message box of
  // kind "Error" (or "Aviso") with the single button "&Seguir".
  enum class Dialog : std::uint8_t { ErrorDialog, ErrorMessage, WarningMessage };
  Dialog dialog = Dialog::ErrorDialog;
  std::string message;
  std::string details;
  friend bool operator==(const Notice&, const Notice&) = default;
};

class Outcome {
 public:
  // Later kinds outrank earlier ones when outcomes are joined.
  enum class Kind : std::uint8_t { Done, NothingToDo, Cancelled, Failed };

  Kind kind() const { return kind_; }
  bool ok() const { return kind_ == Kind::Done; }
  const std::vector<Notice>& notices() const { return notices_; }

  static Outcome Nothing() { return Outcome(Kind::NothingToDo); }
  // A failure for the error dialog: a fixed message and the system's text.
  static Outcome Failure(std::string message, std::string systemText);
  // A failure or cancel for the "Error" message box: its title and its text.
  static Outcome Refusal(Kind kind, std::string title, std::string text);
  // Done, but with something the user must know, for the "Aviso" message box.
  static Outcome Warning(std::string title, std::string text);

  // Adds what happened next: its notices follow, the graver kind stays.
  Outcome& Then(const Outcome& next);

 private:
  explicit Outcome(Kind kind = Kind::Done) : kind_(kind) {}
  friend Outcome Done();
  Kind kind_;
  std::vector<Notice> notices_;
};

inline Outcome Done() { return Outcome(); }

// Shows each notice through the program's dialogs, in order.
void ShowOutcome(const Outcome& outcome);

}  // namespace tolv
