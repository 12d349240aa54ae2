#include "systems/design/iir_circle_images.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "systems/design/iir_approximations.h"
#include "systems/design/iir_bilinear.h"

namespace {

using common::real6;

common::complex plain_image(long double radius, long double angle) {
  return common::narrow(systems::bilinear(common::c_polar(radius, angle)));
}

bool same_bytes(const common::complex& a, const common::complex& b) { return a.R == b.R && a.I == b.I; }

// The radius near `radius` at which the plain real part of the image crosses the midpoint
// between its stored value and the next one up: the hardest radii for the proof.
long double radius_at_rounding_midpoint(long double radius, long double angle) {
  auto real_part = [angle](long double r) { return systems::bilinear(common::c_polar(r, angle)).R; };
  const real6 stored(real_part(radius));
  const long double next =
      common::from_order_key(common::order_key(stored) + 1) == stored ? stored : common::from_order_key(common::order_key(stored) + 1);
  const long double midpoint = (static_cast<long double>(stored) + next) / 2;
  long double a = radius, b = radius * (1 + 0x1p-30L);
  for (int step = 0; step < 60; ++step) {
    const long double fa = real_part(a) - midpoint, fb = real_part(b) - midpoint;
    if (fb == fa) break;
    const long double c = b - fb * (b - a) / (fb - fa);
    a = b;
    b = c;
  }
  return b;
}

struct circle_case {
  long double radius;
  int n;
  int i;
};

// Wherever an image is given it is the stored image of the plain computation, bit for bit;
// the radii of real designs (Omega_p around 0.01 .. 10) are answered almost always, and the
// radii that put the plain result within a few units of a rounding midpoint are left to it.
TEST(CircleImages, VerifiedImagesAreThePlainStoredImages) {
  std::mt19937 rng(321);
  std::uniform_real_distribution<double> log_radius(-5, 3);
  std::uniform_int_distribution<int> order(1, 32);
  std::vector<circle_case> ordinary, hard;
  for (int k = 0; k < 20000; ++k) {
    const int n = order(rng);
    if (n < 2) continue;
    const int i = std::uniform_int_distribution<int>(1, n / 2)(rng);
    ordinary.push_back({std::exp(static_cast<long double>(log_radius(rng))), n, i});
  }
  for (int k = 0; k < 400; ++k) {
    const circle_case& c = ordinary[static_cast<std::size_t>(k)];
    const long double middle = radius_at_rounding_midpoint(c.radius, systems::pole_angle(c.i, c.n));
    // 0 to 20 units of the radius away, then by powers of two out to where the proof holds.
    for (int step = -20; step <= 20; ++step) hard.push_back({middle + step * std::ldexp(middle, -63), c.n, c.i});
    for (int power = 5; power <= 30; ++power) {
      hard.push_back({middle + std::ldexp(middle, power - 63), c.n, c.i});
      hard.push_back({middle - std::ldexp(middle, power - 63), c.n, c.i});
    }
  }
  auto check = [](const std::vector<circle_case>& cases) {
    std::size_t answered = 0;
    for (const circle_case& c : cases) {
      const long double angle = systems::pole_angle(c.i, c.n);
      const std::optional<common::xcomplex> verified = systems::verified_image(c.radius, angle);
      if (!verified) continue;
      ++answered;
      EXPECT_TRUE(same_bytes(common::narrow(*verified), plain_image(c.radius, angle)))
          << "radius " << c.radius << " n " << c.n << " i " << c.i;
    }
    return answered;
  };
  const std::size_t ordinary_answered = check(ordinary);
  EXPECT_GT(ordinary_answered, ordinary.size() * 99 / 100);
  const std::size_t hard_answered = check(hard);
  EXPECT_LT(hard_answered, hard.size()) << "near a midpoint the plain computation decides";
}

// The list holds every pair and its conjugate in order, as the plain poles would map.
TEST(CircleImages, AppendsEachPairWithItsConjugate) {
  for (const int n : {2, 3, 17, 32}) {
    const systems::pole_circle circle{0.414L, n};
    std::vector<common::xcomplex> images;
    systems::append_circle_images(circle, images);
    ASSERT_EQ(images.size(), static_cast<std::size_t>(n / 2 * 2));
    for (int i = 1; i <= n / 2; ++i) {
      const common::complex want = plain_image(circle.radius, systems::pole_angle(i, n));
      const auto k = static_cast<std::size_t>(2 * (i - 1));
      EXPECT_TRUE(same_bytes(common::narrow(images[k]), want)) << n << " " << i;
      EXPECT_TRUE(same_bytes(common::narrow(images[k + 1]), {want.R, real6(-static_cast<long double>(want.I))}));
    }
  }
}

}  // namespace
