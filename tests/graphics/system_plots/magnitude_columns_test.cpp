// The magnitude curve's columns and automatic limits, taken from enclosures where they are
// certain, against what magnitude_response::at gives: the same rows and the same stored
// limits over designed filters, plot ranges, screens and scales.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "graphics/system_plots/frequency_frame.h"
#include "graphics/system_plots/frequency_plots.h"
#include "systems/design/designed_filters.h"
#include "systems/design/frequency_response.h"

namespace {

using systems::response_kind;
using systems::tipo_ficha_filtro;
constexpr long double two_pi = 2 * std::numbers::pi_v<long double>;

struct screen {
  int width, height;
};
constexpr screen screens[] = {{640, 480}, {740, 350}, {1124, 768}};

struct tally {
  int estimated = 0;
  int exact = 0;     // notches included
  int fallback = 0;  // at() computed for the value
};

int row_of(const graphics::magnitude_scales& s, int h, long double v, bool expanded) {
  return expanded ? graphics::value_row(h, v, s.expanded_factor, s.expanded_base)
                  : graphics::value_row(h, v, s.full_factor, s.full_base);
}

// Every column's rows are those of at()'s value; a value taken exactly is at()'s or, at a
// zero on the unit circle, the notch's (off the top, or 0).
void check_columns(const tipo_ficha_filtro& r, response_kind kind, bool coarse, const screen& sc, tally& t,
                   const std::string& name) {
  const std::optional<graphics::magnitude_scales> scales = graphics::magnitude_scales_of(r, kind, coarse, sc.height);
  if (!scales) return;
  const systems::magnitude_response response(r);
  const long double notch = kind == response_kind::attenuation ? static_cast<long double>(r.limaa) + 10 : 0;
  for (const graphics::magnitude_column& c : graphics::magnitude_curve_columns(r, kind, *scales, sc.width, sc.height)) {
    const long double exact = response.at(c.at, kind);
    if (c.estimated) {
      ++t.estimated;
    } else {
      ++t.exact;
      if (c.value != notch) ++t.fallback;
      ASSERT_TRUE(c.value == exact || c.value == notch) << name << " at " << static_cast<double>(c.at);
    }
    const long double drawn = c.estimated ? exact : c.value;
    ASSERT_EQ(c.row, row_of(*scales, sc.height, drawn, c.on_expanded)) << name << " at " << static_cast<double>(c.at);
    if (c.scale_change) {
      ASSERT_EQ(c.row_after, row_of(*scales, sc.height, drawn, c.expanded_after)) << name;
    }
  }
}

// The extremes of at() over the automatic limits' samples, as the limits take them.
void expect_automatic_limits(const tipo_ficha_filtro& given, response_kind kind, const std::string& name) {
  tipo_ficha_filtro r = given;
  const graphics::automatic_limits filled = graphics::fill_automatic_limits(r, kind);
  const systems::magnitude_response response(given);
  const long double w0 = two_pi * static_cast<long double>(given.limf0);
  const long double w1 = two_pi * static_cast<long double>(given.limf);
  long double largest = -1e38L, smallest = 1e38L;
  for (int k = 0; k <= 100; ++k) {
    const long double w = w0 + k * ((w1 - w0) / 100);
    if (!(w < w1)) break;
    largest = std::max(largest, response.at(w, kind));
    smallest = std::min(smallest, response.at(w, kind));
  }
  tipo_ficha_filtro expected = given;
  const long double top = 1.2L * largest > 0 ? 1.2L * largest : 1.0L;
  if (kind == response_kind::attenuation) {
    ASSERT_TRUE(filled.lima0 && filled.limaa && filled.limap);
    expected.lima0 = std::round(std::min(0.0L, 1.2L * smallest) * 10000) / 10000;
    expected.limaa = top;
    expected.limap = static_cast<long double>(expected.limaa) / 5;
  } else {
    ASSERT_TRUE(filled.limmp && filled.limma);
    expected.limmp = top;
    expected.limma = static_cast<long double>(expected.limmp) / 5;
  }
  for (const auto field : {&tipo_ficha_filtro::lima0, &tipo_ficha_filtro::limaa, &tipo_ficha_filtro::limap,
                           &tipo_ficha_filtro::limmp, &tipo_ficha_filtro::limma})
    EXPECT_TRUE(r.*field == expected.*field) << name << " kind " << static_cast<int>(kind);
}

void undefine_limits(tipo_ficha_filtro& r) {
  r.lima0 = 1;
  r.limaa = -1;
  r.limap = -1;
  r.limma = -1;
  r.limmp = -1;
}

TEST(MagnitudeColumns, RowsAndAutomaticLimitsAreThoseOfTheExactResponse) {
  std::mt19937 random(11);
  const auto uniform = [&](long double a, long double b) {
    return std::uniform_real_distribution<long double>(a, b)(random);
  };
  const std::vector<iir_test::designed_filter> filters = iir_test::designed_filters(40, 5);
  ASSERT_GT(filters.size(), 35u);
  tally t;
  for (const iir_test::designed_filter& f : filters) {
    // The whole band, a random stretch, and a narrow one around a root's angle.
    tipo_ficha_filtro r = f.record;
    const long double root_f =
        std::fabs(std::atan2(static_cast<long double>(r.polos[0].I), static_cast<long double>(r.polos[0].R))) / two_pi;
    const long double f0 = uniform(0, 0.45L);
    const long double ranges[][2] = {
        {0, 0.5L}, {f0, f0 + uniform(1e-4L, 0.5L - f0)}, {std::max(0.0L, root_f - 1e-3L), root_f + 1e-3L}};
    for (const auto& range : ranges) {
      r.limf0 = range[0];
      r.limf = range[1];
      for (const response_kind kind : {response_kind::attenuation, response_kind::modulus}) {
        undefine_limits(r);
        expect_automatic_limits(r, kind, f.name);
        tipo_ficha_filtro filled = r;
        graphics::fill_automatic_limits(filled, kind);
        // The automatic limits, and given ones with many rows per decibel or unit.
        tipo_ficha_filtro given = r;
        given.lima0 = -uniform(0, 3);
        given.limaa = uniform(0.5L, 150);
        given.limap = static_cast<long double>(given.limaa) * uniform(0.01L, 0.2L);
        given.limmp = uniform(0.2L, 3);
        given.limma = static_cast<long double>(given.limmp) * uniform(0.001L, 0.2L);
        bool coarse = false;
        for (const tipo_ficha_filtro* limits : {&filled, &given})
          for (const screen& sc : screens) check_columns(*limits, kind, coarse = !coarse, sc, t, f.name);
      }
    }
  }
  // The enclosures settle nearly every column, and the exact value is taken where not.
  EXPECT_GT(t.estimated, 50 * t.exact);
  EXPECT_GT(t.fallback, 0);
}

}  // namespace
