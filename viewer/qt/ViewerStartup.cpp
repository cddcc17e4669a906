#include "viewer/qt/ViewerStartup.h"

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTimer>

#include <filesystem>
#include <optional>

#include "common/SystemFolders.h"
#include "common/qt/SpanishQtTexts.h"
#include "platform/CommandLineFile.h"
#include "platform/InstanceLock.h"
#include "platform/RuntimeFolder.h"
#include "common/qt/Win1252Text.h"
#include "platform/qt/LocalPath.h"
#include "print/PrintProgress.h"
#include "print/qt/QtPrintProgress.h"
#include "viewer/qt/InstanceChannel.h"
#include "viewer/qt/LateFileAssociation.h"
#include "viewer/qt/ViewerResources.h"
#include "viewer/qt/ViewerServices.h"
#include "viewer/qt/fReportView.h"
#include "viewer/settings/AppSettings.h"
#include "viewer/settings/PlacementFile.h"
#include "viewer/settings/SystemSettings.h"
#include "viewer/settings/TempFolder.h"

Q_LOGGING_CATEGORY(lcInstance, "tolv.instance", QtInfoMsg)

namespace tolv {

namespace {

// How long a later start waits for a viewer that holds the lock but is still
// starting and not listening yet.
constexpr int kHandOverTimeoutMs = 5000;

int HandToRunningViewer(int argc, char** argv, const std::string& document) {
  QCoreApplication app(argc, argv);
  if (!InstanceChannel::handOver(InstanceServerName(),
                                 QByteArray::fromStdString(HandOverPath(document)),
                                 kHandOverTimeoutMs))
    qCWarning(lcInstance, "el visor abierto no ha recibido el documento");
  return 0;
}

void BringToFront(QWidget& window) {
  if (window.isMinimized()) window.showNormal();
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace

QString InstanceServerName() {
  const std::string lock = InstanceFilePath(kInstanceName);
  return lock.empty() ? QString() : FromLocalPath(lock + ".socket");
}

std::string HandOverPath(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.native();
}

int RunViewer(int argc, char** argv, ViewerRunOptions options) {
  EnsureRuntimeFolderVariable();
  InitSettings(ProgramPath());
  const std::string document = GetCommandLineFile(argc, argv);
  if (!IsFirstInstance(kInstanceName)) return HandToRunningViewer(argc, argv, document);

  QApplication app(argc, argv);
  InstallSpanishQtTexts();
  // With an empty caption the window manager shows the application's name.
  QApplication::setApplicationName(QString::fromUtf8(kStartTitle));
  QGuiApplication::setDesktopFileName(QStringLiteral("tolvrv"));
  LoadViewerResources();
  QApplication::setWindowIcon(ViewerWindowIcon());
  ViewerServices services;
  services.setHandCursor(ViewerHandCursor());
  ServicesRegistration registered(&services);
  QtPrintProgress printProgress;
  PrintProgressRegistration printProgressRegistered(&printProgress);
  PlacementFile placements;
  PlacementStoreRegistration placementsRegistered(&placements);

  // Listening starts now, so a later start need not wait for the first
  // document to load; what it sends is delivered once the window is ready.
  InstanceChannel channel;
  channel.listen(InstanceServerName());

  Tfrv window;
  // Page 1 on the sheet is all a benchmark run waits for.
  if (options.quitAfterFirstPage)
    QObject::connect(&window, &Tfrv::firstPageShown, &window, &Tfrv::CancelLayout);
  LoadSystemSettings(kViewerCode);
  window.InitViewer(true, Settings().programIniFile, "", document);
  // Claimed after the first page, beside the window: the desktop's MIME
  // scripts are slower to start than a large report is to lay out.
  std::optional<LateFileAssociation> association;
  if (!options.quitAfterFirstPage) association.emplace(".trf", "Tolvrv", Settings().programPath);
  QApplication::setApplicationName(FromWin1252(Settings().applicationTitle));

  QObject::connect(&channel, &InstanceChannel::documentRequested, &window,
                   [&window](const QString& path) {
                     qCInfo(lcInstance, "documento recibido: %s", qUtf8Printable(path));
                     if (path.isEmpty()) BringToFront(window);
                     else window.OpenDocument(path);
                   });
  channel.startDelivery();

  // Queued now, it runs once the page drawn by InitViewer has been painted.
  if (options.quitAfterFirstPage) QTimer::singleShot(0, &app, &QCoreApplication::quit);
  // Closed while its first document was still being laid out, the window is
  // gone before the event loop could see it go.
  const int rc = window.isVisible() ? app.exec() : 0;
  // Saving may pump messages: a document arriving now must not start a load.
  QObject::disconnect(&channel, nullptr, &window, nullptr);
  // A benchmark run leaves the user's settings as it found them.
  if (options.quitAfterFirstPage)
    window.CloseDocument();
  else
    window.SaveViewerSettings(Settings().programIniFile);
  RemoveTempFolder();
  return rc;
}

}  // namespace tolv
