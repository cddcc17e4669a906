#pragma once
// A repeating timer that counts whole intervals on the program's clock
// (common/Clock.h): each firing reports every interval that passed since the
// last one counted, so a driven clock moves the dialogs' time-outs in tests.
#include <QTimer>
#include <cstdint>

namespace tolv {

class TickTimer : public QTimer {
  Q_OBJECT
public:
  explicit TickTimer(int intervalMs, QObject* parent = nullptr);

  // Starts counting from now.
  void begin();

public slots:
  // Reports the intervals the clock has passed; stops early when a handler stops the timer.
  void catchUp();

signals:
  void ticked();

private:
  std::uint64_t counted_ = 0;
};

}  // namespace tolv
