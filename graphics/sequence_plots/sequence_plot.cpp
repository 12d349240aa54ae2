// The six plots of sequence mode: ranges, colours and the curves drawn into the panel frames.
#include "graphics/sequence_plots/sequence_plot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/cp437.h"
#include "graphics/hard_copy/hard_copy.h"
#include "graphics/kernel/pixel_rounding.h"
#include "graphics/kernel/video_cards.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace graphics {
namespace {

constexpr std::uint8_t escape_char = 27;
// Leaves a tenth of the extreme free between the curve and the frame.
constexpr long double range_margin = 1.1L;

bool escape_waiting(Kernel& kernel) {
  return platform::key_char(kernel.machine().keyboard.bios_peek()) == escape_char;
}

// Distance in pixels from the zero row, positive upwards; the caller subtracts it from y_zero
// because rows grow downwards.
int value_offset(long double v, long double v_scale) {
  return nearest_pixel(v * v_scale);
}

// Gives each curve colour and its gap colour (colour + 6) the same palette value: colours 4 and 10
// both get 2, colours 7 and 13 both get 21. On screen the gaps of a dashed curve therefore cannot
// be told from the curve.
void show_final_palette(Kernel& kernel) {
  kernel.set_palette(1, 7);
  kernel.set_palette(2, 63);
  for (const curve_look& look : curve_table) {
    kernel.set_palette(look.colour, look.palette_value);
    kernel.set_palette(look.colour + 6, look.palette_value);
  }
}

// The hooks hold the kernel by reference and the colours by copy, so they must not be used after
// the kernel is gone.
frame_hooks plot_hooks(Kernel& kernel, const plot_colours& colours) {
  frame_hooks hooks;
  hooks.prepare_colours = [&kernel, colours](plot_panel& panel, int panels) {
    if (!colours.palette_shown) {
      panel.grid_colour = panel.axis_colour = colours.single;
      kernel.state().drawing_colour = colours.single;
      return;
    }
    panel.grid_colour = 1;
    panel.axis_colour = 2;
    kernel.state().drawing_colour = 2;
    // One panel is drawn unseen and shown complete by reveal.
    if (panels == 1) {
      kernel.set_palette(1, 0);
      kernel.set_palette(2, 0);
    } else {
      // With two panels draw_panel_frame does not call reveal, so the palette has to be visible
      // from the start. It is set again for the second panel with the same values.
      show_final_palette(kernel);
    }
  };
  hooks.reveal = [&kernel, colours] {
    if (colours.palette_shown) show_final_palette(kernel);
  };
  return hooks;
}

struct panel_plan {
  sample_part part;
  plot_range range;
};

// Lays the working record's limits over an automatic range, whichever sequences that range was
// taken from. The phase has no user limits and keeps -pi..pi.
plot_range user_range(const signals::tipo_secuencia& work, sample_part part, plot_range automatic) {
  switch (part) {
    case sample_part::real: return apply_user_limits(automatic, work.lim_max_real, work.lim_min_real);
    case sample_part::imaginary: return apply_user_limits(automatic, work.lim_max_imag, work.lim_min_imag);
    // The modulus has no user minimum: 1 fails the test for a minimum <= 0 in apply_user_limits,
    // so the automatic 0 stays.
    case sample_part::modulus: return apply_user_limits(automatic, work.lim_max_mod, 1);
    case sample_part::phase: break;
  }
  return automatic;
}

}  // namespace

std::string lines_style() {
  using common::operator""_cp;
  return "líneas"_cp;
}

long double part_value(const common::complex& z, sample_part part) {
  switch (part) {
    case sample_part::real: return z.R;
    case sample_part::imaginary: return z.I;
    case sample_part::modulus: return common::c_modulus(common::widen(z));
    case sample_part::phase: return common::c_argument(common::widen(z));
  }
  return 0;
}

plot_range automatic_range(std::span<const signals::tipo_secuencia* const> sequences, sample_part part,
                           std::int32_t n_first, std::int32_t n_last) {
  if (part == sample_part::phase) return {std::numbers::pi_v<long double>, -std::numbers::pi_v<long double>};
  long double largest = 0, smallest = 0;
  for (const signals::tipo_secuencia* seq : sequences)
    for (std::int32_t n = n_first; n <= n_last; ++n) {
      const long double v = part_value(signals::fetch_sample(*seq, n), part);
      largest = std::max(largest, v);
      smallest = std::min(smallest, v);
    }
  if (part == sample_part::modulus) smallest = 0;
  return {range_margin * largest, range_margin * smallest};
}

// Each limit is judged alone, and the sign tells whether it was given: the limits form stores -1
// for an empty maximum and +1 for an empty minimum, and both fail these tests. A limit of 0 counts
// as given, so 0 for both makes an empty range.
plot_range apply_user_limits(plot_range automatic, long double user_max, long double user_min) {
  if (user_max >= 0) automatic.plot_max = user_max;
  if (user_min <= 0) automatic.plot_min = user_min;
  return automatic;
}

// The palette is used only when neither the card nor the toolkit's colour table is monochrome. The
// single colour is filled in either way, but it is read only when palette_shown is false.
plot_colours colours_for(const ui::Toolkit& tk, int graphics_card) {
  const bool monochrome_card = is_monochrome_card(graphics_card);
  return {!monochrome_card && !tk.monochrome, static_cast<std::uint8_t>(monochrome_card ? 1 : 15)};
}

void draw_curve(Kernel& kernel, const plot_panel& panel, const plot_range& range, sample_part part, int c,
                const signals::tipo_secuencia& seq, std::int32_t n_first, std::int32_t n_last, bool stems,
                const plot_colours& colours) {
  graphics_state& state = kernel.state();
  const curve_look& look = curve_table[static_cast<std::size_t>(c)];
  const std::uint8_t colour = colours.palette_shown ? look.colour : colours.single;
  // y_step is a twentieth of the panel height, so 20 of them over the range gives pixels per unit.
  // With y_step 10 and a range of -2..2 that is 200 / 4 = 50, and a sample of 1 lies 50 rows above
  // y_zero. The range must already be widened, or this divides by zero.
  const long double v_scale = panel.y_step * 20 / (range.plot_max - range.plot_min);

  kernel.set_clip(panel.x_left, panel.y_top, panel.x_right, panel.y_bottom);
  state.line_pattern = look.pattern;
  // The gaps take a colour that looks like the curve on screen and prints blank.
  state.gap_colour = colours.palette_shown ? static_cast<std::uint8_t>(look.colour + 6) : 0;

  // Curve c is shifted c pixels to the right, so the stems of compared sequences stand side by
  // side at the same sample instead of covering each other.
  const auto column = [&](std::int32_t k) { return sample_column(panel, k) + c; };
  const auto row = [&](std::int32_t n) {
    return panel.y_zero - value_offset(part_value(signals::fetch_sample(seq, n), part), v_scale);
  };
  // Puts the pen on the first sample, so that the first line_to starts and ends there and no line
  // comes in from an older pen position. Stems do not depend on it.
  kernel.move_to(column(0), row(n_first));
  for (std::int32_t k = 0; k <= n_last - n_first; ++k) {
    // The key is only looked at, not read, so plot_sequences sees the same Esc after the curve and
    // the final key wait still finds it.
    if (escape_waiting(kernel)) break;
    const int x = column(k), y = row(n_first + k);
    if (stems) kernel.draw_line(x, panel.y_zero, x, y, colour);
    else kernel.line_to(x, y, colour);
  }
  // draw_panel_frame sets no clip of its own, so a second panel relies on the whole screen being
  // open again.
  kernel.set_clip(0, 0, state.screen_width - 1, state.screen_height - 1);
  state.gap_colour = 0;
}

// Opening the window blanks the area; dropping it, instead of closing it, leaves the area blank
// and does not bring the old text back.
void clear_work_area(ui::Toolkit& tk) {
  ui::open_window(tk, 1, 4, 80, 24);
  ui::drop_window(tk);
}

// Print Screen while the plot waits makes its hard copy (or its grab).
void wait_plot_key(graphics_context& ctx) {
  // Takes the place of the grab settings when the context has none. It is handed on by reference,
  // so it has to live until the wait returns.
  grab_files no_grabs;
  wait_key_with_hard_copy(ctx.tk, {ctx.settings, ctx.grabs != nullptr ? *ctx.grabs : no_grabs, ctx.state});
}

// Ranges are worked out before graphics are opened, then each panel gets its frame followed by its
// curves. The limits come from record 0 even when other sequences are drawn, so callers must check
// them first.
void plot_sequences(graphics_context& ctx, plot_kind kind, std::span<const signals::tipo_secuencia* const> sequences) {
  ui::Toolkit& tk = ctx.tk;
  const signals::tipo_secuencia& work = ctx.seq.sequences[0];
  const std::int32_t n_first = work.lim_ini, n_last = work.lim_fin;
  const auto range_of = [&](sample_part part) {
    return user_range(work, part, automatic_range(sequences, part, n_first, n_last));
  };

  std::vector<panel_plan> panels;
  switch (kind) {
    case plot_kind::real_and_imaginary: {
      // Both panels share one automatic scale.
      const plot_range real = automatic_range(sequences, sample_part::real, n_first, n_last);
      const plot_range imaginary = automatic_range(sequences, sample_part::imaginary, n_first, n_last);
      // The shared range is the wider of the two: 5.5..-1.1 and 2.2..-3.3 give 5.5..-3.3. User
      // limits are then applied to each panel separately, so the two scales can still differ.
      ctx.plots.auto_max = std::max(real.plot_max, imaginary.plot_max);
      ctx.plots.auto_min = std::min(real.plot_min, imaginary.plot_min);
      const plot_range shared{ctx.plots.auto_max, ctx.plots.auto_min};
      panels.push_back({sample_part::real, user_range(work, sample_part::real, shared)});
      panels.push_back({sample_part::imaginary, user_range(work, sample_part::imaginary, shared)});
      break;
    }
    case plot_kind::real: panels.push_back({sample_part::real, range_of(sample_part::real)}); break;
    case plot_kind::imaginary: panels.push_back({sample_part::imaginary, range_of(sample_part::imaginary)}); break;
    case plot_kind::modulus_and_phase:
      panels.push_back({sample_part::modulus, range_of(sample_part::modulus)});
      panels.push_back({sample_part::phase, range_of(sample_part::phase)});
      break;
    case plot_kind::modulus: panels.push_back({sample_part::modulus, range_of(sample_part::modulus)}); break;
    case plot_kind::phase: panels.push_back({sample_part::phase, range_of(sample_part::phase)}); break;
  }

  ui::open_window(tk, 1, 1, 80, 25);
  Kernel kernel(tk.machine, ctx.state);
  const plot_colours colours = colours_for(tk, ctx.settings.graphics_card);
  const frame_hooks hooks = plot_hooks(kernel, colours);
  // front() on an empty string is undefined, hence the test before it; an empty style draws a
  // polyline.
  const bool stems = !ctx.plots.plot_style.empty() && ctx.plots.plot_style.front() == 'l';
  const int panel_count = static_cast<int>(panels.size());
  bool stopped = false;
  for (int which = 1; which <= panel_count && !stopped; ++which) {
    // A reference, because draw_panel_frame widens an empty range in place and draw_curve must
    // divide by that same widened range.
    panel_plan& plan = panels[static_cast<std::size_t>(which - 1)];
    plot_panel panel;
    draw_panel_frame(kernel, ctx.settings.graphics_card, panel, plan.range, n_first, n_last, panel_count, which,
                     hooks);
    // curve_table has four looks, so a fifth sequence would not be drawn.
    for (std::size_t c = 0; c < std::min(sequences.size(), curve_table.size()) && !stopped; ++c) {
      draw_curve(kernel, panel, plan.range, plan.part, static_cast<int>(c), *sequences[c], n_first, n_last, stems,
                 colours);
      // An Esc pressed during the frame is also caught here: it cuts the ticks short, ends the
      // first curve at its first sample, and then stops both loops.
      stopped = escape_waiting(kernel);
    }
  }
  // The wait comes before close_graphics so that the picture is still there to look at and to
  // print. The text window is closed last, once the card is back in text mode.
  wait_plot_key(ctx);
  kernel.close_graphics();
  ui::close_window(tk);
}

}  // namespace graphics
