// A system record written out as C arrays (.h): the arrays of its .csv in the same layout,
// as constant doubles, for a program that runs the filter.
#pragma once

#include <string>
#include <string_view>

#include "convert/convert_options.h"
#include "convert/outcome.h"
#include "systems/design/system_record.h"

namespace convert {

// The arrays as C declarations named after prefix (a C identifier).
outcome<std::string> system_c_header(const systems::tipo_ficha_filtro& record, system_layout layout,
                                     std::string_view prefix);

// A C identifier made of a file's base name: other characters become "_", a leading digit
// gets "_" in front.
std::string c_identifier(std::string_view path);

}  // namespace convert
