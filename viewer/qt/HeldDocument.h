#pragma once
// A document handed over by a later start while the window cannot take it (a
// load runs, a dialog is open, a job prints) waits here, the latest one
// winning, and is opened once the window is free again. A dialog thus keeps
// working on the document it was opened for.
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace tolv {

class HeldDocument : public QObject {
  Q_OBJECT
public:
  // busy: whether the window cannot open a document now; open: opens one.
  HeldDocument(std::function<bool()> busy, std::function<void(const QString&)> open,
               QObject* parent = nullptr);
  ~HeldDocument() override;

  // Holds the document; it opens at the next retry that finds the window free.
  void hold(const QString& path);
  // Opens the held document if the window is free. Also runs by itself when
  // the event loop is about to wait for input while the window is free, which
  // is after the command that opened a dialog has ended: a message pump
  // inside a command never waits.
  void retry();

private:
  std::function<bool()> busy_;
  std::function<void(const QString&)> open_;
  std::optional<QString> held_;
  QMetaObject::Connection idle_;
};

}  // namespace tolv
