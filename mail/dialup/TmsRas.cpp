#include "mail/dialup/TmsRas.h"

#include <algorithm>

#include "common/CaseFold.h"
#include "mail/dialup/EmsRASError.h"
#include "mail/dialup/NetworkManager.h"
#include "platform/ChildProgram.h"

namespace tolv {

namespace {

// nmcli's exit code when its --wait ran out.
constexpr int kNmcliTimedOut = 3;

const char* const kTimeOutText = "Operacion excede tiempo de espera";

}  // namespace

std::string RasStateText(int state) {
  switch (state) {
    case 0: return "Inicializando...";
    case 2: case 3: case 4: return "Marcando ...";
    case 5: case 19: return "Verificando Usuario y Contrase\xF1" "a";
    case 14: return "Usuario y Contrase\xF1" "a verificados correctamente";
    case 21: return "Logging on to Network";
    case kRasConnected: return "Conectado con Exito";
    default: return {};
  }
}

TmsRas::TmsRas() : nmcli_(NetworkManagerPresent()) {}

void TmsRas::SetService(const std::string& name) {
  service_.clear();
  // The phonebook is read only here, when a send is to dial: nmcli is not
  // asked at all without dial-up.
  if (name.empty() || connected_) return;
  entries_ = ConnectionProfiles();
  // The phonebook's own spelling: NetworkManager names are case-sensitive.
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const std::string& e) { return SameTextNoCase(e, name); });
  if (found != entries_.end()) service_ = *found;
}

void TmsRas::Status(int state) {
  if (OnStatusChange) OnStatusChange(RasStateText(state));
  if (state == kRasConnected) connected_ = true;
}

void TmsRas::Connect() {
  if (nmcli_ && !service_.empty()) {
    const auto active = ActiveConnections();
    if (std::find(active.begin(), active.end(), service_) != active.end()) handle_ = service_;
  }
  if (!handle_.empty() || service_.empty()) {
    connected_ = true;
    owned_ = false;
    return;
  }
  if (!nmcli_) return;
  owned_ = true;
  connected_ = false;
  Dial();
}

void TmsRas::Dial() {
  Status(0);
  ChildProgram nmcli(ConnectionUpCommand(service_, TimeOut));
  if (!nmcli.Started()) throw EmsRASError(-1, "RAS error n -1");
  // The connection is ours from the start, so a dial given up on still goes down at the hang-up.
  handle_ = service_;
  Status(2);
  // nmcli's own --wait normally ends it first; this bound holds should it hang.
  if (!nmcli.WaitForEnd(static_cast<std::uint64_t>(TimeOut) * 1000)) throw EmsRASError(kNmcliTimedOut, kTimeOutText);
  if (nmcli.ExitCode() == kNmcliTimedOut) throw EmsRASError(kNmcliTimedOut, kTimeOutText);
  if (nmcli.ExitCode() != 0) {
    const EmsRASError error = NmcliError(nmcli);
    // Quietly: the session must not take the failed dial for a hang-up of a
    // connection it had, and still tries the server by other means. The
    // dial's error is the one to tell, even when the hang-up is late too.
    try {
      BringDown(handle_);
    } catch (const EmsRASError&) {
    }
    owned_ = false;
    handle_.clear();
    throw error;
  }
  Status(kRasConnected);
}

void TmsRas::BringDown(const std::string& handle) {
  ChildProgram nmcli(ConnectionDownCommand(handle));
  if (!nmcli.WaitForEnd(kNmcliQueryMs)) throw NmcliLate(kNmcliQueryMs);
}

void TmsRas::SetOwned(bool owned) {
  if (!handle_.empty()) owned_ = owned;
}

void TmsRas::HangUp() {
  if (!nmcli_) return;
  const bool bringDown = !entries_.empty() && owned_ && !handle_.empty();
  const std::string handle = std::move(handle_);
  connected_ = false;
  owned_ = false;
  handle_.clear();
  if (!bringDown) return;
  BringDown(handle);
  if (OnDisconnected) OnDisconnected();
}

}  // namespace tolv
