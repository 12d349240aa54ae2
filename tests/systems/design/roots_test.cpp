#include "systems/design/roots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "systems/design/root_cases.h"

namespace {

using common::xcomplex;
using root_cases::poly;
using systems::polynomial;
using systems::root_list;

root_list list_of(std::initializer_list<xcomplex> roots) {
  root_list l;
  for (const xcomplex& r : roots) l.r[l.count++] = r;
  return l;
}

polynomial rebuilt(const root_list& roots, long double leading) {
  polynomial p;
  EXPECT_EQ(systems::expand_roots(std::span(roots.r).first(roots.count), p), systems::expansion_status::ok);
  for (std::size_t i = 0; i <= p.degree; ++i) p.c[i] *= leading;
  return p;
}

// Every complex root is followed by its exact conjugate, the positive member first; real
// roots have an imaginary part of exactly 0.
::testing::AssertionResult conjugates_in_order(const root_list& roots) {
  for (std::size_t i = 0; i < roots.count; ++i) {
    const xcomplex r = roots.r[i];
    if (r.I == 0) continue;
    if (r.I < 0 || i + 1 >= roots.count || roots.r[i + 1].R != r.R || roots.r[i + 1].I != -r.I)
      return ::testing::AssertionFailure() << "root " << i << " (" << static_cast<double>(r.R) << ", "
                                           << static_cast<double>(r.I) << ") is not the first of a pair";
    ++i;
  }
  return ::testing::AssertionSuccess();
}

TEST(LaguerreSqrt, FollowsTheArctangentRule) {
  constexpr long double h = 0.70710678118654752440L;
  struct row {
    xcomplex x, want;
  };
  const row rows[] = {
      {{4, 0}, {2, 0}},
      {{-4, 0}, {0, 2}},
      {{0, 4}, {2 * h, 2 * h}},
      {{0, -4}, {2 * h, -2 * h}},
      {{1e-16L, -1}, {h, -h}},   // inside the band around the imaginary axis
      {{-3, -4}, {-1, 2}},       // not the principal root (1 - 2j): either sign serves
      {{-3, 4}, {1, 2}},
      {{0, 0}, {0, 0}},
  };
  for (const row& r : rows) {
    const xcomplex w = systems::laguerre_sqrt(r.x);
    EXPECT_NEAR(static_cast<double>(w.R), static_cast<double>(r.want.R), 1e-15) << static_cast<double>(r.x.R) << "," << static_cast<double>(r.x.I);
    EXPECT_NEAR(static_cast<double>(w.I), static_cast<double>(r.want.I), 1e-15) << static_cast<double>(r.x.R) << "," << static_cast<double>(r.x.I);
  }
}

TEST(Laguerre, RefusedArgumentsGiveTheirCodes) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double inf = std::numeric_limits<long double>::infinity();
  const systems::complex_polynomial linear = systems::to_ascending(poly({1, -0.5L}));
  systems::complex_polynomial constant = systems::to_ascending(poly({3}));
  systems::complex_polynomial with_nan = linear;
  with_nan.a[0].I = nan;
  systems::complex_polynomial with_inf = linear;
  with_inf.a[1].R = inf;
  systems::complex_polynomial too_long = linear;
  too_long.degree = systems::max_degree + 1;
  struct row {
    systems::complex_polynomial p;
    systems::laguerre_settings settings;
    systems::root_code want;
  };
  const row rows[] = {
      {constant, {}, systems::roots_bad_degree},
      {too_long, {}, systems::roots_bad_degree},
      {linear, {{-0.5L, 2}, 0, 3072}, systems::roots_bad_tolerance},
      {linear, {{-0.5L, 2}, -1e-11L, 3072}, systems::roots_bad_tolerance},
      {linear, {{-0.5L, 2}, nan, 3072}, systems::roots_bad_tolerance},
      {linear, {{-0.5L, 2}, 1e-11L, -1}, systems::roots_bad_limit},
      {linear, {{-0.5L, 2}, 1e-11L, 0}, systems::roots_not_converged},
      {with_nan, {}, systems::roots_not_converged},
      {with_inf, {}, systems::roots_not_converged},
      {linear, {}, systems::roots_found},
  };
  for (const row& r : rows) {
    root_list found;
    EXPECT_EQ(systems::laguerre_roots(r.p, r.settings, found), r.want) << "degree " << r.p.degree;
    for (std::size_t i = 0; i < found.count; ++i) EXPECT_FALSE(std::isnan(found.r[i].R) || std::isnan(found.r[i].I));
  }
}

TEST(Laguerre, TinyLeadingCoefficientsAndRootsAtZero) {
  struct row {
    polynomial p;
    std::size_t zeros_first;  // roots at exactly 0, found before any other
    std::vector<long double> others;
  };
  const row rows[] = {
      {poly({1, 0, 0}), 2, {}},
      {poly({1, -0.5L, 0}), 1, {0.5L}},
      // Degree lowered: one root fewer, polished on the full polynomial, whose root near
      // 0.5 is 0.5 - 1.25e-13.
      {poly({5e-13L, 1, -0.5L}), 0, {0.5L - 1.25e-13L}},
      {poly({0, 0, 2, 1, 0}), 1, {-0.5L}},         // leading zeros and a trailing one
      {poly({1e-13L, 0}), 0, {}},                  // nothing left to search
  };
  for (const row& r : rows) {
    root_list found;
    ASSERT_EQ(systems::laguerre_roots(systems::to_ascending(r.p), {}, found), systems::roots_found);
    ASSERT_EQ(found.count, r.zeros_first + r.others.size()) << "degree " << r.p.degree;
    for (std::size_t i = 0; i < r.zeros_first; ++i) {
      EXPECT_EQ(found.r[i].R, 0);
      EXPECT_EQ(found.r[i].I, 0);
    }
    for (std::size_t i = 0; i < r.others.size(); ++i) {
      EXPECT_NEAR(static_cast<double>(found.r[r.zeros_first + i].R), static_cast<double>(r.others[i]), 1e-15);
      EXPECT_NEAR(static_cast<double>(found.r[r.zeros_first + i].I), 0, 1e-15);
    }
  }
}

TEST(ConjugatePairing, PairsWithinTheBandAndPutThePositiveMemberFirst) {
  struct row {
    root_list found, want;
  };
  const row rows[] = {
      {list_of({{0.3L, -0.4L}, {0.3L, 0.4L}}), list_of({{0.3L, 0.4L}, {0.3L, -0.4L}})},
      // The partner moves up beside its root; the real root follows.
      {list_of({{0.3L, 0.4L}, {0.2L, 1e-12L}, {0.3L + 5e-9L, -0.4L + 5e-9L}}),
       list_of({{0.3L, 0.4L}, {0.3L, -0.4L}, {0.2L, 0}})},
      // Just outside the band: the mirror image is near enough (see below).
      {list_of({{0.3L, 0.4L}, {0.3L + 2e-8L, -0.4L}}), list_of({{0.3L + 1e-8L, 0.4L}, {0.3L + 1e-8L, -0.4L}})},
      {list_of({{0.3L, 0.4L}, {0.3L, -0.4L - 2e-8L}}), list_of({{0.3L, 0.4L + 1e-8L}, {0.3L, -0.4L - 1e-8L}})},
      // An imaginary part within the band is no pair, even beside its own conjugate.
      {list_of({{0.7L, 5e-9L}, {0.7L, -5e-9L}}), list_of({{0.7L, 0}, {0.7L, 0}})},
      // The first candidate is taken; the second is left without a partner.
      {list_of({{0, 0.9L}, {0, -0.9L}, {0, -0.9L}}), list_of({{0, 0.9L}, {0, -0.9L}, {0, 0}})},
      // Two equal pairs found in any order.
      {list_of({{0.1L, 0.2L}, {0.1L, 0.2L}, {0.1L, -0.2L}, {0.1L, -0.2L}}),
       list_of({{0.1L, 0.2L}, {0.1L, -0.2L}, {0.1L, 0.2L}, {0.1L, -0.2L}})},
      {list_of({}), list_of({})},
      // Outside the band, the nearest mirror image in the other half-plane is taken when it
      // lies nearer than the root to the real axis, and the pair is the mean of the two.
      {list_of({{-2e-8L, 0.9000001L}, {7e-9L, 0.89999997L}, {5e-7L, -0.89999994L}, {-1.3e-7L, -0.90000004L}}),
       list_of({{-7.5e-8L, 0.90000007L}, {-7.5e-8L, -0.90000007L}, {2.535e-7L, 0.899999955L}, {2.535e-7L, -0.899999955L}})},
      {list_of({{0.5L, 1e-4L}, {0.5003L, -1e-4L}}), list_of({{0.5L, 0}, {0.5003L, 0}})},
      {list_of({{0.5L, 1e-4L}, {0.5L, 2e-4L}}), list_of({{0.5L, 0}, {0.5L, 0}})},
  };
  for (const row& r : rows) {
    const root_list got = systems::pair_conjugates(r.found);
    ASSERT_EQ(got.count, r.want.count);
    EXPECT_TRUE(conjugates_in_order(got));
    for (std::size_t i = 0; i < got.count; ++i) {
      EXPECT_NEAR(static_cast<double>(got.r[i].R), static_cast<double>(r.want.r[i].R), 1e-16) << i;
      EXPECT_NEAR(static_cast<double>(got.r[i].I), static_cast<double>(r.want.r[i].I), 1e-16) << i;
    }
  }
}

TEST(PolynomialRoots, SmallExamplesGiveExactPairsAndRealRoots) {
  struct row {
    polynomial p;
    std::vector<xcomplex> want;  // in the stored order
  };
  const row rows[] = {
      {poly({1, -0.9L}), {{0.9L, 0}}},
      {poly({1, 0, 0.81L}), {{0, 0.9L}, {0, -0.9L}}},
      {poly({1, 0, 0}), {{0, 0}, {0, 0}}},
      {poly({1, -1, 0.5L}), {{0.5L, 0.5L}, {0.5L, -0.5L}}},
      {poly({2, 1}), {{-0.5L, 0}}},
  };
  for (const row& r : rows) {
    root_list roots;
    ASSERT_EQ(systems::polynomial_roots(r.p, roots), systems::roots_found);
    ASSERT_EQ(roots.count, r.want.size());
    EXPECT_TRUE(conjugates_in_order(roots));
    for (std::size_t i = 0; i < roots.count; ++i) {
      EXPECT_NEAR(static_cast<double>(roots.r[i].R), static_cast<double>(r.want[i].R), 1e-15) << i;
      EXPECT_NEAR(static_cast<double>(roots.r[i].I), static_cast<double>(r.want[i].I), 1e-15) << i;
      if (r.want[i].I == 0) {
        EXPECT_EQ(roots.r[i].I, 0) << "a real root has an imaginary part of exactly 0";
      }
    }
  }
}

TEST(PolynomialRoots, DegreeZeroIsRefused) {
  root_list roots = list_of({{1, 1}});
  EXPECT_EQ(systems::polynomial_roots(poly({4}), roots), systems::roots_bad_degree);
  EXPECT_EQ(roots.count, 0u);
}

// Random root sets of every degree: the roots found rebuild the coefficients.
TEST(PolynomialRoots, FoundRootsRebuildRandomPolynomials) {
  std::mt19937 rng(5551212);
  std::uniform_real_distribution<double> leading(-3, 3);
  for (int trial = 0; trial < 4; ++trial) {
    for (std::size_t degree = 1; degree <= 32; ++degree) {
      polynomial p;
      ASSERT_EQ(systems::expand_roots(root_cases::random_roots(rng, degree), p), systems::expansion_status::ok);
      const long double lead = leading(rng) + 4;
      for (std::size_t i = 0; i <= degree; ++i) p.c[i] *= lead;
      root_list roots;
      ASSERT_EQ(systems::polynomial_roots(p, roots), systems::roots_found) << "degree " << degree;
      ASSERT_EQ(roots.count, degree);
      EXPECT_TRUE(conjugates_in_order(roots)) << "degree " << degree;
      EXPECT_LT(root_cases::relative_error(rebuilt(roots, p.c[0]), p), 1e-10L) << "degree " << degree;
    }
  }
}

// An iteration stops where |P| <= 1e-12 first holds, so a root of multiplicity m (or a
// tight cluster) is found only to about (1e-12 / |P^(m)/m!|)^(1/m); the coefficients the
// roots give back stay within the matching distance.
TEST(PolynomialRoots, ClusteredAndMultipleRoots) {
  struct row {
    std::vector<xcomplex> roots;
    long double root_tolerance, rebuild_tolerance;
  };
  const row rows[] = {
      {{{0.5L, 0}, {0.5L, 0}}, 1e-6L, 1e-12L},
      {{{0.5L, 0}, {0.5L, 0}, {0.5L, 0}, {-0.5L, 0}}, 1e-4L, 1e-8L},
      {{{0.5L, 0}, {0.5L, 0}, {0.5L, 0}, {0.5L, 0}}, 1e-3L, 1e-8L},
      // A double pair: its members lie too far apart for the 1e-8 band, yet stay pairs.
      {{{0, 0.9L}, {0, -0.9L}, {0, 0.9L}, {0, -0.9L}}, 1e-6L, 1e-6L},
      {{{0.3L, 0.4L}, {0.3L, -0.4L}, {0.3L, 0.4L}, {0.3L, -0.4L}, {0.3L, 0.4L}, {0.3L, -0.4L}}, 1e-3L, 1e-3L},
      {{{0.5L, 0}, {0.5001L, 0}, {0.5002L, 0}, {0.3L, 0.3L}, {0.3L, -0.3L}}, 1e-4L, 1e-4L},
      {{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {0.9L, 0}}, 1e-2L, 1e-3L},
      {{{0.99L, 0.01L}, {0.99L, -0.01L}, {0.99L, 0.011L}, {0.99L, -0.011L}}, 1e-10L, 1e-12L},
  };
  for (const row& r : rows) {
    polynomial p;
    ASSERT_EQ(systems::expand_roots(r.roots, p), systems::expansion_status::ok);
    root_list roots;
    ASSERT_EQ(systems::polynomial_roots(p, roots), systems::roots_found);
    ASSERT_EQ(roots.count, r.roots.size());
    EXPECT_TRUE(conjugates_in_order(roots));
    EXPECT_LT(root_cases::relative_error(rebuilt(roots, 1), p), r.rebuild_tolerance) << r.roots.size() << " roots";
    for (const xcomplex& want : r.roots) {
      long double nearest = 1e9L;
      for (std::size_t i = 0; i < roots.count; ++i)
        nearest = std::min(nearest, common::c_modulus(common::c_sub(roots.r[i], want)));
      EXPECT_LT(nearest, r.root_tolerance) << static_cast<double>(want.R) << "," << static_cast<double>(want.I);
    }
  }
}

// 1e-7 z^9 + 0.01 z^3 + 1000: Laguerre's iteration from -0.5 + 2j does not converge; with
// the constant coefficient raised by a part in 1e9 it does, and the roots found are those
// of the raised polynomial.
TEST(PolynomialRoots, NoConvergenceIsRetriedWithARaisedConstant) {
  polynomial p = poly({1e-7L, 0, 0, 0, 0, 0, 0.01L, 0, 0, 1000});
  for (long double& c : p.c) c = common::round_to_real6(c);
  root_list found;
  ASSERT_EQ(systems::laguerre_roots(systems::to_ascending(p), {}, found), systems::roots_not_converged);

  root_list roots;
  ASSERT_EQ(systems::polynomial_roots(p, roots), systems::roots_found);
  ASSERT_EQ(roots.count, 9u);
  EXPECT_TRUE(conjugates_in_order(roots));
  const polynomial back = rebuilt(roots, p.c[0]);
  const long double raised = p.c[9] * 1.000000001L;
  EXPECT_LT(std::fabs(back.c[9] - raised), (raised - p.c[9]) / 100);
  EXPECT_LT(std::fabs(back.c[6] - p.c[6]) / p.c[6], 1e-9L);
}

// Sparse polynomials on which Laguerre's iteration from -0.5 + 2j fails: 1e-6 z^8 + 0.001 z^4
// + 300 lands where P' and P'' vanish but P does not (no step, and the point is no root);
// 1e-6 z^5 + 0.1 z + 100 cycles between about 0 and about -1e5, before and after the retry.
// Their roots are easy all the same: the second search finds them.
TEST(PolynomialRoots, WhereLaguerreFailsTheSecondSearchFindsTheRoots) {
  for (polynomial p : {poly({1e-6L, 0, 0, 0, 0.001L, 0, 0, 0, 300}), poly({1e-6L, 0, 0, 0, 0.1L, 100})}) {
    for (long double& c : p.c) c = common::round_to_real6(c);
    root_list found;
    EXPECT_EQ(systems::laguerre_roots(systems::to_ascending(p), {}, found), systems::roots_not_converged) << p.degree;
    root_list roots;
    ASSERT_EQ(systems::polynomial_roots(p, roots), systems::roots_found) << p.degree;
    ASSERT_EQ(roots.count, p.degree);
    EXPECT_TRUE(conjugates_in_order(roots));
    EXPECT_LT(root_cases::relative_error(rebuilt(roots, p.c[0]), p), 1e-12L) << p.degree;
  }
}

// Coefficients of every size a 6-byte real holds: the search ends (found or code 1), and
// whatever it returns is finite.
TEST(PolynomialRoots, ExtremeCoefficientsEndWithoutNaN) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> mantissa(-1, 1), exponent(-38, 38);
  std::uniform_int_distribution<std::size_t> degree(1, 32);
  for (int trial = 0; trial < 60; ++trial) {
    polynomial p;
    p.degree = degree(rng);
    for (std::size_t i = 0; i <= p.degree; ++i)
      p.c[i] = common::round_to_real6(mantissa(rng) * std::pow(10.0L, static_cast<long double>(exponent(rng))));
    root_list roots;
    const systems::root_code code = systems::polynomial_roots(p, roots);
    EXPECT_TRUE(code == systems::roots_found || code == systems::roots_not_converged);
    for (std::size_t i = 0; i < roots.count; ++i)
      EXPECT_TRUE(std::isfinite(roots.r[i].R) && std::isfinite(roots.r[i].I));
  }
}

}  // namespace
