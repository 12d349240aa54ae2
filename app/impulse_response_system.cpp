/*
 * Lets the user pick one of four working sequences and makes a system from it. The chosen slot
 * leads to the sequence, the real parts of its samples are copied into a vector, and the systems
 * code builds the filter from that copy. The menu bar is rebuilt just when the build succeeds.
 */
#include "app/impulse_response_system.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/menu_bar.h"
#include "app/ondaria.h"
#include "platform/bios_keys.h"
#include "systems/editing/fir_impulse_response.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace app {
namespace {

constexpr int prompt_left = 17, prompt_top = 11, prompt_right = 63, prompt_bottom = 13;
constexpr std::size_t frame_entry = 7, highlight_entry = 2;
constexpr std::uint8_t escape_key = 27;

}  // namespace

int choose_sequence(ui::Toolkit& tk) {
  tk.next_window_framed = true;
  ui::open_window(tk, prompt_left, prompt_top, prompt_right, prompt_bottom);
  ui::draw_single_frame(tk, tk.colours[frame_entry]);
  ui::write_at_attr(tk, 1, 1, "  Pulsar <F1> a <F4> para escoger secuencia  ",
                    tk.colours[highlight_entry]);
  int slot = 0;
  for (;;) {
    const std::uint8_t key = ui::read_key(tk);
    // A plain character can share its code with a function key, so the extended flag is tested
    // too. F3 gives slot 3, and 0 stays free to mean Escape.
    if (tk.extended_key && key >= platform::scan::f1 && key <= platform::scan::f4) {
      slot = key - platform::scan::f1 + 1;
      break;
    }
    if (!tk.extended_key && key == escape_key) break;
  }
  ui::close_window(tk);
  return slot;
}

void impulse_response_system(Ondaria& app) {
  const int slot = choose_sequence(app.ui);
  if (slot == 0) return;
  const signals::tipo_secuencia& seq = app.seq.sequences[static_cast<std::size_t>(slot)];
  // One sample past the longest response is enough for the refusal of a longer sequence.
  const std::int32_t count = std::clamp<std::int32_t>(
      seq.nmuestras, 0, static_cast<std::int32_t>(systems::max_impulse_response_length) + 1);
  std::vector<long double> samples;
  // Samples are numbered from inicial, not from 0. A count of 0 leaves the vector empty, and it is
  // still passed on.
  for (std::int32_t k = 0; k < count; ++k)
    samples.push_back(signals::fetch_sample(seq, seq.inicial + k).R);
  if (systems::system_from_impulse_response(app.ui, app.sys, samples) ==
      systems::impulse_response_outcome::built) {
    rebuild_system_bar(app, systems::tipo_funcion_transferencia, true);
  }
}

}  // namespace app
