#pragma once
// The sample sales report: sales by client, grouped by zone, of a Spanish
// wholesaler. It uses every record kind: the head, a page heading with the page
// number, a repeated column header with borders and shading, a footer, font
// changes, keep-together groups with subtotals, a forced break before the
// summary and the grand total. Texts are Windows-1252, as the family writes them.
#include "report/ReportWriter.h"

namespace tolv {

// Client rows of the committed sample (samples/ventas.trf).
inline constexpr int kSampleSalesRows = 48;

// Writes the whole report with the given number of client rows (at least 1).
void WriteSalesReport(ReportWriter& out, int rows);

}  // namespace tolv
