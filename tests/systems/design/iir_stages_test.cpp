// The stages of the IIR design one by one: pre-warping, the order estimate, the four
// prototypes, the frequency transformations and the bilinear transform.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "common/real6.h"
#include "systems/design/iir_approximations.h"
#include "systems/design/iir_bilinear.h"
#include "systems/design/iir_decibels.h"
#include "systems/design/iir_magnitude.h"
#include "systems/design/iir_order.h"
#include "systems/design/iir_prewarp.h"
#include "systems/design/iir_transformations.h"

namespace {

using common::xcomplex;
using systems::analog_system;
using systems::prototype_request;

constexpr long double pi = std::numbers::pi_v<long double>;

long double attenuation(const analog_system& s, long double K, long double omega) {
  return systems::attenuation_of_modulus(K * systems::analog_magnitude(s, omega));
}

// Every complex entry is followed by its exact conjugate; real entries have an imaginary part
// of exactly 0.
::testing::AssertionResult in_exact_pairs(const std::vector<xcomplex>& roots) {
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (roots[i].I == 0) continue;
    if (i + 1 == roots.size() || roots[i + 1].R != roots[i].R || roots[i + 1].I != -roots[i].I)
      return ::testing::AssertionFailure() << "entry " << i << " has no exact conjugate after it";
    ++i;
  }
  return ::testing::AssertionSuccess();
}

TEST(IirPrewarp, TangentOfHalfTheEdgeAndInfinityFromPiOn) {
  struct row {
    long double w, omega;
  };
  const row rows[] = {{0, 0}, {pi / 2, 1}, {0.2L * pi, std::tan(0.1L * pi)}, {2 * std::atan(1.5L), 1.5L}};
  for (const row& r : rows) EXPECT_NEAR(static_cast<double>(systems::prewarp(r.w)), static_cast<double>(r.omega), 1e-15) << r.w;

  // The stored pi (6-byte real) lies below pi: a large but finite edge. From pi on the
  // tangent would change sign; the edge is infinite instead.
  const long double stored_pi = common::real6(pi);
  EXPECT_GT(systems::prewarp(stored_pi), 1e11L);
  EXPECT_TRUE(std::isfinite(systems::prewarp(stored_pi)));
  EXPECT_EQ(systems::prewarp(pi), std::numeric_limits<long double>::infinity());
  EXPECT_EQ(systems::prewarp(3.2L), std::numeric_limits<long double>::infinity());
}

TEST(IirOrder, EstimatesTheSmallestSufficientOrder) {
  struct row {
    std::uint8_t aproximacion;
    long double ap, as, omega_p, omega_s;
    int n;
  };
  const row rows[] = {
      // Butterworth 1 dB / 40 dB between 0.2 pi and 0.3 pi, pre-warped.
      {systems::aprox_butterworth, 1, 40, std::tan(0.1L * pi), std::tan(0.15L * pi), 12},
      {systems::aprox_eliptica, 1, 40, 1, 1.5L, 5},
      // Chebychev and inverse Chebychev share their estimate.
      {systems::aprox_chebychev, 1, 40, std::tan(0.1L * pi), std::tan(0.15L * pi), 6},
      {systems::aprox_chebychev_inverso, 1, 40, std::tan(0.1L * pi), std::tan(0.15L * pi), 6},
      // Edges that touch need an order no design reaches; capped.
      {systems::aprox_butterworth, 1, 40, 1, 1, systems::max_estimated_order},
      {systems::aprox_chebychev, 1, 40, 1, 1, systems::max_estimated_order},
      // Edges in the wrong order: no order at all.
      {systems::aprox_chebychev, 1, 40, 2, 1, 0},
      {systems::aprox_butterworth, 1, 40, 2, 1, 0},
  };
  for (const row& r : rows) {
    EXPECT_EQ(systems::estimate_order(r.aproximacion, r.ap, r.as, r.omega_p, r.omega_s), r.n)
        << int(r.aproximacion) << " " << static_cast<double>(r.omega_s);
  }
}

// A prototype reaches alpha_p at Omega_p (passband given) or alpha_s at Omega_s (stopband
// given) exactly, with the gain that makes its largest modulus, at its attenuation zeros, 1.
TEST(IirPrototypes, MeetTheGivenEdgeExactly) {
  struct row {
    std::uint8_t aproximacion;
    int n;
    bool passband_given;
  };
  const row rows[] = {
      {systems::aprox_butterworth, 7, true},       {systems::aprox_butterworth, 8, false},
      {systems::aprox_chebychev, 5, true},         {systems::aprox_chebychev, 6, false},
      {systems::aprox_chebychev_inverso, 5, true}, {systems::aprox_chebychev_inverso, 6, false},
      {systems::aprox_eliptica, 5, true},          {systems::aprox_eliptica, 4, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(::testing::Message() << int(r.aproximacion) << " n " << r.n);
    prototype_request q{r.n, 1, 1.5L, 1, 30, r.passband_given};
    const analog_system s = systems::approximate(r.aproximacion, q);
    ASSERT_EQ(static_cast<int>(s.poles.size()), r.n);
    EXPECT_EQ(static_cast<int>(s.zeros.size()) + s.zeros_at_infinity, r.n);
    EXPECT_TRUE(in_exact_pairs(s.poles));
    EXPECT_TRUE(in_exact_pairs(s.zeros));
    for (const xcomplex& p : s.poles) EXPECT_LT(p.R, 0);
    if (r.n % 2 != 0) {
      EXPECT_EQ(s.poles.back().I, 0);
    }

    // The modulus is largest (1 after scaling) at an attenuation zero.
    long double largest = 0;
    for (const long double w : s.attenuation_zeros) largest = std::max(largest, systems::analog_magnitude(s, w));
    const long double K = 1 / largest;
    for (const long double w : s.attenuation_zeros) EXPECT_NEAR(static_cast<double>(attenuation(s, K, w)), 0.0, 1e-9) << w;
    const long double at_pass = attenuation(s, K, q.passband);
    const long double at_stop = attenuation(s, K, q.stopband);
    if (r.passband_given) {
      EXPECT_NEAR(static_cast<double>(at_pass), 1.0, 1e-9);
    } else {
      EXPECT_NEAR(static_cast<double>(at_stop), 30.0, 1e-9);
    }
    EXPECT_GT(at_stop, at_pass);
  }
}

TEST(IirPrototypes, EllipticOrderFiveHasItsAttenuationZerosAtTheKnownFrequencies) {
  const analog_system s = systems::elliptic_prototype({5, 1, 1.5L, 1, 40, true});
  std::vector<long double> positive;
  for (const long double w : s.attenuation_zeros)
    if (w >= 0) positive.push_back(w);
  std::sort(positive.begin(), positive.end());
  ASSERT_EQ(positive.size(), 3u);
  EXPECT_EQ(positive[0], 0);
  EXPECT_NEAR(static_cast<double>(positive[1]), 0.643, 5e-4);
  EXPECT_NEAR(static_cast<double>(positive[2]), 0.963, 5e-4);
  // The finite zeros lie on the imaginary axis, beyond the stopband edge.
  ASSERT_EQ(s.zeros.size(), 4u);
  EXPECT_EQ(s.zeros_at_infinity, 1);
  for (const xcomplex& z : s.zeros) {
    EXPECT_EQ(z.R, 0);
    EXPECT_GT(std::fabs(z.I), 1.5L);
  }
}

TEST(IirPrototypes, OddChebychevMiddleAttenuationZeroIsExactlyZero) {
  for (int n = 1; n <= 31; n += 2) {
    const analog_system s = systems::chebychev_prototype({n, 0.7L, 1, 1, 40, true});
    ASSERT_EQ(static_cast<int>(s.attenuation_zeros.size()), n);
    const long double middle = s.attenuation_zeros[static_cast<std::size_t>(n / 2)];
    EXPECT_EQ(middle, 0) << n;
    EXPECT_FALSE(std::signbit(middle)) << n;
    // Mirror images around it.
    for (int i = 0; i < n / 2; ++i) {
      EXPECT_EQ(s.attenuation_zeros[static_cast<std::size_t>(i)] > 0, true) << n;
      EXPECT_EQ(s.attenuation_zeros[static_cast<std::size_t>(n - 1 - i)] < 0, true) << n;
    }
  }
}

// The transformations keep the response: the transformed system at Omega has the
// prototype's modulus at the prototype frequency Omega maps to.
TEST(IirTransformations, MapTheResponseOntoTheTransformedFrequency) {
  const long double centre = 0.8L;
  struct row {
    std::uint8_t tipo;
    long double (*prototype_frequency)(long double omega, long double centre);
  };
  const row rows[] = {
      {systems::tipo_paso_bajo, [](long double w, long double) { return w; }},
      {systems::tipo_paso_alto, [](long double w, long double) { return 1 / w; }},
      {systems::tipo_paso_banda, [](long double w, long double c) { return (w * w - c * c) / w; }},
      {systems::tipo_elimina_banda, [](long double w, long double c) { return w / (c * c - w * w); }},
  };
  for (const std::uint8_t a : {systems::aprox_butterworth, systems::aprox_chebychev, systems::aprox_chebychev_inverso,
                               systems::aprox_eliptica}) {
    const analog_system prototype = systems::approximate(a, {5, 1, 1.4L, 0.5L, 35, true});
    for (const row& r : rows) {
      SCOPED_TRACE(::testing::Message() << "aproximacion " << int(a) << " tipo " << int(r.tipo));
      const analog_system s = systems::transform_prototype(r.tipo, prototype, centre);
      EXPECT_TRUE(in_exact_pairs(s.poles));
      EXPECT_TRUE(in_exact_pairs(s.zeros));
      for (const xcomplex& p : s.poles) EXPECT_LT(p.R, 0);
      // The ratio of the two moduli is one constant (the gain of the transformation).
      const long double reference = systems::analog_magnitude(s, 0.37L) /
                                    systems::analog_magnitude(prototype, std::fabs(r.prototype_frequency(0.37L, centre)));
      for (const long double w : {0.1L, 0.5L, 0.75L, 0.9L, 1.3L, 2.5L}) {
        const long double ratio = systems::analog_magnitude(s, w) /
                                  systems::analog_magnitude(prototype, std::fabs(r.prototype_frequency(w, centre)));
        EXPECT_NEAR(static_cast<double>(ratio / reference), 1.0, 1e-12) << static_cast<double>(w);
      }
    }
  }
}

TEST(IirTransformations, ZerosAtInfinityBecomeWhatEachTypeNeeds) {
  const analog_system butterworth = systems::butterworth_prototype({3, 1, 2, 1, 30, true});
  ASSERT_EQ(butterworth.zeros_at_infinity, 3);

  const analog_system low = systems::to_low_pass(butterworth);
  EXPECT_EQ(low.zeros_at_infinity, 3);
  EXPECT_TRUE(low.zeros.empty());

  // High-pass: zeros at the origin, and none left at infinity (else the bilinear step would
  // add as many zeros at z = -1 again).
  const analog_system high = systems::to_high_pass(butterworth);
  EXPECT_EQ(high.zeros_at_infinity, 0);
  ASSERT_EQ(high.zeros.size(), 3u);
  for (const xcomplex& z : high.zeros) EXPECT_TRUE(z.R == 0 && z.I == 0);

  // Band-pass: zeros at the origin and as many still at infinity.
  const analog_system pass = systems::to_band_pass(butterworth, 0.5L);
  EXPECT_EQ(pass.zeros_at_infinity, 3);
  ASSERT_EQ(pass.zeros.size(), 3u);
  for (const xcomplex& z : pass.zeros) EXPECT_TRUE(z.R == 0 && z.I == 0);
  EXPECT_EQ(pass.poles.size(), 6u);

  // Band-stop: a pair at +-j Omega_0 for each.
  const analog_system stop = systems::to_band_stop(butterworth, 0.5L);
  EXPECT_EQ(stop.zeros_at_infinity, 0);
  ASSERT_EQ(stop.zeros.size(), 6u);
  for (const xcomplex& z : stop.zeros) EXPECT_TRUE(z.R == 0 && std::fabs(z.I) == 0.5L);
  EXPECT_TRUE(in_exact_pairs(stop.zeros));
}

TEST(IirTransformations, AttenuationZerosFollowTheirFrequencies) {
  // Odd Chebychev: 0 and mirror pairs. The low-pass keeps 0 and the positive ones, the
  // high-pass only the positive ones (inverted), the band-stop keeps 0 where it is.
  const analog_system cheb = systems::chebychev_prototype({3, 1, 2, 1, 30, true});
  const long double c = std::cos(pi / 6);
  EXPECT_EQ(systems::to_low_pass(cheb).attenuation_zeros, (std::vector<long double>{cheb.attenuation_zeros[0], 0}));
  EXPECT_NEAR(static_cast<double>(cheb.attenuation_zeros[0]), static_cast<double>(c), 1e-18);
  EXPECT_EQ(systems::to_high_pass(cheb).attenuation_zeros, (std::vector<long double>{1 / cheb.attenuation_zeros[0]}));
  const std::vector<long double> stop = systems::to_band_stop(cheb, 0.5L).attenuation_zeros;
  ASSERT_EQ(stop.size(), 3u);
  EXPECT_EQ(stop[1], 0);
  // Band-pass: each frequency w goes to the positive root of W^2 - w W - Omega_0^2 = 0.
  const std::vector<long double> pass = systems::to_band_pass(cheb, 0.5L).attenuation_zeros;
  ASSERT_EQ(pass.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const long double w = cheb.attenuation_zeros[i], W = pass[i];
    EXPECT_GT(W, 0);
    EXPECT_NEAR(static_cast<double>(W * W - w * W - 0.25L), 0.0, 1e-15);
  }
}

TEST(IirBilinear, MapsTheAnalogPlaneOntoTheDigitalOne) {
  struct row {
    xcomplex s, z;
  };
  const row rows[] = {
      {{0, 0}, {1, 0}},          // DC
      {{0, 1}, {0, 1}},          // Omega = 1 is w = pi/2
      {{-1, 0}, {0, 0}},         // s = -1 to the origin
      {{0, -1}, {0, -1}},
      {{-3, 0}, {-0.5L, 0}},
  };
  for (const row& r : rows) {
    const xcomplex z = systems::bilinear(r.s);
    EXPECT_NEAR(static_cast<double>(z.R), static_cast<double>(r.z.R), 1e-18);
    EXPECT_NEAR(static_cast<double>(z.I), static_cast<double>(r.z.I), 1e-18);
  }
  // The imaginary axis onto the unit circle at w = 2 arctan(Omega); the left half-plane inside.
  for (const long double omega : {0.01L, 0.3L, 1.0L, 7.0L, 1e6L}) {
    const xcomplex z = systems::bilinear({0, omega});
    EXPECT_NEAR(static_cast<double>(common::c_modulus(z)), 1.0, 1e-18);
    EXPECT_NEAR(static_cast<double>(common::c_argument(z)), static_cast<double>(2 * std::atan(omega)), 1e-15);
    EXPECT_LT(common::c_modulus(systems::bilinear({-1e-3L, omega})), 1);
  }

  analog_system a;
  a.poles = {{-0.5L, 0.7L}, {-0.5L, -0.7L}, {-0.2L, 0}};
  a.zeros = {{0, 2}, {0, -2}};
  a.zeros_at_infinity = 1;
  a.attenuation_zeros = {0, 1};
  const systems::digital_system d = systems::to_digital(a);
  EXPECT_TRUE(in_exact_pairs(d.poles));
  EXPECT_TRUE(in_exact_pairs(d.zeros));
  ASSERT_EQ(d.zeros.size(), 3u);
  EXPECT_TRUE(d.zeros[2].R == -1 && d.zeros[2].I == 0);
  EXPECT_EQ(d.attenuation_zeros, (std::vector<long double>{0, std::atan(1.0L)}));
}

TEST(IirMagnitude, AnalogMagnitudeAtInfinityIsTheLimitOfItsFactors) {
  analog_system s;
  s.poles = {{-1, 0}, {-2, 0}};
  EXPECT_EQ(systems::analog_magnitude(s, INFINITY), 0);
  s.zeros = {{0, 1}, {0, -1}};
  EXPECT_EQ(systems::analog_magnitude(s, INFINITY), 1);
  s.zeros.push_back({0, 0});
  EXPECT_EQ(systems::analog_magnitude(s, INFINITY), INFINITY);
}

TEST(IirMagnitude, DigitalMagnitudeReplacesAPoleOnTheFrequencyByTheOffScaleValue) {
  systems::tipo_ficha_filtro r = systems::initial_system();
  r.limmp = 2.0L;
  r.nceros = 1;
  r.ceros[0] = {common::real6(-1.0L), common::real6(0.0L)};
  r.npolos = 2;
  r.polos[0] = {common::real6(1.0L), common::real6(0.0L)};  // on the unit circle at w = 0
  r.polos[1] = {common::real6(0.5L), common::real6(0.0L)};
  // At w = 0: the zero gives 2, the pole at 1 makes it limmp + 10 = 12, the pole at 0.5
  // still divides: 24.
  EXPECT_NEAR(static_cast<double>(systems::digital_magnitude(r, 0)), 24.0, 1e-15);
  // At w = pi: 0 * ... = 0.
  EXPECT_NEAR(static_cast<double>(systems::digital_magnitude(r, pi)), 0.0, 1e-15);
  // At w = pi/2: sqrt 2 / (sqrt 2 * sqrt 1.25).
  EXPECT_NEAR(static_cast<double>(systems::digital_magnitude(r, pi / 2)), static_cast<double>(1 / std::sqrt(1.25L)), 1e-15);
  // Gains: K such that the attenuation is alpha where the magnitude is m.
  EXPECT_NEAR(static_cast<double>(systems::gain_for_attenuation(20, 0.5L)), 0.2, 1e-15);
}

}  // namespace
