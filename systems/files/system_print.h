// The printed listing of a system on the printer device: the specification (designed
// filters) or a header (given systems), then the data part with the zeros and poles, the
// coefficients and the attenuation zeros. Condensed print, 130 columns.
#pragma once

#include <string>
#include <vector>

#include "systems/design/iir_types.h"
#include "systems/design/system_record.h"
#include "systems/system_context.h"

namespace systems {

// The lines (code page 437, without line ends) of each part.
std::vector<std::string> printed_specification(const tipo_ficha_filtro& record, const iir_edge_marks& marks);
std::vector<std::string> printed_header(const tipo_ficha_filtro& record);
std::vector<std::string> printed_data(const tipo_ficha_filtro& record);

// Every byte sent to the printer for the record: character 15 and a rule of "═", the
// specification or the header, the data part, the closing rule and the line feeds.
std::string printed_listing(const tipo_ficha_filtro& record, const iir_edge_marks& marks);

// "Imprimir sistema": "Datos incorrectos o no existe sistema" without a valid system,
// "Impresora no preparada para el listado" when the printer cannot be opened (nothing is
// printed) or a write fails (the listing ends there).
void print_system(system_context& ctx);

}  // namespace systems
