#include "viewer/qt/InstanceChannel.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

#include <utility>

#include "platform/PeerCredentials.h"

namespace tolv {

namespace {

// Far above any path; more than this is not ours and is dropped.
constexpr qint64 kMaxRequest = 64 * 1024;

}  // namespace

InstanceChannel::InstanceChannel(QObject* parent) : QObject(parent) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &InstanceChannel::accept);
}

bool InstanceChannel::listen(const QString& serverName) {
  if (serverName.isEmpty()) return false;  // no private folder for the socket
  QLocalServer::removeServer(serverName);
  return server_.listen(serverName);
}

void InstanceChannel::startDelivery() {
  delivering_ = true;
  const QStringList pending = std::exchange(pending_, {});
  for (const QString& path : pending) emit documentRequested(path);
}

void InstanceChannel::accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // Only our own later starts may hand us a document.
    if (!PeerIsThisUser(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, socket, [socket] {
      if (socket->bytesAvailable() <= kMaxRequest) return;
      socket->disconnect();
      socket->abort();
      socket->deleteLater();
    });
    // The sender closes the connection once the whole path is written.
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
      received(socket->readAll());
      socket->deleteLater();
    });
  }
}

void InstanceChannel::received(const QByteArray& path) {
  const QString decoded = QFile::decodeName(path);
  if (delivering_) emit documentRequested(decoded);
  else pending_.append(decoded);
}

bool InstanceChannel::handOver(const QString& serverName, const QByteArray& path, int timeoutMs) {
  if (serverName.isEmpty()) return false;
  const QDeadlineTimer deadline(timeoutMs);
  for (;;) {
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
      // A listener of another user must not learn what we open.
      if (!PeerIsThisUser(socket.socketDescriptor())) return false;
      socket.write(path);
      while (socket.bytesToWrite() > 0 &&
             socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
      }
      const bool sent = socket.bytesToWrite() == 0;
      socket.disconnectFromServer();
      return sent;
    }
    // The running viewer may not listen yet: it is still starting.
    if (deadline.hasExpired()) return false;
    QThread::msleep(100);
  }
}

}  // namespace tolv
