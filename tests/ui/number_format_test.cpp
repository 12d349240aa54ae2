#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

#include "common/real6.h"
#include "ui/numbers.h"

namespace {

using ui::exponent_text;
using ui::format_real;
using ui::scientific_text;

constexpr long double inf = std::numeric_limits<long double>::infinity();

struct text_case {
  long double x;
  const char* expected;
};

TEST(ScientificText, SignFifteenDigitsAndFourExponentDigits) {
  const text_case cases[] = {
      {1234.5L, " 1.23450000000000E+0003"},
      {0.0L, " 0.00000000000000E+0000"},
      {-0.0L, " 0.00000000000000E+0000"},
      {-0.015L, "-1.50000000000000E-0002"},
      {1.0L / 3, " 3.33333333333333E-0001"},
      {2.0L / 3, " 6.66666666666667E-0001"},      // rounded, not cut
      {9.9999999999999999L, " 1.00000000000000E+0001"},  // the rounding carries a decade
      {1e4000L, " 1.00000000000000E+4000"},
      {-2.5e-4000L, "-2.50000000000000E-4000"},
      {std::numeric_limits<long double>::max(), " 1.18973149535723E+4932"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scientific_text(c.x), c.expected) << static_cast<double>(c.x);
    EXPECT_EQ(scientific_text(c.x).size(), 23u);
  }
}

TEST(ScientificText, NonFiniteValuesAreNamed) {
  EXPECT_EQ(scientific_text(inf), "INF");
  EXPECT_EQ(scientific_text(-inf), "-INF");
  EXPECT_EQ(scientific_text(std::numeric_limits<long double>::quiet_NaN()), "NAN");
}

TEST(ExponentText, MantissaCutToTenDecimalsAndTwoExponentDigits) {
  const text_case cases[] = {
      {1.5L, " 1.5000000000E+00"},
      {1234.5L, " 1.2345000000E+03"},
      {0.0L, " 0.0000000000E+00"},
      {-0.015L, "-1.5000000000E-02"},
      {1.0L, " 1.0000000000E+00"},
      {0.5L, " 5.0000000000E-01"},
      {-1e38L, "-1.0000000000E+38"},
      {1.0L / 3, " 3.3333333333E-01"},
      {2.0L / 3, " 6.6666666666E-01"},         // cut, not rounded
      {1.2345678901899L, " 1.2345678901E+00"},  // 11th and 12th decimals 89: cut
      {1.23456789019L, " 1.2345678902E+00"},    // 90 is within a tenth of the next unit
      {1.99999999998L, " 1.9999999999E+00"},
  };
  for (const auto& c : cases) EXPECT_EQ(exponent_text(c.x), c.expected) << c.expected;
}

// A mantissa of 9.99999999999x reaches 10 after the cut; it is written as 1 of the next
// decade so the text keeps its shape and its value.
TEST(ExponentText, MantissaCarryingToTenMovesToTheNextDecade) {
  const long double below_one = 1 - std::ldexp(1.0L, -40);  // the 6-byte real below 1
  ASSERT_EQ(common::round_to_real6(below_one), below_one);
  const text_case cases[] = {
      {below_one, " 1.0000000000E+00"},
      {9.9999999999995L, " 1.0000000000E+01"},
      {-9.99999999999991e-6L, "-1.0000000000E-05"},
      {9.99999999999999e99L, " 1.0000000000E+100"},
  };
  for (const auto& c : cases) EXPECT_EQ(exponent_text(c.x), c.expected) << c.expected;
}

// Two exponent digits cover every 6-byte real; a long double beyond them keeps all its
// exponent digits rather than showing 1E+100 as 1E+00.
TEST(ExponentText, ExponentsOfThreeOrFourDigitsAreKeptWhole) {
  const text_case cases[] = {
      {1e100L, " 1.0000000000E+100"},
      {-1.5e-300L, "-1.5000000000E-300"},
      {2.5e4000L, " 2.5000000000E+4000"},
  };
  for (const auto& c : cases) EXPECT_EQ(exponent_text(c.x), c.expected) << c.expected;
}

TEST(ExponentText, EverySixByteRealGivesSeventeenCharacters) {
  const long double values[] = {common::real6::largest(), -common::real6::largest(),
                                common::real6::smallest(), common::real6_pi(), -1e-20L};
  for (long double x : values) EXPECT_EQ(exponent_text(x).size(), 17u) << exponent_text(x);
}

struct format_case {
  long double x;
  int width;
  int form;
  const char* expected;
};

template <std::size_t n>
void expect_formats(const format_case (&cases)[n]) {
  for (const auto& c : cases)
    EXPECT_EQ(format_real(c.x, c.width, c.form), c.expected)
        << static_cast<double>(c.x) << " width " << c.width << " form " << c.form;
}

TEST(FormatReal, FixedPointFillsTheWidthWhenTheIntegerDigitsFit) {
  const format_case cases[] = {
      {3.14159L, 6, 0, "3.1416"},
      {-2.5L, 8, 0, "-2.50000"},
      {123456, 5, 0, "123456"},       // no room for decimals: all the digits, no point
      {0.5L, 10, 0, "0.50000000"},    // |x| <= 1: width - 2 decimals
      {1, 4, 0, "1.00"},
      {-0.25L, 6, 0, "-0.250"},
      {12.345L, 7, 0, "12.3450"},
      {99.96L, 4, 0, "100.0"},        // rounding may add an integer digit
      {999.5L, 3, 0, "1000"},
      {0, 8, 0, "0.000000"},
      {std::ldexp(1.0L, 70), 10, 0, "1180591620717411303424"},  // the exact digits
  };
  expect_formats(cases);
}

// Decimals are rounded half away from zero on the exact digits, as a decimal printer does,
// where the C library would round exact ties to even.
TEST(FormatReal, FixedPointRoundsHalvesAwayFromZero) {
  const format_case cases[] = {
      {2.5L, 1, 0, "3"},
      {-2.5L, 2, 0, "-3"},
      {0.125L, 4, 0, "0.13"},
      {-0.125L, 5, 0, "-0.13"},
      {0.375L, 4, 0, "0.38"},
      {1.005L, 4, 0, "1.00"},    // just below the tie in binary
      {-0.001L, 5, 0, "-0.00"},  // the sign of a negative value stays
  };
  expect_formats(cases);
}

TEST(FormatReal, ExponentFormKeepsWidthMinusSixDecimals) {
  const format_case cases[] = {
      {1234.5L, 16, 1, "1.2345000000E+03"},
      {-1234.5L, 16, 1, "-1.234500000E+03"},
      {1234.5L, 8, 1, "1.23E+03"},
      {1.23456789019L, 9, 1, "1.234E+00"},  // cut, never rounded
      {1234.5L, 6, 1, "1.E+03"},
      {1234.5L, 2, 1, "1.E+03"},
      {1234.5L, 40, 1, "1.2345000000E+03"},  // at most the ten decimals there are
      {0, 16, 1, "0.0000000000E+00"},
      {-0.015L, 12, 1, "-1.50000E-02"},
      {1e100L, 16, 1, "1.0000000000E+100"},
  };
  expect_formats(cases);
}

TEST(FormatReal, IntegerFormsRoundHalvesAwayAndOtherFormsAreEmpty) {
  const format_case cases[] = {
      {2.5L, 0, 2, "3"},
      {-2.5L, 0, 3, "-3"},
      {1234.49L, 3, 2, "1234"},
      {-0.4L, 10, 2, "0"},
      {1e20L, 5, 3, "100000000000000000000"},
      {1, 5, 4, ""},
      {1, 5, -1, ""},
  };
  expect_formats(cases);
}

TEST(FormatReal, ExtremeWidthsAndNonFiniteValuesStayWellFormed) {
  EXPECT_EQ(format_real(-1, INT_MIN, 0), "-1");
  EXPECT_EQ(format_real(-1, INT_MIN, 1), "-1.E+00");
  const std::string wide = format_real(1, INT_MAX, 0);
  EXPECT_EQ(wide.substr(0, 4), "1.00");
  EXPECT_EQ(wide.find_first_not_of('0', 2), std::string::npos);
  EXPECT_EQ(format_real(inf, 10, 0), "INF");
  EXPECT_EQ(format_real(-inf, 16, 1), "-INF");
  EXPECT_EQ(exponent_text(inf), "INF");
}

TEST(IntegerTexts, DecimalAndHexadecimal) {
  const struct {
    long long n;
    const char* expected;
  } decimal[] = {{0, "0"}, {-1, "-1"}, {2147483647, "2147483647"},
                 {LLONG_MIN, "-9223372036854775808"}};
  for (const auto& c : decimal) EXPECT_EQ(ui::int_text(c.n), c.expected);

  const struct {
    std::uint16_t n;
    const char* expected;
  } hex[] = {{0, "0000"}, {0x00FF, "00FF"}, {0xABCD, "ABCD"}, {0x1234, "1234"}, {0xFFFF, "FFFF"}};
  for (const auto& c : hex) EXPECT_EQ(ui::hex_word(c.n), c.expected);
}

TEST(Pi, IsTheSixByteRealNearestToPi) {
  const long double exact = std::numbers::pi_v<long double>;
  const long double p = common::real6_pi();
  EXPECT_EQ(common::round_to_real6(p), p);
  // Half a unit in the last place of a 40-bit significand between 2 and 4.
  EXPECT_LE(std::fabs(p - exact), std::ldexp(1.0L, -39));
  EXPECT_NE(p, exact);
  EXPECT_EQ(format_real(p, 13, 0), "3.14159265359");
}

}  // namespace
