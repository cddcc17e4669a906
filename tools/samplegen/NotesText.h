#pragma once
// The sample plain-text file: notes in Spanish, UTF-8 with LF line ends, as a
// Linux user writes them. Also large files of numbered lines for benchmarks.
#include <ostream>

namespace tolv {

// The notes of samples/notas.txt.
void WriteNotesText(std::ostream& out);
// `lines` numbered lines made from the notes, written in large blocks.
void WriteNumberedText(std::ostream& out, long long lines);

}  // namespace tolv
