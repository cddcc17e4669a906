#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDeadlineTimer>
#include <QProcess>

#include <filesystem>

#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::ScratchFolder;

// The built program, started as the desktop would, twice: the second start
// must hand its document to the first and end at once.
class ViewerSecondStartTest : public ::testing::Test {
protected:
  ViewerSecondStartTest() {
    for (const char* folder : {"bin", "home", "run"})
      std::filesystem::create_directories(scratch.path(folder));
    ::chmod(scratch.path("run").c_str(), 0700);
    // A copy of its own, so its settings and temporary folder stay in the scratch folder.
    std::filesystem::copy_file(TOLVRV_PATH, program);
    std::filesystem::copy_file(TOLV_SOURCE_DIR "/samples/ventas.trf", scratch.path("ventas.trf"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(scratch.path("home")));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(scratch.path("run")));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) env.remove(name);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (QProcess* p : {&first, &second}) {
      p->setProcessEnvironment(env);
      p->setWorkingDirectory(QString::fromStdString(scratch.dir()));
    }
  }
  ~ViewerSecondStartTest() override {
    first.kill();
    first.waitForFinished();
  }

  // Starts a later viewer; true when it ended by itself with exit code 0.
  bool startAgain(const QStringList& arguments) {
    second.start(QString::fromStdString(program), arguments);
    return second.waitForFinished(30000) && second.exitStatus() == QProcess::NormalExit &&
           second.exitCode() == 0;
  }
  // Waits for the first viewer to report the line on its error output.
  bool firstReports(const QString& line) {
    const QDeadlineTimer deadline(30000);
    while (!log.contains(line) && !deadline.hasExpired() && first.state() == QProcess::Running) {
      first.waitForReadyRead(100);
      log += QString::fromLocal8Bit(first.readAllStandardError());
    }
    return log.contains(line);
  }

  ScratchFolder scratch;
  const std::string program = scratch.path("bin/tolvrv");
  QProcess first, second;
  QString log;
};

TEST_F(ViewerSecondStartTest, SecondStartHandsItsDocumentToTheRunningViewerAndEnds) {
  first.start(QString::fromStdString(program), {});
  ASSERT_TRUE(first.waitForStarted());
  const std::string socket = scratch.path("run/TOLVRV_SMPHR.socket");
  const QDeadlineTimer listening(30000);
  while (!std::filesystem::exists(socket) && !listening.hasExpired() &&
         first.state() == QProcess::Running)
    first.waitForFinished(50);
  ASSERT_TRUE(std::filesystem::exists(socket)) << first.readAllStandardError().toStdString();

  // A relative path names the file in the later start's own current folder.
  ASSERT_TRUE(startAgain({"ventas.trf"}));
  EXPECT_TRUE(firstReports(QString::fromStdString("documento recibido: " + scratch.path("ventas.trf"))))
      << log.toStdString();
  // Without a document the running viewer only comes to the front.
  ASSERT_TRUE(startAgain({}));
  EXPECT_TRUE(firstReports("documento recibido: \n")) << log.toStdString();
  EXPECT_EQ(first.state(), QProcess::Running);
}

}  // namespace
}  // namespace tolv
