/*
 * Runs a blocking name lookup on a detached worker thread so the caller can poll for the answer
 * instead of waiting on it. The worker and the HostLookup object share one State through a
 * shared_ptr, and its mutex guards both the flag and the address. The worker writes result and
 * then finished under one lock, so a caller that sees Finished() true always reads the final
 * Result().
 */
#include "mail/smtp/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <mutex>
#include <thread>

namespace tolv {

// Stays alive for as long as either the HostLookup or its worker holds it, so a worker that
// finishes late still writes into valid memory.
struct HostLookup::State {
  mutable std::mutex mutex;
  bool finished = false;
  std::optional<Ipv4Address> result;
};

std::optional<Ipv4Address> ResolveWithSystem(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || list == nullptr) return std::nullopt;
  // Only the first entry of the list is used; with hints limited to AF_INET, ai_addr is a
  // sockaddr_in.
  const auto* address = reinterpret_cast<const sockaddr_in*>(list->ai_addr);
  const Ipv4Address result = address->sin_addr.s_addr;
  ::freeaddrinfo(list);
  return result;
}

std::optional<Ipv4Address> DottedAddress(const std::string& host) {
  in_addr address{};
  if (::inet_pton(AF_INET, host.c_str(), &address) != 1) return std::nullopt;
  return address.s_addr;
}

HostLookup::HostLookup(const HostResolver& resolver, const std::string& host)
    : state_(std::make_shared<State>()) {
  // The resolver and host are captured by value, so the worker never touches the caller's objects
  // once the constructor returns.
  std::thread([state = state_, resolver, host] {
    auto result = resolver(host);
    const std::lock_guard lock(state->mutex);
    state->result = result;
    state->finished = true;
  }).detach();
}

bool HostLookup::Finished() const {
  const std::lock_guard lock(state_->mutex);
  return state_->finished;
}

std::optional<Ipv4Address> HostLookup::Result() const {
  const std::lock_guard lock(state_->mutex);
  return state_->result;
}

}  // namespace tolv
