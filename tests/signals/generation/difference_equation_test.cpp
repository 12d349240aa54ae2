/*
 * Tests the recursion y[n] = a·y[n-1] + b·y[n-2] + c twice: first as a plain function that returns
 * its values and a divergence flag, then through the generation form that stores them in a slot.
 * The direct tests pin exact values and the behaviour at the limit of ±1e38. The command tests
 * build key scripts with form(), run them on the fixture and look at the slot, the caught screens
 * and the remembered parameters. Cases that share one test call restart() first, so no values
 * carry over from the form before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "signals/dsp/difference_recursion.h"
#include "signals/generation/generator_checks.h"

namespace {

using generator_checks::near_sample;

// Largest magnitude that a computed value may take. Held in long double, so the direct tests can
// compare with it exactly.
constexpr long double saturation = 1e38L;
// Typed in place of a value: opens the field's editor and clears it, leaving it empty.
constexpr const char* emptied = "<Enter><Tab>";

TEST(DifferenceRecursion, FollowsTheEquationFromTheTwoInitialValues) {
  const struct {
    long double a, b, c, y0, y1;
    int duration;
    // Expected values. There are at least two even for a duration of 1, because both initial
    // values are stored whatever the duration is.
    std::vector<long double> y;
  } cases[] = {
      {1, 0, 1, 0, 1, 6, {0, 1, 2, 3, 4, 5}},               // counts
      {1, 1, 0, 1, 1, 8, {1, 1, 2, 3, 5, 8, 13, 21}},       // Fibonacci
      {0.5L, 0, 1, 4, 2, 5, {4, 2, 2, 2, 2}},               // at its fixed point
      {0.5L, 0, 1, 0, 0, 4, {0, 0, 1, 1.5L}},
      {1, -1, 0, 1, 1, 8, {1, 1, 0, -1, -1, 0, 1, 1}},      // period six
      {-0.5L, 0.25L, -3, 2, -1, 5, {2, -1, -2, -2.25L, -2.375L}},
      {7, 7, 7, 1.5L, -2.5L, 2, {1.5L, -2.5L}},             // only the initial values
      {7, 7, 7, 1.5L, -2.5L, 1, {1.5L, -2.5L}},             // y[m+1] even for one sample
  };
  for (const auto& c : cases) {
    const signals::difference_solution s = signals::solve_difference_equation(c.a, c.b, c.c, c.y0, c.y1, c.duration);
    EXPECT_FALSE(s.diverged);
    // Exact comparison works because the inputs and results are small binary fractions. In the
    // sixth case y[2] = -0.5·(-1) + 0.25·2 - 3 = -2, and y[3] = 1 - 0.25 - 3 = -2.25.
    EXPECT_EQ(s.y, c.y) << c.a << " " << c.b << " " << c.c;
  }
}

// Every value within +-1e38, none a NaN; each value's sign as sign_of(k) gives it.
template <class Sign>
void expect_saturated_signs(const signals::difference_solution& s, std::size_t first_saturated, Sign sign_of) {
  // Besides the bounds, the run must report its divergence. Values before first_saturated are
  // checked for size only, as their exact values depend on the case.
  EXPECT_TRUE(s.diverged);
  for (std::size_t k = 0; k < s.y.size(); ++k) {
    // Once terms overflow to infinities of opposite sign, their sum is a NaN; this check stops at
    // the first index where one gets through.
    ASSERT_FALSE(std::isnan(s.y[k])) << k;
    ASSERT_LE(std::fabs(s.y[k]), saturation) << k;
    if (k >= first_saturated) {
      EXPECT_EQ(s.y[k], sign_of(k) * saturation) << k;
    }
  }
}

TEST(DifferenceRecursion, DivergingValuesStopAtTheSaturationWithTheirSigns) {
  // Doubling: exact up to 2^126 (below 1e38), saturated from 2^127 on.
  const signals::difference_solution doubling = signals::solve_difference_equation(2, 0, 0, 1, 1, 512);
  ASSERT_EQ(doubling.y.size(), 512u);
  // With y[0] = y[1] = 1 the values are y[k] = 2^(k-1). y[127] = 2^126 is about 8.5e37 and still
  // fits; y[128] would be about 1.7e38.
  for (std::size_t k = 1; k <= 127; ++k) EXPECT_EQ(doubling.y[k], std::ldexp(1.0L, static_cast<int>(k) - 1)) << k;
  expect_saturated_signs(doubling, 128, [](std::size_t) { return 1; });

  // Alternating growth far past the range of long double (1e38^510): the signs still
  // alternate to the end.
  expect_saturated_signs(signals::solve_difference_equation(-1e38L, 0, 5, 1, 1, 512), 3,
                         [](std::size_t k) { return k % 2 == 1 ? 1 : -1; });

  // y[n] = -4·y[n-2]: pairs of equal values changing sign, 4^63 = 2^126 the last exact one.
  const signals::difference_solution pairs = signals::solve_difference_equation(0, -4, 0, 1, 1, 512);
  // Even indices follow (-4)^(n/2), so y[126] = (-4)^63 = -2^126. The odd index after it has the
  // same value, since both initial values are 1.
  EXPECT_EQ(pairs.y[126], std::ldexp(-1.0L, 126));
  EXPECT_EQ(pairs.y[127], std::ldexp(-1.0L, 126));
  // k / 2 numbers the pairs. 128 / 2 = 64 is even, so the first saturated pair is positive.
  expect_saturated_signs(pairs, 128, [](std::size_t k) { return (k / 2) % 2 == 0 ? 1 : -1; });

  // Both coefficients at the largest value a field takes.
  expect_saturated_signs(signals::solve_difference_equation(1e38L, 1e38L, 1e38L, 1e38L, -1e38L, 512), 3,
                         [](std::size_t) { return 1; });
}

// Through the generation command: the form at (8, 9), run directly.
class DifferenceEquationCommand : public generator_checks::GeneratorFixture {
 protected:
  // Builds the keys for the eight fields in the order of the form, each value closed by <Enter>.
  // The function key that picks the slot is added by the caller.
  static std::string form(const char* length, const char* position, const char* duration, const char* a,
                          const char* b, const char* c, const char* y_m, const char* y_m1) {
    std::string keys;
    for (const char* value : {length, position, duration, a, b, c, y_m, y_m1}) keys += std::string(value) + "<Enter>";
    return keys;
  }
};

TEST_F(DifferenceEquationCommand, BuildsTheSequenceFromItsInitialValues) {
  // The values are typed as text: "-0.5" and "1/4" must give the same coefficients as the numbers
  // in the recursion test. F1 to F4 choose the slot that receives the result.
  const struct {
    std::string keys;
    int slot, length, position;
    std::vector<long double> y;  // from index position on
    const char* comment;
  } cases[] = {
      {form("10", "2", "5", "1", "0", "1", "0", "1") + "<F3>", 3, 10, 2, {0, 1, 2, 3, 4},
       "Secuencia generada por ecuación en diferencias de 5 muestras"},
      {form("20", "0", "20", "1", "1", "0", "1", "1") + "<F1>", 1, 20, 0,
       {1, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597, 2584, 4181, 6765},
       "Secuencia generada por ecuación en diferencias de 20 muestras"},
      {form("6", "1", "4", "-0.5", "1/4", "-3", "2", "-1") + "<F2>", 2, 6, 1, {2, -1, -2, -2.25L},
       "Secuencia generada por ecuación en diferencias de 4 muestras"},
      // One sample: y[m+1] is still stored, one past the last sample.
      {form("10", "9", "1", "3", "3", "3", "7", "8") + "<F4>", 4, 10, 9, {7, 8},
       "Secuencia generada por ecuación en diferencias de 1 muestras"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    restart();
    run(4, c.keys);
    const signals::tipo_secuencia& s = slot(c.slot);
    EXPECT_EQ(seq.current_slot, c.slot);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(s.nmuestras, c.length);
    EXPECT_EQ(s.inicial, 0);
    EXPECT_EQ(s.lim_fin, c.length - 1);
    EXPECT_EQ(comment(c.slot), c.comment);
    // Covers the whole store and not just the sequence, so samples written outside the expected
    // stretch are found.
    for (std::int32_t n = signals::first_index; n <= signals::last_index; ++n) {
      const std::int32_t k = n - c.position;
      // k counts from the position typed in the form. Before it, and behind the last expected
      // value, the sample must be 0; the bound on k also guards the vector access.
      const long double want = k >= 0 && k < static_cast<std::int32_t>(c.y.size()) ? c.y[static_cast<std::size_t>(k)] : 0;
      EXPECT_EQ(re(c.slot, n), want) << n;
      EXPECT_EQ(im(c.slot, n), 0) << n;
    }
    // A run that succeeds gives no error tone.
    EXPECT_EQ(hm.frontend->tones_sounded(), 0u);
  }
}

TEST_F(DifferenceEquationCommand, ShowsTheEquationAsTheFormTitle) {
  run(4, "<CtrlAlt><Esc>");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0].cells(9, 8, 12), "┌─ y[");  // the title on the top frame line
  EXPECT_TRUE(screens[0].shows(" y[n-m]=a·y[n-m-1]+b·y[n-m-2]+c "));
  EXPECT_TRUE(screens[0].shows("y[m+1]          : indefinido"));
  // Opening the form and leaving it changes no sequence.
  EXPECT_TRUE(untouched());
}

TEST_F(DifferenceEquationCommand, DivergingSequenceIsSavedSaturatedAfterAWarning) {
  // The warning doesn't cancel the save: F2 chooses the slot, <CtrlAlt> catches the message,
  // <Enter> closes it, and the checks below find the result in slot 2.
  run(4, form("512", "0", "512", "2", "0", "0", "1", "1") + "<F2><CtrlAlt><Enter>");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(screens[0].shows("Cálculo divergente. Compruebe el filtro."));
  EXPECT_EQ(seq.current_slot, 2);
  EXPECT_EQ(slot(2).nmuestras, 512);
  // The position is 0, so the index equals k. A power of two passes exactly through the stored
  // number format.
  EXPECT_EQ(re(2, 127), std::ldexp(1.0L, 126));
  for (std::int32_t n = 128; n < 512; ++n) {
    // Compared as near, unlike the value above: 1e38 is no power of two and gets rounded when it
    // is stored.
    EXPECT_TRUE(near_sample(re(2, n), saturation)) << n;
  }

  // Growth beyond any long double, alternating in sign.
  restart();
  // y[2] = (-1e38)(-1e38) + 1e38·1e38 + 1e38 is positive, and y[3] then has two negative products.
  // The signs go on alternating, with the odd indices negative.
  run(4, form("512", "0", "512", "-1E38", "1E38", "1E38", "1E38", "-1E38") + "<F1><Enter>");
  EXPECT_EQ(seq.current_slot, 1);
  for (std::int32_t n = 0; n < 512; ++n) {
    const long double y = re(1, n);
    ASSERT_FALSE(std::isnan(y)) << n;
    EXPECT_TRUE(near_sample(std::fabs(y), saturation)) << n;
    EXPECT_EQ(std::signbit(y), n % 2 == 1) << n;
  }
}

TEST_F(DifferenceEquationCommand, RefusesBadOrMissingValuesAndEndsWithoutResult) {
  const char* const incorrect = "Datos incorrectos o secuencia indefinida";
  const char* const undefined = "Hay datos necesarios indefinidos";
  // A field without a value gives one message, a value out of range the other. Position 5 with 6
  // samples would end at index 10, while a length of 10 ends at 9. The first case types nothing:
  // after restart() the reals have no value yet.
  const struct {
    std::string keys;
    const char* message;
    const char* what;
  } cases[] = {
      {"", undefined, "the reals never given"},
      {form("10", "2", "5", "1", "0", "1", "0", emptied), undefined, "y[m+1] emptied"},
      {form(emptied, "2", "5", "1", "0", "1", "0", "1"), undefined, "length emptied"},
      {form("10", "10", "1", "1", "0", "1", "0", "1"), incorrect, "position at the length"},
      {form("10", "5", "6", "1", "0", "1", "0", "1"), incorrect, "duration past the end"},
      {form("10", "5", "0", "1", "0", "1", "0", "1"), incorrect, "no duration"},
      {form("600", "5", "6", "1", "0", "1", "0", "1"), incorrect, "length past 512"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    // F1 tries to accept the form, which brings up the message; the two other keys catch and close
    // it.
    run(4, c.keys + "<F1><CtrlAlt><Enter>");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_TRUE(screens[0].shows(c.message));
    EXPECT_TRUE(untouched());
  }
}

TEST_F(DifferenceEquationCommand, EscapeEndsWithNothingButKeepsWhatWasTyped) {
  // Stops after the fourth field, so a has been typed while b and the fields behind it have not.
  run(4, "33<Enter>4<Enter>5<Enter>-2.5<Enter><Esc>");
  EXPECT_TRUE(untouched());
  EXPECT_EQ(params.length, 33);
  EXPECT_EQ(params.position, 4);
  EXPECT_EQ(params.duration, 5);
  // What was typed stays in the parameters although the form was left with <Esc>, ready to be
  // offered again.
  EXPECT_FALSE(params.a.undefined);
  EXPECT_EQ(static_cast<long double>(params.a.value), -2.5L);
  EXPECT_TRUE(params.b.undefined);
  // The form's extra exit keys must be gone once it ends, or they would still be set in the menu
  // state for the next form.
  EXPECT_TRUE(tk.menu.form_ext_exit_keys.none());
}

}  // namespace
