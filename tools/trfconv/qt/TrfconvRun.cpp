/*
 * Runs one trfconv command on a laid-out document: the command-line files are checked, a printer
 * is chosen unless none is wanted, a private temporary folder receives the work files, then the
 * document loads and the command runs on it. Each step that fails shows its reason through the
 * registered console services and answers its exit code at once. An interrupt signal seen after
 * the load or after the command turns the answer into kExitFailed.
 */
#include "tools/trfconv/qt/TrfconvRun.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "common/PendingFile.h"
#include "common/Services.h"
#include "common/SystemError.h"
#include "platform/InputFile.h"
#include "platform/qt/LocalPath.h"
#include "platform/qt/PendingFileDevice.h"
#include "platform/qt/QtPrinterDevice.h"
#include "report/ReportSource.h"
#include "tools/trfconv/ConsoleServices.h"
#include "tools/trfconv/Interruption.h"
#include "platform/PrivateFolder.h"
#include "tools/trfconv/TrfconvCommands.h"
#include "tools/trfconv/TrfconvOptions.h"
#include "tools/trfconv/TrfconvSend.h"
#include "tools/trfconv/qt/LaidOutDocument.h"

namespace tolv {

namespace {

// Problems with the files named on the command line, before any layout.
int CheckFiles(const TrfconvOptions& o) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (const auto refusal = RefuseInputFile(o.file)) {
    ShowErrorDlg(refusal->message, refusal->reason);
    return kExitFailed;
  }
  // An export over its own source would destroy the report it reads.
  if (!o.out.empty() && fs::equivalent(o.file, o.out, ec)) {
    ShowErrorDlg("La salida no puede ser el propio archivo", o.out);
    return kExitUsage;
  }
  return kExitOk;
}

int SavePng(LaidOutDocument& laidOut, const TrfconvOptions& o) {
  const std::int32_t count = laidOut.document().PageCount();
  // Pages count from 1; with 3 pages, a request for page 4 stops here with "el documento tiene 3
  // páginas".
  if (o.page > count) {
    ShowErrorDlg("No existe la página " + std::to_string(o.page),
                 "el documento tiene " + std::to_string(count) + (count == 1 ? " página" : " páginas"));
    return kExitFailed;
  }
  Outcome drawn = Done();
  const QImage image = laidOut.DrawPage(o.page, drawn);
  ShowOutcome(drawn);
  // A drawing failure ends the run before the output file is opened, so no file is made.
  if (!drawn.ok()) return kExitFailed;
  // All or nothing: a failed write leaves no half-written image behind.
  PendingFile file(o.out);
  bool saved = false;
  if (file.ok()) {
    PendingFileDevice device(file);
    saved = image.save(&device, "PNG") && !device.failed();
  }
  // Only a complete PNG written through a device that reported no failure gets committed;
  // otherwise the pending file's own error is shown, or a generic reason when it has none.
  if (!saved || !file.commit(true)) {
    ShowErrorDlg("Imposible crear archivo " + o.out,
                 file.error().empty() ? "no se pudo escribir la imagen" : file.error());
    return kExitFailed;
  }
  return kExitOk;
}

// Draws the pages as the viewer shows them at 100 %, on the paper the layout
// was made for, into a PDF file.
int SavePdf(ReportDocument& document, const TrfconvOptions& o) {
  const std::int32_t count = document.PageCount();
  // An empty work file is refused before the page range is checked, since it has no page to draw.
  if (document.Work().Count() == 0) {
    ShowErrorDlg("No hay nada que imprimir", "el documento no tiene líneas");
    return kExitFailed;
  }
  if (o.fromPage > count) {
    ShowErrorDlg("No existe la página " + std::to_string(o.fromPage),
                 "el documento tiene " + std::to_string(count) + (count == 1 ? " página" : " páginas"));
    return kExitFailed;
  }
  const Outcome saved = document.ExportPdf(o.out, o.fromPage, o.toPage);
  ShowOutcome(saved);
  return saved.ok() ? kExitOk : kExitFailed;
}

int RunCommand(LaidOutDocument& laidOut, QtPrinterDevice* printer, const TrfconvOptions& o) {
  ReportDocument& document = laidOut.document();
  switch (o.command) {
    case TrfconvCommand::Info:
      return WriteInfo(stdout, document, laidOut.pageCanvas(), printer);
    case TrfconvCommand::Dump:
      return WriteDump(stdout, document);
    case TrfconvCommand::Find:
      return WriteFind(stdout, document, o.text,
                       o.exact ? MatchMode::Exact : MatchMode::IgnoreCaseAndAccents);
    case TrfconvCommand::Text:
      return ExportPages(document, o.out.c_str(), ExportKind::Text);
    case TrfconvCommand::Rtf:
      return ExportPages(document, o.out.c_str(), ExportKind::Rtf);
    case TrfconvCommand::Png:
      return SavePng(laidOut, o);
    case TrfconvCommand::Pdf:
      return SavePdf(document, o);
    case TrfconvCommand::Send:  // with --pdf only: a plain send runs before Qt starts
      return RunTrfconvSend(o, stderr, &document);
    // Help is answered in main before Qt starts; reaching here it ends as a usage error.
    case TrfconvCommand::Help:
      break;
  }
  return kExitUsage;
}

}  // namespace

int RunTrfconv(const TrfconvOptions& o) {
  if (const int code = CheckFiles(o); code != kExitOk) return code;

  std::unique_ptr<QtPrinterDevice> printer;
  if (!o.noPrinter) {
    printer = std::make_unique<QtPrinterDevice>();
    if (o.printer && !printer->selectPrinter(*o.printer)) {
      ShowErrorDlg("No existe la impresora", ConsoleText(*o.printer));
      return kExitUsage;
    }
  }
  // Declared before laidOut, so the document is destroyed before the folder that holds its work
  // files.
  const PrivateFolder temp("trfconv-");
  if (temp.path().empty()) {
    ShowErrorDlg("No se puede crear la carpeta temporal", SystemErrorText(errno));
    return kExitFailed;
  }

  // A null printer, from the no-printer option, lays out as with no printer installed.
  LaidOutDocument laidOut(printer.get(), temp.path());
  const Outcome loaded = laidOut.Load(o);
  ShowOutcome(loaded);
  if (!loaded.ok() || InterruptSignal() != 0) return kExitFailed;
  const int code = RunCommand(laidOut, printer.get(), o);
  return InterruptSignal() != 0 ? kExitFailed : code;
}

}  // namespace tolv
