/*
 * Checks the Bessel series and the window shapes directly, then drives the window command by
 * keystrokes and inspects the record it fills. The direct tests compare window_shape with
 * expected_window, a second statement of the formulas, and with std::cyl_bessel_i as an
 * independent reference. The command tests build key strings with form and kaiser_form, feed them
 * to run, and read back slots, captured screens, redraws and beeps. Their cases share the
 * fixture's state, so each one calls restart first. One-sample windows have literal expected
 * values, because expected_window divides by D - 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "signals/dsp/bessel_i0.h"
#include "signals/dsp/window_shapes.h"
#include "signals/generation/generator_checks.h"

namespace {

using generator_checks::near_sample;
using signal_generation_test::choose;
using signals::window_kind;

constexpr long double pi = std::numbers::pi_v<long double>;

// The windows as their textbook formulas give them, k = 0 .. D - 1.
long double expected_window(window_kind kind, int k, int duration, long double beta) {
  // Being long double, it makes the divisions below floating-point. Callers must pass a duration
  // of at least 2: with 1, the cosine and Kaiser branches would compute 0 / 0.
  const long double last = duration - 1;
  switch (kind) {
    case window_kind::rectangular:
      return 1;
    case window_kind::hamming:
      return 0.54L - 0.46L * std::cos(2 * pi * k / last);
    case window_kind::blackman:
      // At both ends the formula is 0.42 - 0.5 + 0.08, which is zero on paper but can leave a
      // rounding residue, so zero is returned outright.
      if (k == 0 || k == duration - 1) return 0;
      return 0.42L - 0.5L * std::cos(2 * pi * k / last) + 0.08L * std::cos(4 * pi * k / last);
    case window_kind::kaiser: {
      // Maps k onto -1 .. 1: for D = 9, k = 0, 4, 8 give -1, 0, 1. The quotient below is then 1 at
      // the centre and 1 / I0(beta) at the ends. It uses bessel_i0 itself, so it tests the shape
      // and not the accuracy of the series.
      const long double u = 2 * k / last - 1;
      return signals::bessel_i0(beta * std::sqrt(1 - u * u)) / signals::bessel_i0(beta);
    }
  }
  // Reached only by a kind outside the four cases, since each of them returns.
  return 0;
}

TEST(BesselI0, SumsTheSeriesUpToItsStopRule) {
  // Exact partial sums of sum ((x/2)^i / i!)^2, taken up to the first term whose square is
  // below 1e-8 of the sum (i = 5, 6, 8, 12, 13, 19), or up to i = 25 for x = 40; computed
  // with rational arithmetic. One term more or less moves each by more than 1e-11.
  const struct {
    long double x, sum;
  } cases[] = {
      {0, 1},
      {0.5L, 1.06348337074120839436848958333L},
      {1, 1.26606587774959611304012345679L},
      {2, 2.27958530232839663643235071807L},
      {5, 27.2398718230130296499124842388L},
      {6, 67.2344069733431208107654707929L},
      {12, 18948.9253468388424247687646683L},
      {40, 14324208960582303.9337434091692L},
      {-2, 2.27958530232839663643235071807L},  // even in x
  };
  // The tolerance is relative because the sums run from 1 to about 1.4e16. At 1e-16 it is finer
  // than double's epsilon of 2.2e-16, so it counts on a wider long double.
  for (const auto& c : cases) EXPECT_NEAR(signals::bessel_i0(c.x), c.sum, 1e-16L * c.sum) << c.x;
}

TEST(BesselI0, IsCloseToTheFunctionOverTheKaiserRange) {
  // The step 0.25 is exact in binary, so x does not drift and the loop really ends on 12, after 49
  // points.
  for (long double x = 0; x <= 12; x += 0.25L) {
    const long double exact = std::cyl_bessel_i(0.0L, x);
    EXPECT_NEAR(signals::bessel_i0(x), exact, 1e-8L * exact) << x;
  }
  // Far beyond it the 25 terms fall short of the function.
  EXPECT_LT(signals::bessel_i0(40), 0.97L * std::cyl_bessel_i(0.0L, 40.0L));
}

TEST(WindowShape, EverySampleFollowsItsFormula) {
  const window_kind kinds[] = {window_kind::rectangular, window_kind::hamming, window_kind::blackman,
                               window_kind::kaiser};
  for (window_kind kind : kinds) {
    // Starts at 2 because expected_window cannot take 1. Even lengths have no centre sample, odd
    // ones do.
    for (int duration : {2, 3, 4, 5, 10, 31, 64, 511, 512}) {
      // Only the Kaiser formula uses beta. For the other kinds the repeated runs show that beta
      // leaves their samples alone.
      for (long double beta : {0.5L, 3.0L, 6.0L, 8.5L}) {
        const std::vector<long double> w = signals::window_shape(kind, duration, beta);
        // Fatal on a mismatch, since the loop below indexes w up to duration - 1.
        ASSERT_EQ(w.size(), static_cast<std::size_t>(duration));
        for (int k = 0; k < duration; ++k)
          ASSERT_TRUE(near_sample(w[k], expected_window(kind, k, duration, beta)))
              << static_cast<int>(kind) << " D=" << duration << " beta=" << beta << " k=" << k;
        if (kind == window_kind::blackman) {
          EXPECT_EQ(w.front(), 0);  // exactly, not the formula's rounding residue
          EXPECT_EQ(w.back(), 0);
        }
      }
    }
  }
}

TEST(WindowShape, KaiserFollowsTheBesselFunctionAndPeaksAtOne) {
  for (int duration : {3, 9, 65, 511}) {  // odd: a sample at the centre
    for (long double beta : {1.0L, 4.0L, 6.0L}) {
      const std::vector<long double> w = signals::window_shape(window_kind::kaiser, duration, beta);
      // At the ends u is -1 or 1, the root is 0 and I0(0) = 1, which leaves 1 / I0(beta). The same
      // value serves below as the normalising factor.
      const long double ends = 1 / std::cyl_bessel_i(0.0L, beta);
      // Wider than the 1e-8 allowed for the series alone, because a sample is a quotient of two
      // such sums.
      EXPECT_NEAR(w.front(), ends, 1e-7L * ends);
      EXPECT_NEAR(w.back(), ends, 1e-7L * ends);
      // For odd D, D / 2 rounds down to (D - 1) / 2, where u = 0: index 4 for D = 9.
      EXPECT_TRUE(near_sample(w[static_cast<std::size_t>(duration / 2)], 1));
      // A point between end and centre: D = 9 gives k = 2 and u = -0.5. For D = 3 it is k = 0, the
      // end again.
      const int k = duration / 4;
      const long double u = 2.0L * k / (duration - 1) - 1;
      const long double exact = std::cyl_bessel_i(0.0L, beta * std::sqrt(1 - u * u)) * ends;
      EXPECT_NEAR(w[static_cast<std::size_t>(k)], exact, 1e-7L * exact);
    }
  }
}

TEST(WindowShape, ShortWindowsNeedNoDivision) {
  const struct {
    window_kind kind;
    int duration;
    std::vector<long double> w;
  } cases[] = {
      {window_kind::rectangular, 1, {1}}, {window_kind::hamming, 1, {1}}, {window_kind::kaiser, 1, {1}},
      {window_kind::blackman, 1, {0}},    {window_kind::blackman, 2, {0, 0}},
      {window_kind::hamming, 2, {0.08L, 0.08L}},
  };
  for (const auto& c : cases) {
    // Every kind gets beta 9, yet a one-sample Kaiser window must still be 1.
    const std::vector<long double> w = signals::window_shape(c.kind, c.duration, 9);
    ASSERT_EQ(w.size(), c.w.size());
    for (std::size_t k = 0; k < w.size(); ++k) {
      // With D = 1 the formulas would give 0 / 0, hence a separate check for NaN.
      EXPECT_FALSE(std::isnan(w[k]));
      EXPECT_TRUE(near_sample(w[k], c.w[k])) << static_cast<int>(c.kind) << " D=" << c.duration;
    }
  }
}

// Through the generation command: the pop-up at (13, 7), the forms at column 17.
class WindowCommand : public generator_checks::GeneratorFixture {
 protected:
  // Entry e of the menu has its attribute read at row menu_first_row + e - 1, so entry 4 is looked
  // up at row 11.
  static constexpr int menu_first_row = 8, highlight_column = 14;
  // Types the three fields in form order, each closed by Enter. The destination key is left out,
  // so the caller must append it.
  static std::string form(const std::string& length, const std::string& position, const std::string& duration) {
    return length + "<Enter>" + position + "<Enter>" + duration + "<Enter>";
  }
  // Beta is a fourth field after the common three. Using plain form on the Kaiser entry therefore
  // leaves beta empty, which the refusal test relies on.
  static std::string kaiser_form(const std::string& length, const std::string& position,
                                 const std::string& duration, const std::string& beta) {
    return form(length, position, duration) + beta + "<Enter>";
  }
  // Samples position .. position + duration - 1 hold the window, every other sample is zero.
  void expect_window(int k, window_kind kind, int position, int duration, long double beta) {
    // Walks the whole index range and not just the record's length, so a stray sample beyond the
    // sequence fails too.
    for (std::int32_t n = signals::first_index; n <= signals::last_index; ++n) {
      const bool inside = n >= position && n < position + duration;
      // A duration of 1 is settled here, 0 for Blackman and 1 otherwise, before expected_window
      // could divide by zero.
      const long double want = !inside ? 0
                               : duration == 1 ? (kind == window_kind::blackman ? 0 : 1)
                                               : expected_window(kind, n - position, duration, beta);
      EXPECT_TRUE(near_sample(re(k, n), want)) << n;
      EXPECT_EQ(im(k, n), 0) << n;
    }
  }
};

TEST_F(WindowCommand, BuildsEachWindowAtItsPlace) {
  const struct {
    int entry;
    window_kind kind;
    std::string keys;
    // The slot must match the function key that ends keys. With length 20, position 5 and duration
    // 8, samples 5 to 12 hold the window and the sequence ends at 19.
    int slot, length, position, duration;
    long double beta;
    const char* comment;
  } cases[] = {
      {1, window_kind::rectangular, form("20", "5", "8") + "<F2>", 2, 20, 5, 8, 0,
       "Ventana rectangular de 8 muestras a partir de la posición n=5"},
      // The window may end on the last sample.
      {1, window_kind::rectangular, form("10", "5", "5") + "<F1>", 1, 10, 5, 5, 0,
       "Ventana rectangular de 5 muestras a partir de la posición n=5"},
      {2, window_kind::hamming, form("20", "5", "8") + "<F3>", 3, 20, 5, 8, 0,
       "Ventana de Hamming de 8 muestras a partir de la posición n=5"},
      {2, window_kind::hamming, form("512", "0", "512") + "<F4>", 4, 512, 0, 512, 0,
       "Ventana de Hamming de 512 muestras a partir de la posición n=0"},
      {3, window_kind::blackman, form("20", "5", "8") + "<F4>", 4, 20, 5, 8, 0,
       "Ventana de Blackman de 8 muestras a partir de la posición n=5"},
      {3, window_kind::blackman, form("4", "1", "2") + "<F1>", 1, 4, 1, 2, 0,
       "Ventana de Blackman de 2 muestras a partir de la posición n=1"},
      {4, window_kind::kaiser, kaiser_form("20", "5", "8", "3") + "<F1>", 1, 20, 5, 8, 3,
       "Ventana de Kaiser de 8 muestras a partir de la posición n=5 con ß=3.0000"},
      // Exactly 6 asks nothing.
      {4, window_kind::kaiser, kaiser_form("300", "17", "255", "6") + "<F2>", 2, 300, 17, 255, 6,
       "Ventana de Kaiser de 255 muestras a partir de la posición n=17 con ß=6.0000"},
      {4, window_kind::kaiser, kaiser_form("9", "0", "9", "0.1234") + "<F3>", 3, 9, 0, 9, 0.1234L,
       "Ventana de Kaiser de 9 muestras a partir de la posición n=0 con ß=0.1234"},
      // One sample: no division by D - 1.
      {2, window_kind::hamming, form("10", "3", "1") + "<F1>", 1, 10, 3, 1, 0,
       "Ventana de Hamming de 1 muestras a partir de la posición n=3"},
      {4, window_kind::kaiser, kaiser_form("10", "9", "1", "2") + "<F2>", 2, 10, 9, 1, 2,
       "Ventana de Kaiser de 1 muestras a partir de la posición n=9 con ß=2.0000"},
      {3, window_kind::blackman, form("10", "3", "1") + "<F3>", 3, 10, 3, 1, 0,
       "Ventana de Blackman de 1 muestras a partir de la posición n=3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    restart();
    run(3, choose(c.entry) + c.keys);
    const signals::tipo_secuencia& s = slot(c.slot);
    EXPECT_EQ(seq.current_slot, c.slot);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(s.nmuestras, c.length);
    EXPECT_EQ(s.inicial, 0);
    EXPECT_EQ(s.lim_fin, c.length - 1);
    EXPECT_EQ(comment(c.slot), c.comment);
    // Beta goes through real6 so that the expected samples use the value as rounded to that type;
    // 0.1234 has no exact binary form.
    expect_window(c.slot, c.kind, c.position, c.duration, static_cast<long double>(common::real6(c.beta)));
    EXPECT_EQ(hm.frontend->tones_sounded(), 0u);
  }
}

TEST_F(WindowCommand, RefusesBadOrMissingValuesAndShowsTheMenuAgainOnTheSameEntry) {
  const char* const incorrect = "Datos incorrectos o secuencia indefinida";
  const char* const undefined = "Hay datos necesarios indefinidos";
  const struct {
    int entry;
    std::string form;
    const char* message;
    const char* what;
  } cases[] = {
      {1, form("10", "10", "1"), incorrect, "position at the length"},
      {2, form("10", "5", "6"), incorrect, "duration past the end"},
      {3, form("10", "0", "0"), incorrect, "no duration"},
      {1, form("0", "0", "1"), incorrect, "no length"},
      {2, form("513", "0", "10"), incorrect, "length past 512"},
      {4, kaiser_form("10", "0", "10", "0"), incorrect, "beta 0"},
      {4, form("10", "0", "10"), undefined, "beta never given"},
      {3, "<Down><Enter><Tab><Enter>", undefined, "empty position"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    // The first <CtrlAlt> captures the message, Enter dismisses it, the second captures the menu
    // that returns, and Esc leaves it.
    run(3, choose(c.entry) + c.form + "<F1><CtrlAlt><Enter><CtrlAlt><Esc>");
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(screens[0].shows(c.message));
    EXPECT_EQ(caught_attr(1, highlight_column, menu_first_row + c.entry - 1), highlight());
    EXPECT_TRUE(untouched());
  }
}

TEST_F(WindowCommand, KaiserAsksBeforeABetaAboveSix) {
  const struct {
    const char* answer;
    bool built;
  } cases[] = {{"s", true}, {"S", true}, {"n", false}, {"<Enter>", false}, {"<F1>", false}, {"y", false}};
  // Only s and S accept. Enter, a function key and even y count as a refusal.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    restart();
    std::string keys = choose(4) + kaiser_form("20", "2", "16", "7") + "<F4><CtrlAlt>" + c.answer;
    // A refusal leads back to the menu, which needs a second capture and an Esc to leave. An
    // accepted window ends the command without more keys.
    if (!c.built) keys += "<CtrlAlt><Esc>";
    run(3, keys);
    EXPECT_EQ(hm.frontend->tones_sounded(), 1u);  // the warning's beep, no message
    // Only the first capture is common to both outcomes; the refused branch asks for exactly two.
    ASSERT_GE(screens.size(), 1u);
    EXPECT_TRUE(screens[0].shows("ß fuera de los límites recomendados. ¿Seguir (s/N)?"));
    EXPECT_EQ(screens[0].cells(20, 10, 21), "┌─ Aviso ───");
    // The menu lost its highlight before the question.
    EXPECT_EQ(caught_attr(0, highlight_column, menu_first_row + 3), 7);
    if (c.built) {
      EXPECT_EQ(seq.current_slot, 4);
      EXPECT_EQ(comment(4), "Ventana de Kaiser de 16 muestras a partir de la posición n=2 con ß=7.0000");
      expect_window(4, window_kind::kaiser, 2, 16, 7);
    } else {
      // Back in the menu on the Kaiser entry, the question gone, nothing built.
      ASSERT_EQ(screens.size(), 2u);
      EXPECT_FALSE(screens[1].shows("¿Seguir"));
      EXPECT_EQ(caught_attr(1, highlight_column, menu_first_row + 3), highlight());
      EXPECT_TRUE(untouched()) << seq.current_slot << " " << redraws << " " << slot(0).nmuestras << " " << all_zero(0);
      // The typed beta stays in the parameters although the window was refused.
      EXPECT_EQ(static_cast<long double>(params.kaiser_beta.value), 7);
    }
  }
}

}  // namespace
