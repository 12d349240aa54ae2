#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "common/cp437.h"
#include "graphics/system_plots/frequency_frame.h"
#include "graphics/system_plots/system_graphics.h"
#include "graphics/system_plots/system_plot_fixture.h"
#include "systems/design/frequency_response.h"

namespace graphics_test {
namespace {

using common::operator""_cp;
using graphics::item_attenuation;
using graphics::item_modulus;
using graphics::item_phase;
using graphics::item_group_delay;

// On card 4 the frame spans columns 50..590 and rows 20..460; column 50 + k shows
// f = k / 1080 over 0 .. 0.5.
constexpr int bottom_row = 460, top_row = 20;

long double real(const common::real6& v) { return v; }

TEST_F(SystemPlotTest, ItemsOneToFourNeedAComputedSystemAndLimitsTheyCanShow) {
  struct check_case {
    int ok;
    long double limf0, limf;
    int item;
    const char* message;  // nullptr: the plot is drawn
  };
  const check_case cases[] = {
      {0, 0, 0.5L, item_attenuation, "Datos incorrectos o no existe sistema"},
      {0, 0, 0.5L, item_group_delay, "Datos incorrectos o no existe sistema"},
      {1, 0, 0.5L, item_attenuation, nullptr},
      {1, 0, 0.51L, item_attenuation, "Límites incorrectos o secuencia indefinida"},
      {1, 0.1L, 0.51L, item_modulus, "Límites incorrectos o secuencia indefinida"},
      {1, 0, 0.7L, item_phase, nullptr},
      {1, 0.2L, 0.9L, item_group_delay, nullptr},
      {1, 0.3L, 0.3L, item_phase, "Límites incorrectos o secuencia indefinida"},
      {1, -1, 0.4L, item_group_delay, "Límites incorrectos o secuencia indefinida"},
  };
  for (const check_case& c : cases) {
    given(0.5L, {}, {});
    sys.current.ok = static_cast<std::uint8_t>(c.ok);
    sys.current.limf0 = c.limf0;
    sys.current.limf = c.limf;
    state = {};
    run_until_keys_end(c.item, "");
    if (c.message != nullptr) {
      EXPECT_TRUE(screen_holds(common::utf8_to_cp437(c.message))) << c.item << " " << c.limf;
      EXPECT_FALSE(state.graphics_active) << c.item << " " << c.limf;
    } else {
      EXPECT_TRUE(state.graphics_active) << c.item << " " << c.limf;
    }
  }
}

TEST(SystemPlotRefusal, TheImpulseResponseAndDiagramChecksAreThereForTheirPlots) {
  struct refusal_case {
    int item;
    int ok;
    std::int32_t first, last;
    std::optional<ui::message> expected;
  };
  const refusal_case cases[] = {
      {5, 1, 0, 10, std::nullopt},
      {5, 1, -1, -1, std::nullopt},
      {5, 1, 10, -1, std::nullopt},
      {5, 1, 10, 10, ui::message::incorrect_limits},
      {5, 1, 0, 513, ui::message::incorrect_limits},
      {5, 1, 513, -1, ui::message::incorrect_limits},
      {5, 0, 0, 10, ui::message::no_system_data},
      {6, 1, 10, 5, std::nullopt},
      {6, 0, 0, 10, ui::message::no_system_data},
      {7, 0, 10, 5, std::nullopt},
      {8, 0, 10, 5, std::nullopt},
  };
  for (const refusal_case& c : cases) {
    systems::tipo_ficha_filtro r = systems::initial_system();
    r.ok = static_cast<std::uint8_t>(c.ok);
    r.Rpta_Imp_Ini = c.first;
    r.Rpta_Imp_Fin = c.last;
    EXPECT_EQ(graphics::plot_refusal(r, c.item), c.expected) << c.item << " " << c.first << " " << c.last;
  }
}

TEST_F(SystemPlotTest, AGainOfAHalfIsAFlatModulusOfAHalfAndAttenuationOfSixDecibels) {
  struct flat_case {
    int item;
    long double value;
  };
  for (const flat_case c : {flat_case{item_modulus, 0.5L}, flat_case{item_attenuation, 6.0206L}}) {
    given(0.5L, {}, {});
    run(c.item, "q");
    ASSERT_EQ(plots.cursor_table.size(), 541u);
    for (const graphics::cursor_point& p : plots.cursor_table) ASSERT_NEAR(p.ordinate, c.value, 1e-4L);
    EXPECT_EQ(plots.cursor_table[270].abscissa, 0.25L);
    // The automatic top is 1.2 times the value: the curve lies at 1/1.2 of the 440 rows.
    for (const int x : {51, 300, 589}) EXPECT_EQ(pixel(x, bottom_row - 367), 1) << c.item << " " << x;
    EXPECT_EQ(redraws, c.item == item_modulus ? 1 : 2);
  }
}

// Automatic limits are recomputed for every plot and never stored; a limit given by the user
// stays.
TEST_F(SystemPlotTest, AutomaticLimitsAreUndefinedAgainAfterThePlot) {
  given(2, {{0.5L, 0}}, {});
  run(item_attenuation, "q");
  EXPECT_GT(real(sys.current.lima0), 0);
  EXPECT_LT(real(sys.current.limaa), 0);
  EXPECT_LT(real(sys.current.limap), 0);
  // The form shows them undefined: rows 9, 11 and 13 hold lima0, limap and limaa.
  hm.type("");
  EXPECT_THROW(graphics::graphics_command(ctx, graphics::item_limits), test_support::program_ended);
  // The screen as it was when the keys ran out.
  const std::string shot = hm.dump.str();
  const auto undefined_shown = [&](int row) {
    return test_support::cells_of(shot, row, 50, 76).find("indefinido") != std::string::npos;
  };
  for (const int row : {9, 11, 13}) EXPECT_TRUE(undefined_shown(row)) << row;
  EXPECT_FALSE(undefined_shown(5));

  sys.current.limaa = 30;
  run(item_attenuation, "q");
  EXPECT_EQ(real(sys.current.limaa), 30);
  EXPECT_LT(real(sys.current.limap), 0);
  run(item_modulus, "q");
  EXPECT_LT(real(sys.current.limmp), 0);
  EXPECT_LT(real(sys.current.limma), 0);
}

TEST_F(SystemPlotTest, AZeroOnTheUnitCircleTakesTheCurveOffTheTopAtItsColumn) {
  given(1, {{0, 1}, {0, -1}}, {});
  sys.current.lima0 = 0;
  sys.current.limaa = 40;
  sys.current.limap = 8;
  run(item_attenuation, "q");
  const graphics::cursor_point notch = plots.cursor_table[270];
  EXPECT_EQ(notch.abscissa, 0.25L);
  EXPECT_EQ(notch.ordinate, 50);
  // The curve goes up through the top edge at column 320 and comes down again; one column
  // away it is already near the top (38.7 dB of 40).
  for (int y = top_row; y <= top_row + 10; ++y)
    EXPECT_TRUE(pixel(319, y) == 1 || pixel(320, y) == 1 || pixel(321, y) == 1) << y;
  EXPECT_LT(plots.cursor_table[260].ordinate, 40);
}

// The curve is drawn from estimates wherever its rows are certain; the values a cursor
// shows are computed exactly, and only once it is taken.
TEST_F(SystemPlotTest, TheCursorTableHoldsExactValuesOnceTheCursorIsTaken) {
  given(0.8L, {{-0.5L, 0.5L}, {-0.5L, -0.5L}}, {{0.6L, 0.3L}, {0.6L, -0.3L}});
  sys.current.lima0 = 0;
  sys.current.limaa = 40;
  sys.current.limap = 8;
  const systems::magnitude_response response(sys.current);
  const graphics::frequency_axis axis = graphics::frequency_axis_of(0, 0.5L, 640);
  const auto unsettled = [&] {
    int count = 0;
    for (const graphics::cursor_point& p : plots.cursor_table) count += p.unsettled_at.has_value() ? 1 : 0;
    return count;
  };
  run(item_attenuation, "q");
  EXPECT_GT(unsettled(), 500);
  run(item_attenuation, "c<Esc>");
  ASSERT_EQ(plots.cursor_table.size(), 541u);
  EXPECT_EQ(unsettled(), 0);
  for (int k = 0; k <= 540; ++k)
    ASSERT_EQ(plots.cursor_table[static_cast<std::size_t>(k)].ordinate,
              response.at(axis.frequency_at(k), systems::response_kind::attenuation))
        << k;
}

// With lima0 = -10, limaa = 40 and limap = 8 (five times coarser: 40) both scales run from
// -10 to 40 dB, 8.8 rows a dB: 0 dB lies on row 372, dotted every other pixel.
TEST_F(SystemPlotTest, ANegativeLowerLimitGetsADottedZeroDecibelLine) {
  for (const long double lima0 : {-10.0L, 0.0L}) {
    given(0.5L, {}, {});
    sys.current.lima0 = lima0;
    sys.current.limaa = 40;
    sys.current.limap = 8;
    run(item_attenuation, "q");
    // The dots start at the first column inside the frame.
    EXPECT_EQ(pixel(61, 372), lima0 < 0 ? 3 : 0) << lima0;
    EXPECT_EQ(pixel(62, 372), 0) << lima0;
    EXPECT_EQ(pixel(63, 372), lima0 < 0 ? 3 : 0) << lima0;
    // The curve at 6.02 dB: row 460 - nearest(6.0206 * 8.8) + nearest(-10 * 8.8) for lima0 -10.
    if (lima0 < 0) {
      EXPECT_EQ(pixel(300, 460 - 53 - 88), 1);
    }
  }
}

// H(z) = z^-3: the phase -3w falls through -pi at w = pi/3 (column 230).
TEST_F(SystemPlotTest, ThePhaseThroughMinusPiGoesOnFromTheTopWithoutALineAcross) {
  given(1, {}, {{0, 0}, {0, 0}, {0, 0}});
  run(item_phase, "q");
  int wrap = 0;
  for (int x = 51; x < 589 && wrap == 0; ++x)
    if (plots.cursor_table[static_cast<std::size_t>(x - 50)].ordinate > 0 &&
        plots.cursor_table[static_cast<std::size_t>(x - 51)].ordinate < 0)
      wrap = x;
  ASSERT_NEAR(wrap, 230, 1);
  EXPECT_EQ(pixel(wrap, bottom_row), 1);
  EXPECT_EQ(pixel(wrap, top_row + 1), 1);
  for (int x = wrap - 2; x <= wrap + 2; ++x)
    for (int y = 60; y <= 420; ++y) ASSERT_NE(pixel(x, y), 1) << x << " " << y;
  // The phase is -3w on both sides of the wrap.
  EXPECT_NEAR(plots.cursor_table[60].ordinate, -3 * 2 * std::numbers::pi_v<long double> * 60 / 1080, 1e-15L);
}

TEST_F(SystemPlotTest, ColoursArePlacedAndRevealedForEachCardAndColourTable) {
  struct colour_case {
    int card;
    bool monochrome_table;
    std::array<int, 4> palette;  // entries 1..4 after the plot
    int frame, grid;
  };
  const colour_case cases[] = {
      {4, false, {2, 4, 7, 63}, 4, 3},
      {4, true, {7, 2, 3, 63}, 4, 1},
      {1, false, {63, 63, 63, 63}, 1, 1},
  };
  for (const colour_case& c : cases) {
    given(0.5L, {}, {});
    settings.graphics_card = c.card;
    tk.monochrome = c.monochrome_table;
    run(item_modulus, "q");
    for (int entry = 1; entry <= 4; ++entry)
      EXPECT_EQ(hm.machine.framebuffer.palette_entry(entry), c.palette[static_cast<std::size_t>(entry - 1)])
          << c.card << " " << entry;
    const int h = hm.machine.framebuffer.height();
    EXPECT_EQ(pixel(50, h - 20), c.frame) << c.card;
    // A dot of the horizontal grid line one division up (pattern AA00h: dots 0, 2, 4, 6).
    EXPECT_EQ(pixel(50 + 2, h - 20 - (h - 40) / 10), c.grid) << c.card;
  }
}

TEST_F(SystemPlotTest, TheLimitsFormStoresWhatIsTypedAndEscKeepsEverything) {
  given(1, {}, {});
  run(graphics::item_limits, "<Down>0.25<Enter>-3<Enter><Down><Down><Down><Down><Down><Down>40<Enter> ");
  EXPECT_EQ(real(sys.current.limf), 0.25L);
  EXPECT_EQ(real(sys.current.lima0), -3);
  EXPECT_EQ(sys.current.Rpta_Imp_Fin, 40);
  // Emptied fields go back to their markers.
  run(graphics::item_limits, "<Down><Enter><Tab><Enter><Enter><Tab><Enter> ");
  EXPECT_EQ(real(sys.current.limf), -1);
  EXPECT_EQ(real(sys.current.lima0), 1);
  run(graphics::item_limits, "0.1<Enter>0.2<Enter><Esc>");
  EXPECT_EQ(real(sys.current.limf0), 0);
  EXPECT_EQ(real(sys.current.limf), -1);
}

// The strip above the plot: the offer at 230 from the right edge, the hide message at 160.
TEST_F(SystemPlotTest, EscStopsTheDrawingWithoutTheCursorAndCCallsItUp) {
  const auto strip_ink = [&](int from, int to) {
    int ink = 0;
    for (int y = 0; y <= 15; ++y)
      for (int x = from; x <= to; ++x) ink += pixel(x, y) != 0;
    return ink;
  };
  for (const int item : {item_attenuation, item_modulus, item_phase, item_group_delay}) {
    given(1, {{0.5L, 0}}, {{-0.5L, 0}});
    run(item, "<Esc>");
    EXPECT_EQ(strip_ink(410, 600), 0) << item;
    EXPECT_EQ(plots.cursor_table[300].abscissa, 0) << item;  // never reached
    run(item, "c<Esc>");
    EXPECT_EQ(strip_ink(410, 478), 0) << item;
    EXPECT_GT(strip_ink(480, 600), 0) << item;
    EXPECT_NEAR(plots.cursor_table[300].abscissa, 300 / 1080.0L, 1e-18L) << item;
  }
  EXPECT_EQ(redraws, 8);
}

TEST_F(SystemPlotTest, ItemsWithoutTheirPlotDoNothingAndTheSettingsGoToTheShell) {
  int settings_items = 0;
  ctx.settings_item = [&](int item) { settings_items += item; };
  given(1, {}, {});
  for (const int item : {0, 11}) run(item, "");
  EXPECT_EQ(redraws, 0);
  EXPECT_FALSE(state.graphics_active);
  run(graphics::item_card, "");
  run(graphics::item_printer, "");
  EXPECT_EQ(settings_items, 19);
}

}  // namespace
}  // namespace graphics_test
