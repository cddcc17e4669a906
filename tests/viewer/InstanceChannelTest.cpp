/*
 * Tests the single-instance channel, where one InstanceChannel listens on a socket name and later
 * starts pass a path with the static handOver. Each request accepted by the listener reaches
 * documentRequested, and the fixture records it in received. listen must come before handOver, and
 * startDelivery decides when held requests are emitted. Delivery runs inside the Qt event loop, so
 * the tests pump events while they wait. A forked raw-socket listener under a chosen uid checks
 * that handOver sends the path only to a listener of the same user.
 */
#include "viewer/qt/InstanceChannel.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>

#include "qt/QtTestApp.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::ScratchFolder;

class InstanceChannelTest : public ::testing::Test {
protected:
  InstanceChannelTest() {
    testing::QtTestApp();
    // Connected in the constructor so every request emitted during a test is recorded in arrival
    // order, empty paths included.
    QObject::connect(&channel, &InstanceChannel::documentRequested,
                     [this](const QString& path) { received.append(path); });
  }

  // Lets the listening side handle what arrived, until count requests came.
  void waitFor(qsizetype count) {
    // A ten-second cap lets a lost request fail the EXPECT instead of hanging, and each pass
    // processes events for at most 50 ms.
    const QDeadlineTimer deadline(10000);
    while (received.size() < count && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }

  ScratchFolder runtime;
  // The socket lives inside this fixture's scratch folder, so tests never share a name with each
  // other or with a viewer already running.
  const QString name = QString::fromStdString(runtime.path("TOLVRV_SMPHR.socket"));
  InstanceChannel channel;
  QStringList received;
};

TEST_F(InstanceChannelTest, SecondStartHandsItsPathToTheRunningViewer) {
  ASSERT_TRUE(channel.listen(name));
  channel.startDelivery();
  // Holds a space and a non-ASCII byte, and the receiver's text is compared with QFile::decodeName
  // of the same bytes, so the bytes must arrive unaltered.
  const QByteArray path = "/home/ana/Mis informes/ventas\xf1.trf";
  ASSERT_TRUE(InstanceChannel::handOver(name, path, 5000));
  // An empty payload is a valid request and must come out as an empty QString, so an empty request
  // can be told apart from a dropped one.
  ASSERT_TRUE(InstanceChannel::handOver(name, {}, 5000));
  waitFor(2);
  EXPECT_EQ(received, (QStringList{QFile::decodeName(path), QString()}));
}

TEST_F(InstanceChannelTest, RequestsWaitUntilTheWindowIsReady) {
  ASSERT_TRUE(channel.listen(name));
  // No startDelivery yet, but handOver must still succeed because the request is accepted and
  // held.
  ASSERT_TRUE(InstanceChannel::handOver(name, "/tmp/a.trf", 5000));
  // 300 ms of event processing gives the listener time to read the request, yet nothing may be
  // emitted before startDelivery.
  const QDeadlineTimer settle(300);
  while (!settle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_TRUE(received.isEmpty());
  channel.startDelivery();
  // There is no wait after startDelivery, so the held request must be emitted inside that call.
  EXPECT_EQ(received, QStringList{"/tmp/a.trf"});
}

TEST_F(InstanceChannelTest, SocketLeftByACrashedViewerDoesNotBlock) {
  // Leaves a file at the socket path, as a crashed viewer would, and listen must still take the
  // name.
  runtime.write("TOLVRV_SMPHR.socket", "");
  ASSERT_TRUE(channel.listen(name));
  channel.startDelivery();
  ASSERT_TRUE(InstanceChannel::handOver(name, "/tmp/b.trf", 5000));
  waitFor(1);
  EXPECT_EQ(received, QStringList{"/tmp/b.trf"});
}

TEST_F(InstanceChannelTest, OversizedRequestIsDroppedNotTakenForAnEmptyOne) {
  ASSERT_TRUE(channel.listen(name));
  channel.startDelivery();
  // The result is ignored because a 100 KiB payload may be refused. What matters is that it
  // produces no emission, not even an empty path.
  InstanceChannel::handOver(name, QByteArray(100 * 1024, 'x'), 5000);
  ASSERT_TRUE(InstanceChannel::handOver(name, "/tmp/d.trf", 5000));
  waitFor(1);
  // An extra settle after the first arrival gives a wrongly emitted empty request from the
  // oversized one time to show up before the comparison.
  const QDeadlineTimer settle(300);
  while (!settle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(received, QStringList{"/tmp/d.trf"});
}

TEST_F(InstanceChannelTest, NobodyListeningMeansTheHandOverFails) {
  // Nothing listens on the name, so handOver must give up within its 200 ms and return false.
  EXPECT_FALSE(InstanceChannel::handOver(name, "/tmp/c.trf", 200));
}

}  // namespace
}  // namespace tolv

namespace tolv {
namespace {

// A listener in a process of its own, as the user uid: takes one connection
// and reports through `report` what it was sent.
pid_t ListenAs(uid_t uid, const std::string& socketPath, int report) {
  // The parent gets the child pid back. The child runs the rest and always leaves through _exit,
  // so it never returns into the test runner.
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // setgid runs before setuid, while the process still has the rights to change both. Exit code 2
  // marks a failed switch and code 3 a failed bind or listen.
  if (uid != ::geteuid() && (::setgid(uid) != 0 || ::setuid(uid) != 0)) ::_exit(2);
  const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
  if (::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(server, 1) != 0)
    ::_exit(3);
  (void)!::write(report, "L", 1);  // listening
  // Takes a single connection and copies everything read from it into the report pipe until the
  // peer closes it.
  const int peer = ::accept(server, nullptr, nullptr);
  char bytes[256];
  ssize_t n;
  while (peer >= 0 && (n = ::read(peer, bytes, sizeof bytes)) > 0) (void)!::write(report, bytes, n);
  ::_exit(0);
}

// A listener of another user learns nothing: the path goes only to our own.
TEST(InstanceChannelPeer, APathIsHandedOnlyToAListenerOfTheSameUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's listener needs root to set up";
  testing::QtTestApp();
  const struct {
    uid_t uid;
    bool sent;
  } cases[] = {{::geteuid(), true}, {65534, false}};
  // Both cases use the same set-up. For our own uid the path must arrive and handOver must return
  // true. For the other uid nothing may arrive and handOver must return false.
  for (const auto& c : cases) {
    ScratchFolder shared;
    ::chmod(shared.dir().c_str(), 0777);
    const std::string socketPath = shared.path("TOLVRV_SMPHR.socket");
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    // The parent closes its copy of report[1] right after the fork, so the read loop below sees
    // end of file once the child exits.
    const pid_t listener = ListenAs(c.uid, socketPath, report[1]);
    ::close(report[1]);
    char listening = 0;
    // Blocks until the child has bound and is listening, so handOver never races the bind.
    ASSERT_EQ(::read(report[0], &listening, 1), 1) << c.uid;
    EXPECT_EQ(InstanceChannel::handOver(QString::fromStdString(socketPath), "/privado/informe.trf", 2000), c.sent)
        << c.uid;
    // The other user's listener may still be blocked in accept or read, so it is killed to close
    // the pipe and let the read loop end.
    if (!c.sent) ::kill(listener, SIGTERM);
    std::string got;
    char bytes[256];
    for (ssize_t n; (n = ::read(report[0], bytes, sizeof bytes)) > 0;) got.append(bytes, n);
    ::close(report[0]);
    ::waitpid(listener, nullptr, 0);
    EXPECT_EQ(got, c.sent ? "/privado/informe.trf" : "") << c.uid;
  }
}

}  // namespace
}  // namespace tolv
