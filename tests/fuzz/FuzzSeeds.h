/*
 * Each seed comes from chaining calls on its own ReportWriter and is copied out through Bytes() by
 * the add helper. The two text seeds are pushed as literal strings. The returned list keeps the
 * order of the add and push_back calls. Each name, with its .trf or .txt ending, is the file name
 * WriteFuzzSeeds writes the seed under.
 */
#pragma once
// Small inputs that between them use every instruction of the report format,
// the odd corners of the reader and plain text: where fuzzing starts, and
// inputs the replay test always runs, whatever the corpus holds.
#include <string>
#include <utility>
#include <vector>

#include "report/ReportWriter.h"

namespace tolv::fuzz {

// The name is the file name the seed is saved as, and bytes the exact file contents; bytes is a
// std::string, so it can hold zero bytes.
struct FuzzSeed {
  std::string name;
  std::string bytes;
};

inline std::vector<FuzzSeed> FuzzSeeds() {
  std::vector<FuzzSeed> seeds;
  const auto add = [&seeds](std::string name, const ReportWriter& w) {
    seeds.push_back({std::move(name), w.Bytes()});
  };
  const CellBorders box{1, 1, 1, 1};

  ReportWriter cells;
  // This chain mixes all three named alignments and one alignment cast from 0, and bordered and
  // unbordered cells. It has text with braces, a backslash and single-byte accented letters, font
  // changes both relative and absolute, and a 300-character text in a cell given width 256.
  cells.Head().Font("Courier New", 10).Cell("Cliente", 12, CellAlign::Left, 0, box, true)
      .Cell("Importe", 10, CellAlign::Right, 1, box).Cell("centro", 20, CellAlign::Centre, 2)
      .Cell("{llaves} \\barra \xE1\xE9\xF1", 30, CellAlign::Left, 1).Cell("fuera", 5,
                                                                          static_cast<CellAlign>(0), 1)
      .LineFeed(2).FontDelta(2).DocumentFont().Font("Arial", 12, true, true, true)
      .Cell(std::string(300, 'x'), 256, CellAlign::Left, 1);
  add("seed-cells.trf", cells);

  ReportWriter pages;
  pages.Head().HeaderStart().Cell("Cabecera", 20, CellAlign::Centre, 1).Cell("Línea 2", 20,
                                                                                CellAlign::Left, 1)
      .HeaderStop().FooterStart().Cell("Página $#P", 20, CellAlign::Right, 1).FooterStop()
      .Heading("Informe de ventas", 2);
  // These 150 single-line rows sit between setting up the header and footer and replacing and
  // clearing them, so the later instructions act on a report that already has a body.
  for (int i = 0; i < 150; ++i) pages.Cell("fila " + std::to_string(i), 10, CellAlign::Left, 1);
  pages.HeaderReplace(2).Cell("Nueva línea 2", 20, CellAlign::Left, 1).FooterReplace(1)
      .LineFeed(1).HeaderEmit().KeepTogether(40).Cell("junto", 10, CellAlign::Left, 1).PageBreak()
      .EmitHeading().ClearHeading().HeaderRepeat(false).FooterOn(false).PageBreak()
      .Cell("sin cabecera", 15, CellAlign::Left, 1).HeaderClear().FooterClear().HeaderRepeat(true)
      .FooterOn(true).PageBreak();
  add("seed-pages.trf", pages);

  ReportWriter early;
  // Line feeds, a font and raw records with unusual kinds and ids all come before the only cell.
  early.Head().LineFeed(3).Font("Arial", 8).Record('Z', 9, {1, 2, 3}, "desconocido")
      .Record('C', 99).Record('E', 3).Record('N', 9).Cell("primera", 8, CellAlign::Left, 0);
  add("seed-before-first-page.trf", early);

  ReportWriter damaged;
  // A cell whose data claims 32 bytes and whose text claims 31, cut off after 6.
  const char cutCell[] = {'T', 0, 0, 0, 0, 0, 9, 1, 1, 0, 32, 31, 'c', 'o', 'r', 't', 'a'};
  // A complete cell comes first, so the reader meets a sound record before the one that ends
  // early.
  damaged.Head().Cell("entera", 10, CellAlign::Left, 1).Raw({cutCell, sizeof cutCell});
  add("seed-truncated.trf", damaged);

  ReportWriter onlyHead;
  // Only the head, with no content after it.
  onlyHead.Head();
  add("seed-head-only.trf", onlyHead);

  // Mixes CR LF, lone CR and LF line ends, an empty line, a tab and a 400-character line. It has
  // one accented letter as a single byte and another as a two-byte UTF-8 sequence, and a last line
  // with no line end.
  seeds.push_back({"seed-text.txt", "Primera l\xEDnea\r\nsegunda\rtercera\n\n\tcon tabulador\n" +
                                        std::string(400, 'y') + "\nsin fin de l\xC3\xADnea"});
  // A zero-length input.
  seeds.push_back({"seed-empty.txt", ""});
  return seeds;
}

}  // namespace tolv::fuzz
