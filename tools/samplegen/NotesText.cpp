/*
 * Writes the sample notes text line by line with LF ends, or a file of any length built by
 * prefixing the same lines with a counter and cycling through them. The large variant collects
 * lines in a memory block and writes it out each time the block passes 1 MiB, so big outputs need
 * few stream writes.
 */
#include "tools/samplegen/NotesText.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace tolv {

namespace {

constexpr std::array<std::string_view, 30> kNotes{
    "NOTAS SOBRE EL CIERRE DEL PRIMER TRIMESTRE",
    "==========================================",
    "",
    "Redactadas por el departamento de administración.",
    "",
    "1. Facturación",
    "   La facturación del trimestre ascendió a 1.284.530,75 € (un 6,4 % más",
    "   que el año pasado). Andalucía y Cataluña siguen a la cabeza.",
    "",
    "2. Cobros pendientes",
    "   Quedan 37 facturas por cobrar; la más antigua es de la Ferretería Núñez.",
    "   ¿Reclamamos ya por burofax o esperamos a final de mes?",
    "",
    "3. Almacén de Logroño",
    "   El inventario del día 28 cuadró salvo dos cajas de señalización.",
    "   Responsable: Begoña Ibáñez (extensión 214).",
    "",
    "4. Calendario",
    "   - Lunes: reunión con los comerciales de la zona norte.",
    "   - Miércoles: revisión de tarifas con Dirección.",
    "   - Viernes: envío del informe a la gestoría.",
    "",
    "5. Observaciones",
    "   ¡Atención! A partir de abril los pedidos por teléfono se registran",
    "   también en la aplicación; no basta con la hoja de pedido.",
    "   Caracteres de prueba: á é í ó ú ü ñ Á É Í Ó Ú Ü Ñ ç ª º « » € ¿ ¡",
    "",
    "Un saludo,",
    "Agustín Peña",
    "Jefe de administración",
};

constexpr std::size_t kBlockSize = 1 << 20;

}  // namespace

void WriteNotesText(std::ostream& out) {
  for (std::string_view line : kNotes) out << line << '\n';
}

void WriteNumberedText(std::ostream& out, long long lines) {
  std::string block;
  // Room for one block plus the line that pushes it past the threshold, so the string normally
  // never reallocates.
  block.reserve(kBlockSize + 256);
  char number[32];
  for (long long i = 1; i <= lines; ++i) {
    std::snprintf(number, sizeof number, "%09lld  ", i);
    block += number;
    block += kNotes[static_cast<std::size_t>(i) % kNotes.size()];
    block += '\n';
    if (block.size() >= kBlockSize) {
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
      block.clear();
    }
  }
  // Writes whatever is left below the threshold; when lines is 0 or less the loop never runs and
  // the block stays empty.
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

}  // namespace tolv
