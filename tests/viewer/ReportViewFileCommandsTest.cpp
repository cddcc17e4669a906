// Open, save as, the network copy, commands without a document, and mail,
// which this window does not offer.
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "viewer/ViewerFixture.h"

namespace tolv::testing {
namespace {

// Helpers for the file commands, which these tests answer through the viewer's scripted answers
// (openAnswer, saveAnswer, folderAnswer).
class FileCommandsTest : public ViewerTest {
protected:
  QString Q(const std::string& path) const { return QString::fromStdString(path); }
  // Compared whole, without printing report bytes on a failure.
  static bool SameBytes(const std::string& a, const std::string& b) {
    const std::string bytes = ScratchFolder::read(a);
    // An empty first file counts as different, so a copy that wrote nothing, or two missing files,
    // never pass as equal.
    return !bytes.empty() && bytes == ScratchFolder::read(b);
  }
  // Compared before and after a step, this count tells whether the command reported anything.
  std::size_t Messages() const { return services.messages.size(); }
  // back() on an empty list is undefined, so callers assert the count first.
  const RecordingServices::Message& LastMessage() const { return services.messages.back(); }
};

TEST_F(FileCommandsTest, MissingFileLeavesTheDocumentCommandsUnavailable) {
  // Each round is run with the open command both allowed and disallowed. The second argument to
  // Open controls whether the open command is offered.
  for (const bool openAllowed : {true, false}) {
    SCOPED_TRACE(openAllowed);
    Open(scratch.path("no-such.trf"), openAllowed);
    // With nothing loaded the title stays empty rather than naming the missing file.
    EXPECT_EQ(viewer->windowTitle(), "");
    for (QAction* off : {viewer->tbGuardar, viewer->tbRed, viewer->tbPaginar, viewer->tbRePag,
                         viewer->tbAvPag})
      EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_EQ(viewer->tbAbrir->isEnabled(), openAllowed);
    // The menu items are read only after PmArchivoPopup, the popup handler of the file menu; the
    // toolbar actions above are checked without it.
    viewer->PmArchivoPopup();
    EXPECT_FALSE(viewer->imGuardar->isEnabled());
    EXPECT_FALSE(viewer->IraPgina1->isEnabled());
    EXPECT_FALSE(viewer->imRed->isEnabled());
    EXPECT_EQ(viewer->imAbrir->isEnabled(), openAllowed);
  }
}

TEST_F(FileCommandsTest, MailFollowsTheDocument) {
  Open("");
  // With no document, every mail action is off, on the toolbar and in the menu alike.
  viewer->PmArchivoPopup();
  for (QAction* off : {viewer->tbMail, viewer->mailServer, viewer->mailVivi})
    EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
  EXPECT_FALSE(viewer->imMail->isEnabled());
  viewer->LoadReport(Sample("ventas.trf"));
  viewer->PmArchivoPopup();
  // Once a report is loaded, the same actions come on.
  for (QAction* on : {viewer->tbMail, viewer->mailServer, viewer->mailVivi})
    EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
  EXPECT_TRUE(viewer->imMail->isEnabled());
}

TEST_F(FileCommandsTest, OpenNamesTheWindowAfterTheNewFile) {
  Open(Sample("ventas.trf"));
  // An empty answer stands for a cancelled open dialog, so the title keeps the document already
  // shown.
  viewer->openAnswer.clear();  // cancelled: nothing changes
  viewer->Trigger(viewer->imAbrir);
  EXPECT_EQ(viewer->windowTitle(), "ventas.trf");

  // A plain text file opens too and starts on page 1.
  viewer->openAnswer = Q(Sample("notas.txt"));
  viewer->Trigger(viewer->imAbrir);
  EXPECT_EQ(viewer->windowTitle(), "notas.txt");
  EXPECT_EQ(viewer->Document().SourceName(), scratch.path("notas.txt"));
  EXPECT_EQ(viewer->Document().CurrentPage(), 1);

  // A path handed to OpenDocument replaces the document at once. 200 lines fill at least three
  // pages.
  viewer->OpenDocument(Q(LongReport("largo.trf", 200)));
  EXPECT_EQ(viewer->windowTitle(), "largo.trf");
  EXPECT_GE(viewer->Document().PageCount(), 3);

  QMimeData dragged;
  dragged.setUrls({QUrl::fromLocalFile(Q(scratch.path("ventas.trf")))});
  // The drag must be accepted on enter before the drop is sent. Qt takes a QPoint for the enter
  // event and a QPointF for the drop.
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewer.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewer.get(), &drop);
  EXPECT_EQ(viewer->windowTitle(), "ventas.trf");
  EXPECT_EQ(viewer->Document().SourceName(), scratch.path("ventas.trf"));
}

// A file that is not there, named on the command line or by a second start,
// is told with its name; the document shown stays, and so does the title.
TEST_F(FileCommandsTest, AMissingFileIsToldAndTheDocumentShownStays) {
  const std::string missing = scratch.path("no-existe.trf");
  // Opening on a missing path gives exactly one error, naming the full path.
  Open(missing);
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].message, "No existe el archivo: " + missing);

  const std::string ventas = Sample("ventas.trf");
  Open(ventas);
  const std::int32_t pages = viewer->Document().PageCount();
  // Cleared so that the count below covers only the handover.
  services.errors.clear();
  viewer->OpenDocument(Q(missing));
  ASSERT_EQ(services.errors.size(), 1u);
  EXPECT_EQ(services.errors[0].message, "No existe el archivo: " + missing);
  // The refused path leaves the source, the page count and the title as they were.
  EXPECT_EQ(viewer->Document().SourceName(), ventas);
  EXPECT_EQ(viewer->Document().PageCount(), pages);
  EXPECT_EQ(viewer->windowTitle(), "ventas.trf");
}

// A FIFO, a device, a socket or a folder, from the command line, the open
// dialog, a second start or a drop: refused at once, naming the path; the
// document shown stays.
TEST_F(FileCommandsTest, OnlyARegularFileIsOpened) {
  const std::string fifo = scratch.path("tubo.trf");
  // mkfifo creates a named pipe readable and writable by the owner only. The test stops here if
  // the system refuses to create it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Each case pairs a path with the phrase its error details must contain.
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {{fifo, "es una tuber\xED" "a con nombre (FIFO)"},
               {"/dev/zero", "es un dispositivo"},
               {scratch.path(""), "es una carpeta"}};
  // The four ways to open, in this order: the command line, the open dialog, a handover by
  // OpenDocument, and a drop.
  const std::function<void(const std::string&)> ways[] = {
      [&](const std::string& p) { Open(p); },
      [&](const std::string& p) {
        viewer->openAnswer = Q(p);
        viewer->Trigger(viewer->imAbrir);
      },
      [&](const std::string& p) { viewer->OpenDocument(Q(p)); },
      [&](const std::string& p) {
        QMimeData dragged;
        dragged.setUrls({QUrl::fromLocalFile(Q(p))});
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewer.get(), &enter);
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewer.get(), &drop);
      },
  };
  const std::string notas = Sample("notas.txt");
  for (const auto& c : cases) {
    for (std::size_t way = 0; way < std::size(ways); ++way) {
      SCOPED_TRACE(c.path + " way " + std::to_string(way));
      // notas.txt is reopened before each attempt, so every way starts from a one-page document;
      // way 0 then replaces it with the bad path.
      Open(notas);
      services.errors.clear();
      ways[way](c.path);
      ASSERT_EQ(services.errors.size(), 1u);
      // The path must appear in the message and the reason in the details.
      EXPECT_NE(services.errors[0].message.find(c.path), std::string::npos) << services.errors[0].message;
      EXPECT_NE(services.errors[0].details.find(c.reason), std::string::npos) << services.errors[0].details;
      // From the command line there is no document yet, and none comes.
      EXPECT_EQ(viewer->Document().SourceName(), way == 0 ? std::string() : notas);
      EXPECT_EQ(viewer->Document().PageCount(), way == 0 ? 0 : 1);
    }
  }
}

TEST_F(FileCommandsTest, SaveAsFromAReportCopiesExportsOrRefuses) {
  const std::string source = Sample("ventas.trf");
  Open(source);
  viewer->saveAnswer = Q(scratch.path("copia.trf"));
  viewer->Trigger(viewer->imGuardar);
  // The save dialog is offered the document's own suffix and its name without extension, along
  // with the four target formats.
  EXPECT_EQ(viewer->saveSuffix, "trf");
  EXPECT_EQ(viewer->saveName, "ventas");
  EXPECT_EQ(viewer->saveFilter,
            "Formato de informes Vivi (*.trf);;Formato RTF (*.rtf);;Archivo de Texto (*.txt);;"
            "Documento PDF (*.pdf)");
  EXPECT_TRUE(SameBytes(scratch.path("copia.trf"), source));

  // The upper-case .TXT is still written, so the extension is matched without regard to case.
  for (const char* exported : {"paginas.TXT", "paginas.rtf"}) {
    viewer->saveAnswer = Q(scratch.path(exported));
    viewer->Trigger(viewer->imGuardar);
    EXPECT_FALSE(ScratchFolder::read(scratch.path(exported)).empty()) << exported;
  }
  const std::string rtf = ScratchFolder::read(scratch.path("paginas.rtf"));
  // rfind with position 0 checks only the start, so this asserts that the file begins with the RTF
  // header.
  EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
  viewer->saveAnswer = Q(scratch.path("paginas.pdf"));
  viewer->Trigger(viewer->imGuardar);
  EXPECT_EQ(ScratchFolder::read(scratch.path("paginas.pdf")).rfind("%PDF-", 0), 0u);
  EXPECT_EQ(Messages(), 0u);

  // .doc has no conversion: one error names the source and the target, and the target is never
  // created.
  viewer->saveAnswer = Q(scratch.path("informe.doc"));
  viewer->Trigger(viewer->imGuardar);
  ASSERT_EQ(Messages(), 1u);
  EXPECT_EQ(LastMessage().kind, MessageKind::Error);
  EXPECT_EQ(LastMessage().title, "No es posible la conversi\xF3n ...");
  EXPECT_EQ(LastMessage().message, "ventas.trf -> informe.doc");
  EXPECT_EQ(LastMessage().caption1, "&Seguir");
  EXPECT_TRUE(ScratchFolder::read(scratch.path("informe.doc")).empty());

  // Onto itself: the copy finds one file and fails.
  viewer->saveAnswer = Q(source);
  viewer->Trigger(viewer->imGuardar);
  ASSERT_EQ(Messages(), 2u);
  EXPECT_EQ(LastMessage().title, "Error al copiar Archivo ...");
  // The copy error carries the source path and the reason.
  EXPECT_EQ(LastMessage().message, source + ": el origen y el destino son el mismo archivo");

  // An empty answer stands for a cancelled save dialog; no new message follows.
  viewer->saveAnswer.clear();  // cancelled
  viewer->Trigger(viewer->imGuardar);
  EXPECT_EQ(Messages(), 2u);
}

// A text source offers only text and PDF. An extension outside the filter, .log, still gets a
// byte-for-byte copy.
TEST_F(FileCommandsTest, SaveAsFromTextCopiesOrRefuses) {
  const std::string source = Sample("notas.txt");
  Open(source);
  viewer->saveAnswer = Q(scratch.path("notas.log"));
  viewer->Trigger(viewer->imGuardar);
  EXPECT_EQ(viewer->saveFilter, "Archivo de Texto (*.txt);;Documento PDF (*.pdf)");
  EXPECT_TRUE(SameBytes(scratch.path("notas.log"), source));

  viewer->saveAnswer = Q(scratch.path("notas.rtf"));
  viewer->Trigger(viewer->imGuardar);
  // RTF is refused for a text source, with the same source-to-target message.
  ASSERT_EQ(Messages(), 1u);
  EXPECT_EQ(LastMessage().message, "notas.txt -> notas.rtf");
}

TEST_F(FileCommandsTest, NetworkCopyGoesIntoTheChosenFolder) {
  const std::string source = Sample("ventas.trf");
  Open(source);
  // An empty answer stands for a cancelled folder dialog and tells nothing.
  viewer->folderAnswer.clear();  // cancelled
  viewer->Trigger(viewer->imRed);
  EXPECT_EQ(Messages(), 0u);

  const std::string destination = scratch.path("red");
  // The destination folder must exist before the copy. The copy keeps the source's file name
  // inside it.
  std::filesystem::create_directory(destination);
  viewer->folderAnswer = Q(destination);
  viewer->Trigger(viewer->imRed);
  EXPECT_EQ(viewer->folderPrompt, "Enviar Archivo a Destino en La Red ...");
  EXPECT_TRUE(SameBytes(destination + "/ventas.trf", source));
  EXPECT_EQ(Messages(), 0u);

  // The source's own folder: nothing to copy onto itself.
  viewer->folderAnswer = Q(scratch.path(""));
  viewer->Trigger(viewer->imRed);
  ASSERT_EQ(Messages(), 1u);
  EXPECT_EQ(LastMessage().kind, MessageKind::Error);
  EXPECT_EQ(LastMessage().title, "Error al enviar Informe ...");
  // The destination, then why the copy failed.
  const std::string told = "Destino: " + scratch.path("") + "\r";
  EXPECT_EQ(LastMessage().message.substr(0, told.size()), told);
  // The message must go on after the destination, carrying the cause of the failure.
  EXPECT_GT(LastMessage().message.size(), told.size());
  EXPECT_EQ(LastMessage().caption1, "&Seguir");
}

TEST_F(FileCommandsTest, ComponentsCarryTheirHintsAndGlyphs) {
  // Hints, image indexes and icons are set up without a document.
  Open("");
  struct Component {
    const char* name;
    const char* hint;
    int image;
  };
  const Component toolbar[] = {
      {"tbAbrir", "Abrir Archivo ...", 3},
      {"tbGuardar", "Guardar Archivo Como ...", 4},
      {"tbMail", "Enviar Archivo a destinatarios de Correo Electr\u00f3nico ...", 5},
      {"tbRed", "Enviar Archivo a Destino en La Red ...", 6},
      {"tbFuente", "Seleccionar Fuente del Documento ...", 7},
      {"tbColor", "Color de la linea de las tablas ...", 13},
      {"tbPaginar",
       "Cargar de nuevo el informe ajustandolo a margenes, fuente e impresora seleccionados ..", 11},
      {"tbPrint", "Imprimir Archivo en Impresora Seleccionada ...", 8},
      {"tbRePag", "P\u00e1gina Anterior ...", 9},
      {"tbAvPag", "Siguiente P\u00e1gina ...", 10},
  };
  for (const Component& c : toolbar) {
    SCOPED_TRACE(c.name);
    QAction* action = Find(c.name);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->toolTip(), QString::fromUtf8(c.hint));
    // ImageIndex is a dynamic property, read back as an int.
    EXPECT_EQ(action->property("ImageIndex").toInt(), c.image);
    EXPECT_FALSE(action->icon().isNull());
  }
  const QList<QAction*> menu = Find<QMenu>("PmArchivo")->actions();
  QStringList texts;
  // Separators are written as "-", so one joined string checks both the order of the items and
  // where the breaks fall.
  for (const QAction* item : menu) texts << (item->isSeparator() ? "-" : item->text());
  EXPECT_EQ(texts.join("|"),
            QString::fromUtf8("&Abrir|&Guardar Como ...|Co&piar|-|&Enviar a ...|-|&Fuente ...|"
                              "&Tablas ...|&Zoom|-|&Imprimir ...|I&mpresora|-|&Repaginar|Re&cargar|"
                              "&Buscar ...|I&r a ...|-|A&yuda|"
                              "A&cerca de ...|-|&Salir"));
  // Find has a glyph of its own, on the button and the item alike.
  for (const char* name : {"tbBuscar", "imBuscar"}) {
    SCOPED_TRACE(name);
    QAction* action = Find(name);
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->icon().isNull());
  }
  EXPECT_EQ(Find("tbBuscar")->toolTip(), "Buscar en el informe ... (Ctrl+F)");
}

}  // namespace
}  // namespace tolv::testing
