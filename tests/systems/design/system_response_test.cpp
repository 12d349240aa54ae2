/*
 * Checks the frequency response of a system computed in two ways, from its zeros and poles and
 * from its coefficients, and then a single step of the difference equation. The records hold both
 * descriptions of one system, so the two evaluators can be compared at the same angle w without a
 * table of expected values. Tests that fill a record by hand start from initial_system() and
 * depend on the fields it has already set. The difference equation tests feed earlier outputs back
 * through a callback, so the samples have to be computed in increasing m.
 */
#include "systems/design/system_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using common::xcomplex;
using systems::tipo_ficha_filtro;

constexpr long double pi = std::numbers::pi_v<long double>;
// The 6-byte reals of the record carry about 12 digits.
constexpr long double tolerance = 1e-10L;

void expect_near(xcomplex a, xcomplex b, const char* what) {
  EXPECT_NEAR(static_cast<double>(a.R), static_cast<double>(b.R), tolerance) << what;
  EXPECT_NEAR(static_cast<double>(a.I), static_cast<double>(b.I), tolerance) << what;
}

struct root_list {
  std::vector<xcomplex> zeros, poles;
};

// A record with the roots and their expanded coefficients, computed here by multiplying the
// factors (1 - r z^-1) out.
tipo_ficha_filtro record_from(const root_list& roots, long double K) {
  // The index in the list is the power of z^-1. Starting from the constant 1, a root r adds c[i]
  // to the same power and subtracts c[i] r from the next one. The roots 0.5 + 0.5j and 0.5 - 0.5j
  // give 1, -1, 0.5.
  auto expand = [](const std::vector<xcomplex>& list) {
    std::vector<xcomplex> c{{1, 0}};
    for (const xcomplex& r : list) {
      std::vector<xcomplex> next(c.size() + 1);
      for (std::size_t i = 0; i < c.size(); ++i) {
        next[i] = common::c_add(next[i], c[i]);
        next[i + 1] = common::c_sub(next[i + 1], common::c_mul(c[i], r));
      }
      c = next;
    }
    return c;
  };
  tipo_ficha_filtro r = systems::initial_system();
  r.K = K;
  r.nceros = static_cast<std::uint8_t>(roots.zeros.size());
  r.npolos = static_cast<std::uint8_t>(roots.poles.size());
  for (std::size_t i = 0; i < roots.zeros.size(); ++i) r.ceros[i] = common::narrow(roots.zeros[i]);
  for (std::size_t i = 0; i < roots.poles.size(); ++i) r.polos[i] = common::narrow(roots.poles[i]);
  const auto num = expand(roots.zeros);
  const auto den = expand(roots.poles);
  // nnum and nden are degrees, that is the index of the last coefficient, one less than the length
  // of the list. With no roots the list is just {1} and the degree is 0.
  r.nnum = static_cast<std::uint8_t>(num.size() - 1);
  r.nden = static_cast<std::uint8_t>(den.size() - 1);
  for (std::size_t i = 0; i < num.size(); ++i) r.num[i] = num[i].R;  // conjugate pairs: real
  for (std::size_t i = 0; i < den.size(); ++i) r.den[i] = den[i].R;
  return r;
}

TEST(SystemResponse, BothFormsAgreeAllAroundTheCircle) {
  // Each system has as many zeros as poles. The coefficients are in powers of z^-1 and the roots
  // in powers of z, so with unequal counts the two forms from record_from would differ by a power
  // of z. No pole has modulus 1, which keeps the denominator away from 0 at all the angles tried.
  const root_list systems_under_test[] = {
      {{{-1, 0}, {-1, 0}}, {{0.5L, 0.5L}, {0.5L, -0.5L}}},
      {{{0, 1}, {0, -1}, {0.25L, 0}}, {{0.9L, 0}, {-0.3L, 0.6L}, {-0.3L, -0.6L}}},
      {{}, {}},
      {{{2, 0}}, {{0, 0}}},
  };
  for (const auto& roots : systems_under_test) {
    const tipo_ficha_filtro r = record_from(roots, -0.75L);
    // Both ends count: k = 0 is w = 0 and k = 16 is w = pi, where the double zero at -1 of the
    // first system makes the response vanish.
    for (int k = 0; k <= 16; ++k) {
      const long double w = pi * k / 16;
      expect_near(systems::evaluate_zero_pole(r, w), systems::evaluate_coefficients(r, w), "w");
    }
  }
}

TEST(SystemResponse, AgreesWithTheCoefficientFormOfUnequalRootCounts) {
  // Zeros {0.5}, poles {0, 0.2}: num = 0, 1, -0.5 and den = 1, -0.2 describe the same H(z).
  tipo_ficha_filtro r = systems::initial_system();
  r.nceros = 1;
  r.ceros[0] = {common::real6(0.5L), common::real6(0)};
  r.npolos = 2;
  // polos[0] and den[0] are not written here: the pole at 0 and the leading 1 come from
  // initial_system().
  r.polos[1] = {common::real6(0.2L), common::real6(0)};
  r.nnum = 2;
  r.num[0] = 0;
  r.num[1] = 1;
  r.num[2] = -0.5L;
  r.nden = 1;
  r.den[1] = -0.2L;
  for (const long double w : {0.0L, 0.3L, 1.0L, 2.5L, pi}) {
    expect_near(systems::evaluate_zero_pole(r, w), systems::evaluate_coefficients(r, w), "w");
  }
}

TEST(SystemResponse, GivesTheDcGainAtZeroAndKnownValues) {
  // H(z) = 2 (z + 1) / (z - 0.5): H(1) = 8, H(-1) = 0, H(j) = 2 (j + 1) / (j - 0.5).
  const tipo_ficha_filtro r = record_from({{{-1, 0}}, {{0.5L, 0}}}, 2);
  for (const auto evaluate : {systems::evaluate_zero_pole, systems::evaluate_coefficients}) {
    expect_near(evaluate(r, 0), {8, 0}, "dc");
    expect_near(evaluate(r, pi), {0, 0}, "nyquist");
    // At w = pi / 2, z is j, so the numerator 2 (j + 1) is {2, 2} and the denominator j - 0.5 is
    // {-0.5, 1}.
    expect_near(evaluate(r, pi / 2), common::c_div({2, 2}, {-0.5L, 1}), "quarter");
  }
  // Only a gain: the modulus is K everywhere.
  tipo_ficha_filtro gain = systems::initial_system();
  gain.K = 0.5L;
  for (const long double w : {0.0L, 1.0L, 3.0L}) {
    expect_near(systems::evaluate_zero_pole(gain, w), {0.5L, 0}, "gain");
    expect_near(systems::evaluate_coefficients(gain, w), {0.5L, 0}, "gain");
  }
}

TEST(SystemResponse, APoleOnTheCircleGivesInfinityWithoutTrapping) {
  // The pole is exactly 1 and w = 0 gives exactly z = 1, so the factor z - 1 is a true 0 and not a
  // small rounding remainder. Either infinity or NaN is accepted for 1 / 0.
  const tipo_ficha_filtro r = record_from({{}, {{1, 0}}}, 1);
  const xcomplex h = systems::evaluate_zero_pole(r, 0);
  EXPECT_TRUE(std::isinf(h.R) || std::isnan(h.R));
}

TEST(DifferenceEquation, TwoPointAverageStartsAtHalfTheFirstInput) {
  tipo_ficha_filtro r = systems::initial_system();
  r.nnum = 1;
  r.num[0] = 0.5L;
  r.num[1] = 0.5L;
  const std::vector<xcomplex> x{{2, 4}, {4, 0}, {6, -2}};
  std::vector<xcomplex> y;
  for (std::size_t m = 0; m < x.size(); ++m) {
    // The callbacks take a delay i and answer 0 for samples before the start; testing i <= m first
    // also keeps the unsigned m - i from wrapping. y holds m entries during the call, so past
    // outputs may be asked for from i = 1 on, since i = 0 would index the entry being computed.
    // For m = 1 the result is 0.5 (4, 0) + 0.5 (2, 4) = (3, 2).
    y.push_back(systems::difference_equation_output(
        r, [&](std::size_t i) { return i <= m ? x[m - i] : xcomplex{}; },
        [&](std::size_t i) { return i <= m ? y[m - i] : xcomplex{}; }));
  }
  expect_near(y[0], {1, 2}, "y0");
  expect_near(y[1], {3, 2}, "y1");
  expect_near(y[2], {5, -1}, "y2");
}

TEST(DifferenceEquation, RecursesOnPastOutputsIgnoringDenZero) {
  // y[m] = 3 x[m] + 0.5 y[m-1]: the impulse response 3, 1.5, 0.75, ...; den[0] = 7 is unused.
  tipo_ficha_filtro r = systems::initial_system();
  // K scales the input and not the fed back output: y[1] is 0.5 * 3 = 1.5, where scaling both
  // would give 4.5. The feedback term is subtracted, hence den[1] = -0.5 for a growth of +0.5.
  r.K = 3;
  r.nden = 1;
  r.den[0] = 7;
  r.den[1] = -0.5L;
  std::vector<xcomplex> y;
  for (std::size_t m = 0; m < 4; ++m) {
    y.push_back(systems::difference_equation_output(
        r, [&](std::size_t i) { return i == m ? xcomplex{1, 0} : xcomplex{}; },
        [&](std::size_t i) { return i <= m ? y[m - i] : xcomplex{}; }));
  }
  for (std::size_t m = 0; m < 4; ++m) {
    expect_near(y[m], {3 * std::pow(0.5L, static_cast<long double>(m)), 0}, "h");
  }
}

}  // namespace
