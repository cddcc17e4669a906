#pragma once
// The viewer's main window: one page of the laid-out report on a white sheet
// inside a scroll box, rulers for the left and top margins, a toolbar, the
// popup menu that carries every command, and a status bar. The document and
// its geometry live in ReportDocument; this window applies what it computes
// to its panels and keeps the event handlers.
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mail/PdfAttachment.h"
#include "platform/Canvas.h"
#include "platform/PrinterDevice.h"
#include "print/PrintCommands.h"
#include "report/CellLocator.h"
#include "report/ReportDocument.h"
#include "report/ReportFinder.h"
#include "viewer/commands/CommandStates.h"
#include "viewer/qt/PageImage.h"
#include "viewer/settings/RecentFiles.h"

class QAction;
class QCloseEvent;
class QComboBox;
class QIcon;
class QKeyEvent;
class QLabel;
class QFileSystemWatcher;
class QTimer;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace tolv {

class FindBar;
class HeldDocument;
class PaperView;

class Tfrv : public QMainWindow {
  Q_OBJECT
public:
  // On the system's printers.
  Tfrv();
  // On the given printers; nullptr when none is installed.
  explicit Tfrv(std::unique_ptr<PrinterJobDevice> printer);
  ~Tfrv() override;

  // Once, after the window is created: placement, glyphs, title, caption,
  // settings and the first document. Errors are swallowed.
  void InitViewer(bool openAllowed, const std::string& settingsFile, const std::string& caption,
                  const std::string& documentPath);
  // An empty settingsFile means the program's own settings file.
  void LoadViewerSettings(bool openAllowed, const std::string& settingsFile);
  // Closes the document and deletes the work files, then writes the settings.
  void SaveViewerSettings(const std::string& settingsFile);
  // Closes the document and deletes the work files.
  void CloseDocument();
  void LoadToolbarImages();

  // The one place that applies every command's state to its toolbar button
  // and its menu item.
  void UpdateCommandButtons();
  void UpdatePageControls();
  void UpdateStatusBar();
  // Loads (or reloads) a document and shows its first page as soon as it is
  // laid out; the rest is laid out behind it. Asked during that layout, it
  // stops the layout and loads the new document once the old load has ended.
  void LoadReport(const std::string& path);
  // Stops a layout running behind the pages shown; the pages begun stay.
  void CancelLayout();

  const ReportDocument& Document() const { return document_; }
  const PageImage& Page() const { return page_; }

signals:
  // Page 1 of a report is on the sheet while the rest is still being laid out.
  void firstPageShown();

public slots:
  // As the open command with a chosen file; then the window comes to the front.
  void OpenDocument(const QString& path);

  void TbArchivoClick();
  void PmArchivoPopup();
  void CbZoomChange();
  // The user dragged a margin splitter.
  void SMhMoved();
  void SMvMoved();

public:
  // Gives the command that the toolbar button or menu item stands for, as a
  // click on it does, whether it shows enabled or not.
  void Trigger(QAction* source);

  // True when the key was taken (it then goes no further).
  bool FormKeyDown(QKeyEvent* event, QObject* receiver);

  // Components, named as their objectName.
  QToolBar* TbMain;
  QToolButton* TbArchivo;
  QLabel* Pzoom;
  QComboBox* CbZoom;
  QToolBar* ToolBar1;
  QAction *tbAbrir, *tbGuardar, *tbMail, *tbRed, *tbFuente, *tbColor, *tbPaginar, *tbPrint,
      *tbRePag, *tbAvPag, *tbBuscar;

  QMenu* PmArchivo;
  QAction *imAbrir, *imGuardar, *N2;
  QMenu *Enviar, *imMail;
  QAction *mailServer, *mailVivi, *imRed, *N6, *imFuente;
  QMenu* imTablas;
  QAction* imColor;
  QMenu* imZoom;
  QAction *Z100, *Z75, *Z50, *N3, *imPrint;
  QMenu* imImpresora;
  QAction *imSelLpt, *imPrintDialog, *N4, *imRepaginar;
  QAction* imBuscar;
  QMenu* Ira1;
  QAction *imPpage, *imRePag, *IraPgina1, *imAvPag, *imLpage, *N5, *Ayuda1, *Acercade1, *N1,
      *Salir1;
  QAction *imCopiar, *imRecargar, *N7;
  // The recent files, most recent first; the unused ones hidden.
  std::array<QAction*, kRecentFileCount> imRecientes;

  QWidget *PanelTop1, *PanelTopLeft1, *PanelTopClient1;
  QLabel* PMargenIzquierdo;
  QSplitter* SMh;
  QWidget *PRestoHorizontal, *PanelLeft1;
  QLabel* PMargenSuperior;
  QSplitter* SMv;
  QWidget* PanelRestoVertical;
  QScrollArea* ScrollBox;
  QWidget *PanelFondo, *MargenSuperior, *MargenIzquierdo, *MargenInferior, *PFondoImagen;
  PaperView* Papel;
  FindBar* BarraBuscar;
  QStatusBar* StatusBar1;
  std::array<QLabel*, 3> StatusPanels;  // "StatusBar1Panel0".."StatusBar1Panel2"
  QPushButton* BtCancelarCarga;  // shown while the layout runs behind the pages shown
  // Toolbar glyphs "TRV_0".."TRV_14"; a missing one is an empty icon.
  std::vector<QIcon> ilv;

protected:
  // Where the user chooses; tests answer here without a dialog. An empty
  // text or an empty optional means the user cancelled.
  virtual QString ChooseOpenFile(const QString& filter);
  virtual QString ChooseSaveFile(const QString& defaultSuffix, const QString& fileName,
                                 const QString& filter);
  virtual QString ChooseFolder(const QString& prompt, const QString& startFolder);
  virtual std::optional<int> AskPageNumber(int current, int last);
  virtual std::optional<FontSpec> ChooseFont(const FontSpec& initial);
  virtual std::optional<Colour> ChooseColour(Colour initial);
  // The print dialog on pages 1..pageCount. It may change the printer's
  // copies; the print command puts them back.
  virtual std::optional<PrintDialogChoice> ChoosePrintPages(std::int32_t pageCount);
  // The printer set-up dialog; false when cancelled.
  virtual bool SetUpPrinter();

  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildToolbar();
  void BuildMenu();
  void BuildRulers(QWidget* client);
  void BuildSheet();
  void BuildStatusBar();
  void BuildLayout();
  void BuildCommandTable();
  void ConnectCommands();

  // One way of giving a command: the table wires its signals, applies the
  // command's state to its button and items, and asks Allowed first.
  struct CommandRow {
    Command command;
    QAction* button;                // its toolbar button, or null
    std::vector<QAction*> items;    // its menu items; a submenu's own action stands for the submenu
    std::function<void()> handler;  // null: the items only open a submenu
  };
  // Null when the action gives no command.
  const CommandRow* RowOf(const QAction* source) const;
  // Runs the handler when the command is allowed now (false when not), then
  // shows what it changed in the document.
  bool Run(Command command, const std::function<void()>& handler);

  // The commands' handlers, run through the table.
  void imAbrirClick();
  void imGuardarClick();
  void imRedClick();
  // Hands the report to the desktop's mail program.
  void mailServerClick();
  // Opens the compose dialog on the report.
  void mailViviClick();
  void imFuenteClick();
  void imColorClick();
  // tag: 0 "100 %", 1 "75 %", 2 "50 %".
  void imZoomClick(int tag);
  void imRepaginarClick();
  void imPrintClick();
  // Prints every page at once while the tag of tbPrint is not 0.
  void tbPrintClick();
  void imSelLptClick();
  void imPrintDialogClick();
  void imPpageClick();
  void imRePagClick();
  void IraPgina1Click();
  void imAvPagClick();
  void imLpageClick();
  void Ayuda1Click();
  void Acercade1Click();
  void Salir1Click();
  // Opens the find bar.
  void imBuscarClick();
  // To the next (or previous) match of the bar's text, searching first when
  // the text, the mode or the layout changed since the last search.
  void FindStep(bool forward);
  // Reads the document's file again, staying on the current page when it is still there.
  void imRecargarClick();
  // The cells selected on the page, else the whole page as the text export writes it.
  void imCopiarClick();
  void OpenRecent(std::size_t slot);

  // The recent files follow each document loaded and are written at once.
  void RememberOpened();
  void ShowRecentFiles();
  // A document changed on disk is reloaded once its size has settled.
  void WatchSource();
  void SourceChangedOnDisk();
  void CheckSourceSettled();
  // Dragging on the page selects the cells the rectangle touches.
  bool PaperMouse(QEvent* event);
  void SelectCells(const QRect& area);
  void ClearSelection();

  bool HasPrinters() const;
  // Asks the system for printers again and shows the answer.
  void AskPrinters();
  // What the command states are decided from, as the window stands now.
  ViewerFacts Facts() const;
  CommandState StateNow(Command command) const;
  // Every handler asks first: false when the command is unavailable now, after
  // telling the user when a print job is the reason.
  bool Allowed(Command command);
  // What the print commands need, as the window stands now.
  PrintCommandContext PrintContext();
  // Gives the panels the sheet's sizes; true when the page image is new (blank).
  bool ApplySheetSizes();
  // The one place the window shows what changed in the document: the sheet,
  // the picture, the zoom, the controls and, after a load, the caption.
  void ShowDocumentChange();
  // Finds the matches of the bar's text anew, keeping the number of the
  // current match; false when the search stopped (cancelled or failed).
  bool SearchMatches(const std::string& needle, MatchMode mode);
  // The matches no longer hold: the marks go, the bar shows no count.
  void ForgetMatches();
  // Marks the matches on the page shown and scrolls to the current one when
  // it is there; after a new layout the search runs again first.
  void ShowMatches();
  // The wheel turns the page at the top or bottom of the sheet.
  bool WheelTurnsPage(int delta);
  // With "Adjuntar como PDF" chosen, swaps the report for its PDF; false when
  // it could not be made (the user was told).
  bool AttachSystemMailPdf(MailMessage& message);

  std::unique_ptr<PrinterJobDevice> printer_;
  // A load pumps messages and a dialog works on the document it was opened
  // for: a document handed over meanwhile waits.
  bool loading_ = false;
  bool exporting_ = false;
  // A mail command is running (the compose dialog, or the mail program starting).
  bool sending_ = false;
  // The report last handed to the mail program as a PDF.
  std::unique_ptr<PdfAttachment> systemMailPdf_;
  bool openAllowed_ = true;
  // Font, margins or printer changed since the layout.
  bool layoutStale_ = false;
  // The print button asks through the print dialog (else prints every page at once).
  bool askPrintDialog_ = true;
  // Asked of the system at start, after the printer set-up and when the menu
  // opens, not on every page turn (a query to the print server each time).
  bool printersPresent_ = false;
  bool HoldsHandOver() const;
  // When the status bar last showed the pages done of a running layout.
  QElapsedTimer countShown_;
  std::vector<CommandRow> commands_;
  std::string settingsFile_;  // empty: the program's own
  std::vector<std::string> recentFiles_;
  QFileSystemWatcher* sourceWatcher_ = nullptr;
  QTimer* settleTimer_ = nullptr;
  std::int64_t settleSize_ = -1;
  std::int64_t settledAt_ = 0;  // ms since the epoch the size was last seen changing
  std::optional<QPoint> dragStart_;
  std::vector<LocatedCell> pageCells_;      // the page's cells while dragging
  std::vector<LocatedCell> selectedCells_;  // in drawing order
  HeldDocument* heldDocument_;
  PageImage page_;
  ReportDocument document_;
  // The last search: its matches, what they were found for and the match
  // shown; no matches while searched_ is false.
  ReportFinder finder_;
  bool searched_ = false;
  bool searching_ = false;
  std::string foundNeedle_;
  MatchMode foundMode_ = MatchMode::IgnoreCaseAndAccents;
  std::optional<std::size_t> currentMatch_;
};

}  // namespace tolv
