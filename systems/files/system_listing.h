// "Mostrar datos del filtro": a designed filter listed on the screen, its specification and
// then its zeros and poles, coefficients and attenuation zeros page by page; a system given
// directly is listed on the printer instead (system_print.h).
#pragma once

#include <string>
#include <vector>

#include "systems/design/iir_types.h"
#include "systems/design/system_record.h"
#include "systems/system_context.h"

namespace systems {

// "Datos incorrectos o no existe sistema" without a valid system. The mode screen is
// redrawn afterwards.
void show_system_data(system_context& ctx);

// A line of the screen listing (code page 437) with the stretch written in attribute 15.
struct screen_line {
  std::string text;
  int bright_from = 0;    // 1-based column; 0 for none
  int bright_length = 0;
};

// The rows of the outer window above the pages, from row 1: the specification and the data
// heading, whose last row holds the zeros and poles heading.
std::vector<screen_line> screen_heading(const tipo_ficha_filtro& record, const iir_edge_marks& marks);
// The lines of the three kinds of pages.
std::vector<std::string> screen_root_lines(const tipo_ficha_filtro& record);
std::vector<std::string> screen_coefficient_lines(const tipo_ficha_filtro& record);
std::vector<std::string> screen_attenuation_zero_lines(const tipo_ficha_filtro& record);

}  // namespace systems
