#pragma once
// Hands a document from a second start of the viewer to the one running: the
// running viewer listens on a local socket, a second start sends its path
// (possibly empty: just come to the front) and ends. Both ends check that the
// other runs as the same user.
#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tolv {

class InstanceChannel : public QObject {
  Q_OBJECT

public:
  explicit InstanceChannel(QObject* parent = nullptr);

  // Only the holder of the single-instance lock calls this: a socket left at
  // the name by a viewer that crashed is removed first, so it never blocks.
  bool listen(const QString& serverName);
  // Requests that came before are delivered now, later ones as they come, so
  // none reaches the window before it is ready.
  void startDelivery();

  // The second start's side: sends the path (bytes as the file system has
  // them) to the viewer listening at serverName. Retries while the running
  // viewer is still starting, for at most timeoutMs; false when nobody took it
  // or the listener is another user.
  static bool handOver(const QString& serverName, const QByteArray& path, int timeoutMs);

signals:
  // The path is absolute, or empty when the second start named no document.
  void documentRequested(const QString& path);

private:
  void accept();
  void received(const QByteArray& path);

  QLocalServer server_;
  QStringList pending_;
  bool delivering_ = false;
};

}  // namespace tolv
