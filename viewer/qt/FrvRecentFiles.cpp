// Tfrv: the recent files in the menu, the reload command and the reload of a
// document that changes on disk.
#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <filesystem>
#include <system_error>

#include "common/Paths.h"
#include "common/Services.h"
#include "platform/IniFile.h"
#include "platform/InputFile.h"
#include "platform/qt/LocalPath.h"
#include "viewer/qt/fReportView.h"
#include "viewer/settings/AppSettings.h"

namespace tolv {

namespace {

// How often a changed file's size is looked at, and how long it must stay
// the same before the file counts as written.
constexpr int kSettleCheckMs = 250;
// A changed file counts as written once its size has stayed the same for a second.
constexpr qint64 kSettledMs = 1000;
constexpr int kStatusMessageMs = 5000;

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // If the path cannot be made absolute, it is kept as given. Otherwise "." and ".." are removed,
  // so "./a/../r.trf" under /home/u becomes "/home/u/r.trf".
  return ec ? path : absolute.lexically_normal().string();
}

std::int64_t FileSize(const std::string& path) {
  const QFileInfo info(FromLocalPath(path));
  // A missing file gives -1, which keeps a file that is gone apart from an empty one of size 0.
  return info.exists() ? info.size() : -1;
}

}  // namespace

void Tfrv::RememberOpened() {
  // Only a source that exists is remembered. Its absolute path is stored, so the same file opened
  // from different working folders gives the same text.
  if (!document_.SourceExists()) return;
  AddRecentFile(recentFiles_, AbsolutePath(document_.SourceName()));
  IniFile ini(settingsFile_.empty() ? Settings().programIniFile : settingsFile_);
  WriteRecentFiles(ini, recentFiles_);
  ShowRecentFiles();
}

void Tfrv::ShowRecentFiles() {
  // The recent items and their separator N7 are taken out and put back before N1. The separator
  // appears only when the list has entries, and entries beyond the menu's slots are not shown.
  for (QAction* item : imRecientes) PmArchivo->removeAction(item);
  PmArchivo->removeAction(N7);
  if (!recentFiles_.empty()) PmArchivo->insertAction(N1, N7);
  for (std::size_t slot = 0; slot < recentFiles_.size() && slot < imRecientes.size(); ++slot) {
    QAction* item = imRecientes[slot];
    PmArchivo->insertAction(N1, item);
    const QString path = FromLocalPath(recentFiles_[slot]);
    QString name = FromLocalPath(FileNameOf(recentFiles_[slot]));
    // Ampersands are doubled, so "A&B.trf" shows as written rather than as a shortcut. The slot
    // number before the name becomes the item's key.
    item->setText(QString("&%1 %2").arg(slot + 1).arg(name.replace('&', "&&")));
    item->setStatusTip(path);
  }
}

void Tfrv::OpenRecent(std::size_t slot) {
  // A slot past the list's end does nothing.
  if (slot >= recentFiles_.size()) return;
  const std::string path = recentFiles_[slot];
  // Only a missing file is dropped from the list, which is then saved and shown again. Any other
  // refusal still goes on to LoadReport.
  if (const auto refusal = RefuseInputFile(path); refusal && refusal->missing) {
    RemoveRecentFile(recentFiles_, path);
    IniFile ini(settingsFile_.empty() ? Settings().programIniFile : settingsFile_);
    WriteRecentFiles(ini, recentFiles_);
    ShowRecentFiles();
    ShowErrorDlg(refusal->message, "Se quita de los archivos recientes.");
    return;
  }
  setWindowTitle(QString());  // the load names the window after the file
  LoadReport(path);
}

void Tfrv::imRecargarClick() {
  const std::int32_t page = document_.CurrentPage();
  const std::string path = document_.SourceName();
  LoadReport(path);
  if (document_.SourceName() != path || !document_.SourceExists()) return;
  // The page is shown again only when the reload kept the same existing file and that page still
  // exists. Being on page 7 restores page 7 if there are now 10 pages, but not if there are 5;
  // page 1 is left to the load.
  if (page > 1 && page <= document_.PageCount()) ShowOutcome(document_.ShowPage(page));
  StatusBar1->showMessage("Recargado", kStatusMessageMs);
}

void Tfrv::WatchSource() {
  // The watcher and the timer are made on the first call only. Each call after that watches just
  // the current source and drops any wait that was pending.
  if (!sourceWatcher_) {
    sourceWatcher_ = new QFileSystemWatcher(this);
    settleTimer_ = new QTimer(this);
    settleTimer_->setInterval(kSettleCheckMs);
    connect(sourceWatcher_, &QFileSystemWatcher::fileChanged, this, &Tfrv::SourceChangedOnDisk);
    connect(settleTimer_, &QTimer::timeout, this, &Tfrv::CheckSourceSettled);
  }
  if (const QStringList watched = sourceWatcher_->files(); !watched.isEmpty())
    sourceWatcher_->removePaths(watched);
  settleTimer_->stop();
  if (document_.SourceExists()) sourceWatcher_->addPath(FromLocalPath(document_.SourceName()));
}

void Tfrv::SourceChangedOnDisk() {
  // Each change reported starts the wait again from the file's size at that moment.
  settleSize_ = FileSize(document_.SourceName());
  settledAt_ = QDateTime::currentMSecsSinceEpoch();
  settleTimer_->start();
}

void Tfrv::CheckSourceSettled() {
  const std::string path = document_.SourceName();
  const std::int64_t size = FileSize(path);
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // The timer ticks every 250 ms, and any change in size starts the second over. A size that holds
  // from t=0 is reloaded at the first tick at or after t=1000, once reloading is allowed.
  if (size != settleSize_) {
    settleSize_ = size;
    settledAt_ = now;
    return;
  }
  // Gone (perhaps being replaced), or still being written.
  if (size < 0 || now - settledAt_ < kSettledMs) return;
  // Work on the document, or a dialog open on it, ends first.
  const CommandState state = StateNow(Command::Reload);
  // While reloading is refused, the timer keeps running, so it tries again on each tick.
  if (!state.enabled || state.refusal != Refusal::None || HoldsHandOver()) return;
  // The timer is stopped before the reload, so each settled change reloads only once.
  settleTimer_->stop();
  Run(Command::Reload, [this] { imRecargarClick(); });
}

}  // namespace tolv
