/*
 * Asks the kernel for the socket peer's credentials and compares their uid with this process's
 * effective uid.
 */
#include "platform/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace tolv {

bool PeerIsThisUser(long long socketDescriptor) {
  if (socketDescriptor < 0) return false;
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
         size == sizeof peer && peer.uid == ::geteuid();
}

}  // namespace tolv
