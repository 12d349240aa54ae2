// The "Representar" menu of sequence mode.
#include "graphics/sequence_plots/sequence_plot.h"
#include "ui/messages.h"
#include "ui/windows.h"

namespace graphics {
namespace {

constexpr int last_plot_item = 6, compare_item = 7, limits_item = 8;

// Samples lim_ini..lim_fin all lie in the working record.
bool limits_valid(const signals::tipo_secuencia& work) {
  // The last index held is inicial + nmuestras - 1: a record starting at -5 with 10 samples ends
  // at 4. The limits must span at least two samples, since the horizontal scale needs n_last >
  // n_first. The count is tested first, so an empty record is refused whatever its limits say.
  return work.nmuestras > 0 && work.lim_ini >= work.inicial && work.lim_fin > work.lim_ini &&
         work.lim_fin <= work.inicial + work.nmuestras - 1;
}

}  // namespace

void representation_command(graphics_context& ctx, int item) {
  if (item >= 1 && item <= last_plot_item) {
    const signals::tipo_secuencia& work = ctx.seq.sequences[0];
    if (!limits_valid(work)) {
      ui::show_message(ctx.tk, ui::message::incorrect_limits);
      return;
    }
    clear_work_area(ctx.tk);
    // A list of one, so the record is drawn as curve 0.
    const signals::tipo_secuencia* const sequences[] = {&work};
    // Relies on the values of plot_kind being the menu's item numbers 1 to 6.
    plot_sequences(ctx, static_cast<plot_kind>(item), sequences);
  } else if (item == compare_item) {
    compare_sequences(ctx);
  } else if (item == limits_item) {
    limits_form(ctx, false);
  }
}

}  // namespace graphics
