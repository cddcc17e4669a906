#pragma once
// Where the mail and print windows open and where they are remembered:
// centred in the screen's work area unless the placement store holds where the
// user left them, keyed by the window's component name.
class QDialog;
class QWidget;

namespace tolv {

// Centres the window in the work area, then applies its stored placement.
void RestoreWindowPlacement(QWidget& window, const char* name);
// Stores where the window is now and its size.
void SaveWindowPlacement(const QWidget& window, const char* name);
// Runs the dialog modally where it was left last and remembers where the user
// leaves it; answers the dialog's result.
int ExecPlacedDialog(QDialog& dialog, const char* name);

}  // namespace tolv
