/*
 * Keeps only the latest path passed to hold and opens it through open_ once busy_ returns false.
 * That happens either when the window calls retry after a load or repagination, or from a
 * zero-delay timer posted whenever the event dispatcher is about to block. The idle connection
 * exists only while a path is held.
 */
#include "viewer/qt/HeldDocument.h"

#include <QAbstractEventDispatcher>
#include <QTimer>
#include <utility>

namespace tolv {

HeldDocument::HeldDocument(std::function<bool()> busy, std::function<void(const QString&)> open,
                           QObject* parent)
    : QObject(parent), busy_(std::move(busy)), open_(std::move(open)) {}

HeldDocument::~HeldDocument() { disconnect(idle_); }

void HeldDocument::hold(const QString& path) {
  held_ = path;
  if (idle_) return;
  if (auto* dispatcher = QAbstractEventDispatcher::instance())
    idle_ = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
      // Opened from the loop itself, not from inside its signal.
      if (held_ && !busy_()) QTimer::singleShot(0, this, &HeldDocument::retry);
    });
}

void HeldDocument::retry() {
  if (!held_ || busy_()) return;
  disconnect(idle_);
  idle_ = {};
  open_(*std::exchange(held_, std::nullopt));
}

}  // namespace tolv
