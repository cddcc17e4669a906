#pragma once
// Qt's own standard dialogs (files, fonts, colours, printing, message boxes)
// speak Spanish like the rest of the program, whatever the user's locale.

namespace tolv {

// Installs Qt's Spanish catalogue into the running application, once; false
// when the catalogue is not installed (the dialogs then stay in English).
bool InstallSpanishQtTexts();

}  // namespace tolv
