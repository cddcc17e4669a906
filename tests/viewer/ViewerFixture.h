#pragma once
// A real viewer window on the offscreen platform, without printers, whose
// file, folder, page, font, colour, print and printer choices the test
// answers; its settings, temporary folder and dialogs stay inside a scratch
// folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QEventLoop>
#include <QLabel>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qt/QtTestApp.h"
#include "report/ReportWriter.h"
#include "support/RecordingServices.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "viewer/qt/fReportView.h"
#include "viewer/settings/AppSettings.h"

namespace tolv::testing {

class ScriptedViewer : public Tfrv {
public:
  // Without a printer unless the test gives one.
  explicit ScriptedViewer(std::unique_ptr<PrinterJobDevice> printer = nullptr)
      : Tfrv(std::move(printer)) {}

  QString openAnswer, saveAnswer, folderAnswer;
  std::optional<int> pageAnswer;
  std::optional<FontSpec> fontAnswer;
  std::optional<Colour> colourAnswer;
  std::optional<PrintDialogChoice> printAnswer;
  // Runs when the printer set-up dialog is confirmed; without it the dialog is cancelled.
  std::function<void()> printerSetUp;
  std::vector<std::int32_t> printDialogs;  // the page count each print dialog offered
  // What the save dialog was given.
  QString saveSuffix, saveName, saveFilter, folderPrompt, folderStart;

  QString Status(int panel) const { return StatusPanels.at(static_cast<std::size_t>(panel))->text(); }

protected:
  QString ChooseOpenFile(const QString&) override { return openAnswer; }
  QString ChooseSaveFile(const QString& suffix, const QString& name, const QString& filter) override {
    saveSuffix = suffix;
    saveName = name;
    saveFilter = filter;
    return saveAnswer;
  }
  QString ChooseFolder(const QString& prompt, const QString& start) override {
    folderPrompt = prompt;
    folderStart = start;
    return folderAnswer;
  }
  std::optional<int> AskPageNumber(int, int) override { return pageAnswer; }
  std::optional<FontSpec> ChooseFont(const FontSpec&) override { return fontAnswer; }
  std::optional<Colour> ChooseColour(Colour) override { return colourAnswer; }
  std::optional<PrintDialogChoice> ChoosePrintPages(std::int32_t pageCount) override {
    printDialogs.push_back(pageCount);
    return printAnswer;
  }
  bool SetUpPrinter() override {
    if (printerSetUp) printerSetUp();
    return static_cast<bool>(printerSetUp);
  }
};

class ViewerTest : public ::testing::Test {
protected:
  ViewerTest() {
    QtTestApp();
    InitSettings(scratch.path("tolvrv"));
  }

  // A copy of a sample in the scratch folder, so no command can touch the original.
  std::string Sample(const char* name) const {
    return scratch.write(name, ScratchFolder::read(std::string(TOLV_SOURCE_DIR) + "/samples/" + name));
  }

  // A report of `lines` numbered lines, one cell each.
  std::string LongReport(const char* name, int lines) const {
    ReportWriter writer;
    writer.Head();
    for (int i = 1; i <= lines; ++i) writer.Cell("Linea " + std::to_string(i), 20, CellAlign::Left, 1);
    return scratch.write(name, writer.Bytes());
  }

  std::string SettingsFile() const { return scratch.path("tolvrv.ini"); }

  // Lets the event loop wait for input, as it does between the user's
  // actions, until done() holds (a bounded number of rounds).
  static bool IdleUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 100 && !done(); ++round) {
      QEventLoop loop;
      QTimer::singleShot(20, &loop, &QEventLoop::quit);
      loop.exec();
    }
    return done();
  }

  // A window opened as the program opens it, on the document (may be empty).
  ScriptedViewer& Open(const std::string& document, bool openAllowed = true,
                       std::unique_ptr<PrinterJobDevice> printer = nullptr) {
    viewer = std::make_unique<ScriptedViewer>(std::move(printer));
    viewer->InitViewer(openAllowed, SettingsFile(), "", document);
    return *viewer;
  }

  template <typename T = QAction>
  T* Find(const char* name) const {
    T* found = viewer->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  ScratchFolder scratch;
  ScopedEnvironment home{"HOME", scratch.dir()};
  ScopedEnvironment config{"XDG_CONFIG_HOME", scratch.path("config")};
  RecordingServices services;
  std::unique_ptr<ScriptedViewer> viewer;
};

}  // namespace tolv::testing
