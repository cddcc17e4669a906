/*
 * Routes SIGINT, SIGTERM and SIGHUP to a handler that only stores the first signal;
 * cancelRequested reports it once, and EndBySignal re-raises it.
 */
#include "tools/trfconv/Interruption.h"

#include <signal.h>
#include <unistd.h>

#include <array>

namespace tolv {

namespace {

constexpr std::array kSignals{SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t g_signal = 0;
std::array<struct sigaction, kSignals.size()> g_previous{};

void Caught(int signal) {
  // Only the first signal is kept, so a later one cannot change the signal the process ends with.
  if (g_signal == 0) g_signal = signal;
}

}  // namespace

Interruption::Interruption() {
  struct sigaction action {};
  action.sa_handler = Caught;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &g_previous[i]);
}

Interruption::~Interruption() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &g_previous[i], nullptr);
}

bool Interruption::cancelRequested() {
  if (g_signal == 0 || reported_) return false;
  reported_ = true;
  return true;
}

int InterruptSignal() { return g_signal; }

void EndBySignal(int signal) {
  struct sigaction action {};
  // The default action is restored first, so the raise that follows ends the process instead of
  // setting the flag again.
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

}  // namespace tolv
