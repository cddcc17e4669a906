#pragma once
// The compose dialog on the offscreen platform, over an account in a scratch
// tolvsys.ini, with a recording log viewer and services that keep Qt's
// events flowing while a send waits.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mail/qt/fSendViviMailDialog.h"
#include "qt/QtTestApp.h"
#include "support/RecordingServices.h"
#include "support/ScratchFolder.h"
#include "support/StandInProgram.h"

namespace tolv::testing {

class PumpingServices : public RecordingServices {
public:
  void processMessages() override {
    RecordingServices::processMessages();
    QCoreApplication::processEvents();
  }
};

class ScriptedCompose : public Tfstmd {
public:
  using Tfstmd::Tfstmd;
  QStringList attachAnswer;
  std::function<bool(MailAccountSettings&)> accountAnswer;
  std::vector<std::string> accountNotes;  // the missing note of each account dialog

protected:
  QStringList ChooseAttachments() override { return attachAnswer; }
  bool EditAccount(MailAccountSettings& s, const std::string& missing) override {
    accountNotes.push_back(missing);
    return accountAnswer ? accountAnswer(s) : Tfstmd::EditAccount(s, missing);
  }
};

class ComposeTest : public ::testing::Test {
protected:
  ComposeTest() { QtTestApp(); }

  // The account section as the INI holds it; the log goes to the scratch folder.
  void Account(const std::string& keys) {
    scratch.write("tolvsys.ini", "[sendMail]\r\n" + keys + "logFile=" + LogPath() + "\r\n");
  }
  std::string LogPath() const { return scratch.path("envio.log"); }
  ComposeSetup Setup() const { return {scratch.path("tolvsys.ini"), scratch.dir(), "Zuzed", logViewer.path()}; }

  ScriptedCompose& Open(const std::string& file) {
    dialog = std::make_unique<ScriptedCompose>(file, Setup());
    dialog->show();
    return *dialog;
  }

  ScratchFolder scratch;
  StandInProgram logViewer{scratch, "visor"};
  PumpingServices services;
  std::unique_ptr<ScriptedCompose> dialog;
};

}  // namespace tolv::testing
