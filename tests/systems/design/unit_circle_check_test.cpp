#include "systems/design/unit_circle_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "systems/design/roots.h"

namespace {

using common::real6;

bool plain_on_or_outside(const common::complex& r) { return common::c_modulus(common::widen(r)) >= 1; }

// The stored value k steps of the 6-byte grid away from x.
real6 steps_away(real6 x, std::int64_t k) {
  return common::from_order_key(static_cast<std::uint64_t>(static_cast<std::int64_t>(common::order_key(x)) + k));
}

// Every answer given agrees with the hypot test; away from the circle an answer is given,
// and the list test agrees with the hypot test everywhere (answer or not).
TEST(UnitCircleCheck, AgreesWithTheHypotTestAndAnswersAwayFromTheCircle) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<double> angle(-3.2, 3.2), far(0.02, 0.5), coin(0, 1);
  std::uniform_int_distribution<int> step(-4, 4);
  std::vector<common::complex> near, away;
  for (int i = 0; i < 20000; ++i) {
    const long double t = angle(rng);
    // On the circle as stored, then moved by a few steps of the grid in each part.
    const common::complex on{real6(std::cos(t)), real6(std::sin(t))};
    near.push_back({steps_away(on.R, step(rng)), steps_away(on.I, step(rng))});
    const long double m = coin(rng) < 0.5 ? 1 - far(rng) : 1 + far(rng);
    away.push_back({real6(m * std::cos(t)), real6(m * std::sin(t))});
  }
  // Exactly on the circle, and the smallest steps off it along an axis.
  for (const real6 one : {real6(1), real6(-1)}) {
    for (std::int64_t k = -2; k <= 2; ++k) {
      near.push_back({steps_away(one, k), real6(0)});
      near.push_back({real6(0), steps_away(one, k)});
    }
  }
  std::size_t answered_near = 0;
  for (const common::complex& r : near) {
    const std::optional<bool> verified = systems::verified_on_or_outside_unit_circle(r);
    if (verified) {
      ++answered_near;
      EXPECT_EQ(*verified, plain_on_or_outside(r)) << static_cast<long double>(r.R) << " " << static_cast<long double>(r.I);
    }
    EXPECT_EQ(systems::has_root_on_or_outside_unit_circle(std::span(&r, 1)), plain_on_or_outside(r));
  }
  EXPECT_LT(answered_near, near.size()) << "points on the circle are left to the hypot test";
  for (const common::complex& r : away) {
    const std::optional<bool> verified = systems::verified_on_or_outside_unit_circle(r);
    ASSERT_TRUE(verified.has_value()) << static_cast<long double>(r.R) << " " << static_cast<long double>(r.I);
    EXPECT_EQ(*verified, plain_on_or_outside(r));
  }
}

}  // namespace
