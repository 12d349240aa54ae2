#include "systems/design/frequency_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace graphics {
namespace {

using systems::tipo_ficha_filtro;
using cplx = std::complex<long double>;
constexpr long double pi = std::numbers::pi_v<long double>;

struct roots {
  long double K;
  std::vector<cplx> zeros, poles;
};

tipo_ficha_filtro system_of(const roots& r) {
  tipo_ficha_filtro s = systems::initial_system();
  s.K = r.K;
  s.nceros = static_cast<std::uint8_t>(r.zeros.size());
  s.npolos = static_cast<std::uint8_t>(r.poles.size());
  for (std::size_t i = 0; i < r.zeros.size(); ++i) s.ceros[i] = {r.zeros[i].real(), r.zeros[i].imag()};
  for (std::size_t i = 0; i < r.poles.size(); ++i) s.polos[i] = {r.poles[i].real(), r.poles[i].imag()};
  s.limaa = 40;
  s.limmp = 2;
  return s;
}

// H(e^jw) evaluated directly, as the reference.
cplx h_of(const roots& r, long double w) {
  const cplx z = std::polar(1.0L, w);
  cplx h = r.K;
  for (const cplx& q : r.zeros) h *= z - q;
  for (const cplx& p : r.poles) h /= z - p;
  return h;
}

// Values exactly representable in the 6-byte real, so the record holds the same system.
const std::vector<roots> systems_under_test = {
    {0.5L, {}, {}},
    {-2, {{0.5L, 0}}, {{-0.25L, 0}}},
    {1.5L, {{0, 1}, {0, -1}}, {{0.5L, 0.5L}, {0.5L, -0.5L}}},
    {0.25L, {{-1, 0}, {1.25L, 0.75L}, {1.25L, -0.75L}}, {{0.75L, 0}, {-0.5L, 0.25L}, {-0.5L, -0.25L}}},
};
const long double frequencies[] = {0, 0.3L, pi / 4, 1, pi / 2, 2.5L, pi};

TEST(SystemResponse, ModulusAttenuationAndPhaseAgreeWithHEvaluatedDirectly) {
  for (std::size_t n = 0; n < systems_under_test.size(); ++n) {
    const roots& r = systems_under_test[n];
    const tipo_ficha_filtro s = system_of(r);
    for (const long double w : frequencies) {
      const cplx h = h_of(r, w);
      if (std::abs(h) < 1e-12L) continue;  // a zero on the circle: the phase is undefined there
      EXPECT_NEAR(systems::response_at(s, w, systems::response_kind::modulus), std::abs(h), 1e-15L * (1 + std::abs(h))) << n << " " << w;
      EXPECT_NEAR(systems::response_at(s, w, systems::response_kind::attenuation), -20 * std::log10(std::abs(h)), 1e-12L) << n << " " << w;
      // Equal up to a whole turn, and both within -pi .. pi.
      const long double phi = systems::phase_at(s, w);
      EXPECT_LE(std::fabs(phi), pi);
      EXPECT_NEAR(std::remainder(phi - std::arg(h), 2 * pi), 0, 1e-12L) << n << " " << w;
    }
  }
}

TEST(SystemResponse, AGainAloneIsFlat) {
  const tipo_ficha_filtro s = system_of({0.5L, {}, {}});
  for (const long double w : frequencies) {
    EXPECT_EQ(systems::response_at(s, w, systems::response_kind::modulus), 0.5L);
    EXPECT_NEAR(systems::response_at(s, w, systems::response_kind::attenuation), 6.0206L, 1e-4L);
    EXPECT_EQ(systems::phase_at(s, w), 0);
    EXPECT_EQ(systems::group_delay_at(s, w).samples, 0);
  }
  EXPECT_NEAR(systems::phase_at(system_of({-0.5L, {}, {}}), 1), pi, 1e-18L);
}

TEST(SystemResponse, RootsOnTheCircleGiveValuesOffTheTop) {
  // A zero at z = 1 seen at w = 0: modulus 0, attenuation limaa + 10.
  const tipo_ficha_filtro notch = system_of({1, {{1, 0}}, {}});
  EXPECT_EQ(systems::response_at(notch, 0, systems::response_kind::modulus), 0);
  EXPECT_EQ(systems::response_at(notch, 0, systems::response_kind::attenuation), 50);
  // A pole there: limmp + 10 for the modulus, and its attenuation.
  const tipo_ficha_filtro peak = system_of({1, {}, {{1, 0}}});
  EXPECT_EQ(systems::response_at(peak, 0, systems::response_kind::modulus), 12);
  EXPECT_NEAR(systems::response_at(peak, 0, systems::response_kind::attenuation), -20 * std::log10(12.0L), 1e-15L);
  // A modulus beyond 1e38 on the way is treated as a pole.
  const tipo_ficha_filtro huge = system_of({1e37L, {}, {{0.99L, 0}}});
  EXPECT_EQ(systems::response_at(huge, 0, systems::response_kind::modulus), 12);
}

// The delay of each factor by hand: a pole at a seen at w = 0 gives 1 / (1 - a); z - a
// itself delays by one sample less than 1 - a/z does.
TEST(SystemResponse, GroupDelayByHandAndAgainstTheSlopeOfThePhase) {
  struct delay_case {
    roots r;
    long double w;
    long double expected;
  };
  const delay_case cases[] = {
      {{1, {}, {{0.5L, 0}}}, 0, 2},          // 1 + 0.5 / 0.5
      {{1, {{0.5L, 0}}, {}}, 0, -2},
      {{1, {}, {{0.5L, 0}}}, pi, 1 + -0.5L / 1.5L},  // (a cos w - a^2) / (1 - 2a cos w + a^2) + 1
      // Each pole adds (1 - u) / B, u = Re p cos w + Im p sin w, B = |p|^2 + 1 - 2u.
      {{1, {}, {{0, 0.5L}, {0, -0.5L}}}, pi / 2, 0.5L / 0.25L + 1.5L / 2.25L},
  };
  for (const delay_case& c : cases) {
    const systems::group_delay g = systems::group_delay_at(system_of(c.r), c.w);
    EXPECT_FALSE(g.infinite);
    EXPECT_NEAR(g.samples, c.expected, 1e-15L) << c.w;
  }
  for (std::size_t n = 1; n < systems_under_test.size(); ++n) {
    const roots& r = systems_under_test[n];
    const tipo_ficha_filtro s = system_of(r);
    for (const long double w : {0.3L, 1.0L, 2.5L}) {
      const long double d = 1e-6L;
      const long double slope = std::remainder(std::arg(h_of(r, w + d)) - std::arg(h_of(r, w - d)), 2 * pi) / (2 * d);
      EXPECT_NEAR(systems::group_delay_at(s, w).samples, -slope, 1e-8L) << n << " " << w;
    }
  }
}

TEST(SystemResponse, ARootOnTheCircleMarksTheDelayInfiniteAndIsLeftOut) {
  // Zeros at -1 seen at w = pi (cos and sin taken exactly there), and at j seen at pi/2.
  const tipo_ficha_filtro s = system_of({1, {{-1, 0}, {0, 1}}, {{0.5L, 0}}});
  const systems::group_delay at_pi = systems::group_delay_at(s, pi);
  EXPECT_TRUE(at_pi.infinite);
  // What is left: the zero at j (u = 0, B = 2) and the pole (u = -0.5, B = 2.25).
  EXPECT_NEAR(at_pi.samples, -(0.5L - 1.5L / 2.25L), 1e-15L);
  EXPECT_TRUE(systems::group_delay_at(s, pi / 2).infinite);
  EXPECT_FALSE(systems::group_delay_at(s, 1).infinite);
}

}  // namespace
}  // namespace graphics
