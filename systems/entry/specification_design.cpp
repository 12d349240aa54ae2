/*
 * Checks ctx.sys.current and records the outcome in ok before anything else happens, so the design
 * starts only on a record already marked valid.
 */
#include "systems/entry/specification_design.h"

#include "systems/entry/design_start.h"
#include "systems/entry/specification_check.h"
#include "ui/messages.h"

namespace systems {

bool check_and_design(system_context& ctx, bool new_limits) {
  tipo_ficha_filtro& record = ctx.sys.current;
  const bool valid = specification_valid(record);
  record.ok = valid ? 1 : 0;
  if (!valid) {
    ui::show_message(ctx.tk, ui::message::bad_specification);
    return false;
  }
  design_system(ctx.tk, record, ctx.marks, new_limits);
  return true;
}

}  // namespace systems
