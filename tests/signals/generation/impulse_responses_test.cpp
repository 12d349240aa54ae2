/*
 * Checks five filter responses at two levels: directly from signals::ideal_response, and through
 * the generation command driven by typed keys. Both are compared with expected_response, a
 * separate writing of the formulas in frequencies, and with values worked by hand. The command
 * tests run menu item 2 with a key script, then read the destination slot, the caught screens and
 * the remembered parameters. Parameters survive from one run to the next, so the tables of
 * independent cases call restart() before each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "signals/dsp/ideal_responses.h"
#include "signals/generation/generator_checks.h"

namespace {

using generator_checks::near_sample;
using signal_generation_test::choose;
using signals::response_kind;

constexpr long double pi = std::numbers::pi_v<long double>;

// The responses written with the frequencies (wc = 2π·fc, Bw = 2π·Bf), sample by sample.
long double expected_response(response_kind kind, int n, int length, long double fc, long double bf) {
  // Distance from the centre of the response. Length 5 gives -2 to 2 with a sample at 0; length 4
  // gives -1.5 to 1.5, so the x == 0 branches are reached for odd lengths only.
  const long double x = n - (length - 1) / 2.0L;
  switch (kind) {
    case response_kind::low_pass:
      // At the centre the quotient would be 0/0; 2·fc is its limit, since sin(2π·fc·x) approaches
      // 2π·fc·x.
      return x == 0 ? 2 * fc : std::sin(2 * pi * fc * x) / (pi * x);
    case response_kind::high_pass: {
      if (x == 0) return 1 - 2 * fc;
      // At half-integer x the cosine is 0, so for an even length the alternating sign has to come
      // from n. Length 2 with fc = 1/4: n = 0 has x = -0.5 and sign +1, giving sin(-π/4)/(-π/2) =
      // √2/π, and n = 1 gives -√2/π.
      const long double s = length % 2 != 0 ? std::cos(pi * x) : (n % 2 == 0 ? 1 : -1);  // (-1)^x or (-1)^n
      return s * std::sin(pi * (1 - 2 * fc) * x) / (pi * x);
    }
    case response_kind::band_stop:
      // A unit impulse less the band-pass response: 1 minus its centre sample, and the negative of
      // its other samples.
      return x == 0 ? 1 - 2 * bf : -2 / (pi * x) * std::sin(pi * bf * x) * std::cos(2 * pi * fc * x);
    case response_kind::band_pass:
      return x == 0 ? 2 * bf : 2 / (pi * x) * std::sin(pi * bf * x) * std::cos(2 * pi * fc * x);
    case response_kind::hilbert:
      // Two sines over x make an odd function, hence the 0 at the centre and opposite signs on its
      // two sides. With fc = 1/4, Bf = 1/2 and x = 1 both sines are 1 and the sample is 2/π.
      return x == 0 ? 0 : 2 / (pi * x) * std::sin(pi * bf * x) * std::sin(2 * pi * fc * x);
  }
  return 0;
}

std::vector<long double> response(response_kind kind, int length, long double fc, long double bf) {
  return signals::ideal_response(kind, length, 2 * pi * fc, 2 * pi * bf);
}

TEST(IdealResponse, GivesTheHandWorkedSamples) {
  const long double r2 = std::sqrt(2.0L);
  const struct {
    response_kind kind;
    long double fc, bf;
    // Its size is also the length requested, so the empty list asks for a response of no samples.
    std::vector<long double> h;
  } cases[] = {
      {response_kind::low_pass, 0.25L, 0, {0, 1 / pi, 0.5L, 1 / pi, 0}},
      {response_kind::high_pass, 0.25L, 0, {-1 / pi, 0.5L, -1 / pi}},
      // Even length: the sign is (-1)^n, the centre lies between two samples.
      {response_kind::high_pass, 0.25L, 0, {r2 / pi, -r2 / pi}},
      {response_kind::band_stop, 0.125L, 0.25L, {-1 / pi, 0.5L, -1 / pi}},
      {response_kind::band_pass, 0.25L, 0.2L, {0, 0.4L, 0}},
      {response_kind::hilbert, 0.25L, 0.5L, {-2 / pi, 0, 2 / pi}},
      // The cut-off at 1/2 passes everything: a unit impulse.
      {response_kind::low_pass, 0.5L, 0, {0, 0, 1, 0, 0}},
      {response_kind::low_pass, 0.25L, 0, {}},
  };
  for (const auto& c : cases) {
    const int length = static_cast<int>(c.h.size());
    const std::vector<long double> h = response(c.kind, length, c.fc, c.bf);
    ASSERT_EQ(h.size(), c.h.size());
    for (int n = 0; n < length; ++n)
      EXPECT_TRUE(near_sample(h[n], c.h[static_cast<std::size_t>(n)])) << static_cast<int>(c.kind) << " n=" << n;
  }
}

struct band { long double fc, bf; };
// The band edges are fc ± Bf/2, and some of these bands run past 0 or 1/2: 0.03 - 0.085 is
// negative, 0.4 + 0.25 is 0.65. The formulas are expected to hold there as well.
constexpr band bands[] = {{0.25L, 0.2L}, {0.1L, 0.05L}, {0.4L, 0.5L}, {0.5L, 0.3L}, {0.03L, 0.17L}};

TEST(IdealResponse, EverySampleFollowsItsFormula) {
  const response_kind kinds[] = {response_kind::low_pass, response_kind::high_pass, response_kind::band_stop,
                                 response_kind::band_pass, response_kind::hilbert};
  for (response_kind kind : kinds) {
    for (int length : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 64, 511, 512}) {
      // The command refuses an even band-stop length (see the refusal table below), so no samples
      // are expected for one here.
      if (kind == response_kind::band_stop && length % 2 == 0) continue;
      for (const band& b : bands) {
        const std::vector<long double> h = response(kind, length, b.fc, b.bf);
        ASSERT_EQ(h.size(), static_cast<std::size_t>(length));
        for (int n = 0; n < length; ++n)
          ASSERT_TRUE(near_sample(h[n], expected_response(kind, n, length, b.fc, b.bf)))
              << static_cast<int>(kind) << " L=" << length << " fc=" << b.fc << " n=" << n;
      }
    }
  }
}

// Compares with == rather than near_sample: a mirrored pair has to agree to the last bit. Low-pass
// and high-pass are left out; they are held only to the tolerance.
TEST(IdealResponse, MirroredKindsAreExactlySymmetricOrAntisymmetric) {
  for (int length = 1; length <= 40; ++length) {
    for (const band& b : bands) {
      // length | 1 raises an even length to the next odd one, as a band-stop needs: 4 becomes 5, 5
      // stays 5. That is why this response has a loop bound of its own below.
      const std::vector<long double> stop = response(response_kind::band_stop, length | 1, b.fc, b.bf);
      const std::vector<long double> pass = response(response_kind::band_pass, length, b.fc, b.bf);
      const std::vector<long double> hilbert = response(response_kind::hilbert, length, b.fc, b.bf);
      for (int n = 0; n < length; ++n) {
        const auto mirror = static_cast<std::size_t>(length - 1 - n);
        EXPECT_EQ(pass[n], pass[mirror]) << length << " " << n;
        EXPECT_EQ(hilbert[n], -hilbert[mirror]) << length << " " << n;
      }
      for (int n = 0; n < (length | 1); ++n) {
        EXPECT_EQ(stop[n], stop[static_cast<std::size_t>((length | 1) - 1 - n)]);
      }
      if (length % 2 != 0) {
        EXPECT_EQ(hilbert[static_cast<std::size_t>(length / 2)], 0) << length;
      }
    }
  }
}

// Through the generation command: the pop-up at (11, 7), the forms, F1..F4.
class ImpulseResponseCommand : public generator_checks::GeneratorFixture {
 protected:
  // Entry e of the pop-up lies on row 8 + e - 1, so the fifth, Hilbert, is on row 12.
  static constexpr int menu_first_row = 8, highlight_column = 12;
  // A filled form: L, then the frequency fields (the pulsations are skipped with Down).
  static std::string lowpass_form(const std::string& length, const std::string& fc) {
    return length + "<Enter><Down>" + fc + "<Enter>";
  }
  static std::string banded_form(const std::string& length, const std::string& fc, const std::string& bf) {
    return length + "<Enter><Down>" + fc + "<Enter><Down>" + bf + "<Enter>";
  }
  // The first loop compares the built samples; the second walks the whole index range, so
  // leftovers on either side of 0..length-1 or in an imaginary part also fail.
  void expect_samples(int slot_number, response_kind kind, int length, long double fc, long double bf) {
    for (std::int32_t n = 0; n < length; ++n)
      EXPECT_TRUE(near_sample(re(slot_number, n), expected_response(kind, n, length, fc, bf))) << n;
    for (std::int32_t n = signals::first_index; n <= signals::last_index; ++n) {
      EXPECT_EQ(im(slot_number, n), 0) << n;
      if (n < 0 || n >= length) {
        EXPECT_EQ(re(slot_number, n), 0) << n;
      }
    }
  }
};

TEST_F(ImpulseResponseCommand, BuildsEachResponseIntoTheNamedSlot) {
  const struct {
    int entry;
    response_kind kind;
    std::string form;
    const char* key;
    int slot;
    int length;
    long double fc, bf;
    const char* comment;
  } cases[] = {
      {1, response_kind::low_pass, lowpass_form("5", "1/4"), "<F2>", 2, 5, 0.25L, 0,
       "Respuesta impulsional de un filtro paso bajo, fc=2.500E-01"},
      {1, response_kind::low_pass, lowpass_form("512", "0.5"), "<F1>", 1, 512, 0.5L, 0,
       "Respuesta impulsional de un filtro paso bajo, fc=5.000E-01"},
      {2, response_kind::high_pass, lowpass_form("3", "0.25"), "<F4>", 4, 3, 0.25L, 0,
       "Respuesta impulsional de un filtro paso alto, fc=2.500E-01"},
      {2, response_kind::high_pass, lowpass_form("64", "0.1"), "<F3>", 3, 64, 0.1L, 0,
       "Respuesta impulsional de un filtro paso alto, fc=1.000E-01"},
      {3, response_kind::band_stop, banded_form("9", "0.2", "0.1"), "<F1>", 1, 9, 0.2L, 0.1L,
       "Rpta. impulsional de filtro elimina banda, fc=2.000E-01, Bf=1.000E-01"},
      // The bandwidth may be 1/2.
      {3, response_kind::band_stop, banded_form("511", "0.3", "0.5"), "<F2>", 2, 511, 0.3L, 0.5L,
       "Rpta. impulsional de filtro elimina banda, fc=3.000E-01, Bf=5.000E-01"},
      {4, response_kind::band_pass, banded_form("10", "0.25", "0.125"), "<F3>", 3, 10, 0.25L, 0.125L,
       "Rpta. impulsional de un filtro paso banda, fc=2.500E-01, Bf=1.250E-01"},
      {4, response_kind::band_pass, banded_form("33", "0.05", "0.5"), "<F4>", 4, 33, 0.05L, 0.5L,
       "Rpta. impulsional de un filtro paso banda, fc=5.000E-02, Bf=5.000E-01"},
      {5, response_kind::hilbert, banded_form("11", "0.25", "0.4"), "<F1>", 1, 11, 0.25L, 0.4L,
       "Rpta. impulsional de un transformador de Hilbert, fc=2.500E-01, Bf=4.000E-01"},
      {5, response_kind::hilbert, banded_form("12", "0.125", "0.25"), "<F2>", 2, 12, 0.125L, 0.25L,
       "Rpta. impulsional de un transformador de Hilbert, fc=1.250E-01, Bf=2.500E-01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comment);
    // Empties the records and zeroes redraws, so the single redraw and the zeros around the new
    // samples belong to this run.
    restart();
    run(2, choose(c.entry) + c.form + c.key);
    const signals::tipo_secuencia& s = slot(c.slot);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(seq.current_slot, c.slot);
    EXPECT_EQ(s.nmuestras, c.length);
    EXPECT_EQ(s.inicial, 0);
    EXPECT_EQ(s.lim_ini, 0);
    EXPECT_EQ(s.lim_fin, c.length - 1);
    EXPECT_FALSE(s.lim_ini_indef || s.lim_fin_indef);
    EXPECT_EQ(s.nombre_fichero.str(), "NINGUNO");
    EXPECT_EQ(comment(c.slot), c.comment);
    expect_samples(c.slot, c.kind, c.length, c.fc, c.bf);
    // The stored samples keep the mirror rules to the last bit.
    for (std::int32_t n = 0; n < c.length; ++n) {
      const long double mirrored = re(c.slot, c.length - 1 - n);
      if (c.kind == response_kind::band_stop || c.kind == response_kind::band_pass) {
        EXPECT_EQ(re(c.slot, n), mirrored) << n;
      }
      if (c.kind == response_kind::hilbert) {
        EXPECT_EQ(re(c.slot, n), -mirrored) << n;
      }
    }
    if (c.kind == response_kind::hilbert && c.length % 2 != 0) {
      EXPECT_EQ(re(c.slot, c.length / 2), 0);
    }
  }
}

TEST_F(ImpulseResponseCommand, TypedPulsationSetsTheFrequencyAndDrivesTheSamples) {
  // PI/4 in the pulsation field: fc becomes 1/8 (the checks and the comment use it), the
  // samples follow the pulsation as typed.
  run(2, "<Enter>8<Enter><Enter>PI/4<Enter><F1>");
  EXPECT_EQ(static_cast<long double>(params.cutoff_frequency.value), 0.125L);
  EXPECT_EQ(comment(1), "Respuesta impulsional de un filtro paso bajo, fc=1.250E-01");
  expect_samples(1, response_kind::low_pass, 8, 0.125L, 0);

  // The bandwidth's pulsation in the same way: 2·PI/10 gives Bf = 0.1 to single precision.
  run(2, "<Down><Down><Down><Enter>7<Enter><Down>0.2<Enter><Enter>2*PI/10<Enter><F1>");
  EXPECT_EQ(static_cast<long double>(params.bandwidth.value), static_cast<long double>(0.1f));
  EXPECT_EQ(comment(1), "Rpta. impulsional de un filtro paso banda, fc=2.000E-01, Bf=1.000E-01");
  // Tells the typed pulsation from the rounded Bf: 0.1f is about 1.5e-9 above 0.1, which would
  // move the centre sample 2·Bf by 3e-9, far outside the 1e-11 tolerance. The samples therefore
  // have to come from the pulsation.
  expect_samples(1, response_kind::band_pass, 7, 0.2L, 0.1L);
}

// The high-pass accepts a length of 0, while the band-stop refuses it with the other even lengths.
// The slot still becomes current and gets a comment, whose cut-off is the start value because only
// the length is typed.
TEST_F(ImpulseResponseCommand, ZeroLengthGivesAnUndefinedSequence) {
  run(2, "<Down><Enter>0<Enter><F3>");
  EXPECT_EQ(seq.current_slot, 3);
  EXPECT_EQ(slot(3).nmuestras, 0);
  EXPECT_TRUE(all_zero(3));
  EXPECT_EQ(comment(3), "Respuesta impulsional de un filtro paso alto, fc=2.500E-01");
}

TEST_F(ImpulseResponseCommand, RefusesBadOrMissingValuesAndShowsTheMenuAgainOnTheSameEntry) {
  const char* const incorrect = "Datos incorrectos o secuencia indefinida";
  const char* const undefined = "Hay datos necesarios indefinidos";
  const struct {
    // The fields come in the order length, pulsation, frequency, bandwidth pulsation, bandwidth.
    // Scripts that empty a field therefore reach the cut-off with two Downs and the bandwidth with
    // four; Tab does the emptying.
    int entry;
    std::string form;
    const char* message;
    const char* what;
  } cases[] = {
      {3, banded_form("8", "0.2", "0.1"), incorrect, "even band-stop length"},
      {3, banded_form("0", "0.2", "0.1"), incorrect, "zero band-stop length"},
      {3, banded_form("9", "0.5", "0.1"), incorrect, "band-stop centre at 1/2"},
      {4, banded_form("9", "0.5", "0.1"), incorrect, "band-pass centre at 1/2"},
      {5, banded_form("9", "0.5", "0.1"), incorrect, "Hilbert centre at 1/2"},
      {4, banded_form("9", "0", "0.1"), incorrect, "band-pass centre at 0"},
      {5, banded_form("9", "0.2", "0"), incorrect, "Hilbert bandwidth 0"},
      {4, banded_form("9", "0.2", "0.6"), incorrect, "band-pass bandwidth past 1/2"},
      {1, lowpass_form("9", "0"), incorrect, "low-pass cut-off 0"},
      {2, lowpass_form("9", "0.51"), incorrect, "high-pass cut-off past 1/2"},
      {1, lowpass_form("513", "0.25"), incorrect, "length past 512"},
      {1, "<Enter><Tab><Enter>", undefined, "empty length"},
      {2, "<Down><Down><Enter><Tab><Enter>", undefined, "empty cut-off"},
      {5, "<Down><Down><Down><Down><Enter><Tab><Enter>", undefined, "empty bandwidth"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Refused values are remembered in params, so without this a bad value of one case would still
    // be there in the next.
    restart();
    // F1 asks for the build and is refused. The first catch shows the message, Enter dismisses it,
    // the second catch shows the menu and Escape leaves it.
    run(2, choose(c.entry) + c.form + "<F1><CtrlAlt><Enter><CtrlAlt><Esc>");
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(screens[0].shows(c.message));
    EXPECT_EQ(caught_attr(1, highlight_column, menu_first_row + c.entry - 1), highlight());
    EXPECT_TRUE(untouched());
  }
}

TEST_F(ImpulseResponseCommand, RemembersRefusedAndEmptiedValues) {
  // This form breaks two rules, an even length and a centre at 1/2, yet its three values must be
  // kept.
  run(2, "<Down><Down><Enter>" + banded_form("8", "0.5", "0.3") + "<F1><Enter><Esc>");
  EXPECT_EQ(params.length, 8);
  EXPECT_EQ(static_cast<long double>(params.centre_frequency.value), 0.5L);
  // 0.3 has no exact binary form, so the expected value is first rounded through real6; 0.5 needs
  // no such step.
  EXPECT_EQ(static_cast<long double>(params.bandwidth.value), static_cast<long double>(common::real6(0.3L)));

  // Emptying the pulsation empties its frequency, which then reads as undefined.
  run(2, choose(2) + "<Down><Enter><Tab><Enter><F1><Enter><Esc>");
  EXPECT_TRUE(params.cutoff_frequency.undefined());
  EXPECT_EQ(static_cast<long double>(params.cutoff_frequency.value), -1.0L);

  // The next form opens with the remembered values: the centre frequency 1/2 is offered again.
  screens.clear();
  // Opens the band-pass form, though the values were typed into the band-stop one: both work on
  // the same parameters. The first Escape closes the form, the second the menu.
  run(2, "<Down><Down><Down><Enter><CtrlAlt><Esc><Esc>");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(screens[0].shows("│  8 muestras "));
  EXPECT_TRUE(screens[0].shows("│  5.000000E-01 "));
  EXPECT_TRUE(screens[0].shows("│  3.141592E+00 rads"));  // its pulsation, 2π·½
  EXPECT_TRUE(screens[0].shows("│  3.000000E-01 "));
}

TEST_F(ImpulseResponseCommand, EscapeInTheFormReturnsToTheMenuAndEscapeThereEndsWithNothing) {
  run(2, "<Down><Enter>7<Enter><Esc><CtrlAlt><Esc>");
  ASSERT_EQ(screens.size(), 1u);
  // Row 9 is the second entry, the one whose form was just left.
  EXPECT_EQ(caught_attr(0, highlight_column, menu_first_row + 1), highlight());
  EXPECT_TRUE(screens[0].shows("Transformador de Hilbert"));
  EXPECT_FALSE(screens[0].shows("Frecuencia de corte"));  // the form is closed
  EXPECT_TRUE(untouched());
  EXPECT_EQ(params.length, 7);  // confirmed before the Escape
  EXPECT_TRUE(tk.menu.form_ext_exit_keys.none());
}

}  // namespace
