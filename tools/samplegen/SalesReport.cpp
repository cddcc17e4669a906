/*
 * Generates the sample sales report through ReportWriter: the head, page heading, footer and
 * title, then a column header repeated on every page, then groups of client rows per zone each
 * closed by a subtotal, and after a forced page break a per-zone summary with a grand total.
 * Client names, provinces, units and prices come from SampleRandom with a fixed seed, so the
 * output depends only on the row count. Each group adds its totals into a per-zone array that only
 * the summary reads, so the groups must all be written before Summary runs.
 */
#include "tools/samplegen/SalesReport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/Numbers.h"
#include "common/Win1252.h"
#include "tools/samplegen/SampleRandom.h"

namespace tolv {

namespace {

// Column widths in characters; together they make the line.
constexpr int kCodeWidth = 7;
constexpr int kClientWidth = 30;
constexpr int kProvinceWidth = 14;
constexpr int kUnitsWidth = 8;
constexpr int kAmountWidth = 14;
// 73 characters: 7 + 30 + 14 + 8 + 14.
constexpr int kLineWidth = kCodeWidth + kClientWidth + kProvinceWidth + kUnitsWidth + kAmountWidth;
constexpr int kZoneWidth = 30;
constexpr int kClientsWidth = 10;
constexpr int kSummaryUnitsWidth = 12;
// The summary's last column takes the rest so its rows are as wide as the body: 73 - 30 - 10 - 12
// = 21.
constexpr int kSummaryAmountWidth = kLineWidth - kZoneWidth - kClientsWidth - kSummaryUnitsWidth;

// A zone never holds more rows than this, so a group always fits on a page.
constexpr int kRowsPerZone = 20;
// Changing the seed changes every client, unit count and amount in the generated files.
constexpr std::uint64_t kSeed = 2024;

// Boxed cells set all four border fields; body rows only mark their outer edges, kLeftEdge on the
// first cell and kRightEdge on the last, so a row is closed at both ends without inner lines.
constexpr CellBorders kBox{1, 1, 1, 1};
constexpr CellBorders kLeftEdge{1, 0, 0, 0};
constexpr CellBorders kRightEdge{0, 1, 0, 0};

struct Zone {
  std::string_view name;
  std::array<std::string_view, 3> provinces;
};

// Groups cycle through these six zones in order, and a group's rows only use the provinces of its
// own zone.
constexpr std::array<Zone, 6> kZones{{
    {"Andalucía", {"Sevilla", "Málaga", "Córdoba"}},
    {"Cataluña", {"Barcelona", "Girona", "Lleida"}},
    {"Comunidad de Madrid", {"Madrid", "Alcalá", "Móstoles"}},
    {"Galicia", {"A Coruña", "Lugo", "Ourense"}},
    {"País Vasco", {"Bizkaia", "Gipuzkoa", "Álava"}},
    {"Castilla y León", {"León", "Ávila", "Segovia"}},
}};

constexpr std::array<std::string_view, 10> kTrades{
    "Ferretería", "Panadería", "Almacenes", "Talleres", "Farmacia",
    "Librería",   "Hostal",    "Bodegas",   "Papelería", "Construcciones"};
constexpr std::array<std::string_view, 10> kFamilies{
    "Muñoz", "Peña", "Ibáñez", "Gómez", "Núñez", "Sánchez", "Castaño", "Álvarez", "Íñiguez", "Cortés"};

// The family's files are Windows-1252; this source is UTF-8.
std::string Ansi(std::string_view utf8) { return Utf8ToWin1252(utf8).value_or(std::string(utf8)); }

std::string Euros(std::int64_t cents) { return FormatNumber(static_cast<double>(cents) / 100.0, 2); }
std::string Count(std::int64_t n) { return IntToStrSep(n); }

// Sums of clients, units and cents, either for one group or for a whole zone across rounds.
struct Totals {
  std::int64_t clients = 0;
  std::int64_t units = 0;
  std::int64_t cents = 0;
  void Add(const Totals& t) {
    clients += t.clients;
    units += t.units;
    cents += t.cents;
  }
};

class SalesReport {
public:
  explicit SalesReport(ReportWriter& out) : out_(out) {}

  void Write(int rows) {
    out_.Head();
    Heading();
    Footer();
    Title();
    ColumnHeader();
    out_.HeaderEmit();
    // Rows are split into groups of at most 20: 48 rows give groups 0, 1 and 2 with 20, 20 and 8
    // rows.
    for (int first = 0, group = 0; first < rows; first += kRowsPerZone, ++group)
      ZoneGroup(group, std::min(kRowsPerZone, rows - first));
    // The summary always starts on a page of its own.
    out_.PageBreak();
    out_.HeaderRepeat(false);  // the summary has columns of its own
    Summary();
  }

private:
  void Heading() {
    // A heading cell as wide as the line, right-aligned, then one blank line.
    out_.Heading(Ansi("Distribuciones Vivi, S.A. — Ventas del primer trimestre — Página $#P"), 2,
                 kLineWidth, CellAlign::Right);
  }

  void Footer() {
    out_.FooterStart();
    out_.Cell(Ansi("Documento interno de Distribuciones Vivi, S.A. · prohibida su difusión"), kLineWidth,
              CellAlign::Centre, 1, {0, 0, 1, 0});
    out_.FooterStop();
  }

  void Title() {
    // A text first: font records before the first text would land before page 1.
    out_.Cell("Madrid, 2 de abril de 2024", kLineWidth, CellAlign::Right, 1);
    // Every line is one document line high: larger type would be cut, so the
    // title stands out by its style alone.
    out_.Font("Arial", 10, true);
    out_.Cell("Informe de ventas por cliente", kLineWidth, CellAlign::Centre, 1);
    // Back to the document font after each styled line, so the next cell does not inherit the
    // styled font.
    out_.DocumentFont();
    out_.Font("Arial", 10, false, true);
    out_.Cell(Ansi("Primer trimestre de 2024 · importes en euros (€)"), kLineWidth, CellAlign::Centre,
              1);
    out_.DocumentFont();
    out_.LineFeed(1);
  }

  void ColumnHeader() {
    out_.HeaderStart();
    out_.Font("Arial", 10, true);
    // Column header cells are boxed and pass true as the last argument, as the subtotal and
    // summary heading cells do.
    out_.Cell(Ansi("Código"), kCodeWidth, CellAlign::Left, 0, kBox, true);
    out_.Cell("Cliente", kClientWidth, CellAlign::Left, 0, kBox, true);
    out_.Cell("Provincia", kProvinceWidth, CellAlign::Left, 0, kBox, true);
    out_.Cell("Unidades", kUnitsWidth, CellAlign::Right, 0, kBox, true);
    out_.Cell(Ansi("Importe (€)"), kAmountWidth, CellAlign::Right, 1, kBox, true);
    out_.DocumentFont();
    out_.HeaderStop();
  }

  void ZoneGroup(int group, int rows) {
    // Group 7 lands on zone 1 in round 1, so its title gets " (2)" after the zone name; groups of
    // the first round have no suffix.
    const std::size_t z = static_cast<std::size_t>(group) % kZones.size();
    const Zone& zone = kZones[z];
    std::string name = Ansi(zone.name);
    const int round = group / static_cast<int>(kZones.size());
    if (round > 0) name += " (" + std::to_string(round + 1) + ")";

    // A blank line, the zone title, the rows and the subtotal stay on one page.
    out_.KeepTogether(static_cast<std::uint8_t>(rows + 3));
    // The blank line is the text that begins a new page, so the page break, the
    // footer before it and the heading after it all come before the title's font.
    out_.Cell("", 1, CellAlign::Left, 1);
    out_.Font("Arial", 10, true, true);
    out_.Cell("Zona: " + name, kLineWidth, CellAlign::Left, 1);
    out_.DocumentFont();
    Totals totals;
    for (int i = 0; i < rows; ++i) totals.Add(ClientRow(zone));
    // The label spans the first three columns (51 characters) so units and amount stay under their
    // own headers.
    out_.Cell("Total " + name, kCodeWidth + kClientWidth + kProvinceWidth, CellAlign::Right, 0,
              {1, 0, 1, 1}, true);
    out_.Cell(Count(totals.units), kUnitsWidth, CellAlign::Right, 0, {0, 0, 1, 1}, true);
    out_.Cell(Euros(totals.cents), kAmountWidth, CellAlign::Right, 1, {0, 1, 1, 1}, true);
    // Totals are kept by zone index, so later rounds of the same zone merge into one summary line.
    zoneTotals_[z].Add(totals);
  }

  Totals ClientRow(const Zone& zone) {
    // Incremented first so codes start at C00001; the modulo keeps five digits, so client 100000
    // prints C00000.
    ++client_;
    const auto pick = [this](const auto& list) {
      const auto last = static_cast<std::int64_t>(list.size()) - 1;
      return list[static_cast<std::size_t>(random_.Between(0, last))];
    };
    const std::string client = Ansi(std::string(pick(kTrades)) + " " + std::string(pick(kFamilies)) + ", S.L.");
    const std::string province = Ansi(pick(zone.provinces));
    const std::int64_t units = random_.Between(1, 500);
    // The unit price is 150 to 25000 cents, e.g. 3 units at 1999 give 5997 cents; the order of the
    // random draws (trade, family, province, units, price) fixes every value drawn after it.
    const std::int64_t cents = units * random_.Between(150, 25000);
    char code[16];
    std::snprintf(code, sizeof code, "C%05d", client_ % 100000);
    out_.Cell(code, kCodeWidth, CellAlign::Left, 0, kLeftEdge);
    out_.Cell(client, kClientWidth);
    out_.Cell(province, kProvinceWidth);
    out_.Cell(Count(units), kUnitsWidth, CellAlign::Right);
    out_.Cell(Euros(cents), kAmountWidth, CellAlign::Right, 1, kRightEdge);
    return {1, units, cents};
  }

  void Summary() {
    // A blank line begins the page, so the font below is not written before it.
    out_.Cell("", 1, CellAlign::Left, 1);
    out_.Font("Arial", 10, true);
    out_.Cell("Resumen por zona", kLineWidth, CellAlign::Centre, 2);
    out_.DocumentFont();
    out_.Cell("Zona", kZoneWidth, CellAlign::Left, 0, kBox, true);
    out_.Cell("Clientes", kClientsWidth, CellAlign::Right, 0, kBox, true);
    out_.Cell("Unidades", kSummaryUnitsWidth, CellAlign::Right, 0, kBox, true);
    out_.Cell(Ansi("Importe (€)"), kSummaryAmountWidth, CellAlign::Right, 1, kBox, true);
    Totals all;
    for (std::size_t z = 0; z < kZones.size(); ++z) {
      const Totals& t = zoneTotals_[z];
      // Zones no group reached are left out: with 48 rows only the first three zones have clients.
      if (t.clients == 0) continue;
      out_.Cell(Ansi(kZones[z].name), kZoneWidth, CellAlign::Left, 0, kLeftEdge);
      out_.Cell(Count(t.clients), kClientsWidth, CellAlign::Right);
      out_.Cell(Count(t.units), kSummaryUnitsWidth, CellAlign::Right);
      out_.Cell(Euros(t.cents), kSummaryAmountWidth, CellAlign::Right, 1, kRightEdge);
      all.Add(t);
    }
    out_.Font("Arial", 10, true);
    // The grand total row uses border value 2 where the subtotals use 1.
    constexpr CellBorders kDouble{2, 0, 2, 2};
    out_.Cell("Total general", kZoneWidth, CellAlign::Left, 0, kDouble, true);
    out_.Cell(Count(all.clients), kClientsWidth, CellAlign::Right, 0, {0, 0, 2, 2}, true);
    out_.Cell(Count(all.units), kSummaryUnitsWidth, CellAlign::Right, 0, {0, 0, 2, 2}, true);
    out_.Cell(Euros(all.cents), kSummaryAmountWidth, CellAlign::Right, 1, {0, 2, 2, 2}, true);
    out_.DocumentFont();
    out_.LineFeed(2);
    out_.Cell("Fin del informe", kLineWidth, CellAlign::Centre, 1);
  }

  // The writer is held by reference and must outlive this object.
  ReportWriter& out_;
  SampleRandom random_{kSeed};
  std::array<Totals, kZones.size()> zoneTotals_{};
  int client_ = 0;
};

}  // namespace

// The row count is raised to at least 1, so 0 or a negative value still yields one group with one
// client row.
void WriteSalesReport(ReportWriter& out, int rows) { SalesReport(out).Write(std::max(rows, 1)); }

}  // namespace tolv
