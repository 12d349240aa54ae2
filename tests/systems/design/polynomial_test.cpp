/*
 * Checks polynomial evaluation, the expansion of root lists into monic coefficients, and the step
 * that turns a record's zeros and poles into its coefficients. Root lists go straight to
 * expand_roots in the expansion tests, then through compute_coefficients on a record, and at the
 * end through coefficients_of_system, which adds the ok flag and a message window. Expanded
 * polynomials hold the highest power first while evaluation wants ascending powers, so
 * to_ascending stands between the two. Random roots come from generators with fixed seeds, so a
 * failing case comes back on the next run.
 */
#include "systems/design/polynomial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "support/headless_machine.h"
#include "systems/design/root_cases.h"
#include "systems/design/system_response.h"
#include "systems/design_steps.h"
#include "ui/toolkit.h"

namespace {

using common::xcomplex;
using root_cases::poly;
using systems::expansion_status;
using systems::polynomial;

constexpr long double pi = std::numbers::pi_v<long double>;

// count is the number of pairs, so the list has 2 * count roots. Each root is directly followed by
// its conjugate, the order expand_roots relies on.
std::vector<xcomplex> pairs(std::size_t count, xcomplex r) {
  std::vector<xcomplex> list;
  for (std::size_t i = 0; i < count; ++i) {
    list.push_back(r);
    list.push_back(common::c_conj(r));
  }
  return list;
}

std::vector<xcomplex> reals(std::size_t count, long double x) { return std::vector<xcomplex>(count, {x, 0}); }

// Joins two lists and keeps their order, which matters here: several cases differ only in whether
// the reals or the pairs come first.
std::vector<xcomplex> operator+(std::vector<xcomplex> a, const std::vector<xcomplex>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Evaluation, HornerGivesTheValueAndBothDerivatives) {
  struct row {
    std::vector<xcomplex> a;  // ascending powers
    // d2p is the full second derivative, not the halved Taylor coefficient: j z^2 has 2j.
    xcomplex z, p, dp, d2p;
  };
  // In the first row the derivatives at 1 + j are 3z^2 - 2 = 3 * 2j - 2 = -2 + 6j and 6z = 6 + 6j.
  const row rows[] = {
      // z^3 - 2z + 5 at 1 + j: (1+j)^3 = -2 + 2j.
      {{{5, 0}, {-2, 0}, {0, 0}, {1, 0}}, {1, 1}, {1, 0}, {-2, 6}, {6, 6}},
      // A constant has no derivatives.
      {{{-3, 0.5L}}, {7, -2}, {-3, 0.5L}, {0, 0}, {0, 0}},
      // j z^2 + z at 2: 4j + 2, 4j + 1, 2j.
      {{{0, 0}, {1, 0}, {0, 1}}, {2, 0}, {2, 4}, {1, 4}, {0, 2}},
  };
  for (const row& r : rows) {
    const auto v = systems::evaluate_with_derivatives(r.a, r.z);
    const xcomplex p = systems::evaluate(r.a, r.z);
    EXPECT_NEAR(static_cast<double>(p.R), static_cast<double>(r.p.R), 1e-15);
    EXPECT_NEAR(static_cast<double>(p.I), static_cast<double>(r.p.I), 1e-15);
    for (const auto& [got, want] : {std::pair{v.p, r.p}, {v.dp, r.dp}, {v.d2p, r.d2p}}) {
      EXPECT_NEAR(static_cast<double>(got.R), static_cast<double>(want.R), 1e-15);
      EXPECT_NEAR(static_cast<double>(got.I), static_cast<double>(want.I), 1e-15);
    }
  }
}

TEST(Evaluation, AscendingFormReversesTheRecordOrder) {
  // poly takes the leading coefficient first, so this is 2z^2 - 3z + 0.5 and the constant 0.5 must
  // land in a[0].
  const systems::complex_polynomial a = systems::to_ascending(poly({2, -3, 0.5L}));
  ASSERT_EQ(a.degree, 2u);
  EXPECT_EQ(a.a[0].R, 0.5L);
  EXPECT_EQ(a.a[1].R, -3);
  EXPECT_EQ(a.a[2].R, 2);
  for (std::size_t k = 0; k <= 2; ++k) EXPECT_EQ(a.a[k].I, 0);
}

TEST(Expansion, RootListsGiveMonicCoefficients) {
  struct row {
    std::vector<xcomplex> roots;
    polynomial want;
  };
  // No roots means an empty product, the constant 1. Roots at the origin still raise the degree
  // and leave trailing zeros, which expand_roots keeps.
  const row rows[] = {
      {{}, poly({1})},
      {{{0.9L, 0}}, poly({1, -0.9L})},
      {{{0, 0.9L}, {0, -0.9L}}, poly({1, 0, 0.81L})},
      {{{0.5L, 0.5L}, {0.5L, -0.5L}}, poly({1, -1, 0.5L})},
      // A pair between two reals: (z - 2)(z^2 - z + 0.5)(z + 0.25).
      {{{2, 0}, {0.5L, 0.5L}, {0.5L, -0.5L}, {-0.25L, 0}}, poly({1, -2.75L, 1.75L, -0.375L, -0.25L})},
      {{{0, 0}, {0, 0}}, poly({1, 0, 0})},
  };
  for (const row& r : rows) {
    polynomial got;
    ASSERT_EQ(systems::expand_roots(r.roots, got), expansion_status::ok);
    ASSERT_EQ(got.degree, r.want.degree);
    // For coefficients of this size 1e-18 is less than the spacing of doubles, so non-zero values
    // must agree exactly once rounded to double.
    for (std::size_t i = 0; i <= got.degree; ++i) EXPECT_NEAR(static_cast<double>(got.c[i]), static_cast<double>(r.want.c[i]), 1e-18) << i;
  }
}

// Only the first member of a pair is read: the record promises that its successor is the
// conjugate.
TEST(Expansion, PairIsBuiltFromItsFirstMember) {
  polynomial got;
  // From 0.5 + 0.5j alone come -2 * 0.5 = -1 and 0.25 + 0.25 = 0.5; the 7 + 7j only takes up its
  // place in the list.
  ASSERT_EQ(systems::expand_roots(std::vector<xcomplex>{{0.5L, 0.5L}, {7, 7}}, got), expansion_status::ok);
  EXPECT_EQ(got.degree, 2u);
  EXPECT_EQ(got.c[1], -1);
  EXPECT_EQ(got.c[2], 0.5L);
}

TEST(Expansion, DegreeLimitOfThirtyTwo) {
  struct row {
    std::vector<xcomplex> roots;
    expansion_status want;
  };
  // A pair adds two to the degree, so 31 reals and a pair step from 31 to 33 without touching 32;
  // both orders are tried because the overrun then happens in a different kind of factor. In the
  // last row a complex root ends the list with no successor to be its conjugate.
  const row rows[] = {
      {reals(32, 0.5L), expansion_status::ok},
      {reals(33, 0.5L), expansion_status::too_long},
      {pairs(16, {0.3L, 0.4L}), expansion_status::ok},
      {pairs(17, {0.3L, 0.4L}), expansion_status::too_long},
      {pairs(15, {0.3L, 0.4L}) + reals(2, -0.1L), expansion_status::ok},
      {reals(31, 0.5L) + pairs(1, {0.3L, 0.4L}), expansion_status::too_long},
      {pairs(1, {0.3L, 0.4L}) + reals(31, 0.5L), expansion_status::too_long},
      {reals(1, 0.5L) + std::vector<xcomplex>{{0.3L, 0.4L}}, expansion_status::unpaired},
  };
  for (const row& r : rows) {
    // Starts with a degree and leading coefficient that no successful row gives, so success has to
    // replace them and failure has to leave them.
    polynomial got = poly({4, 5, 6});
    EXPECT_EQ(systems::expand_roots(r.roots, got), r.want) << r.roots.size() << " roots";
    if (r.want == expansion_status::ok) {
      EXPECT_EQ(got.degree, r.roots.size());
      EXPECT_EQ(got.c[0], 1);
    } else {
      EXPECT_EQ(got.degree, 2u) << "a failed expansion keeps the output";
      EXPECT_EQ(got.c[0], 4);
    }
  }
}

TEST(Expansion, ProductVanishesAtEveryRoot) {
  std::mt19937 rng(20240517);
  for (std::size_t degree = 1; degree <= 32; ++degree) {
    const std::vector<xcomplex> roots = root_cases::random_roots(rng, degree);
    polynomial p;
    ASSERT_EQ(systems::expand_roots(roots, p), expansion_status::ok);
    const systems::complex_polynomial a = systems::to_ascending(p);
    for (const xcomplex& r : roots) {
      // |P(r)| relative to the size of the terms at r.
      long double terms = 0;
      // At a root these terms cancel, and the rounding error left over grows with their size, so
      // the limit is a fraction of their sum. A root of exactly 0 would make both sides 0 and fail
      // the strict comparison.
      for (std::size_t k = 0; k <= a.degree; ++k)
        terms += std::fabs(a.a[k].R) * std::pow(common::c_modulus(r), static_cast<long double>(k));
      const xcomplex v = systems::evaluate(std::span(a.a).first(a.degree + 1), r);
      EXPECT_LT(common::c_modulus(v), 1e-15L * terms) << "degree " << degree;
    }
  }
}

// Roots at +1 and -1 are multiplied out in integers. Whatever follows them, the bytes
// (zero signs included) must be those of multiplying by each factor in turn.
TEST(Expansion, RootsAtPlusAndMinusOneGiveTheBytesOfTheFactorByFactorProduct) {
  // The reference product, in plain floating point with no special case for 1 and -1. It expects
  // the unused coefficients of a new polynomial to be 0, since it adds into them.
  auto factor_by_factor = [](const std::vector<xcomplex>& roots) {
    polynomial p;
    p.c[0] = 1;
    for (std::size_t i = 0; i < roots.size(); ++i) {
      const xcomplex r = roots[i];
      const std::size_t d = p.degree;
      if (r.I == 0) {
        // Runs downwards so that c[k - 1] is still the old coefficient when it is used. From {1},
        // the root 0.5 gives c[1] = 0 - 0.5 * 1 = -0.5; c[0] stays 1.
        for (std::size_t k = d + 1; k > 0; --k) p.c[k] -= r.R * p.c[k - 1];
        p.degree = d + 1;
        continue;
      }
      // The pair multiplies to z^2 + bz + q with real coefficients: 0.3 + 0.4j gives b = -0.6 and
      // q = 0.25.
      const long double b = -2 * r.R, q = r.R * r.R + r.I * r.I;
      for (std::size_t k = d + 2; k > 0; --k) {
        // The two products are added one after the other, and the result is rounded each time.
        // Swapping or merging the additions could change the last bits, which the byte comparison
        // would notice.
        p.c[k] += b * p.c[k - 1];
        if (k >= 2) p.c[k] += q * p.c[k - 2];
      }
      p.degree = d + 2;
      // Steps over the conjugate, which is already part of the quadratic factor.
      ++i;
    }
    return p;
  };
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> sign(0, 1);
  // Runs of 1 and -1 alone, then broken by pairs, by zeros and by 1.0000001, which is near 1 but
  // must not be taken for it; -0.0 puts the sign of zero to the test. The largest coefficient for
  // 32 equal roots is 32 over 16, 601080390.
  std::vector<std::vector<xcomplex>> lists = {
      reals(32, -1), reals(32, 1), reals(5, 1) + reals(5, -1) + reals(3, 1), reals(16, 1) + reals(16, -1),
      reals(2, -1) + pairs(3, {0.3L, 0.4L}) + reals(2, 1), reals(1, 1) + reals(3, 0) + reals(1, -1),
      reals(4, -1) + reals(1, 1.0000001L) + reals(2, 1), reals(3, -0.0L) + reals(2, 1),
  };
  for (std::size_t degree = 1; degree <= 32; ++degree) {
    std::vector<xcomplex> run;
    while (run.size() < degree) run.push_back({sign(rng) != 0 ? 1.0L : -1.0L, 0});
    lists.push_back(run);
    // The same run again, followed by random roots, so that the change from integers to floating
    // point happens after every length from 1 to 31.
    if (degree < 32) lists.push_back(run + root_cases::random_roots(rng, 32 - degree));
  }
  for (const std::vector<xcomplex>& roots : lists) {
    polynomial got;
    ASSERT_EQ(systems::expand_roots(roots, got), expansion_status::ok);
    const polynomial want = factor_by_factor(roots);
    ASSERT_EQ(got.degree, want.degree);
    for (std::size_t k = 0; k <= want.degree; ++k) {
      // Compares the 10 bytes that an x87 extended value occupies; the rest of a long double is
      // padding with no defined content. An == would let +0 and -0 pass as equal.
      EXPECT_EQ(std::memcmp(&got.c[k], &want.c[k], 10), 0) << roots.size() << " roots, c[" << k << "] " << got.c[k];
    }
  }
  // The stored form (an imaginary part of 0 with stray mantissa bytes still reads as 0).
  const common::real6 stray_zero = common::real6::from_bytes({0, 7, 0, 0, 0, 0x80});
  for (const std::vector<xcomplex>& roots : lists) {
    std::vector<common::complex> stored;
    std::vector<xcomplex> widened;
    for (const xcomplex& r : roots) {
      stored.push_back(r.I == 0 ? common::complex{r.R, stray_zero} : common::narrow(r));
      // The expected product is built from the stored values read back, because storing rounds
      // roots such as 0.3 and the original ones would give other bytes.
      widened.push_back(common::widen(stored.back()));
    }
    polynomial got;
    ASSERT_EQ(systems::expand_roots(stored, got), expansion_status::ok);
    const polynomial want = factor_by_factor(widened);
    for (std::size_t k = 0; k <= want.degree; ++k) EXPECT_EQ(std::memcmp(&got.c[k], &want.c[k], 10), 0) << k;
  }
  // The length limit has to hold for a run of -1 as well, again without touching the output.
  polynomial kept = poly({4, 5});
  EXPECT_EQ(systems::expand_roots(reals(33, -1), kept), expansion_status::too_long);
  EXPECT_EQ(kept.degree, 1u);
}

// Coefficients of the system: the shift that makes both forms describe one H(z).
struct shift_case {
  std::vector<xcomplex> zeros, poles;
  polynomial num, den;
};

// Dividing numerator and denominator by the highest power of z puts as many leading zeros in the
// shorter one as the counts differ. One zero at 0.5 with poles at 0 and 0.2 is (z - 0.5) / (z^2 -
// 0.2z); over z^2 that is (z^-1 - 0.5 z^-2) / (1 - 0.2 z^-1), hence {0, 1, -0.5} and {1, -0.2}.
const shift_case shift_cases[] = {
    // Equal counts: no shift.
    {{{-1, 0}}, {{0.9L, 0}}, poly({1, 1}), poly({1, -0.9L})},
    {{{0, 0}}, {{0.5L, 0}}, poly({1}), poly({1, -0.5L})},
    {{{0, 0}, {0.3L, 0}}, {{0, 0}, {0.2L, 0}}, poly({1, -0.3L}), poly({1, -0.2L, 0})},
    // More poles, none of the zeros at the origin: the numerator is delayed.
    {{{0.5L, 0}}, {{0, 0}, {0.2L, 0}}, poly({0, 1, -0.5L}), poly({1, -0.2L})},
    {{}, {{0.5L, 0.5L}, {0.5L, -0.5L}}, poly({0, 0, 1}), poly({1, -1, 0.5L})},
    // More zeros, some at the origin: the denominator is shifted (an advance).
    {{{0, 0}, {0.5L, 0}}, {{0.2L, 0}}, poly({1, -0.5L}), poly({0, 1, -0.2L})},
    {{{0, 0}, {0, 0}}, {}, poly({1}), poly({0, 0, 1})},
    // The two combinations the steps above leave open, shifted the same way.
    {{{0, 0}, {0.5L, 0}}, {{0.1L, 0}, {0.2L, 0}, {0.3L, 0}}, poly({0, 1, -0.5L}),
     poly({1, -0.6L, 0.11L, -0.006L})},
    {{{0, 0}}, {{0, 0}, {0.5L, 0}}, poly({0, 1}), poly({1, -0.5L, 0})},
    {{{0.5L, 0}, {0.3L, 0}}, {{0, 0}}, poly({1, -0.8L, 0.15L}), poly({0, 1})},
    {{{0.5L, 0}, {0.3L, 0}}, {}, poly({1, -0.8L, 0.15L}), poly({0, 0, 1})},
};

TEST(SystemCoefficients, ShiftsFollowTheDifferenceOfTheCounts) {
  for (const shift_case& c : shift_cases) {
    systems::tipo_ficha_filtro r = root_cases::record_with_roots(c.zeros, c.poles);
    ASSERT_EQ(systems::compute_coefficients(r), expansion_status::ok);
    const std::string label = std::to_string(c.zeros.size()) + " zeros, " + std::to_string(c.poles.size()) + " poles";
    // The degrees must match exactly, so it matters that some rows expect a trailing zero, as in
    // {1, -0.2, 0}, and others do not.
    ASSERT_EQ(r.nnum, c.num.degree) << label;
    ASSERT_EQ(r.nden, c.den.degree) << label;
    // The tolerance is much wider than in the expansion tests because the record stores 40-bit
    // mantissas, a relative step of about 1e-12.
    for (std::size_t i = 0; i <= c.num.degree; ++i)
      EXPECT_NEAR(static_cast<double>(r.num[i]), static_cast<double>(c.num.c[i]), 1e-11) << label << " num " << i;
    for (std::size_t i = 0; i <= c.den.degree; ++i)
      EXPECT_NEAR(static_cast<double>(r.den[i]), static_cast<double>(c.den.c[i]), 1e-11) << label << " den " << i;
  }
}

// The relative error that storing the coefficients as 6-byte reals (40-bit mantissa) may
// cause in H(e^jw): each series is off by up to 2^-40 of the sum of its coefficient moduli.
long double storage_error_bound(const systems::tipo_ficha_filtro& r, long double w) {
  // Sum of the moduli over the modulus of the sum: 1 when nothing cancels, large near a root. For
  // {1, -0.9} at w = 0 it is 1.9 / 0.1 = 19; with a denominator of {1} the bound is then 10 *
  // 2^-40 * 21, about 1.9e-10.
  auto relative = [w](const std::array<common::real6, systems::max_coefficients>& c, std::size_t degree) {
    long double sum = 0;
    xcomplex value;
    for (std::size_t i = 0; i <= degree; ++i) {
      sum += std::fabs(static_cast<long double>(c[i]));
      value = common::c_add(value, common::c_polar(c[i], -w * static_cast<long double>(i)));
    }
    return sum / common::c_modulus(value);
  };
  constexpr long double unit = 0x1p-40L;
  return 10 * unit * (1 + relative(r.num, r.nnum) + relative(r.den, r.nden));
}

// Whatever the counts and the roots at the origin, the coefficient form evaluates to the
// zero-pole form all round the unit circle.
TEST(SystemCoefficients, BothFormsDescribeTheSameResponse) {
  std::mt19937 rng(77);
  std::uniform_int_distribution<std::size_t> count(0, 12), origin(0, 3);
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<xcomplex> zeros = root_cases::random_roots(rng, count(rng));
    std::vector<xcomplex> poles = root_cases::random_roots(rng, count(rng));
    // Zeros at the origin go to the front of their list and poles at the origin to the end, so
    // both positions are covered. At most 12 + 3 roots per list stay well within the 32 a record
    // holds.
    zeros.insert(zeros.begin(), origin(rng), xcomplex{});
    poles.insert(poles.end(), origin(rng), xcomplex{});
    // Keep the poles off the circle, where both forms are finite.
    for (xcomplex& p : poles) p = common::c_scale(p, 0.6L);
    for (xcomplex& p : poles) p = common::widen(common::narrow(p));
    systems::tipo_ficha_filtro r = root_cases::record_with_roots(zeros, poles);
    // With a gain other than 1, a form that left K out would be wrong by a factor of 1.5.
    r.K = 1.5L;
    ASSERT_EQ(systems::compute_coefficients(r), expansion_status::ok);
    EXPECT_TRUE(r.nden == 0 || static_cast<long double>(r.den[0]) != 0 || zeros.size() > poles.size())
        << "den[0] = 0 only for a system that needs an advance";
    // Eleven points from 0.05 to 3.05. The upper half of the circle is enough: with real
    // coefficients the response at -w is the conjugate of that at w.
    for (long double w = 0.05L; w < pi; w += 0.3L) {
      const xcomplex a = systems::evaluate_zero_pole(r, w);
      const xcomplex b = systems::evaluate_coefficients(r, w);
      ASSERT_LT(common::c_modulus(common::c_sub(a, b)), storage_error_bound(r, w) * common::c_modulus(a))
          << "trial " << trial << ", " << zeros.size() << " zeros, " << poles.size() << " poles, w " << static_cast<double>(w);
    }
  }
}

// A record holds at most 32 roots, so its lists always fit the degree; what can still go
// wrong in a damaged record is a complex last entry without its conjugate.
TEST(SystemCoefficients, UnpairedLastRootLeavesTheCoefficients) {
  for (const bool in_zeros : {true, false}) {
    const std::vector<xcomplex> broken = reals(2, 0.1L) + std::vector<xcomplex>{{0.3L, 0.4L}};
    systems::tipo_ficha_filtro r =
        in_zeros ? root_cases::record_with_roots(broken, reals(1, 0.5L)) : root_cases::record_with_roots(reals(1, 0.5L), broken);
    // A numerator to recognise afterwards. When only the poles are broken the zeros still expand,
    // so this also shows that nothing is stored until both lists have succeeded.
    r.nnum = 1;
    r.num[0] = 2;
    r.num[1] = 3;
    EXPECT_EQ(systems::compute_coefficients(r), expansion_status::unpaired);
    EXPECT_EQ(r.nnum, 1);
    EXPECT_EQ(r.nden, 0);
    EXPECT_EQ(static_cast<long double>(r.num[1]), 3);
    EXPECT_EQ(static_cast<long double>(r.den[0]), 1);
  }
}

class SystemCoefficientsWindow : public ::testing::Test {
 protected:
  // One key is queued, and the tests use it as a probe: it is still there if no message waited and
  // gone if one did.
  test_support::HeadlessMachine hm{"x"};
  ui::Toolkit tk{hm.machine};
};

TEST_F(SystemCoefficientsWindow, SuccessSetsOkWithoutAMessage) {
  // Both lists are full, 16 pairs against 32 reals. The counts are equal, so no shift is added and
  // both degrees come out as 32.
  systems::tipo_ficha_filtro r = root_cases::record_with_roots(pairs(16, {0.3L, 0.4L}), reals(32, -0.2L));
  r.ok = 0;
  ASSERT_TRUE(systems::coefficients_of_system(tk, r));
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(r.nnum, 32);
  EXPECT_EQ(r.nden, 32);
  EXPECT_TRUE(hm.frontend->keys_left()) << "no message waited for a key";
}

TEST_F(SystemCoefficientsWindow, DamagedListShowsAMessageAndClearsOk) {
  // One complex zero without its conjugate is the shortest list that cannot be expanded. ok starts
  // at 1 so that clearing it can be seen.
  systems::tipo_ficha_filtro r = root_cases::record_with_roots({{0.3L, 0.4L}}, {});
  r.ok = 1;
  ASSERT_FALSE(systems::coefficients_of_system(tk, r));
  EXPECT_EQ(r.ok, 0);
  EXPECT_FALSE(hm.frontend->keys_left()) << "the message waited for the key";
  // The message window must be closed again by the time the call returns.
  EXPECT_EQ(tk.window_depth, 0);
}

}  // namespace
