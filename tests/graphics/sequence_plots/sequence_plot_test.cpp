#include "graphics/sequence_plots/sequence_plot.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "support/headless_machine.h"
#include "ui/forms.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace {

using common::operator""_cp;

class SequencePlotTest : public ::testing::Test {
 protected:
  SequencePlotTest() {
    ui::init_forms(tk);
    signals::init_sequences(seq);
    settings.graphics_card = 4;
  }

  // Slot `slot` := samples from index `first`, real parts `re`, imaginary parts 0; the working
  // record becomes a copy of it with its stretch shown whole.
  void make_slot(int slot, std::int32_t first, const std::vector<long double>& re) {
    signals::tipo_secuencia& s = seq.sequences[static_cast<std::size_t>(slot)];
    s.inicial = first;
    s.nmuestras = static_cast<std::int32_t>(re.size());
    for (std::size_t k = 0; k < re.size(); ++k)
      signals::store_sample(s, first + static_cast<std::int32_t>(k), {re[k], 0});
    s.lim_ini = first;
    s.lim_fin = first + s.nmuestras - 1;
    s.lim_ini_indef = s.lim_fin_indef = false;
    s.lim_max_real = s.lim_max_imag = s.lim_max_mod = -1;
    s.lim_min_real = s.lim_min_imag = 1;
    seq.current_slot = slot;
    signals::copy_sequence(s, seq.sequences[0]);
  }

  // Runs a command; the key script must end it (keys running out end the program).
  void run(int item, const std::string& keys) {
    hm.type(keys);
    try {
      graphics::representation_command(ctx, item);
    } catch (const test_support::program_ended&) {
      ADD_FAILURE() << "the keys ran out";
    }
  }
  // Runs until the keys run out, to look at what is on screen then.
  void run_until_keys_end(int item, const std::string& keys) {
    hm.type(keys);
    EXPECT_THROW(graphics::representation_command(ctx, item), test_support::program_ended);
  }
  int pixel(int x, int y) const { return hm.machine.framebuffer.pixel(x, y); }
  bool screen_holds(const std::string& text) const {
    for (int row = 1; row <= 25; ++row)
      if (hm.row_text(row).find(text) != std::string::npos) return true;
    return false;
  }

  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
  signals::sequence_state seq;
  graphics::graphics_settings settings;
  graphics::graphics_state state;
  graphics::representation_state plots;
  int redraws = 0;
  graphics::graphics_context ctx{tk, seq, settings, state, plots, [this] { ++redraws; }};
};

// On card 4 one panel spans columns 64..619 and rows 48..433. With limits +-10 the zero row
// is 240 (240.5 rounded to even) and one unit is 19.25 rows; 4 samples give 138.75 columns a step.
constexpr int zero_row = 240;
constexpr int stem_column[] = {64, 203, 342, 480, 619};

TEST_F(SequencePlotTest, StemsRiseFromTheZeroRowToEachSample) {
  make_slot(1, 0, {0, 4, -2, 10, 1});
  seq.sequences[0].lim_max_real = 10;
  seq.sequences[0].lim_min_real = -10;
  run(2, "x");

  struct stem_case {
    int k;
    int top;     // the sample's row
    int bottom;  // the other end
  };
  const stem_case cases[] = {
      {1, 163, zero_row},  // 4 * 19.25 = 77 rows up
      {2, zero_row, 278},  // -2: 38.5 rounds to 38 rows down
      {3, 48, zero_row},   // the limit itself reaches the frame
  };
  for (const stem_case& c : cases) {
    const int x = stem_column[c.k];
    for (int y = c.top; y <= c.bottom; ++y) ASSERT_EQ(pixel(x, y), 4) << "k " << c.k << " row " << y;
    EXPECT_NE(pixel(x, c.top - 1), 4) << "k " << c.k;
    EXPECT_NE(pixel(x, c.bottom + 1), 4) << "k " << c.k;
  }
  // One panel: the frame was drawn unseen and the palette revealed afterwards.
  const common::Framebuffer& fb = hm.machine.framebuffer;
  const int palette[][2] = {{1, 7}, {2, 63}, {4, 2}, {10, 2}, {5, 55}, {11, 55}, {6, 60}, {7, 21}, {13, 21}};
  for (const auto& [index, value] : palette) EXPECT_EQ(fb.palette_entry(index), value) << index;
}

TEST_F(SequencePlotTest, PointsStyleDrawsAPolylineWithoutStems) {
  make_slot(1, 0, {0, 4, -2, 10, 1});
  seq.sequences[0].lim_max_real = 10;
  seq.sequences[0].lim_min_real = -10;
  plots.plot_style = "puntos";
  run(2, "x");
  EXPECT_EQ(pixel(stem_column[1], 163), 4);
  EXPECT_EQ(pixel(stem_column[2], 278), 4);
  // Below sample 1's point, where a stem would run, the column stays free of the curve.
  EXPECT_NE(pixel(stem_column[1], 200), 4);
  EXPECT_NE(pixel(stem_column[1], zero_row - 1), 4);
}

// A saturated sample far below the panel: the polyline runs down out of the panel and comes
// back up to the next sample from below, never from the top edge.
TEST_F(SequencePlotTest, APolylineThroughAHugeNegativeSampleStaysBelowTheZeroRow) {
  make_slot(1, 0, {0, 0, -1e30L, 0, 0});
  seq.sequences[0].lim_max_real = 10;
  seq.sequences[0].lim_min_real = -10;
  plots.plot_style = "puntos";
  run(2, "x");
  for (int x = stem_column[1]; x <= stem_column[3]; ++x)
    for (int y = 48; y < zero_row; ++y) ASSERT_NE(pixel(x, y), 4) << x << "," << y;
  // Both steep segments cross the lower half of the panel beside their zero samples.
  const auto crosses_row = [&](int y, int x_from, int x_to) {
    for (int x = x_from; x <= x_to; ++x)
      if (pixel(x, y) == 4) return true;
    return false;
  };
  EXPECT_TRUE(crosses_row(430, stem_column[1], stem_column[1] + 3));
  EXPECT_TRUE(crosses_row(430, stem_column[3] - 3, stem_column[3]));
}

TEST_F(SequencePlotTest, TheTextScreenComesBackAfterThePlot) {
  make_slot(1, 0, {1, 2, 3});
  ui::write_screen(tk, 1, 3, "menu bar stays");
  run(1, "x");
  EXPECT_EQ(hm.row_text(3).substr(0, 14), "menu bar stays");
  EXPECT_FALSE(state.graphics_active);
  EXPECT_EQ(tk.window_depth, 0);
}

TEST_F(SequencePlotTest, RealAndImaginaryPanelsShareTheAutomaticScale) {
  make_slot(1, 0, {1, -3, 2});
  run(1, "x");
  EXPECT_DOUBLE_EQ(static_cast<double>(plots.auto_max), 1.1 * 2);
  EXPECT_DOUBLE_EQ(static_cast<double>(plots.auto_min), 1.1 * -3);
}

TEST_F(SequencePlotTest, PlotsRefuseLimitsOutsideTheSequence) {
  struct limits_case {
    std::int32_t nmuestras, lim_ini, lim_fin;
  };
  const limits_case cases[] = {
      {0, 0, 4},   // undefined sequence
      {5, -1, 4},  // starts before inicial
      {5, 0, 5},   // ends after the last sample
      {5, 2, 2},   // a single sample
  };
  for (const limits_case& c : cases) {
    make_slot(1, 0, {1, 2, 3, 4, 5});
    seq.sequences[0].nmuestras = c.nmuestras;
    seq.sequences[0].lim_ini = c.lim_ini;
    seq.sequences[0].lim_fin = c.lim_fin;
    run_until_keys_end(2, "");
    EXPECT_TRUE(screen_holds("Límites incorrectos o secuencia indefinida"_cp)) << c.lim_ini << ".." << c.lim_fin;
    EXPECT_FALSE(state.graphics_active);
    while (tk.window_depth > 0) ui::close_window(tk);
  }
}

struct range_case {
  std::vector<long double> re;
  graphics::sample_part part;
  long double max, min;
};

TEST(AutomaticRange, TakesTheExtremesWithZeroAndAMargin) {
  signals::tipo_secuencia s;
  signals::allocate_samples(s);
  const long double pi = std::numbers::pi_v<long double>;
  const range_case cases[] = {
      {{1, -2, 3}, graphics::sample_part::real, 3.3L, -2.2L},
      {{2, 5}, graphics::sample_part::real, 5.5L, 0},      // 0 belongs to the range
      {{-2, -5}, graphics::sample_part::real, 0, -5.5L},
      {{0, 0}, graphics::sample_part::real, 0, 0},         // the frame widens it
      {{-4, 3}, graphics::sample_part::modulus, 4.4L, 0},
      {{-4, 3}, graphics::sample_part::imaginary, 0, 0},
      {{-4, 3}, graphics::sample_part::phase, pi, -pi},
  };
  for (const range_case& c : cases) {
    signals::clear_samples(s);
    for (std::size_t k = 0; k < c.re.size(); ++k) signals::store_sample(s, static_cast<std::int32_t>(k), {c.re[k], 0});
    const signals::tipo_secuencia* const list[] = {&s};
    const graphics::plot_range r =
        graphics::automatic_range(list, c.part, 0, static_cast<std::int32_t>(c.re.size()) - 1);
    EXPECT_NEAR(static_cast<double>(r.plot_max), static_cast<double>(c.max), 1e-6);
    EXPECT_NEAR(static_cast<double>(r.plot_min), static_cast<double>(c.min), 1e-6);
  }
}

TEST(UserLimits, ZeroIsALimitWhileTheMarksOfUndefinedAreNot) {
  struct limit_case {
    long double user_max, user_min, max, min;
  };
  const limit_case cases[] = {
      {-1, 1, 3, -2},  // both undefined: automatic
      {0, 1, 0, -2},   // a maximum of 0 is defined
      {-1, 0, 3, 0},
      {7, -9, 7, -9},
  };
  for (const limit_case& c : cases) {
    const graphics::plot_range r = graphics::apply_user_limits({3, -2}, c.user_max, c.user_min);
    EXPECT_EQ(r.plot_max, c.max);
    EXPECT_EQ(r.plot_min, c.min);
  }
}

TEST_F(SequencePlotTest, LimitsFormStoresTheStretchAndLimitsInWorkAndSlot) {
  make_slot(2, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  seq.sequences[2].lim_max_real = 5;
  seq.sequences[0].lim_max_real = 5;
  // Field 1 := 2, field 2 := 7, field 3 emptied with Tab, field 4 := -3, accepted with Space.
  run(8, "2<Enter>7<Enter><Enter><Tab><Enter>-3<Enter> ");
  for (const signals::tipo_secuencia* s : {&seq.sequences[0], &seq.sequences[2]}) {
    EXPECT_EQ(s->lim_ini, 2);
    EXPECT_EQ(s->lim_fin, 7);
    EXPECT_FALSE(s->lim_ini_indef);
    EXPECT_EQ(static_cast<long double>(s->lim_max_real), -1);
    EXPECT_EQ(static_cast<long double>(s->lim_min_real), -3);
  }
  EXPECT_EQ(redraws, 1);

  // The limits now shown plot sample 2..7 of the work record.
  run(2, "x");
  EXPECT_FALSE(state.graphics_active);
}

TEST_F(SequencePlotTest, LimitsFormEscapeTakesTheSlotsLimitsBack) {
  make_slot(1, 0, {1, 2, 3, 4, 5});
  run(8, "3<Enter><Esc>");
  EXPECT_EQ(seq.sequences[0].lim_ini, 0);
  EXPECT_EQ(seq.sequences[1].lim_ini, 0);
  EXPECT_EQ(redraws, 0);
}

TEST_F(SequencePlotTest, ComparisonCoversTheUnionAndShiftsTheSecondCurve) {
  std::vector<long double> ones(10, 1), twos(26, 2);
  make_slot(3, 5, twos);
  make_slot(1, 0, ones);
  seq.sequences[0].lim_max_real = 10;
  seq.sequences[0].lim_min_real = -10;
  // F3 twice: only the second beeps. Then "Parte real", a key to end the plot, Esc to leave.
  const unsigned tones_before = hm.frontend->tones_sounded();
  run(7, "<F1><F3><F3><Down><Enter>x<Esc>");
  EXPECT_EQ(hm.frontend->tones_sounded() - tones_before, 2u);  // the refused F3 and the leaving
  ASSERT_EQ(plots.compared_count, 2);
  EXPECT_EQ(plots.compared[0], 1);
  EXPECT_EQ(plots.compared[1], 3);
  EXPECT_EQ(seq.sequences[0].lim_ini, 0);
  EXPECT_EQ(seq.sequences[0].lim_fin, 30);

  // 30 steps over 555 columns: sample 6 lies at 64 + 111 = 175. Slot 1 holds 1 there: 19.25
  // rows up, solid in colour 4; slot 3 holds 2, one column to the right, CCCCh in 5 with gaps 11.
  EXPECT_EQ(pixel(175, zero_row - 19), 4);
  EXPECT_NE(pixel(175, zero_row - 20), 4);
  const int dashes[] = {5, 5, 11, 11, 5, 5, 11, 11};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(pixel(176, zero_row - i), dashes[i]) << i;
  EXPECT_EQ(hm.row_text(25).substr(0, 22), "  Pulsar las teclas de");
}

TEST_F(SequencePlotTest, ComparisonMessagesAndList) {
  make_slot(1, 0, {1, 2, 3});
  make_slot(2, 0, {4});
  // An empty list cannot be plotted.
  run_until_keys_end(7, "<Enter>");
  EXPECT_TRUE(screen_holds("No hay secuencias que comparar"));
  while (tk.window_depth > 0) ui::close_window(tk);

  // A one-sample sequence leaves lim_ini = lim_fin; Delete takes the last entry off.
  run_until_keys_end(7, "<F2><Enter>");
  EXPECT_TRUE(screen_holds("Límites incorrectos o secuencia indefinida"_cp));
  while (tk.window_depth > 0) ui::close_window(tk);

  run_until_keys_end(7, "<F1><F2><Del>");
  EXPECT_EQ(plots.compared_count, 1);
  EXPECT_EQ(hm.row_text(25).substr(67, 4), " 1  ");  // columns 68..71
  while (tk.window_depth > 0) ui::close_window(tk);
}

}  // namespace
