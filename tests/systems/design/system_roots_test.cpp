/*
 * Runs roots_of_system on a simulated machine and checks the zeros and poles it writes into the
 * record, the screen, the keyboard and the sounds. Successful searches are compared with known
 * roots, and also by expanding the roots again with compute_coefficients. Failing searches use a
 * polynomial with an eightfold root; their message blocks until a key is read, so the keys have to
 * be scripted before the call. While the message waits, a hook copies the screen into a list of
 * rows, which the test searches after the call has returned and the window is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp437.h"
#include "support/headless_machine.h"
#include "systems/design/root_cases.h"
#include "systems/design/roots.h"
#include "systems/design_steps.h"
#include "ui/toolkit.h"

namespace {

using common::operator""_cp;
using common::xcomplex;

// The roots of the current system on a headless machine. A failure message waits for a key:
// the script's Ctrl+Alt runs a hook at that read, which copies the screen as it is then.
class SystemRoots : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing first means that seen holds the latest copy alone: with two messages in one call,
    // the text of the first is gone by the time the test looks. Screen rows are counted from 1.
    hm.machine.keyboard.ctrl_alt_hook = [this] {
      seen.clear();
      for (int row = 1; row <= platform::TextScreen::rows; ++row) seen.push_back(hm.row_text(row));
    };
  }

  // Both lists need at least one coefficient, because the degree is size() - 1 and an empty list
  // would store 255. K is set to 2.5 so that a test can tell whether the search for roots touched
  // it.
  static systems::tipo_ficha_filtro with_coefficients(std::vector<long double> num, std::vector<long double> den) {
    systems::tipo_ficha_filtro r = systems::initial_system();
    r.K = 2.5L;
    r.nnum = static_cast<std::uint8_t>(num.size() - 1);
    r.nden = static_cast<std::uint8_t>(den.size() - 1);
    for (std::size_t i = 0; i < num.size(); ++i) r.num[i] = num[i];
    for (std::size_t i = 0; i < den.size(); ++i) r.den[i] = den[i];
    return r;
  }

  // 1e-6 z^5 + 0.1 z + 100, on which the search ends with code 1.
  // (z - 16)^8: an eightfold root that cannot be found to the search's tolerance.
  static std::vector<long double> unfound() {
    // Coefficient k is C(8, k) (-16)^k: 8 * 16 = 128 with a minus sign, 28 * 256 = 7168, and at
    // the end 16^8 = 4294967296. There are nine of them, so the degree is 8.
    return {1, -128, 7168, -229376, 4587520, -58720256, 469762048, -2147483648.0L, 4294967296.0L};
  }

  bool seen_text(const std::string& text) const {
    // The text has to lie within one row; a message broken over two rows would not be found.
    for (const std::string& row : seen)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }

  // hm has to stay above tk: members are initialised in the order of declaration, and tk is built
  // on hm.machine.
  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
  std::vector<std::string> seen;
};

// The roots are listed in the order in which the record must hold them: those at the origin first,
// and in a conjugate pair the one with the positive imaginary part first.
struct expected_roots {
  std::vector<long double> num, den;
  std::vector<xcomplex> zeros, poles;
};

TEST_F(SystemRoots, RootsComeWithTheOriginRootsOfTheDegreeDifference) {
  // Multiplying by z to the larger degree turns the coefficients into polynomials in z, and the
  // shorter list gains roots at the origin. 1 / (1 - 0.9 z^-1) is z / (z - 0.9), with a zero at 0.
  // For 0, 0, 1, 0.5 over 1 the result is (z + 0.5) / z^3, with one zero and three poles.
  const expected_roots cases[] = {
      {{1}, {1, -0.9L}, {{0, 0}}, {{0.9L, 0}}},
      {{1}, {1, 0, 0.81L}, {{0, 0}, {0, 0}}, {{0, 0.9L}, {0, -0.9L}}},
      {{1, 0, 0}, {1}, {{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}},
      {{1, 1}, {1, -1, 0.5L}, {{0, 0}, {-1, 0}}, {{0.5L, 0.5L}, {0.5L, -0.5L}}},
      // Leading zero coefficients give fewer zeros than the degree.
      {{0, 0, 1, 0.5L}, {1}, {{-0.5L, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
      {{1}, {1}, {}, {}},
  };
  for (const expected_roots& c : cases) {
    systems::tipo_ficha_filtro r = with_coefficients(c.num, c.den);
    ASSERT_TRUE(systems::roots_of_system(tk, r));
    EXPECT_EQ(static_cast<long double>(r.K), 2.5L);
    ASSERT_EQ(r.nceros, c.zeros.size());
    ASSERT_EQ(r.npolos, c.poles.size());
    for (std::size_t i = 0; i < c.zeros.size(); ++i) {
      EXPECT_NEAR(static_cast<double>(r.ceros[i].R), static_cast<double>(c.zeros[i].R), 1e-11) << i;
      EXPECT_NEAR(static_cast<double>(r.ceros[i].I), static_cast<double>(c.zeros[i].I), 1e-11) << i;
    }
    for (std::size_t i = 0; i < c.poles.size(); ++i) {
      EXPECT_NEAR(static_cast<double>(r.polos[i].R), static_cast<double>(c.poles[i].R), 1e-11) << i;
      EXPECT_NEAR(static_cast<double>(r.polos[i].I), static_cast<double>(c.poles[i].I), 1e-11) << i;
      if (c.poles[i].I == 0) {
        // Compared exactly, not within a tolerance: a tiny positive remainder would make a real
        // pole look like the first of a pair in the loop below.
        EXPECT_TRUE(r.polos[i].I == common::real6(0)) << "a real pole is stored with an imaginary part of 0";
      }
    }
    // The partner of a complex pole must be the very next entry, with the same stored real part
    // and the exact opposite imaginary part. The bound is written i + 1 < npolos because npolos
    // can be 0, as in the last case, and npolos - 1 would then become a huge unsigned limit.
    for (std::size_t i = 0; i + 1 < r.npolos; ++i) {
      if (static_cast<long double>(r.polos[i].I) > 0) {
        EXPECT_TRUE(r.polos[i + 1].R == r.polos[i].R);
        EXPECT_EQ(static_cast<long double>(r.polos[i + 1].I), -static_cast<long double>(r.polos[i].I));
      }
    }
  }
}

// Roots found from coefficients and coefficients computed back from them describe one system.
TEST_F(SystemRoots, RootsAndCoefficientsGoRoundTrip) {
  const std::vector<std::vector<long double>> numerators = {
      {0, 0, 1, 0.5L}, {1, -0.3L}, {1, 0.2L, -0.4L, 0.1L}, {1}};
  const std::vector<std::vector<long double>> denominators = {
      {1}, {1, -1.2L, 0.81L}, {1, -0.5L}, {1, 0, 0, 0.125L}};
  for (const auto& num : numerators) {
    for (const auto& den : denominators) {
      systems::tipo_ficha_filtro r = with_coefficients(num, den);
      // The copy is needed because both calls below write into r.
      const systems::tipo_ficha_filtro before = r;
      ASSERT_TRUE(systems::roots_of_system(tk, r));
      ASSERT_EQ(systems::compute_coefficients(r), systems::expansion_status::ok);
      // The shifts may add trailing zeros; what matters is the series itself.
      for (std::size_t i = 0; i <= systems::max_degree; ++i) {
        // A coefficient past the degree counts as 0, so 1, -0.3 and 1, -0.3, 0 compare as equal
        // although their degrees differ.
        const long double want_num = i <= before.nnum ? static_cast<long double>(before.num[i]) : 0;
        const long double got_num = i <= r.nnum ? static_cast<long double>(r.num[i]) : 0;
        const long double want_den = i <= before.nden ? static_cast<long double>(before.den[i]) : 0;
        const long double got_den = i <= r.nden ? static_cast<long double>(r.den[i]) : 0;
        EXPECT_NEAR(static_cast<double>(got_num), static_cast<double>(want_num), 1e-11) << "num " << i;
        EXPECT_NEAR(static_cast<double>(got_den), static_cast<double>(want_den), 1e-11) << "den " << i;
      }
    }
  }
}

TEST_F(SystemRoots, ScreenIsRestoredAndTypedKeysAreDiscarded) {
  // Letters go into the character bytes, the even ones, and the attributes stay as they are. With
  // no blank on the screen, a window that was not taken away would show in the row compared below.
  for (int i = 0; i < platform::TextScreen::columns * platform::TextScreen::rows; ++i)
    hm.machine.screen.video()[2 * i] = static_cast<std::uint8_t>('a' + i % 26);
  const std::string row12 = hm.row_text(12);
  hm.machine.keyboard.push(platform::key_word{'q'});  // typed while it computes
  systems::tipo_ficha_filtro r = with_coefficients({1, 0.5L}, {1, -0.5L});
  ASSERT_TRUE(systems::roots_of_system(tk, r));
  EXPECT_TRUE(hm.machine.keyboard.buffer_empty());
  EXPECT_EQ(hm.row_text(12), row12);
  EXPECT_EQ(tk.window_depth, 0);
  EXPECT_EQ(hm.frontend->tones_sounded(), 0u);
}

// zeros and poles are the counts expected in the record after the failure, not those of a
// successful search.
struct failure_case {
  std::vector<long double> num, den;
  const char* progress;  // the text of the window when the search failed
  const char* message;
  std::size_t zeros, poles;
};

TEST_F(SystemRoots, FailedSearchShowsItsListAndCode) {
  // With a numerator of degree 0 and a denominator of degree 8, the zeros are the 8 at the origin
  // and the failed poles count 0. In the second case the failed zeros count 0, while the poles are
  // still complete: 8 - 1 = 7 at the origin plus the one at 0.5.
  const failure_case cases[] = {
      {{1}, unfound(), "Calculando los polos del sistema", "No se han podido calcular los polos (1)", 8, 0},
      {unfound(), {1, -0.5L}, "Calculando los ceros del sistema", "No se han podido calcular los ceros (1)", 0, 8},
  };
  for (const failure_case& c : cases) {
    // Ctrl+Alt takes the copy of the screen while the message is up, and x is the key that answers
    // it.
    hm.type("<CtrlAlt>x");
    systems::tipo_ficha_filtro r = with_coefficients(c.num, c.den);
    // 7 is none of the expected counts, so a count left over from before the call cannot pass for
    // a result.
    r.nceros = r.npolos = 7;
    EXPECT_FALSE(systems::roots_of_system(tk, r));
    EXPECT_FALSE(hm.frontend->keys_left()) << "the message waited for its key";
    EXPECT_TRUE(seen_text(c.progress)) << c.progress;
    EXPECT_TRUE(seen_text(c.message)) << c.message;
    // The failed list is left with the origin roots only, not with stale entries.
    EXPECT_EQ(r.nceros, c.zeros);
    EXPECT_EQ(r.npolos, c.poles);
    EXPECT_EQ(tk.window_depth, 0);
    EXPECT_EQ(hm.frontend->tones_sounded(), 2u) << "the search's bell and the message's beep";
  }
}

TEST_F(SystemRoots, BothFailuresAreReported) {
  // One pair of keys for each message. The zeros' message is the later one and thus the one still
  // in seen; that the poles failed too shows in the used up keys and in the four tones, two for
  // each failure.
  hm.type("<CtrlAlt>x<CtrlAlt>y");
  systems::tipo_ficha_filtro r = with_coefficients(unfound(), unfound());
  EXPECT_FALSE(systems::roots_of_system(tk, r));
  EXPECT_FALSE(hm.frontend->keys_left());
  EXPECT_TRUE(seen_text("No se han podido calcular los ceros (1)"));
  EXPECT_EQ(hm.frontend->tones_sounded(), 4u);
}

}  // namespace
