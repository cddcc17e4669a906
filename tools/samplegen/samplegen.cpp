// Writes the sample files and large inputs for the benchmarks:
//   samplegen samples FOLDER              ventas.trf and notas.txt in FOLDER
//   samplegen report OUT [--lines N]      the sales report (N client rows)
//   samplegen text OUT [--lines N]        the notes (N numbered lines)
#include <cstdio>
#include <exception>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "common/ParseInt.h"
#include "report/ReportWriter.h"
#include "tools/samplegen/NotesText.h"
#include "tools/samplegen/SalesReport.h"

namespace {

constexpr const char* kUsage =
    "uso: samplegen samples CARPETA\n"
    "     samplegen report SALIDA [--lines N]\n"
    "     samplegen text SALIDA [--lines N]\n";

void WriteReport(const std::string& path, int rows) {
  tolv::ReportWriter out(path);
  tolv::WriteSalesReport(out, rows);
  out.Close();
}

void WriteText(const std::string& path, std::optional<long long> lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (lines) tolv::WriteNumberedText(out, *lines);
  else tolv::WriteNotesText(out);
  out.close();
  if (!out) throw std::runtime_error("no se puede escribir " + path);
}

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string_view command = argv[1];
  const std::string out = argv[2];
  std::optional<long long> lines;
  if (argc == 5 && std::string_view(argv[3]) == "--lines") {
    const auto n = tolv::ParseInt(argv[4]);
    if (!n || *n < 1) return Usage();
    lines = *n;
  } else if (argc != 3) {
    return Usage();
  }
  try {
    if (command == "samples" && !lines) {
      const std::string folder = out.ends_with('/') ? out : out + "/";
      WriteReport(folder + "ventas.trf", tolv::kSampleSalesRows);
      WriteText(folder + "notas.txt", std::nullopt);
    } else if (command == "report") {
      WriteReport(out, lines ? static_cast<int>(*lines) : tolv::kSampleSalesRows);
    } else if (command == "text") {
      WriteText(out, lines);
    } else {
      return Usage();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "samplegen: fallo al escribir: %s\n", e.what());
    return 1;
  }
  return 0;
}
