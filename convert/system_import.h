// A system from a table: coefficients "b,a", zeros and poles "kind,re,im" (rows z, p and one
// k) or second-order sections "b0,b1,b2,a0,a1,a2", made as the transfer-function mode makes a
// given system: coefficients normalised and their roots found, or roots paired with their
// conjugates and expanded, then the stability check. What the laboratory would refuse is
// refused with its reason in English.
#pragma once

#include <string>
#include <string_view>

#include "convert/outcome.h"
#include "systems/design/system_record.h"
#include "systems/editing/given_system.h"

namespace convert {

outcome<systems::tipo_ficha_filtro> read_system_table(std::string_view text);

// The English of the laboratory's refusal.
std::string failure_text(const systems::quiet_system_steps& steps);

}  // namespace convert
