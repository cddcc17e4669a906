#pragma once
// Socket errors in the Windows Sockets numbering the family's logs and users
// know ("10061:Connection refused"), whatever the system's errno says.
#include <string>

namespace tolv {

// The Windows Sockets code of the same meaning as the errno value; 0 when none has it.
int WinsockCode(int error);
// The description of a Windows Sockets code; empty when the table has no row for it.
std::string WinsockDescription(int code);
// code + ":" + description, or "Unknown Error No. " + code.
std::string SocketErrorText(int code);
// The text for an errno value: its Windows Sockets text, or "Unknown Error No. "
// and the errno value when no code has its meaning.
std::string SocketErrorTextForErrno(int error);

}  // namespace tolv
