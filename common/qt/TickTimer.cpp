/*
 * Emits ticked once for each whole interval the program's clock has passed since begin, so a late
 * firing catches up.
 */
#include "common/qt/TickTimer.h"

#include "common/Clock.h"

namespace tolv {

TickTimer::TickTimer(int intervalMs, QObject* parent) : QTimer(parent) {
  setInterval(intervalMs);
  connect(this, &QTimer::timeout, this, &TickTimer::catchUp);
}

void TickTimer::begin() {
  counted_ = SteadyMilliseconds();
  start();
}

void TickTimer::catchUp() {
  const auto step = static_cast<std::uint64_t>(interval());
  while (isActive() && SteadyMilliseconds() - counted_ >= step) {
    // Advancing by whole steps carries the remainder: 800 ms at a 250 ms interval gives three
    // ticks and carries 50 ms.
    counted_ += step;
    emit ticked();
  }
}

}  // namespace tolv
