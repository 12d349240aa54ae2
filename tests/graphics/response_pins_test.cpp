// The responses the plots draw, for designed filters over the grid of a full-width plot,
// pinned by digest to all 80 bits: a faster evaluation must give exactly these values.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "support/headless_machine.h"
#include "support/stored_digest.h"
#include "systems/design/fir_design.h"
#include "systems/design/frequency_response.h"
#include "systems/design/iir_design.h"
#include "systems/design/iir_test_support.h"
#include "systems/design/system_record.h"
#include "systems/design_steps.h"
#include "ui/toolkit.h"

namespace {

using systems::tipo_ficha_filtro;
constexpr long double pi = std::numbers::pi_v<long double>;
// Number of steps, not of points: the loop runs from 0 to 640 inclusive and so evaluates 641
// frequencies.
constexpr int grid_points = 640;

// An IIR specification as the specification screen stores it.
tipo_ficha_filtro iir(std::uint8_t tipo, std::uint8_t aproximacion, std::uint8_t datos, long double wp1,
                      long double wp2, long double wa1, long double wa2, long double ap, long double aa, int n) {
  // The fields after ap and aa are fixed at -1, the value the rows below also use for quantities
  // they do not give.
  return iir_test::record_of({tipo, aproximacion, datos, wp1, wp2, wa1, wa2, ap, -1, aa, -1, n});
}

// Fills a record by hand with five bands. An order of n = 32 means 33 coefficients, hence the 33
// in the row's name.
tipo_ficha_filtro multiband_fir() {
  tipo_ficha_filtro r = systems::initial_system();
  r.tipo = systems::tipo_multibanda;
  r.aproximacion = systems::aprox_fir;
  r.datos = systems::datos_fir;
  r.n = 32;
  r.ok = 1;
  // Each row holds kind, lower edge, upper edge and a. Edges are fractions of the sampling
  // frequency, so 0.5 is the top, and the spaces between bands, such as 0.1 to 0.15, belong to
  // none.
  const long double bands[][4] = {{1, 0, 0.1L, 40}, {0, 0.15L, 0.25L, 1}, {1, 0.3L, 0.35L, 30}, {0, 0.4L, 0.45L, 2},
                                  {1, 0.48L, 0.5L, 20}};
  for (const auto& b : bands) {
    // Takes the next free band and counts it in one step, which relies on initial_system leaving
    // n_bandas at 0.
    systems::tipo_banda& t = r.bandesp[r.n_bandas++];
    t.kind = static_cast<std::uint8_t>(b[0]);
    t.fci = b[1];
    // The same edge in radians per sample: 0.15 becomes 0.3 pi. Both forms have to agree.
    t.wci = 2 * pi * b[1];
    t.fcs = b[2];
    t.wcs = 2 * pi * b[2];
    t.a = b[3];
  }
  return r;
}

TEST(ResponsePins, DesignedFiltersOverAFullPlotGrid) {
  test_support::HeadlessMachine hm;
  ui::Toolkit tk(hm.machine);
  systems::iir_edge_marks marks;
  struct row {
    const char* name;
    tipo_ficha_filtro record;
    bool fir;
  };
  // Edges are in radians per sample. The elliptic row gives pass and stop edges and leaves n at
  // -1, while the other IIR rows state their order.
  std::vector<row> rows = {
      {"elliptic band-pass 16",
       iir(systems::tipo_paso_banda, systems::aprox_eliptica, systems::datos_paso_y_atenuada, 0.3L * pi, 0.5L * pi,
           0.28L * pi, 0.52L * pi, 0.1L, 60, -1),
       false},
      {"Butterworth low-pass 32",
       iir(systems::tipo_paso_bajo, systems::aprox_butterworth, systems::datos_orden_y_paso, 0.25L * pi, -1, -1, -1, 3,
           -1, 32),
       false},
      {"Chebyshev high-pass 9",
       iir(systems::tipo_paso_alto, systems::aprox_chebychev, systems::datos_orden_y_paso, 0.5L * pi, -1, -1, -1, 1, -1,
           9),
       false},
      {"inverse Chebyshev band-stop 12",
       iir(systems::tipo_elimina_banda, systems::aprox_chebychev_inverso, systems::datos_orden_y_atenuada, -1, -1,
           0.3L * pi, 0.5L * pi, -1, 50, 12),
       false},
      {"multiband FIR 33", multiband_fir(), true},
  };
  // Names and order follow the rows above, so a new filter needs an entry in both lists.
  const std::vector<test_support::pinned> expected = {
      {"elliptic band-pass 16", 0xf62e201057bdf65fULL},
      {"Butterworth low-pass 32", 0x615fd0b39433e227ULL},
      {"Chebyshev high-pass 9", 0x02c78fc071d57c02ULL},
      {"inverse Chebyshev band-stop 12", 0x499a8f956fc9d52eULL},
      {"multiband FIR 33", 0x64dc9d14d2b253b3ULL},
    };
  std::vector<test_support::pinned> actual;
  for (row& c : rows) {
    tipo_ficha_filtro& r = c.record;
    if (c.fir)
      ASSERT_TRUE(systems::design_fir(tk, r)) << c.name;
    else
      systems::design_iir(tk, r, marks);
    ASSERT_EQ(r.ok, 1) << c.name;
    // A fresh digest for each filter lets a mismatch point to the one that changed.
    test_support::stored_digest d;
    for (int k = 0; k <= grid_points; ++k) {
      // Multiplies before dividing. Another order of operations could round w differently in its
      // last bits, and exact digests would notice.
      const long double w = pi * static_cast<long double>(k) / grid_points;
      d.add_extended(systems::response_at(r, w, systems::response_kind::attenuation));
      d.add_extended(systems::response_at(r, w, systems::response_kind::modulus));
      d.add_extended(systems::phase_at(r, w));
      const systems::group_delay g = systems::group_delay_at(r, w);
      d.add_extended(g.samples);
      // The flag goes in beside the number, so a change in where the delay counts as infinite also
      // shows.
      d.add(g.infinite);
    }
    actual.push_back({c.name, d.value()});
  }
  // Compared after the loop, when the digests of all five filters have been collected.
  test_support::expect_pins(expected, actual);
}

}  // namespace
