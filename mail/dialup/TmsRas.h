#pragma once
// The dial-up connection a send session opens before it reaches the SMTP
// server: it dials only an entry of the phonebook, adopts a connection of that
// entry that is already up, and hangs up only what it owns. Without a
// phonebook there is nothing to dial and the connection counts as present.
#include <functional>
#include <string>
#include <vector>

namespace tolv {

// The progress text of a connection state (0 opening, 2-4 dialling,
// 5/19 authenticating, 14 authenticated, 21 logging on, 8192 connected).
std::string RasStateText(int state);

inline constexpr int kRasConnected = 8192;

class TmsRas {
public:
  // Asks nothing of the system yet.
  TmsRas();

  // Reads the phonebook and takes its entry of that name (compared without
  // case) when nothing is connected; empty when there is none.
  void SetService(const std::string& name);
  const std::string& Service() const { return service_; }

  int TimeOut = 120;               // seconds

  std::function<void(const std::string& status)> OnStatusChange;
  std::function<void()> OnDisconnected;

  // Adopts or dials; throws EmsRASError.
  void Connect();
  // Owned only when a connection is held.
  void SetOwned(bool owned);
  // Throws EmsRASError when the hang-up is late (nmcli was ended).
  void HangUp();

  bool Connected() const { return connected_; }
  bool Owned() const { return owned_; }
  // The connection held (dialled or adopted); empty when none.
  const std::string& Handle() const { return handle_; }

private:
  void Status(int state);
  void Dial();
  // Throws EmsRASError when nmcli is late.
  void BringDown(const std::string& handle);

  std::vector<std::string> entries_;
  bool nmcli_ = false;
  std::string service_;
  std::string handle_;
  bool connected_ = false;
  bool owned_ = false;
};

}  // namespace tolv
