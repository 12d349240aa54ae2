/*
 * Complex arithmetic and real helper functions in long double are checked against known values,
 * identities and the conventions chosen at zeros, infinities and branch cuts. Most results go
 * through expect_close, which allows a small rounding error, while EXPECT_EQ is used where a
 * result must be exact or infinite. Tables carry the cases of one function, and round trips such
 * as the exponential of a logarithm tie functions to each other.
 */
#include "common/complex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <cstdlib>

namespace {

using namespace common;

constexpr long double pi = std::numbers::pi_v<long double>;
constexpr long double inf = std::numeric_limits<long double>::infinity();
constexpr long double nan = std::numeric_limits<long double>::quiet_NaN();
// This leaves nearly two digits for rounding, about 90 times the spacing of 1.1e-19 at 1.
constexpr long double tolerance = 1e-17L;  // long double keeps about 19 digits

// Relative to the expected value, absolute near 0; infinities must match exactly.
void expect_close(long double actual, long double expected, const char* what) {
  // The difference of two equal infinities is NaN and would fail the comparison below, so
  // infinities are compared directly.
  if (std::isinf(expected)) {
    EXPECT_EQ(actual, expected) << what;
    return;
  }
  // An expected 5e4000 allows an error of 5e3983, while anything up to 1 in size allows 1e-17.
  const long double allowed = std::fmax(std::fabs(expected), 1.0L) * tolerance;
  EXPECT_LE(std::fabs(actual - expected), allowed)
      << what << ": " << static_cast<double>(actual) << " instead of "
      << static_cast<double>(expected);
}

void expect_close(xcomplex actual, xcomplex expected, const char* what) {
  // Each part is judged on its own scale, so a large imaginary part does not excuse an error in a
  // small real one.
  expect_close(actual.R, expected.R, what);
  expect_close(actual.I, expected.I, what);
}

TEST(Complex, StoredFormIsTwoRealsRThenI) {
  static_assert(offsetof(complex, R) == 0 && offsetof(complex, I) == 6);
  const complex z = narrow({1.0L, -1.0L});
  EXPECT_EQ(z.R.bytes[0], 0x81);
  EXPECT_EQ(z.I.bytes[5], 0x80);
  const xcomplex w = widen(narrow({0.1L, 1e39L}));
  // 0.1 has no exact binary form, so the value that comes back is the one rounded to six bytes and
  // not 0.1L.
  EXPECT_EQ(w.R, round_to_real6(0.1L));
  EXPECT_EQ(w.I, static_cast<long double>(real6::largest()));  // narrowing saturates
}

TEST(Complex, Arithmetic) {
  const xcomplex a{1, 2};
  const xcomplex b{3, -4};
  expect_close(c_add(a, b), {4, -2}, "add");
  expect_close(c_sub(a, b), {-2, 6}, "sub");
  expect_close(c_mul(a, b), {11, 2}, "mul");
  // (1 + 2j)(3 + 4j) / 25 = (-5 + 10j) / 25.
  expect_close(c_div(a, b), {-0.2L, 0.4L}, "div");
  expect_close(c_div(c_mul(a, b), b), a, "div undoes mul");
  expect_close(c_scale(a, -2.5L), {-2.5L, -5}, "scale");
  expect_close(c_conj(a), {1, -2}, "conj");
  expect_close(c_square(a), {-3, 4}, "square");
  expect_close(c_reciprocal({0, 2}), {0, -0.5L}, "reciprocal");
  expect_close(c_reciprocal(b), {0.12L, 0.16L}, "reciprocal");
  expect_close(c_modulus(b), 5, "modulus");
}

TEST(Complex, DivisionNeitherOverflowsNorLosesExactness) {
  // |b|^2 would overflow long double here.
  expect_close(c_div({3e4000L, 1e4000L}, {1e4000L, 1e4000L}), {2, -1}, "huge");
  // Here |b|² would underflow to 0 and spoil a quotient that is plainly -j.
  expect_close(c_div({1e-4000L, 0}, {0, 1e-4000L}), {0, -1}, "tiny");
  expect_close(c_modulus({3e4000L, 4e4000L}), 5e4000L, "huge modulus");
  // A real divisor divides each part once: the quotient is the correctly rounded one.
  EXPECT_EQ(c_div({1, 2}, {3, 0}).R, 1.0L / 3);
  EXPECT_EQ(c_div({1, 2}, {3, 0}).I, 2.0L / 3);
}

TEST(Complex, ZeroDivisorGivesInfinitiesNotATrap) {
  const xcomplex q = c_div({1, -2}, {0, 0});
  EXPECT_EQ(q.R, inf);
  EXPECT_EQ(q.I, -inf);
  const xcomplex r = c_reciprocal({0, 0});
  EXPECT_EQ(r.R, inf);
  // Dividing 0 by 0 would give NaN, but the imaginary part has to stay 0.
  EXPECT_EQ(r.I, 0);
}

TEST(Complex, ArgumentConventions) {
  struct row {
    xcomplex z;
    long double expected;
  };
  const row rows[] = {
      {{0, 0}, 0},
      {{-0.0L, -0.0L}, 0},
      {{2, 0}, 0},
      {{-1, 0}, pi},
      {{-1, -0.0L}, pi},  // the negative real axis is pi, never -pi
      {{0, 3}, pi / 2},
      {{0, -3}, -pi / 2},
      {{-0.0L, 3}, pi / 2},
      {{-0.0L, -3}, -pi / 2},
      {{1, 1}, pi / 4},
      {{-1, 1}, 3 * pi / 4},
      {{-1, -1}, -3 * pi / 4},
      {{1, -1}, -pi / 4},
      {{-1, 1e-300L}, pi},
      {{-1, -1e-300L}, pi},  // -pi + 1e-300 rounds to -pi, outside the interval
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(r.z.R) << " " << static_cast<double>(r.z.I));
    expect_close(c_argument(r.z), r.expected, "argument");
    const long double a = c_argument(r.z);
    // The tolerance above would let a value just beyond pi pass, so the interval is checked
    // strictly as well.
    EXPECT_TRUE(a > -pi && a <= pi);
  }
}

TEST(Complex, PrincipalLogarithmAndExponential) {
  struct row {
    xcomplex z;
    xcomplex log;
  };
  const long double e = std::numbers::e_v<long double>;
  const row rows[] = {
      {{1, 0}, {0, 0}},
      {{e, 0}, {1, 0}},
      {{-1, 0}, {0, pi}},
      {{0, 1}, {0, pi / 2}},
      {{0, -e}, {1, -pi / 2}},
      {{1, 1}, {std::log(2.0L) / 2, pi / 4}},
  };
  for (const auto& r : rows) {
    expect_close(c_log(r.z), r.log, "log");
    // For -1 the sine of the rounded pi is about 5e-20 and not 0, which the absolute tolerance
    // near 0 accepts.
    expect_close(c_exp(r.log), r.z, "exp of log");
  }
  EXPECT_EQ(c_log({0, 0}).R, -inf);
  // The imaginary part follows the convention that the argument of 0 is 0.
  EXPECT_EQ(c_log({0, 0}).I, 0);
}

TEST(Complex, ExponentialOfHugeArgumentsIsInfiniteNotNan) {
  const xcomplex real_only = c_exp({1e5L, 0});
  EXPECT_EQ(real_only.R, inf);
  // The modulus overflows, and infinity times sin 0 would be NaN, so a zero angle needs its own
  // treatment.
  EXPECT_EQ(real_only.I, 0);
  const xcomplex rotated = c_exp({1e5L, 3});  // cos 3 < 0, sin 3 > 0
  EXPECT_EQ(rotated.R, -inf);
  EXPECT_EQ(rotated.I, inf);
  EXPECT_EQ(c_exp({-1e5L, 1}).R, 0);
}

TEST(Complex, PrincipalSquareRoot) {
  struct row {
    xcomplex z;
    xcomplex root;
  };
  const long double h = std::sqrt(0.5L);
  // (2 + j)² = 3 + 4j. On the negative real axis the root lies on the positive imaginary side,
  // also when the imaginary part is -0, in line with an argument of pi there.
  const row rows[] = {
      {{0, 0}, {0, 0}},
      {{4, 0}, {2, 0}},
      {{-4, 0}, {0, 2}},
      {{-4, -0.0L}, {0, 2}},
      {{3, 4}, {2, 1}},
      {{3, -4}, {2, -1}},
      {{-3, 4}, {1, 2}},
      {{-3, -4}, {1, -2}},
      {{0, 1}, {h, h}},
      {{0, -1}, {h, -h}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(r.z.R) << " " << static_cast<double>(r.z.I));
    const xcomplex w = c_sqrt(r.z);
    expect_close(w, r.root, "sqrt");
    // Of the two square roots, the principal one has no negative real part.
    EXPECT_GE(w.R, 0);
  }
  // The root squares back, also where Re² + Im² would cancel.
  std::mt19937 generator(5);
  std::uniform_real_distribution<double> part(-1e3, 1e3);
  for (int i = 0; i < 1000; ++i) {
    const xcomplex z{part(generator), part(generator)};
    const xcomplex back = c_square(c_sqrt(z));
    // The assertion ends the test at the first bad value instead of reporting up to a thousand.
    ASSERT_NEAR(static_cast<double>(back.R), static_cast<double>(z.R), 1e-12);
    ASSERT_NEAR(static_cast<double>(back.I), static_cast<double>(z.I), 1e-12);
  }
}

TEST(Complex, Cosine) {
  expect_close(c_cos({0, 0}), {1, 0}, "cos 0");
  expect_close(c_cos({pi, 0}), {-1, 0}, "cos pi");
  expect_close(c_cos({0, 1}), {std::cosh(1.0L), 0}, "cos j");
  const xcomplex z{0.7L, -0.3L};
  // cos(a + jb) = cos a cosh b - j sin a sinh b, and with b = -0.3 the imaginary part turns
  // positive.
  expect_close(c_cos(z), {std::cos(0.7L) * std::cosh(0.3L), std::sin(0.7L) * std::sinh(0.3L)},
               "cos of a complex");
  // A quarter turn of phase turns the cosine of a real into minus its sine.
  expect_close(c_cos({1.2L + pi / 2, 0}).R, -std::sin(1.2L), "shifted");
  const xcomplex huge = c_cos({0, 1e5L});
  EXPECT_EQ(huge.R, inf);
  EXPECT_EQ(huge.I, 0);
}

TEST(Complex, Polar) {
  // The cosine of the rounded pi / 2 is tiny but not 0, so the expected real part is computed the
  // same way.
  expect_close(c_polar(2, pi / 2), {2 * std::cos(pi / 2), 2}, "quarter turn");
  expect_close(c_polar(5, std::atan2(4.0L, 3.0L)), {3, 4}, "3-4-5");
  const xcomplex huge = c_polar(inf, 0);
  EXPECT_EQ(huge.R, inf);
  EXPECT_EQ(huge.I, 0);
}

TEST(RealHelpers, Sign) {
  struct row {
    long double x;
    int expected;
  };
  // -1e-4000 would become 0 in a double, so this row needs the sign taken in long double. NaN
  // counts as 0.
  const row rows[] = {{-3, -1}, {-1e-4000L, -1}, {-0.0L, 0}, {0, 0}, {2, 1}, {inf, 1}, {-inf, -1}, {nan, 0}};
  for (const auto& r : rows) EXPECT_EQ(sign(r.x), r.expected) << static_cast<double>(r.x);
}

// The cases the expression evaluator and the filter design rely on.
TEST(RealHelpers, Power) {
  struct row {
    long double x;
    long double y;
    long double expected;
  };
  // A negative base gives |x| to the power y, with a minus sign when y rounded to the nearest
  // integer is odd. For -2 and -2.5 the exponent rounds to -3, so the result is about -0.177.
  const row rows[] = {
      {2, 10, 1024},
      {8, 2, 64},
      {2, 0.5L, std::sqrt(2.0L)},
      {10, -2, 0.01L},
      {-2, 3, -8},
      {-2, 2, 4},
      {-2, -1, -0.5L},
      {-8, 1.0L / 3, 2},                     // 1/3 rounds to 0, even: the power of |x|
      {-8, 0.6L, -std::pow(8.0L, 0.6L)},     // 0.6 rounds to 1, odd: negated
      {-2, 2.5L, -std::pow(2.0L, 2.5L)},     // halves round away from zero: 3
      {-2, -2.5L, -std::pow(2.0L, -2.5L)},
      {0, 2, 0},
      {0, 0, 1},
      {-0.0L, 3, 0},
      {0, -1, inf},
      {1e30L, 1e30L, inf},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(r.x) << " ^ " << static_cast<double>(r.y));
    expect_close(power(r.x, r.y), r.expected, "power");
  }
}

TEST(RealHelpers, WrapAngle) {
  struct row {
    long double angle;
    long double expected;
  };
  const row rows[] = {
      {0, 0},
      {1, 1},
      {pi, pi},
      {-pi, pi},  // the interval is (-pi, pi]
      {-pi + 1e-18L, -pi + 1e-18L},
      {3 * pi / 2, -pi / 2},
      {-3 * pi / 2, pi / 2},
      {2 * pi, 0},
      {7 * pi + 0.25L, -pi + 0.25L},
      {-40 * pi - 1, -1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.angle));
    const long double w = wrap_angle(r.angle);
    // As doubles, -pi + 1e-18 and -pi are the same number, so this line can't tell them apart; the
    // strict check in long double below can.
    EXPECT_NEAR(static_cast<double>(w), static_cast<double>(r.expected), 1e-15);
    EXPECT_TRUE(w > -pi && w <= pi);
  }
  // Far from zero, still a whole number of turns away.
  const long double far = 1e6L;
  // 1e6 is about 159154.94 turns, so the nearest whole number, 159155, is taken off and a small
  // negative angle remains.
  const long double turns = (far - wrap_angle(far)) / (2 * pi);
  EXPECT_NEAR(static_cast<double>(turns - std::round(turns)), 0, 1e-12);
  EXPECT_TRUE(std::isnan(wrap_angle(inf)));
  EXPECT_TRUE(std::isnan(wrap_angle(nan)));
}

TEST(RealHelpers, TangentAndHyperbolicCosine) {
  expect_close(tangent(pi / 4), 1, "tan pi/4");
  expect_close(tangent(-pi / 3), -std::sqrt(3.0L), "tan -pi/3");
  // The rounded pi / 2 misses the pole by about 2.5e-20, so the tangent is near 4e19 in size and
  // finite.
  EXPECT_TRUE(std::isfinite(tangent(pi / 2)));
  EXPECT_GT(std::fabs(tangent(pi / 2)), 1e18L);

  expect_close(hyperbolic_cosine(0), 1, "cosh 0");
  // (2 + 1/2) / 2 = 1.25.
  expect_close(hyperbolic_cosine(std::log(2.0L)), 1.25L, "cosh ln 2");
  expect_close(hyperbolic_cosine(-std::log(2.0L)), 1.25L, "cosh is even");
  EXPECT_EQ(hyperbolic_cosine(1e5L), inf);

  expect_close(inverse_hyperbolic_cosine(1), 0, "arccosh 1");
  expect_close(inverse_hyperbolic_cosine(1.25L), std::log(2.0L), "arccosh 1.25");
  expect_close(inverse_hyperbolic_cosine(hyperbolic_cosine(3)), 3, "arccosh of cosh");
  // No real number has a hyperbolic cosine below 1.
  EXPECT_TRUE(std::isnan(inverse_hyperbolic_cosine(0.5L)));
  EXPECT_TRUE(std::isnan(inverse_hyperbolic_cosine(nan)));
  // The Chebychev polynomial T3(x) = 4x³ - 3x, as the design computes it for x >= 1.
  expect_close(hyperbolic_cosine(3 * inverse_hyperbolic_cosine(2)), 26, "T3(2)");
}

// The integer part of log10 |x| counts digits, so powers of ten must come out whole.
TEST(RealHelpers, Log10) {
  // 1e27 is the largest power of ten that a 64-bit mantissa holds exactly, as 5^27 is below 2^64
  // and 5^28 is not. The negative powers are already rounded and must still give whole logarithms.
  for (int k = -27; k <= 27; ++k) {
    const std::string text = "1e" + std::to_string(k);
    EXPECT_EQ(log10_of(std::strtold(text.c_str(), nullptr)), k) << text;
  }
  expect_close(log10_of(999.999L), std::log10(999.999L), "just below a power");
  // Rounding up to 3 would count four digits before the point where 999.999 has three.
  EXPECT_LT(log10_of(999.999L), 3);
  // The logarithm exceeds 3 by about 4e-19, hardly more than one step of long double, and must not
  // be pulled to the whole number.
  EXPECT_GT(log10_of(1000.0L + 1e-15L), 3);
  expect_close(log10_of(2), std::numbers::ln2_v<long double> / std::numbers::ln10_v<long double>, "log10 2");
  expect_close(log10_of(1e-37L), -37, "log10 1e-37");
  EXPECT_EQ(log10_of(0), -inf);
}

}  // namespace
