// The step that ends every accepted specification: the validity check, then either its
// message or the design.
#pragma once

#include "systems/system_context.h"

namespace systems {

// ok := specification_valid(current). A failing check shows "Especificaciones del filtro
// incorrectas"; a passing one starts the design, choosing new plot limits when new_limits
// is set. Returns whether the check passed (the design may still refuse the system).
bool check_and_design(system_context& ctx, bool new_limits);

}  // namespace systems
