// Designed filters of every approximation and kind, for checking a faster response against
// magnitude_response::at: a fixed set (high orders, narrow bands, zeros on the unit circle)
// and seeded random specifications, each designed as the program designs it.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "support/headless_machine.h"
#include "systems/design/iir_test_support.h"
#include "systems/design/system_record.h"
#include "systems/design_steps.h"
#include "ui/toolkit.h"

namespace iir_test {

// A record that design_iir accepted, with the name designed_filters() gave it, such as "fixed 3"
// or "random 17".
struct designed_filter {
  std::string name;
  systems::tipo_ficha_filtro record;
};

// In a row, -1 stands for a figure that its kind of data does not use. The first row gives pass
// edges 0.3 and 0.5 pi, attenuated edges 0.28 and 0.52 pi, 0.1 and 60 for ap1 and aa1, and no
// order; the second gives one pass edge, 3 for ap1 and order 32.
inline std::vector<filter_row> hard_filter_rows() {
  using namespace systems;
  return {
      {tipo_paso_banda, aprox_eliptica, datos_paso_y_atenuada, 0.3L * pi, 0.5L * pi, 0.28L * pi, 0.52L * pi, 0.1L, -1,
       60, -1, -1},
      {tipo_paso_bajo, aprox_butterworth, datos_orden_y_paso, 0.25L * pi, -1, -1, -1, 3, -1, -1, -1, 32},
      {tipo_paso_alto, aprox_chebychev, datos_orden_y_paso, 0.5L * pi, -1, -1, -1, 1, -1, -1, -1, 9},
      {tipo_elimina_banda, aprox_chebychev_inverso, datos_orden_y_atenuada, -1, -1, 0.3L * pi, 0.5L * pi, -1, -1, 50,
       -1, 12},
      {tipo_paso_bajo, aprox_eliptica, datos_paso_y_atenuada, 0.2L * pi, -1, 0.21L * pi, -1, 0.01L, -1, 90, -1, -1},
      {tipo_paso_banda, aprox_chebychev, datos_orden_y_paso, 0.01L * pi, 0.02L * pi, -1, -1, 0.5L, -1, -1, -1, 16},
      {tipo_elimina_banda, aprox_eliptica, datos_paso_y_atenuada, 0.4L * pi, 0.6L * pi, 0.45L * pi, 0.55L * pi, 0.5L,
       -1, 40, -1, -1},
      {tipo_paso_alto, aprox_butterworth, datos_orden_y_paso, 0.97L * pi, -1, -1, -1, 3, -1, -1, -1, 30},
  };
}

// Draws one specification that is consistent in itself, though the design may still refuse it.
// Every figure comes from the one generator, so adding, removing or moving a draw changes the
// filters that follow for the same seed.
inline filter_row random_filter_row(std::mt19937& random) {
  using namespace systems;
  const auto uniform = [&](long double a, long double b) {
    return std::uniform_real_distribution<long double>(a, b)(random);
  };
  const auto order = [&](int most) { return std::uniform_int_distribution<int>(1, most)(random); };
  // A place in kinds, not yet the value that goes into the row.
  const std::uint8_t tipo = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 3)(random));
  const std::uint8_t kinds[] = {tipo_paso_bajo, tipo_paso_alto, tipo_paso_banda, tipo_elimina_banda};
  const std::uint8_t approximations[] = {aprox_butterworth, aprox_chebychev, aprox_chebychev_inverso, aprox_eliptica};
  filter_row f{kinds[tipo], approximations[std::uniform_int_distribution<int>(0, 3)(random)], 0, -1, -1, -1, -1,
               -1, -1, -1, -1, -1};
  const bool two_bands = f.tipo == tipo_paso_banda || f.tipo == tipo_elimina_banda;
  // Edges in order over 0 .. pi: a < b (< c < d for two bands).
  long double e[4];
  // The lower start for two bands keeps all four edges below pi: at most 0.4 + 3 * 0.15 = 0.85 pi.
  // With one band only e[0] and e[1] are used, at most 0.95 pi.
  e[0] = uniform(0.02L, two_bands ? 0.4L : 0.8L) * pi;
  // At least 0.02 pi between neighbours, so no transition band is empty.
  for (int i = 1; i < 4; ++i) e[i] = e[i - 1] + uniform(0.02L, 0.15L) * pi;
  // The elliptic filters are given by both edges and both attenuations; n stays at -1.
  if (f.aproximacion == aprox_eliptica) {
    f.datos = datos_paso_y_atenuada;
    f.ap1 = uniform(0.05L, 2);
    f.aa1 = uniform(20, 70);
    // Tells which side of the transition passes. A low-pass has its pass edge first, so e[0] goes
    // to wp1 and e[1] to wa1; a high-pass has them the other way round.
    const bool pass_outside = f.tipo == tipo_paso_bajo || f.tipo == tipo_elimina_banda;
    if (!two_bands) {
      (pass_outside ? f.wp1 : f.wa1) = e[0];
      (pass_outside ? f.wa1 : f.wp1) = e[1];
    } else if (f.tipo == tipo_paso_banda) {
      // The pass band lies inside the attenuated edges; in the branch below the attenuated band
      // lies inside the pass edges.
      f.wa1 = e[0], f.wp1 = e[1], f.wp2 = e[2], f.wa2 = e[3];
    } else {
      f.wp1 = e[0], f.wa1 = e[1], f.wa2 = e[2], f.wp2 = e[3];
    }
    return f;
  }
  f.n = order(two_bands ? 16 : 32);
  // This approximation is given by its order and its attenuated edges, the two others by their
  // order and pass edges.
  if (f.aproximacion == aprox_chebychev_inverso) {
    f.datos = datos_orden_y_atenuada;
    f.aa1 = uniform(20, 90);
    f.wa1 = e[0];
    // Skipping e[1] leaves the band at least 0.04 pi wide.
    if (two_bands) f.wa2 = e[2];
  } else {
    f.datos = datos_orden_y_paso;
    f.ap1 = uniform(0.1L, 3);
    f.wp1 = e[0];
    if (two_bands) f.wp2 = e[2];
  }
  return f;
}

// The fixed filters and `random_count` random ones that designed (ok == 1); a refusal's
// messages take the keys typed for them.
inline std::vector<designed_filter> designed_filters(int random_count, unsigned seed) {
  std::vector<designed_filter> filters;
  const auto design = [&](const filter_row& f, const std::string& name) {
    // A new machine and toolkit for each filter, so that no keys or windows left by one design
    // reach the next.
    test_support::HeadlessMachine hm;
    ui::Toolkit tk(hm.machine);
    hm.type("xxxx");
    systems::tipo_ficha_filtro r = record_of(f);
    systems::iir_edge_marks marks;
    systems::design_iir(tk, r, marks);
    // A refused design is dropped without a failure, so the result can be shorter than the number
    // of rows tried.
    if (r.ok == 1) filters.push_back({name, r});
  };
  // Counts rows and not accepted filters, as i does below: a name keeps pointing to the same
  // specification even when an earlier one is refused.
  int n = 0;
  for (const filter_row& f : hard_filter_rows()) design(f, "fixed " + std::to_string(n++));
  std::mt19937 random(seed);
  for (int i = 0; i < random_count; ++i) design(random_filter_row(random), "random " + std::to_string(i));
  return filters;
}

}  // namespace iir_test
