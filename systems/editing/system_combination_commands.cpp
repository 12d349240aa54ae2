/*
 * Connects two to four systems in series or in parallel. load_slots reads them into
 * ctx.sys.combination, the command folds the later slots into element 0 one after another, and the
 * result is copied over ctx.sys.current, marked as a transfer function and shown. Each command
 * copies the current system before the first dialog and puts that copy back when the folding
 * fails.
 */
#include "systems/editing/system_combination_commands.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/cp437.h"
#include "systems/design/polynomial.h"
#include "systems/design/roots.h"
#include "systems/design/system_combination.h"
#include "systems/design_steps.h"
#include "systems/files/system_file_commands.h"
#include "ui/dialog_windows.h"
#include "ui/forms.h"
#include "ui/messages.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace systems {
namespace {

using common::operator""_cp;

constexpr int min_systems = 2, max_systems = 4;
constexpr int count_left = 24, count_top = 11, count_right = 57, count_bottom = 13;
constexpr int progress_left = 22, progress_top = 11, progress_right = 59, progress_bottom = 13;
constexpr std::uint8_t text_attr = 15;

using system_picker = system_pick (*)(system_context&, int);

// Steps shared by both connections: the number of systems, each read into its slot (asked
// again while it cannot be read or is not valid), the plot limits unified. Nothing after
// Escape; the current system is then as it was.
std::optional<int> load_slots(system_context& ctx, system_picker pick) {
  const tipo_ficha_filtro kept = ctx.sys.current;
  const int count = ask_system_count(ctx.tk);
  if (count == 0) return std::nullopt;
  for (int slot = 1; slot <= count; ++slot) {
    // Asks for the same slot until a record with ok other than 0 arrives. Cancelling ends the
    // whole command, not just this slot.
    for (;;) {
      system_pick picked = pick(ctx, slot);
      if (picked.cancelled) {
        ctx.sys.current = kept;
        return std::nullopt;
      }
      if (picked.record.ok == 0) continue;
      // Done before the record goes into its slot, because unify_plot_limits works on the slots
      // afterwards.
      if (is_designed_filter(picked.record.datos)) scale_passband_limits(picked.record);
      ctx.sys.combination[static_cast<std::size_t>(slot - 1)] = picked.record;
      break;
    }
  }
  // Only the first count elements take part; the store outlives the command, so later elements may
  // still hold systems from an earlier connection.
  unify_plot_limits(std::span(ctx.sys.combination).first(static_cast<std::size_t>(count)));
  return count;
}

// The result starts as a copy of slot 1, so without this its type and comment could still describe
// that single system.
void mark_as_combination(tipo_ficha_filtro& r) {
  r.datos = datos_ceros_y_polos;
  r.tipo = tipo_funcion_transferencia;
  r.aproximacion = aprox_funcion_transferencia;
  r.comentario.assign("");
}

// The bar follows when the connection turned a system of another type into a transfer
// function; otherwise the status area is drawn again.
void show_result(system_context& ctx, std::uint8_t tipo_before) {
  // The bar callback may be unset; the plain redraw then serves even though the type changed.
  if (ctx.sys.current.tipo != tipo_before && ctx.rebuild_system_bar)
    ctx.rebuild_system_bar(ctx.sys.current.tipo, true);
  else
    ctx.redraw_mode_screen();
}

}  // namespace

int ask_system_count(ui::Toolkit& tk) {
  return ui::ask_count(tk, {count_left, count_top, count_right, count_bottom}, " Número de sistemas (2-4) : "_cp,
                       min_systems, max_systems);
}

void cascade_connection(system_context& ctx) {
  const tipo_ficha_filtro kept = ctx.sys.current;
  const std::optional<int> count = load_slots(ctx, pick_cascade_system);
  if (!count) return;
  tipo_ficha_filtro& first = ctx.sys.combination[0];
  first.datos = datos_ceros_y_polos;
  // Element 0 carries the running product and its ok flag stops the loop at the first failure.
  // With a count of 3, i = 1 and 2 fold in slots 2 and 3. load_slots let no record with ok = 0
  // through, so the loop starts.
  for (std::size_t i = 1; i < static_cast<std::size_t>(*count) && first.ok; ++i)
    first.ok = cascade_into(first, ctx.sys.combination[i]) ? 1 : 0;
  if (!first.ok) {
    ui::show_message(ctx.tk, ui::message::cascade_impossible);
    ctx.sys.current = kept;
    ctx.redraw_mode_screen();
    return;
  }
  tipo_ficha_filtro& r = ctx.sys.current;
  r = first;
  mark_as_combination(r);
  // Cancelling comes first so that the coefficients are computed from the reduced lists of zeros
  // and poles.
  cancel_common_roots(r);
  if (coefficients_of_system(ctx.tk, r)) {
    check_stability(ctx.tk, r);
    r.Rpta_Imp_Ini = -1;
    r.Rpta_Imp_Fin = -1;
  }
  show_result(ctx, kept.tipo);
}

void parallel_connection(system_context& ctx) {
  const tipo_ficha_filtro kept = ctx.sys.current;
  const std::optional<int> count = load_slots(ctx, pick_parallel_system);
  if (!count) return;
  tipo_ficha_filtro& first = ctx.sys.combination[0];
  first.datos = datos_ceros_y_polos;

  ui::open_small_window(ctx.tk, {progress_left, progress_top, progress_right, progress_bottom});
  ui::write_at_attr(ctx.tk, 2, 1, "Calculando el sistema paralelo ...", text_attr);
  // Starting as combined lets the loop run its first pass; any other status ends it with the
  // remaining slots unread.
  parallel_outcome outcome{parallel_status::combined};
  for (std::size_t i = 1; i < static_cast<std::size_t>(*count) && outcome.status == parallel_status::combined; ++i) {
    outcome = parallel_into(first, ctx.sys.combination[i]);
    if (outcome.roots_searched) report_root_search(ctx.tk, outcome.code);
  }
  // The progress window is closed before a failure message or a redraw of the mode screen.
  ui::close_window(ctx.tk);

  if (outcome.status != parallel_status::combined) {
    if (outcome.status == parallel_status::roots_failed) ui::show_roots_failed(ctx.tk, true, outcome.code);
    else ui::show_message(ctx.tk, ui::message::parallel_impossible);
    ctx.sys.current = kept;
    ctx.redraw_mode_screen();
    return;
  }
  ctx.sys.current = first;
  mark_as_combination(ctx.sys.current);
  show_result(ctx, kept.tipo);
}

}  // namespace systems
