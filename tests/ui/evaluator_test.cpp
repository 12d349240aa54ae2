/*
 * Checks how ui::evaluate turns a typed expression into a 6-byte real and how ui::evaluate_integer
 * rounds one to 32 bits. Tables of texts and expected values go through expect_values, and tables
 * of faulty texts through expect_errors, which also demands the value zero. Together the rows fix
 * the grammar: which signs, blanks and names are accepted, how operators group, and where a range
 * ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "common/real6.h"
#include "ui/numbers.h"

namespace {

using ui::evaluate;
using ui::evaluate_integer;

// Pi at long double precision, for results of functions. The word PI in a text gives the 6-byte pi
// instead, so those rows use real6_pi().
constexpr long double full_pi = std::numbers::pi_v<long double>;
// The 6-byte real keeps 40 significant bits, about 12 digits.
constexpr long double tolerance = 1e-11L;

struct value_case {
  const char* text;
  long double expected;
};

// The allowed error is relative above 1 and absolute below it: 1000 may be off by 1e-8, 0.5 by
// 1e-11. The ASSERT leaves only this function, so the remaining rows of a table still run.
void expect_value(const value_case& c) {
  const auto result = evaluate(c.text);
  ASSERT_FALSE(result.eval_error) << c.text;
  const long double value = result.value;
  const long double allowed = std::fmax(std::fabs(c.expected), 1.0L) * tolerance;
  EXPECT_LE(std::fabs(value - c.expected), allowed)
      << c.text << " gave " << static_cast<double>(value) << " instead of "
      << static_cast<double>(c.expected);
}

// Taking the array by reference lets the compiler deduce n, so a table can grow without a count to
// update.
template <std::size_t n>
void expect_values(const value_case (&cases)[n]) {
  for (const auto& c : cases) expect_value(c);
}

template <std::size_t n>
void expect_errors(const char* const (&texts)[n]) {
  for (const char* text : texts) {
    const auto result = evaluate(text);
    EXPECT_TRUE(result.eval_error) << text;
    EXPECT_EQ(result.value, common::real6{}) << text;
  }
}

TEST(Evaluate, WorkedExamples) {
  // A negative base is raised by its magnitude, and the exponent rounded to an integer decides the
  // sign. 1/3 rounds to 0, which is even, so (-8)^(1/3) is 2; 0.6 rounds to 1, which is odd, so
  // (-8)^0.6 is about -3.48.
  const value_case cases[] = {
      {"2*PI/3", 2 * common::real6_pi() / 3},
      {"SQRT(2)/2", std::sqrt(2.0L) / 2},
      {"-2^2", 4},  // the sign belongs to the number
      {"2^3^2", 64},  // (2^3)^2
      {"(-8)^(1/3)", 2},
      {"(-8)^0.6", -std::exp(0.6L * std::log(8.0L))},
      {"5+-2*3", -1},
      {"1E-3*1000", 1},  // the minus after the E stays part of the number
      {"(5)", 5},
  };
  expect_values(cases);
  // The printed figures of the same examples.
  EXPECT_NEAR(static_cast<long double>(evaluate("2*PI/3").value), 2.0943951L, 5e-8L);
  // Half a unit of the last printed digit: eight decimals allow 5e-9, and the two decimals of
  // -3.48 below allow 5e-3.
  EXPECT_NEAR(static_cast<long double>(evaluate("SQRT(2)/2").value), 0.70710678L, 5e-9L);
  EXPECT_NEAR(static_cast<long double>(evaluate("(-8)^0.6").value), -3.48L, 5e-3L);
}

TEST(Evaluate, EveryFunctionOfTheTable) {
  // INT drops the fraction towards zero, while ROUND takes halves away from zero. ROUND(1E10+0.5)
  // needs more than 32 bits, and its allowed error of 0.1 still tells the rounded value from the
  // unrounded one.
  const value_case cases[] = {
      {"SIN(1)", std::sin(1.0L)},
      {"SEN(1)", std::sin(1.0L)},
      {"SIN(PI/6)", 0.5L},
      {"COS(1)", std::cos(1.0L)},
      {"TG(1)", std::tan(1.0L)},
      {"TAN(-1)", -std::tan(1.0L)},
      {"EXP(1)", std::numbers::e_v<long double>},
      {"EXP(-1)", 1 / std::numbers::e_v<long double>},
      {"LN(10)", std::log(10.0L)},
      {"LOG(1000)", 3},
      {"LOG(0.01)", -2},
      {"SQRT(16)", 4},
      {"SQRT(0)", 0},
      {"ATAN(1)", full_pi / 4},
      {"ATAN(-1E30)", -full_pi / 2},
      {"ACOS(0)", full_pi / 2},
      {"ACOS(1)", 0},
      {"ACOS(-1)", full_pi},
      {"ACOS(0.5)", full_pi / 3},
      {"ACOS(-0.5)", 2 * full_pi / 3},
      {"SGN(-3)", -1},
      {"SGN(0)", 0},
      {"SGN(2.5)", 1},
      {"INT(2.7)", 2},
      {"INT(-2.7)", -2},
      {"ROUND(2.5)", 3},
      {"ROUND(-2.5)", -3},
      {"ROUND(2.4)", 2},
      {"ROUND(1E10+0.5)", 10000000001},
      {"FRAC(2.75)", 0.75L},
      {"FRAC(-2.75)", -0.75L},
      {"sqrt(4)", 2},  // names in any case
      {"Sin(0)", 0},
  };
  expect_values(cases);
}

TEST(Evaluate, NumbersAndPi) {
  const value_case cases[] = {
      {"PI", common::real6_pi()},
      {"pi", common::real6_pi()},
      {"-PI", -common::real6_pi()},
      {"-pi", -common::real6_pi()},
      {"2*pi", 2 * common::real6_pi()},
      {"0.1", 0.1L},
      {".5", 0.5L},
      {"5.", 5},
      {"+5", 5},
      {"1e3", 1000},
      {"2E+3-1", 1999},
      {"1E38", 1e38L},
      {"-1E38", -1e38L},
      {"1E-40", 0},    // below the 6-byte range: stored as 0
      {"1E-5000", 0},  // below even the long double range
      {"0000000000000000000000000000012", 12},
  };
  expect_values(cases);
}

TEST(Evaluate, SignsAndOperatorOrder) {
  // A sign after an operator belongs to the operand that follows, so 2--3 is 5 and 2^-1 is 0.5.
  // Equal operators give the left-to-right result: 12/2/3 is 2 and 8/2*4 is 16.
  const value_case cases[] = {
      {"--2", 2},
      {"++2", 2},
      {"+-2", -2},
      {"-+2", -2},
      {"5-(-2)", 7},
      {"-(-2)", 2},
      {"2--3", 5},
      {"2*-3", -6},
      {"2^-1", 0.5L},
      {"-2^3", -8},  // odd exponent keeps the sign
      {"(-2)^2.4", std::exp(2.4L * std::log(2.0L))},  // rounds to 2: even
      {"2*3^2", 18},
      {"2+3*4", 14},
      {"8/2*4", 16},
      {"12/2/3", 2},
      {"10-2-3", 5},
      {"1-2+3-4", -2},
      {"2^0.5", std::sqrt(2.0L)},
  };
  expect_values(cases);
}

TEST(Evaluate, NestedGroupsAndBlanks) {
  const value_case cases[] = {
      {"((2+3)*(4-1))", 15},
      {"2*(3+(4*(5-1)))", 38},
      {"SQRT(SQRT(16))", 2},
      {"EXP(LN(5))", 5},
      {"COS(ACOS(-0.25))", -0.25L},
      {"SIN(PI/6)*2+1", 2},
      {" 2 + 3 ", 5},
      {"2 * 3", 6},
      {"2 - 3", -1},
      {"SQRT( 9 )", 3},
      {"1 000 + 1", 1001},  // blanks inside an operand are skipped
  };
  expect_values(cases);
}

// Every step is written back as 15 significant digits, and only the result must fit the
// 6-byte real: steps run in the long double range.
TEST(Evaluate, IntermediateValuesAreTextsOfFifteenDigits) {
  // 1-1E16 is -9999999999999999, sixteen digits, which rounds to -1E16 at fifteen, so the 1 is
  // lost. 1-1E14 has fourteen digits and keeps it. The last two rows pass through values far
  // beyond the 6-byte range and still give small results.
  const value_case cases[] = {
      {"1E16+1-1E16", 0},  // 1-1E16 loses its last digit
      {"(1E16+1)-1E16", 0},
      {"1E14+1-1E14", 1},
      {"1E300/1E299", 10},
      {"1E4000/1E3999*2", 20},
  };
  expect_values(cases);
}

TEST(Evaluate, ArithmeticFaultsAreErrorsWithValueZero) {
  // Zero as a base is an error even in 0^2. 1E38 alone fits the 6-byte real, but 1E39 and 2^128,
  // about 3.4E38, do not; 1E4932*10 leaves even the long double range. In the last row both roots
  // fit and only the product is too large.
  const char* const texts[] = {
      "0^2",       "0^0",        "1/0",          "0/0",         "1/(1-1)",    "LN(0)",
      "LN(-1)",    "LOG(0)",     "SQRT(-1)",     "ACOS(2)",     "ACOS(-1.5)", "EXP(100000)",
      "10^5000",   "1E4932*10",  "1E5000",       "-1E5000",     "2^1E30",     "0.5^-1E30",
      "1E39",      "-1E39",      "1E38*10",      "2^128",       "SQRT(1E39)*SQRT(1E39)",
  };
  expect_errors(texts);
}

TEST(Evaluate, MalformedTextsAreErrors) {
  // There is no implied product, so 2(3) and 2PI fail. A blank between an operator and a sign is
  // refused: 2*-3 is valid, 2* -3 is not. PI is accepted in all capitals or all small letters but
  // not as Pi, and with a minus but not with a plus.
  const char* const texts[] = {
      "",      " ",      "()",      "( )",    ")",      "2)",      "(2",     ")(",
      "1)+(2", "FOO(1)", "ASIN(0)", "E(1)",   "2+",     "*2",      "2**3",   "2* -3",
      "abc",   "1.2.3",  "1E",      "E5",     "1E+",    ".",       "-",      "PI2",
      "2PI",   "+PI",    "Pi",      "INF",    "NAN",    "2(3)",    "(2)3",   "2 (3)",
      "(2) 3", "(2)(3)", "0x10",    "1,5",    "2I*3",   "SIN 1",   "SIN()",  "#",
  };
  expect_errors(texts);
}

TEST(Evaluate, LongAndDeepTextsEvaluate) {
  std::string sum = "1";
  // The first 1 and 299 additions make 300 terms.
  for (int i = 1; i < 300; ++i) sum += "+1";
  expect_value({sum.c_str(), 300});

  // 2000 nested groups must still evaluate, so a limit on depth or a deep recursion would show
  // here.
  std::string deep = std::string(2000, '(') + "2" + std::string(2000, ')');
  expect_value({deep.c_str(), 2});

  const std::string unclosed(3000, '(');
  EXPECT_TRUE(evaluate(unclosed).eval_error);
}

TEST(EvaluateInteger, RoundsHalvesAwayFromZeroWithinThirtyTwoBits) {
  // 7/2 is 3.5 and goes to 4, -7/2 to -4. 2147483647.4 still rounds to the largest 32-bit value.
  const struct {
    const char* text;
    std::int32_t expected;
  } cases[] = {
      {"7/2", 4},
      {"-7/2", -4},
      {"2.4999", 2},
      {"-2.5001", -3},
      {"0.4", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483647.4", 2147483647},
  };
  for (const auto& c : cases) {
    const auto result = evaluate_integer(c.text);
    EXPECT_FALSE(result.eval_error) << c.text;
    EXPECT_EQ(result.value, c.expected) << c.text;
  }
}

TEST(EvaluateInteger, ErrorsAndRoundingOutOfRangeGiveZero) {
  // The range is tested after rounding: 2147483647.6 becomes 2147483648, one too many. 1E38 is a
  // valid real but far outside 32 bits.
  const char* const texts[] = {"1/0", "", "FOO(2)", "2147483648", "2147483647.6", "-2147483649",
                               "1E38"};
  for (const char* text : texts) {
    const auto result = evaluate_integer(text);
    EXPECT_TRUE(result.eval_error) << text;
    EXPECT_EQ(result.value, 0) << text;
  }
}

}  // namespace
