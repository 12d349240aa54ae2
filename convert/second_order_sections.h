// A system's zeros and poles grouped into second-order sections, the cascade form SciPy and
// Octave use: each row b0 b1 b2 a0 a1 a2 with a0 = 1, the product of the rows being H(z).
// Conjugate pairs stay together; real roots are paired two by two; a system with fewer zeros
// than poles keeps its delay (z^-1 factors in b); each pole section takes
// the zero section nearest to it, the poles nearest the unit circle choosing first; the
// gain K goes into the first section.
#pragma once

#include <array>
#include <vector>

#include "convert/outcome.h"
#include "systems/design/system_record.h"

namespace convert {

using section = std::array<long double, 6>;  // b0, b1, b2, a0, a1, a2

// Refused for a system with more zeros than poles (it needs an advance, which no section of
// this form holds) and for a damaged record whose complex roots are not paired.
outcome<std::vector<section>> second_order_sections(const systems::tipo_ficha_filtro& record);

}  // namespace convert
