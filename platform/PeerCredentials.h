#pragma once
// Who is at the other end of a local (Unix domain) socket.

namespace tolv {

// True when the peer of the connected socket runs as this process's user
// (SO_PEERCRED); false for anyone else and on any error.
bool PeerIsThisUser(long long socketDescriptor);

}  // namespace tolv
