#pragma once
// Name lookup that never blocks the user interface: the system's resolver
// runs on a worker thread, and the caller waits for it as for any socket.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tolv {

// An IPv4 address in network byte order.
using Ipv4Address = std::uint32_t;

// Blocking resolver: the first IPv4 address of the host, or nothing.
using HostResolver = std::function<std::optional<Ipv4Address>(const std::string& host)>;

// getaddrinfo for IPv4 stream sockets.
std::optional<Ipv4Address> ResolveWithSystem(const std::string& host);
// The address of a dotted IPv4 text ("192.168.1.10"), which needs no lookup.
std::optional<Ipv4Address> DottedAddress(const std::string& host);

// One lookup in flight. The worker keeps the shared state alive, so a lookup
// given up on (time-out, cancel) ends on its own later without harm.
class HostLookup {
public:
  HostLookup(const HostResolver& resolver, const std::string& host);
  bool Finished() const;
  // Valid once Finished().
  std::optional<Ipv4Address> Result() const;

private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace tolv
