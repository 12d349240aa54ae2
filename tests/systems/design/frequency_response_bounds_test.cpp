// magnitude_response::enclose against at(): every proven enclosure holds at()'s value, to the
// last bit, over designed filters and the frequencies where the double evaluation is hardest.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

#include "systems/design/designed_filters.h"
#include "systems/design/frequency_response.h"

namespace {

using systems::response_kind;
using systems::tipo_ficha_filtro;
constexpr long double pi = std::numbers::pi_v<long double>;

struct tally {
  int proven = 0;
  int unproven = 0;
};

// Encloses at every frequency, checks each proven enclosure against at().
tally check_enclosures(const tipo_ficha_filtro& r, const std::vector<long double>& ws, const std::string& name) {
  const systems::magnitude_response response(r);
  tally t;
  for (const response_kind kind : {response_kind::attenuation, response_kind::modulus}) {
    std::vector<systems::response_enclosure> out(ws.size());
    response.enclose(ws, kind, out);
    for (std::size_t i = 0; i < ws.size(); ++i) {
      if (!out[i].proven) {
        ++t.unproven;
        continue;
      }
      ++t.proven;
      const long double exact = response.at(ws[i], kind);
      EXPECT_TRUE(out[i].low <= exact && exact <= out[i].high)
          << name << " kind " << static_cast<int>(kind) << " w " << static_cast<double>(ws[i]) << ": "
          << static_cast<double>(exact) << " outside " << static_cast<double>(out[i].low) << " .. "
          << static_cast<double>(out[i].high);
    }
  }
  return t;
}

std::vector<long double> plot_grid() {
  std::vector<long double> ws;
  for (int k = 0; k <= 640; ++k) ws.push_back(pi * k / 640);
  return ws;
}

// Random frequencies (some beyond 0 .. pi) and each root's angle, on it and a hair either
// side, where distances vanish.
std::vector<long double> hard_frequencies(const tipo_ficha_filtro& r, std::mt19937& random) {
  std::vector<long double> ws;
  std::uniform_real_distribution<long double> anywhere(-0.5L, 7);
  for (int k = 0; k < 300; ++k) ws.push_back(anywhere(random));
  const auto add_angle = [&](const common::complex& root) {
    const long double angle = std::atan2(static_cast<long double>(root.I), static_cast<long double>(root.R));
    for (const long double hair : {0.0L, 1e-18L, -1e-18L, 1e-12L, -1e-12L, 1e-7L, -1e-7L, 1e-4L})
      ws.push_back(angle + hair);
  };
  for (std::size_t i = 0; i < systems::zero_count(r); ++i) add_angle(r.ceros[i]);
  for (std::size_t i = 0; i < systems::pole_count(r); ++i) add_angle(r.polos[i]);
  return ws;
}

TEST(ResponseEnclosure, HoldsTheExactValueOverDesignedFilters) {
  std::mt19937 random(20261221);
  const std::vector<iir_test::designed_filter> filters = iir_test::designed_filters(120, 7);
  ASSERT_GT(filters.size(), 100u);
  tally grid, hard;
  for (const iir_test::designed_filter& f : filters) {
    tipo_ficha_filtro r = f.record;
    r.limaa = 100;
    r.limmp = 2;
    const tally g = check_enclosures(r, plot_grid(), f.name);
    const tally h = check_enclosures(r, hard_frequencies(r, random), f.name);
    grid.proven += g.proven, grid.unproven += g.unproven;
    hard.proven += h.proven, hard.unproven += h.unproven;
  }
  // The plot's grid is nearly all proven; the roots' own angles are not.
  EXPECT_GT(grid.proven, 50 * grid.unproven);
  EXPECT_GT(hard.unproven, 0);
}

// Records of chosen roots, gains reaching the thresholds at() decides exactly.
tipo_ficha_filtro system_of(long double K, const std::vector<std::complex<long double>>& zeros,
                            const std::vector<std::complex<long double>>& poles) {
  tipo_ficha_filtro s = systems::initial_system();
  s.K = K;
  s.nceros = static_cast<std::uint8_t>(zeros.size());
  s.npolos = static_cast<std::uint8_t>(poles.size());
  for (std::size_t i = 0; i < zeros.size(); ++i) s.ceros[i] = {zeros[i].real(), zeros[i].imag()};
  for (std::size_t i = 0; i < poles.size(); ++i) s.polos[i] = {poles[i].real(), poles[i].imag()};
  s.limaa = 40;
  s.limmp = 2;
  return s;
}

TEST(ResponseEnclosure, LeavesTheThresholdsAndRootsOnTheCircleToTheExactValue) {
  using c = std::complex<long double>;
  const c on_circle = std::polar(1.0L, 1.0L), near_circle = std::polar(0.999L, 2.0L);
  struct threshold_case {
    const char* name;
    tipo_ficha_filtro record;
  };
  const threshold_case cases[] = {
      // The modulus passes 1e38 near the poles (a partial product first), and 1e-37 near
      // the zeros.
      {"beyond 1e38", system_of(1e35L, {on_circle, std::conj(on_circle)}, {near_circle, std::conj(near_circle)})},
      {"below 1e-37", system_of(1e-35L, {on_circle, std::conj(on_circle), c(-1, 0)}, {c(0.5L, 0)})},
      {"partial product", system_of(3e37L, {c(-3, 0), c(-3, 0)}, {c(-3.1L, 0), c(-3.1L, 0)})},
      {"pole on the circle", system_of(1, {c(0, 0)}, {c(1, 0), on_circle, std::conj(on_circle)})},
      {"gain alone", system_of(0.5L, {}, {})},
      {"no gain", system_of(0, {on_circle}, {})},
  };
  for (const threshold_case& t : cases) {
    std::vector<long double> ws;
    for (int k = -2000; k <= 2000; ++k) {
      const long double x = static_cast<long double>(k) / 2000;
      ws.push_back(x * x * x * pi);  // dense near 0
      ws.push_back(1 + x * x * x * 1e-3L);
      ws.push_back(2 + x * x * x * 1e-2L);
      ws.push_back(pi + x * x * x * 0.1L);
    }
    check_enclosures(t.record, ws, t.name);
  }
  // Where at() takes a special branch nothing may be proven: check_enclosures would catch a
  // wrong enclosure, this that the hard case does fall back.
  const tally near_root = check_enclosures(cases[0].record, {1, 2, 1 + 1e-12L}, cases[0].name);
  EXPECT_EQ(near_root.unproven, 6);
}

// The accuracy assumed of the C library, seen from the pairs the enclosure rests on: double
// cos, sin and log10 (4 ulps; cos and sin of w rounded to double) against long double cosl,
// sinl and log10l (8 ulps).
TEST(ResponseEnclosure, TheLibraryMeetsTheAssumedAccuracy) {
  std::mt19937 random(3);
  std::uniform_real_distribution<long double> anywhere(-10, 10);
  for (int k = 0; k < 100000; ++k) {
    const long double w = anywhere(random);
    const long double aw = std::fabs(w);
    const long double allowed = 4 * 0x1p-52L + aw * 0x1p-53L + (8 + aw) * 0x1p-63L;
    const double x = static_cast<double>(w);
    ASSERT_LE(std::fabs(std::cos(x) - std::cos(w)), allowed) << static_cast<double>(w);
    ASSERT_LE(std::fabs(std::sin(x) - std::sin(w)), allowed) << static_cast<double>(w);
    // Moduli from 1e-37 to 1e37, and near 1 where the logarithm is small.
    const double m = k % 2 == 0 ? std::pow(10.0, static_cast<double>(w) * 3.7) : 1 + static_cast<double>(w) * 1e-9;
    const long double y = std::log10(static_cast<long double>(m));
    ASSERT_LE(std::fabs(std::log10(m) - y), std::fabs(y) * (4 * 0x1p-52L + 8 * 0x1p-63L)) << m;
  }
}

}  // namespace
