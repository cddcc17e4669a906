/*
 * Builds the report viewer's main window: a toolbar, an untitled file menu, margin rulers along
 * the top and left, a scroll box holding the white page, a find bar and a status bar. The
 * constructor runs the Build steps in a fixed order, since later steps use widgets made by earlier
 * ones. The menu copies the toolbar's shortcuts, BuildLayout places the rulers BuildRulers makes,
 * and the event filter goes on the viewport of the scroll box BuildSheet made. Toolbar and menu
 * items record their image number in an ImageIndex property.
 */
#include "viewer/qt/fReportView.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "common/qt/DialogLook.h"
#include "platform/qt/QtPrinterDevice.h"
#include "platform/qt/ScreenMetrics.h"
#include "print/PrintGuard.h"
#include "viewer/qt/FindBar.h"
#include "viewer/qt/HeldDocument.h"
#include "viewer/qt/PaperView.h"
#include "viewer/qt/RulerLabel.h"
#include "viewer/qt/ViewerResources.h"
#include "viewer/settings/AppSettings.h"
#include "viewer/settings/TempFolder.h"

namespace tolv {

namespace {

// Height of the top ruler, width of the left one, and the side of the corner square between them.
constexpr int kRulerThickness = 16;  // pixels
constexpr int kInitialWidth = 652;
constexpr int kInitialHeight = 453;
// A toolbar button's or menu item's action with its text, hint and glyph.
QAction* NewAction(QObject* parent, const char* name, const QString& text, const QString& hint = {},
                   int image = -1) {
  // An empty hint or a negative image leaves the action with no tooltip or ImageIndex property; -1
  // is the default for items without a glyph.
  auto* action = Named(new QAction(text, parent), name);
  if (!hint.isEmpty()) action->setToolTip(hint);
  if (image >= 0) action->setProperty("ImageIndex", image);
  return action;
}

QMenu* NewMenu(QWidget* parent, const char* name, const QString& text, int image = -1) {
  auto* menu = Named(new QMenu(text, parent), name);
  if (image >= 0) menu->setProperty("ImageIndex", image);
  return menu;
}

QAction* NewSeparator(QObject* parent, const char* name) {
  // Separators are actions too, so addActions can place them between items.
  auto* separator = Named(new QAction(parent), name);
  separator->setSeparator(true);
  return separator;
}

QWidget* WhitePanel(QWidget* parent, const char* name) {
  auto* panel = Named(new QWidget(parent), name);
  // Its own role: the scroll box's dark one would otherwise pass down to it.
  panel->setBackgroundRole(QPalette::Window);
  // Without autoFillBackground the white Window colour would not be painted, and the panel would
  // show the scroll box behind it.
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, Qt::white);
  panel->setPalette(palette);
  return panel;
}

QLabel* Ruler(QWidget* parent, const char* name, const QString& hint, Qt::Orientation orientation) {
  // Every ruler gets the same thickness, so the top and left rulers match.
  auto* ruler = Named(new RulerLabel(orientation, kRulerThickness, parent), name);
  ruler->setToolTip(hint);
  return ruler;
}

}  // namespace

// The default device is a QtPrinterDevice; the other constructor accepts any PrinterJobDevice.
Tfrv::Tfrv() : Tfrv(std::make_unique<QtPrinterDevice>()) {}

// printer_ keeps ownership of the device, while document_ is handed page_ and the raw pointer from
// printer_.get().
Tfrv::Tfrv(std::unique_ptr<PrinterJobDevice> printer)
    : printer_(std::move(printer)),
      heldDocument_(new HeldDocument([this] { return HoldsHandOver() || PrintInProgress(); },
                                     [this](const QString& path) { OpenDocument(path); }, this)),
      page_(ScreenDpi(), ScreenDpi()),
      document_(page_, printer_.get(), WorkFolder()) {
  setObjectName("frv");
  // The starting size is fixed in pixels.
  resize(kInitialWidth, kInitialHeight);
  LoadViewerResources();
  setWindowIcon(ViewerWindowIcon());
  setContextMenuPolicy(Qt::CustomContextMenu);
  setAcceptDrops(true);
  BuildToolbar();
  BuildMenu();
  BuildSheet();
  BuildStatusBar();
  BuildLayout();
  ConnectCommands();
  WatchSource();
  // Set before UpdateCommandButtons runs.
  printersPresent_ = HasPrinters();
  UpdateCommandButtons();
  document_.ShowPagesEarly([this] { ShowDocumentChange(); });
  // The window sees every key before its controls do.
  qApp->installEventFilter(this);
  // Besides the application-wide filter, the viewport's events reach this window directly.
  ScrollBox->viewport()->installEventFilter(this);
}

// The application-wide filter goes with the window, so qApp sends no events to a destroyed object.
Tfrv::~Tfrv() { qApp->removeEventFilter(this); }

void Tfrv::BuildToolbar() {
  TbMain = Named(new QToolBar(this), "TbMain");
  // Fixed in place: it can be neither dragged nor torn off.
  TbMain->setMovable(false);
  TbMain->setFloatable(false);
  TbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  addToolBar(Qt::TopToolBarArea, TbMain);

  TbArchivo = Named(new QToolButton(TbMain), "TbArchivo");
  TbArchivo->setText("&Archivo");
  // Image 0 is the file button's glyph.
  TbArchivo->setProperty("ImageIndex", 0);
  TbArchivo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  TbArchivo->setAutoRaise(true);
  SetTextColour(TbArchivo, kNavyText);
  TbMain->addWidget(TbArchivo);

  Pzoom = Named(new QLabel("Zoom", TbMain), "Pzoom");
  Pzoom->setContentsMargins(6, 0, 4, 0);
  SetTextColour(Pzoom, kNavyText);
  TbMain->addWidget(Pzoom);

  CbZoom = Named(new QComboBox(TbMain), "CbZoom");
  // Item order gives the zoom numbers kept in the settings: 0 is 100 %, 1 is 75 % and 2 is 50 %.
  CbZoom->addItems({"100%", "75%", "50%"});
  CbZoom->setMaxVisibleItems(3);
  CbZoom->setToolTip("Zoom");
  // Click focus only, so tabbing passes over the combo.
  CbZoom->setFocusPolicy(Qt::ClickFocus);
  QPalette palette = CbZoom->palette();
  // The combo's field and button take the palette's tooltip background.
  palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::Button, palette.color(QPalette::ToolTipBase));
  CbZoom->setPalette(palette);
  TbMain->addWidget(CbZoom);

  // A nested toolbar, icon-only at 16 pixels, holds the action buttons inside the main one.
  ToolBar1 = Named(new QToolBar(TbMain), "ToolBar1");
  ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ToolBar1->setIconSize(QSize(16, 16));
  TbMain->addWidget(ToolBar1);

  // The last argument is each action's image number; tbBuscar has none and shows no glyph.
  tbAbrir = NewAction(this, "tbAbrir", "...", "Abrir Archivo ...", 3);
  tbGuardar = NewAction(this, "tbGuardar", "Guardar", "Guardar Archivo Como ...", 4);
  tbMail = NewAction(this, "tbMail", "Correo",
                     "Enviar Archivo a destinatarios de Correo Electr\u00f3nico ...", 5);
  tbRed = NewAction(this, "tbRed", "Red", "Enviar Archivo a Destino en La Red ...", 6);
  tbFuente = NewAction(this, "tbFuente", "Fuente", "Seleccionar Fuente del Documento ...", 7);
  tbColor = NewAction(this, "tbColor", "Color", "Color de la linea de las tablas ...", 13);
  tbPaginar = NewAction(
      this, "tbPaginar", "Repaginar",
      "Cargar de nuevo el informe ajustandolo a margenes, fuente e impresora seleccionados ..",
      11);
  tbPrint = NewAction(this, "tbPrint", "Imprimir", "Imprimir Archivo en Impresora Seleccionada ...",
                      8);
  tbRePag = NewAction(this, "tbRePag", "<", "P\u00e1gina Anterior ...", 9);
  tbAvPag = NewAction(this, "tbAvPag", ">", "Siguiente P\u00e1gina ...", 10);
  tbBuscar = NewAction(this, "tbBuscar", "Buscar", "Buscar en el informe ... (Ctrl+F)");
  // The platform's standard keys for find, open, save and print.
  tbBuscar->setShortcut(QKeySequence::Find);
  tbAbrir->setShortcut(QKeySequence::Open);
  tbGuardar->setShortcut(QKeySequence::Save);
  tbPrint->setShortcut(QKeySequence::Print);

  ToolBar1->addActions({tbAbrir, tbGuardar});
  ToolBar1->addSeparator();
  ToolBar1->addActions({tbMail, tbRed});
  ToolBar1->addSeparator();
  ToolBar1->addActions({tbFuente, tbColor, tbPaginar});
  ToolBar1->addSeparator();
  ToolBar1->addAction(tbPrint);
  ToolBar1->addSeparator();
  ToolBar1->addActions({tbRePag, tbAvPag});
  ToolBar1->addSeparator();
  ToolBar1->addAction(tbBuscar);
}

void Tfrv::BuildMenu() {
  // The menu has no title.
  PmArchivo = NewMenu(this, "PmArchivo", QString());
  imAbrir = NewAction(this, "imAbrir", "&Abrir", {}, 3);
  imGuardar = NewAction(this, "imGuardar", "&Guardar Como ...", {}, 4);
  // Separators are placed in menu order below, not here.
  N2 = NewSeparator(this, "N2");
  Enviar = NewMenu(PmArchivo, "Enviar", "&Enviar a ...");
  imMail = NewMenu(Enviar, "imMail", "&Destinatario Correo Electronico ...", 5);
  mailServer = NewAction(this, "mailServer", "&Servidor de Correo del Sistema");
  mailVivi = NewAction(this, "mailVivi", "Servicio de Correo &Vivi");
  imRed = NewAction(this, "imRed", "Destino en la &Red ...", {}, 6);
  N6 = NewSeparator(this, "N6");
  imFuente = NewAction(this, "imFuente", "&Fuente ...", {}, 7);
  imTablas = NewMenu(PmArchivo, "imTablas", "&Tablas ...", 12);
  imColor = NewAction(this, "imColor", "&Color de las L\u00edneas ...", {}, 13);
  imZoom = NewMenu(PmArchivo, "imZoom", "&Zoom");
  Z100 = NewAction(this, "Z100", "100 %");
  Z75 = NewAction(this, "Z75", "75 %");
  Z50 = NewAction(this, "Z50", "50 %");
  N3 = NewSeparator(this, "N3");
  imPrint = NewAction(this, "imPrint", "&Imprimir ...", {}, 8);
  imImpresora = NewMenu(PmArchivo, "imImpresora", "I&mpresora");
  imSelLpt = NewAction(this, "imSelLpt", "&Seleccionar/Configurar Impresora ...");
  imPrintDialog = NewAction(this, "imPrintDialog", "&Mostrar Dialogo de Impresi\u00f3n");
  N4 = NewSeparator(this, "N4");
  imRepaginar = NewAction(this, "imRepaginar", "&Repaginar", {}, 11);
  imBuscar = NewAction(this, "imBuscar", "&Buscar ...");
  Ira1 = NewMenu(PmArchivo, "Ira1", "I&r a ...");
  imPpage = NewAction(this, "imPpage", "&Primera P\u00e1gina");
  imRePag = NewAction(this, "imRePag", "P\u00e1gina &Anterior", {}, 9);
  IraPgina1 = NewAction(this, "IraPgina1", "... P\u00e1&gina ...");
  imAvPag = NewAction(this, "imAvPag", "&Siguiente P\u00e1gina", {}, 10);
  imLpage = NewAction(this, "imLpage", "&Ultima P\u00e1gina");
  N5 = NewSeparator(this, "N5");
  Ayuda1 = NewAction(this, "Ayuda1", "A&yuda");
  Acercade1 = NewAction(this, "Acercade1", "A&cerca de ...", {}, 14);
  N1 = NewSeparator(this, "N1");
  Salir1 = NewAction(this, "Salir1", "&Salir");
  Salir1->setShortcut(QKeySequence::Quit);
  addAction(Salir1);  // its shortcut works while the menu is closed
  imCopiar = NewAction(this, "imCopiar", "Co&piar");
  imCopiar->setShortcut(QKeySequence::Copy);
  imRecargar = NewAction(this, "imRecargar", "Re&cargar");
  imRecargar->setShortcut(QKeySequence::Refresh);
  // Added to the window too, so Copy and Refresh keep working while the menu is closed.
  addActions({imCopiar, imRecargar});
  N7 = NewSeparator(this, "N7");
  // In the menu while they name a file.
  for (std::size_t slot = 0; slot < imRecientes.size(); ++slot) {
    // Named imReciente1, imReciente2 and so on, counting from one; each starts with empty text.
    const std::string name = "imReciente" + std::to_string(slot + 1);
    imRecientes[slot] = NewAction(this, name.c_str(), QString());
  }
  // The toolbar's shortcuts shown in the menu; taken there only while it is open.
  imAbrir->setShortcut(tbAbrir->shortcut());
  imGuardar->setShortcut(tbGuardar->shortcut());
  imPrint->setShortcut(tbPrint->shortcut());
  // In a widget context these copies fire only while their menu has focus. The toolbar actions
  // keep the window-wide keys, so no key sequence is claimed twice in one context.
  for (QAction* item : {imAbrir, imGuardar, imPrint}) item->setShortcutContext(Qt::WidgetShortcut);

  auto* zoomGroup = new QActionGroup(this);
  QAction* const zooms[] = {Z100, Z75, Z50};
  // Each zoom action carries its index as data, in the same order as the CbZoom items. The group
  // is exclusive by default, so only one zoom is ever checked.
  for (int tag = 0; tag < 3; ++tag) {
    QAction* z = zooms[tag];
    z->setCheckable(true);
    z->setData(tag);
    zoomGroup->addAction(z);
  }
  // The print-dialog option starts checked.
  imPrintDialog->setCheckable(true);
  imPrintDialog->setChecked(true);
  // Help and about show once the viewer is initialised.
  for (QAction* hidden : {N5, Ayuda1, Acercade1}) hidden->setVisible(false);

  // Sub-menus are filled before they join PmArchivo, in the order they appear.
  imMail->addActions({mailServer, mailVivi});
  Enviar->addMenu(imMail);
  Enviar->addAction(imRed);
  imTablas->addAction(imColor);
  imZoom->addActions({Z100, Z75, Z50});
  imImpresora->addActions({imSelLpt, imPrintDialog});
  Ira1->addActions({imPpage, imRePag, IraPgina1, imAvPag, imLpage});

  // Top-level menu order: file, send, font and tables, zoom, printing, paging and search, go to,
  // help, exit.
  PmArchivo->addActions({imAbrir, imGuardar, imCopiar, N2});
  PmArchivo->addMenu(Enviar);
  PmArchivo->addActions({N6, imFuente});
  PmArchivo->addMenu(imTablas);
  PmArchivo->addMenu(imZoom);
  PmArchivo->addActions({N3, imPrint});
  PmArchivo->addMenu(imImpresora);
  PmArchivo->addActions({N4, imRepaginar, imRecargar, imBuscar});
  PmArchivo->addMenu(Ira1);
  PmArchivo->addActions({N5, Ayuda1, Acercade1, N1, Salir1});
}

void Tfrv::BuildRulers(QWidget* client) {
  PanelTop1 = Named(new QWidget(client), "PanelTop1");
  // The top ruler panel is one ruler thick. A square as wide as the left ruler sits at its start,
  // so the top ruler lines up with the page and not with the left ruler.
  PanelTop1->setFixedHeight(kRulerThickness);
  PanelTopLeft1 = Named(new QWidget(PanelTop1), "PanelTopLeft1");
  PanelTopLeft1->setFixedSize(kRulerThickness, kRulerThickness);
  PanelTopClient1 = Named(new QWidget(PanelTop1), "PanelTopClient1");
  auto* top = new QHBoxLayout(PanelTop1);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  top->addWidget(PanelTopLeft1);
  top->addWidget(PanelTopClient1, 1);

  SMh = Named(new QSplitter(Qt::Horizontal, PanelTopClient1), "SMh");
  // Dragging the handle resizes the margin ruler live.
  SMh->setOpaqueResize(true);
  SMh->setChildrenCollapsible(false);
  PMargenIzquierdo = Ruler(SMh, "PMargenIzquierdo", "Margen Izquierdo", Qt::Horizontal);
  PRestoHorizontal = Named(new QWidget(SMh), "PRestoHorizontal");
  SMh->addWidget(PMargenIzquierdo);
  SMh->addWidget(PRestoHorizontal);
  // Stretch factor 0 keeps the margin ruler's size when the window resizes; the rest takes the
  // change.
  SMh->setStretchFactor(0, 0);
  SMh->setStretchFactor(1, 1);
  auto* topClient = new QHBoxLayout(PanelTopClient1);
  topClient->setContentsMargins(0, 0, 0, 0);
  topClient->addWidget(SMh);

  PanelLeft1 = Named(new QWidget(client), "PanelLeft1");
  // Fixed to one ruler width; the vertical splitter inside works like the top one, down the page.
  PanelLeft1->setFixedWidth(kRulerThickness);
  SMv = Named(new QSplitter(Qt::Vertical, PanelLeft1), "SMv");
  SMv->setOpaqueResize(true);
  SMv->setChildrenCollapsible(false);
  PMargenSuperior = Ruler(SMv, "PMargenSuperior", "Margen Superior", Qt::Vertical);
  PanelRestoVertical = Named(new QWidget(SMv), "PanelRestoVertical");
  SMv->addWidget(PMargenSuperior);
  SMv->addWidget(PanelRestoVertical);
  SMv->setStretchFactor(0, 0);
  SMv->setStretchFactor(1, 1);
  auto* left = new QHBoxLayout(PanelLeft1);
  left->setContentsMargins(0, 0, 0, 0);
  left->addWidget(SMv);
}

void Tfrv::BuildSheet() {
  ScrollBox = Named(new QScrollArea(this), "ScrollBox");
  ScrollBox->setFrameShape(QFrame::NoFrame);
  ScrollBox->setBackgroundRole(QPalette::Dark);
  // The page panel keeps its own size, and the scroll box scrolls over it rather than stretching
  // it.
  ScrollBox->setWidgetResizable(false);
  ScrollBox->setFocusPolicy(Qt::StrongFocus);
  // Made with no parent; setWidget below hands it to the scroll box, which then owns it.
  PanelFondo = WhitePanel(nullptr, "PanelFondo");
  MargenSuperior = WhitePanel(PanelFondo, "MargenSuperior");
  MargenIzquierdo = WhitePanel(PanelFondo, "MargenIzquierdo");
  MargenInferior = WhitePanel(PanelFondo, "MargenInferior");
  PFondoImagen = WhitePanel(PanelFondo, "PFondoImagen");
  // Papel paints page_ and sits inside PFondoImagen.
  Papel = Named(new PaperView(page_, PFondoImagen), "Papel");
  ScrollBox->setWidget(PanelFondo);
}

void Tfrv::BuildStatusBar() {
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(true);
  // Widths of the three panels; StatusPanels must hold three, or kWidths is read past its end.
  constexpr std::array<int, 3> kWidths = {125, 150, 250};
  for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
    const std::string name = "StatusBar1Panel" + std::to_string(i);
    auto* panel = Named(new QLabel(StatusBar1), name.c_str());
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setFixedWidth(kWidths[i]);
    if (i == 0) {
      panel->setAlignment(Qt::AlignCenter);
      // The longest count a report reaches, with room for the frame.
      const int longest = panel->fontMetrics().horizontalAdvance("P\u00e1gina 99.999 de 99.999");
      panel->setFixedWidth(std::max(kWidths[i], longest + 4 * panel->frameWidth() + 8));
    }
    StatusBar1->addWidget(panel);
    StatusPanels[i] = panel;
  }
  // Hidden and never focused; a click calls CancelLayout.
  BtCancelarCarga = Named(new QPushButton(QStringLiteral("Cancelar"), StatusBar1), "BtCancelarCarga");
  BtCancelarCarga->setFocusPolicy(Qt::NoFocus);
  BtCancelarCarga->hide();
  connect(BtCancelarCarga, &QPushButton::clicked, this, &Tfrv::CancelLayout);
  StatusBar1->addWidget(BtCancelarCarga);
  setStatusBar(StatusBar1);
}

void Tfrv::BuildLayout() {
  auto* client = new QWidget(this);
  BuildRulers(client);
  // ScrollBox was made as a child of the window and moves into the client widget before the grid
  // places it.
  ScrollBox->setParent(client);
  auto* grid = new QGridLayout(client);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  // Row 0 holds the top ruler across both columns, row 1 the left ruler and the scroll box, and
  // row 2 the find bar across both.
  grid->addWidget(PanelTop1, 0, 0, 1, 2);
  grid->addWidget(PanelLeft1, 1, 0);
  grid->addWidget(ScrollBox, 1, 1);
  BarraBuscar = new FindBar(client);
  grid->addWidget(BarraBuscar, 2, 0, 1, 2);
  // Only row 1 and column 1 stretch, so the rulers and find bar keep their size while the page
  // area grows.
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(1, 1);
  setCentralWidget(client);
}

}  // namespace tolv
