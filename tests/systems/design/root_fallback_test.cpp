// The second root search: polynomials whose roots are easy but on which Laguerre's search
// from -0.5 + 2j fails, found all the same and rebuilding their coefficients.
#include "systems/design/root_fallback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "systems/design/fir_design.h"
#include "systems/design/fir_test_support.h"
#include "systems/design/root_cases.h"

namespace {

using common::xcomplex;
using root_cases::poly;
using systems::polynomial;
using systems::root_list;

// The numerator of an equiripple differentiator over the whole band 0 .. 0.5.
polynomial differentiator(int length) {
  systems::tipo_ficha_filtro r = fir_test::band_record(systems::tipo_derivador, length, {{true, 0, 0.5L, 0.5L}});
  EXPECT_EQ(systems::fir_numerator(r), systems::remez_done) << length;
  polynomial p;
  p.degree = systems::numerator_degree(r);
  for (std::size_t i = 0; i <= p.degree; ++i) p.c[i] = r.num[i];
  return p;
}

// c[0] z^d + c[d]: z^32 - 1, z^16 + 1.
polynomial binomial(std::size_t degree, long double constant) {
  polynomial p;
  p.degree = degree;
  p.c[0] = 1;
  p.c[degree] = constant;
  return p;
}

polynomial from_roots(const std::vector<xcomplex>& roots) {
  polynomial p;
  EXPECT_EQ(systems::expand_roots(roots, p), systems::expansion_status::ok);
  return p;
}

// Four conjugate pairs of modulus 0.999 a hundredth of a radian apart.
std::vector<xcomplex> clustered_near_unit_circle() {
  std::vector<xcomplex> roots;
  for (int k = 0; k < 4; ++k) {
    const xcomplex r = common::c_polar(0.999L, 0.3L + 0.01L * k);
    roots.push_back(r);
    roots.push_back(common::c_conj(r));
  }
  return roots;
}

bool laguerre_fails(const polynomial& p) {
  root_list found;
  systems::complex_polynomial ascending = systems::to_ascending(p);
  if (systems::laguerre_roots(ascending, {}, found) != systems::roots_not_converged) return false;
  ascending.a[0] = common::c_scale(ascending.a[0], 1.000000001L);
  return systems::laguerre_roots(ascending, {}, found) == systems::roots_not_converged;
}

polynomial rebuilt(const root_list& roots, long double leading) {
  polynomial p;
  EXPECT_EQ(systems::expand_roots(std::span(roots.r).first(roots.count), p), systems::expansion_status::ok);
  for (std::size_t i = 0; i <= p.degree; ++i) p.c[i] *= leading;
  return p;
}

struct root_row {
  std::string name;
  polynomial p;
  bool laguerre_fails;  // the case the second search is there for
  long double rebuild_tolerance;
};

TEST(RootFallback, EasyRootsAreFoundWhereLaguerreFailsAndRebuildTheCoefficients) {
  const root_row rows[] = {
      {"differentiator 28", differentiator(28), true, 1e-12L},
      {"differentiator 32", differentiator(32), true, 1e-12L},
      {"z^32 - 1", binomial(32, -1), true, 1e-14L},
      {"z^16 + 1", binomial(16, 1), false, 1e-14L},
      {"triple root", poly({1, -1.5L, 0.75L, -0.125L}), false, 1e-6L},
      // Multiple roots are found to about the square or cube root of the precision, and the
      // estimates of a double pair are averaged into one exact pair.
      {"double complex pair", from_roots({{0.5L, 0.5L}, {0.5L, -0.5L}, {0.5L, 0.5L}, {0.5L, -0.5L}}), false, 1e-6L},
      {"clustered near the unit circle", from_roots(clustered_near_unit_circle()), false, 1e-11L},
  };
  for (const root_row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.laguerre_fails) {
      EXPECT_TRUE(laguerre_fails(row.p));
    }
    root_list roots;
    ASSERT_EQ(systems::polynomial_roots(row.p, roots), systems::roots_found);
    ASSERT_EQ(roots.count, row.p.degree);
    EXPECT_LT(root_cases::relative_error(rebuilt(roots, row.p.c[0]), row.p), row.rebuild_tolerance);

    // The second search alone finds them too.
    root_list direct;
    ASSERT_EQ(systems::simultaneous_roots(systems::to_ascending(row.p), {}, direct), systems::roots_found);
    ASSERT_EQ(direct.count, row.p.degree);
    EXPECT_LT(root_cases::relative_error(rebuilt(systems::pair_conjugates(direct), row.p.c[0]), row.p),
              row.rebuild_tolerance);
  }
}

// z^32 - 1 has the 32nd roots of unity, each to the tolerance of the search.
TEST(RootFallback, TheRootsOfUnityAreWhereTheyBelong) {
  root_list roots;
  ASSERT_EQ(systems::polynomial_roots(binomial(32, -1), roots), systems::roots_found);
  std::vector<bool> seen(32, false);
  for (std::size_t i = 0; i < roots.count; ++i) {
    EXPECT_NEAR(common::c_modulus(roots.r[i]), 1, 1e-15L);
    const long double turns = common::c_argument(roots.r[i]) * 16 / std::numbers::pi_v<long double>;
    const long double k = std::nearbyint(turns);
    EXPECT_NEAR(turns, k, 1e-14L);
    seen[static_cast<std::size_t>((static_cast<int>(k) + 32) % 32)] = true;
  }
  for (std::size_t k = 0; k < 32; ++k) EXPECT_TRUE(seen[k]) << k;
}

// Its rules are Laguerre's: tiny leading coefficients are dropped, exact zeros of the constant
// are roots at 0, and what is not finite or cannot be found to the tolerance is refused.
TEST(RootFallback, TheSearchsRulesAndRefusals) {
  root_list found;
  // 1e-13 z^3 + z^2 - 0.25 z: the roots 0 and then 0.25, one root fewer.
  ASSERT_EQ(systems::simultaneous_roots(systems::to_ascending(poly({1e-13L, 1, -0.25L, 0})), {}, found),
            systems::roots_found);
  ASSERT_EQ(found.count, 2u);
  EXPECT_EQ(found.r[0].R, 0);
  EXPECT_EQ(found.r[0].I, 0);
  EXPECT_NEAR(found.r[1].R, 0.25L, 1e-18L);

  systems::complex_polynomial nan = systems::to_ascending(poly({1, std::nanl(""), 2}));
  EXPECT_EQ(systems::simultaneous_roots(nan, {}, found), systems::roots_not_converged);
  EXPECT_EQ(systems::simultaneous_roots(systems::to_ascending(poly({3})), {}, found), systems::roots_bad_degree);
  // An eightfold root at 16 is known to about a part in 100 in this arithmetic, far from the
  // tolerance 1e-11: neither search finds it.
  const polynomial eightfold =
      poly({1, -128, 7168, -229376, 4587520, -58720256, 469762048, -2147483648.0L, 4294967296.0L});
  EXPECT_TRUE(laguerre_fails(eightfold));
  root_list roots;
  EXPECT_EQ(systems::polynomial_roots(eightfold, roots), systems::roots_not_converged);
  EXPECT_EQ(roots.count, 0u);
  // A polynomial of small coefficients is not small enough to be zero anywhere but at its
  // roots: 1e-11 (z^2 - 0.25) has its roots at +-0.5.
  ASSERT_EQ(systems::simultaneous_roots(systems::to_ascending(poly({1e-11L, 0, -0.25e-11L})), {}, found),
            systems::roots_found);
  for (std::size_t i = 0; i < found.count; ++i) EXPECT_NEAR(std::fabs(found.r[i].R), 0.5L, 1e-15L);
}

}  // namespace
