// Tfrv: opening, saving, the network copy and the about box.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <cstdlib>
#include <QUrl>

#include "common/Outcome.h"
#include "common/Files.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "common/qt/DialogLook.h"
#include "common/qt/fSimpleAcercaDe.h"
#include "common/qt/Win1252Text.h"
#include "platform/IniFile.h"
#include "platform/qt/LocalPath.h"
#include "report/SaveAsChoice.h"
#include "viewer/qt/DialogFilter.h"
#include "viewer/qt/HeldDocument.h"
#include "viewer/qt/fReportView.h"
#include "viewer/settings/AppSettings.h"
#include "viewer/settings/SystemSettings.h"

namespace tolv {

namespace {

// Status bar messages stay for five seconds.
constexpr int kStatusMessageMs = 5000;

// The filter is written as pairs of description and pattern, separated by bars, and ToQtFilter
// converts it. It offers three choices: the report format, text files and all files.
std::string OpenFilter() {
  return std::string("Formato de informes Vivi") + " (*" + ".trf" + ")|*" + ".trf" + "|" +
         "Archivos de Texto" + " (*.txt)|*.txt|" + "Todos los Archivos" + " (*.*)|*.*";
}

// The one local file a drag carries, or an empty text.
QString DroppedFile(const QMimeData* data) {
  // A drag that carries several files, or none, yields an empty text, so dropping it is refused.
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().front();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

void Tfrv::imAbrirClick() {
  const QString path = ChooseOpenFile(ToQtFilter(OpenFilter()));
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  setWindowTitle(QString());  // the load names the window after the file
  LoadReport(LocalPath(path));
}

// True while a load, a layout or a mail send is running, or while any modal dialog is open.
// OpenDocument uses it to hold a requested document instead of loading it at once.
bool Tfrv::HoldsHandOver() const {
  return loading_ || document_.LayoutRunning() || sending_ ||
         QApplication::activeModalWidget() != nullptr;
}

// When the window is busy, the layout is cancelled and the path goes to heldDocument_. Otherwise
// the open runs through Run, which can still refuse it, and only an open that went ahead brings
// the window forward.
void Tfrv::OpenDocument(const QString& path) {
  if (HoldsHandOver()) {
    // A layout behind the pages shown gives way to the document asked for.
    CancelLayout();
    heldDocument_->hold(path);
    return;
  }
  const bool opened = Run(Command::Open, [this, &path] {
    setWindowTitle(QString());
    LoadReport(LocalPath(path));
  });
  if (!opened) return;
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void Tfrv::dragEnterEvent(QDragEnterEvent* event) {
  // Only a single local file is accepted, and only while opening is enabled.
  if (StateNow(Command::Open).enabled && !DroppedFile(event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

void Tfrv::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (path.isEmpty()) return;
  Run(Command::Open, [this, event, &path] {
    // The drop is accepted inside the handler, so a refused open leaves it unaccepted.
    event->acceptProposedAction();
    setWindowTitle(QString());
    LoadReport(LocalPath(path));
  });
}

void Tfrv::imGuardarClick() {
  const std::string source = document_.SourceName();
  const std::string name = FileNameOf(source);
  // The extension is taken from the file name alone, so dots in folder names are ignored.
  // "informe.trf" gives the default suffix "trf" and the proposed name "informe", and a name with
  // no dot gives an empty suffix.
  const auto dot = name.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  const QString target = ChooseSaveFile(FromLocalPath(extension),
                                        FromLocalPath(FileNameOf(StripExt(source))),
                                        ToQtFilter(SaveFilterFor(source)));
  if (target.isEmpty()) return;
  // While SaveAs runs, Facts reports BusyWith::Exporting, and the rollback sets the flag back when
  // the scope ends.
  const QScopedValueRollback exporting(exporting_, true);
  ShowOutcome(document_.SaveAs(LocalPath(target)));
}

void Tfrv::imRedClick() {
  // The settings file named for this window comes first, and the program's ini file is used when
  // none is named.
  IniFile ini(settingsFile_.empty() ? Settings().programIniFile : settingsFile_);
  const char* home = std::getenv("HOME");
  const QString folder = ChooseFolder(
      tbRed->toolTip(), FromLocalPath(NetworkCopyStartFolder(ini, home ? home : "/")));
  if (folder.isEmpty()) return;
  // The folder is remembered before the copy, so it is kept even when the copy then fails.
  WriteNetworkCopyFolder(ini, LocalPath(folder));
  const std::string source = document_.SourceName();
  // The copy keeps the source's file name inside the chosen folder.
  const std::string destination = NormalizeDir(LocalPath(folder)) + FileNameOf(source);
  std::string why;
  if (!CopyFileTo(true, source, destination, &why)) {
    ShowMessageDlg(MessageKind::Error, "Error al enviar Informe ...",
                   "Destino: " + ToWin1252(folder) + "\r" + why, "&Seguir");
    return;
  }
  StatusBar1->showMessage("Informe enviado a " + folder, kStatusMessageMs);
}

void Tfrv::Acercade1Click() {
  ReadProviderId();
  ShowAbout(this);
}

QString Tfrv::ChooseOpenFile(const QString& filter) {
  QFileDialog dialog(this, QString(), QString(), filter);
  dialog.setObjectName("OpenDg");
  UseDialogFrame(dialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A cancelled dialog gives an empty text, and ExistingFile lets the user pick only a file that
  // exists.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

QString Tfrv::ChooseSaveFile(const QString& defaultSuffix, const QString& fileName,
                             const QString& filter) {
  QFileDialog dialog(this, QString(), QString(), filter);
  dialog.setObjectName("SaveDg");
  UseDialogFrame(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(defaultSuffix);
  // A name typed without an extension takes the chosen filter's.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, defaultSuffix](const QString& filter) {
    const QString suffix = FilterSuffix(filter);
    dialog.setDefaultSuffix(suffix.isEmpty() ? defaultSuffix : suffix);
  });
  dialog.selectFile(fileName);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

QString Tfrv::ChooseFolder(const QString& prompt, const QString& startFolder) {
  QFileDialog dialog(this, prompt, startFolder);
  UseDialogFrame(dialog);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

}  // namespace tolv
