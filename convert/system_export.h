// A system record written out as a table (.csv) in the layout chosen.
#pragma once

#include <string>
#include <string_view>

#include "convert/convert_options.h"
#include "convert/outcome.h"
#include "systems/design/system_record.h"

namespace convert {

// ba: "b,a" and row i holding b[i] and a[i] (an empty cell where one is shorter); zpk:
// "kind,re,im" with the rows z, p and one k; sos: "b0,b1,b2,a0,a1,a2", one section a row.
outcome<std::string> system_table(const systems::tipo_ficha_filtro& record, system_layout layout);

}  // namespace convert
