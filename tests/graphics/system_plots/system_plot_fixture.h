// A headless machine, the toolkit and the records a system plot works with, and a current
// system built from its gain and roots.
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "graphics/system_plots/system_graphics.h"
#include "graphics/system_plots/system_plot_context.h"
#include "support/headless_machine.h"
#include "ui/forms.h"

namespace graphics_test {

class SystemPlotTest : public ::testing::Test {
 protected:
  SystemPlotTest() {
    ui::init_forms(tk);
    systems::init_systems(sys);
    settings.graphics_card = 4;
  }

  // The current system := K * prod(z - zeros) / prod(z - poles), given directly, computed,
  // over 0 .. 0.5 with the other limits undefined.
  void given(long double K, const std::vector<std::complex<long double>>& zeros,
             const std::vector<std::complex<long double>>& poles) {
    systems::tipo_ficha_filtro& r = sys.current;
    r.K = K;
    r.nceros = static_cast<std::uint8_t>(zeros.size());
    r.npolos = static_cast<std::uint8_t>(poles.size());
    for (std::size_t i = 0; i < zeros.size(); ++i) r.ceros[i] = {zeros[i].real(), zeros[i].imag()};
    for (std::size_t i = 0; i < poles.size(); ++i) r.polos[i] = {poles[i].real(), poles[i].imag()};
    r.datos = systems::datos_ceros_y_polos;
    r.ok = 1;
  }

  // Runs an item; the key script must end it.
  void run(int item, const std::string& keys) {
    hm.type(keys);
    try {
      graphics::graphics_command(ctx, item);
    } catch (const test_support::program_ended&) {
      ADD_FAILURE() << "the keys ran out";
    }
  }
  // Runs until the keys run out, to look at what is shown then.
  void run_until_keys_end(int item, const std::string& keys) {
    hm.type(keys);
    EXPECT_THROW(graphics::graphics_command(ctx, item), test_support::program_ended);
  }
  bool screen_holds(const std::string& text) const {
    for (int row = 1; row <= 25; ++row)
      if (hm.row_text(row).find(text) != std::string::npos) return true;
    return false;
  }
  int pixel(int x, int y) const { return hm.machine.framebuffer.pixel(x, y); }

  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
  systems::system_state sys;
  graphics::graphics_settings settings;
  graphics::graphics_state state;
  graphics::system_plot_state plots;
  int redraws = 0;
  graphics::system_plot_context ctx{tk, sys, settings, state, plots, [this] { ++redraws; }};
};

}  // namespace graphics_test
