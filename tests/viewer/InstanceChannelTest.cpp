#include "viewer/qt/InstanceChannel.h"

#include <gtest/gtest.h>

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
    QObject::connect(&channel, &InstanceChannel::documentRequested,
                     [this](const QString& path) { received.append(path); });
  }

  // Lets the listening side handle what arrived, until count requests came.
  void waitFor(qsizetype count) {
    const QDeadlineTimer deadline(10000);
    while (received.size() < count && !deadline.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }

  ScratchFolder runtime;
  const QString name = QString::fromStdString(runtime.path("TOLVRV_SMPHR.socket"));
  InstanceChannel channel;
  QStringList received;
};

TEST_F(InstanceChannelTest, SecondStartHandsItsPathToTheRunningViewer) {
  ASSERT_TRUE(channel.listen(name));
  channel.startDelivery();
  const QByteArray path = "/home/ana/Mis informes/ventas\xf1.trf";
  ASSERT_TRUE(InstanceChannel::handOver(name, path, 5000));
  ASSERT_TRUE(InstanceChannel::handOver(name, {}, 5000));
  waitFor(2);
  EXPECT_EQ(received, (QStringList{QFile::decodeName(path), QString()}));
}

TEST_F(InstanceChannelTest, RequestsWaitUntilTheWindowIsReady) {
  ASSERT_TRUE(channel.listen(name));
  ASSERT_TRUE(InstanceChannel::handOver(name, "/tmp/a.trf", 5000));
  const QDeadlineTimer settle(300);
  while (!settle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_TRUE(received.isEmpty());
  channel.startDelivery();
  EXPECT_EQ(received, QStringList{"/tmp/a.trf"});
}

TEST_F(InstanceChannelTest, SocketLeftByACrashedViewerDoesNotBlock) {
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
  InstanceChannel::handOver(name, QByteArray(100 * 1024, 'x'), 5000);
  ASSERT_TRUE(InstanceChannel::handOver(name, "/tmp/d.trf", 5000));
  waitFor(1);
  const QDeadlineTimer settle(300);
  while (!settle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(received, QStringList{"/tmp/d.trf"});
}

TEST_F(InstanceChannelTest, NobodyListeningMeansTheHandOverFails) {
  EXPECT_FALSE(InstanceChannel::handOver(name, "/tmp/c.trf", 200));
}

}  // namespace
}  // namespace tolv
