/*
 * Checks how a "save as" is chosen from the extensions of the source and target paths.
 * SaveAsActionFor maps each pair to Copy, ExportText, ExportRtf, ExportPdf or Refuse.
 * SaveFilterFor builds the dialog's filter string from the source kind. RefusalDetail names both
 * files in the refusal message. The cases show that extensions compare without regard to case and
 * that only the last path component is read.
 */
#include <gtest/gtest.h>

#include "report/SaveAsChoice.h"

namespace tolv {
namespace {

// A .trf source goes to .trf, .txt, .rtf or .pdf and is refused elsewhere. A .txt source is copied
// to .txt or .log, refused as .trf or .rtf, and exported as PDF.
TEST(SaveAsChoice, EveryPairOfKindsAsTheTableSays) {
  using enum SaveAsAction;
  struct Case {
    const char* source;
    const char* target;
    SaveAsAction action;
  };
  const Case cases[] = {
      {"/r/ventas.trf", "/o/copia.TRF", Copy},
      {"/r/ventas.trf", "/o/v.TXT", ExportText},
      {"/r/ventas.TRF", "/o/v.Rtf", ExportRtf},
      {"/r/ventas.trf", "/o/v.doc", Refuse},
      {"/r/ventas.trf", "/o/sin_extension", Refuse},
      {"/r/notas.txt", "/o/n.trf", Refuse},
      {"/r/notas.txt", "/o/n.txt", Copy},
      {"/r/notas.txt", "/o/n.rtf", Refuse},
      {"/r/notas.txt", "/o/n.log", Copy},
      {"/r/datos.csv", "/o/d.trf", Refuse},
      {"/r/datos.csv", "/o/d.txt", Copy},
      {"/r/datos.csv", "/o/d.rtf", Copy},
      {"/r/datos.csv", "/o/d.csv", Copy},
      // An RTF source is no report and no text.
      {"/r/carta.rtf", "/o/c.rtf", Copy},
      {"/r/carta.rtf", "/o/c.trf", Refuse},
      // Any source becomes the pages as drawn, but a PDF is kept as it is.
      {"/r/ventas.trf", "/o/v.PDF", ExportPdf},
      {"/r/notas.txt", "/o/n.pdf", ExportPdf},
      {"/r/datos.csv", "/o/d.pdf", ExportPdf},
      {"/r/carta.rtf", "/o/c.pdf", ExportPdf},
      {"/r/manual.pdf", "/o/m.pdf", Copy},
      {"/r/manual.pdf", "/o/m.trf", Refuse},
      {"/r/manual.pdf", "/o/m.txt", Copy},
      // Only the file name's extension counts, not a dot in a folder.
      {"/r/dir.trf/ventas", "/o/v.txt", Copy},
  };
  // Streaming source and target names the failing row, since one loop checks them all.
  for (const Case& c : cases)
    EXPECT_EQ(SaveAsActionFor(c.source, c.target), c.action) << c.source << " -> " << c.target;
}

TEST(SaveAsChoice, FilterFollowsTheSourceKind) {
  EXPECT_EQ(SaveFilterFor("/a/b.Trf"),
            "Formato de informes Vivi (*.trf)|*.trf|Formato RTF (*.rtf)|*.rtf|"
            "Archivo de Texto (*.txt)|*.txt|Documento PDF (*.pdf)|*.pdf");
  EXPECT_EQ(SaveFilterFor("/a/b.txt"), "Archivo de Texto (*.txt)|*.txt|Documento PDF (*.pdf)|*.pdf");
  // An .rtf source offers a catch-all filter plus PDF, with no report or text entry.
  EXPECT_EQ(SaveFilterFor("/a/b.rtf"), "Todos los Archivos (*.*)|*.*|Documento PDF (*.pdf)|*.pdf");
}

TEST(SaveAsChoice, RefusalNamesBothFilesWithoutFolders) {
  EXPECT_EQ(RefusalDetail("/home/ana/ventas.trf", "/tmp/x/ventas.doc"), "ventas.trf -> ventas.doc");
}

}  // namespace
}  // namespace tolv
