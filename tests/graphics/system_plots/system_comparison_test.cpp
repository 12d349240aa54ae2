#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <complex>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "graphics/graphics_mode.h"
#include "graphics/system_plots/system_comparison.h"
#include "graphics/system_plots/system_comparison_styles.h"
#include "graphics/system_plots/system_plot_fixture.h"
#include "systems/design/polynomial.h"
#include "systems/files/system_file.h"

namespace graphics_test {
namespace {

using common::operator""_cp;
using graphics::plot_palette;
using systems::tipo_ficha_filtro;

bool same_record(const tipo_ficha_filtro& a, const tipo_ficha_filtro& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(DesignStyles, EachDesignHasItsColourGapColourAndPattern) {
  struct style_case {
    plot_palette palette;
    int design;
    graphics::curve_style style;
  };
  const style_case cases[] = {
      {plot_palette::colour, 1, {5, 10, 0xFFFF}},
      {plot_palette::colour, 2, {6, 11, 0xFFC0}},
      {plot_palette::colour, 3, {7, 12, 0xF0F0}},
      {plot_palette::colour, 4, {8, 13, 0xFE10}},
      {plot_palette::monochrome_table, 2, {4, 0, 0xFFC0}},
      {plot_palette::monochrome_table, 4, {4, 0, 0xFE10}},
      {plot_palette::monochrome_card, 3, {1, 0, 0xF0F0}},
      {plot_palette::monochrome_card, 1, {1, 0, 0xFFFF}},
  };
  for (const style_case& c : cases) {
    const graphics::curve_style s = graphics::design_style(c.palette, c.design);
    EXPECT_EQ(s.colour, c.style.colour) << c.design;
    EXPECT_EQ(s.gap_colour, c.style.gap_colour) << c.design;
    EXPECT_EQ(s.pattern, c.style.pattern) << c.design;
  }
  const std::array<std::pair<std::uint16_t, std::uint16_t>, 4> dense{
      {{0xFFFF, 0xFFFF}, {0xFFC0, 0xAAAA}, {0xF0F0, 0xCCCC}, {0xFE10, 0xDDDD}}};
  for (const auto& [pattern, expected] : dense) EXPECT_EQ(graphics::dense_pattern(pattern), expected) << pattern;
}

TEST(DesignStyles, TheDesignPaletteGivesEachCurveAndItsGapsOneValue) {
  test_support::HeadlessMachine hm;
  graphics::graphics_state state;
  graphics::Kernel kernel(hm.machine, state);
  kernel.open_graphics(4);
  graphics::show_design_palette(kernel, plot_palette::colour);
  const std::array<std::array<int, 3>, 4> entries{{{5, 10, 2}, {6, 11, 55}, {7, 12, 60}, {8, 13, 21}}};
  for (const auto& [colour, gap, value] : entries) {
    EXPECT_EQ(hm.machine.framebuffer.palette_entry(colour), value) << colour;
    EXPECT_EQ(hm.machine.framebuffer.palette_entry(gap), value) << gap;
  }
  const auto before = hm.machine.framebuffer.palette();
  kernel.open_graphics(4);
  const auto fresh = hm.machine.framebuffer.palette();
  graphics::show_design_palette(kernel, plot_palette::monochrome_table);
  EXPECT_EQ(hm.machine.framebuffer.palette(), fresh);
  EXPECT_NE(before, fresh);
}

TEST(ComparisonNames, TheFileNamesAreJoinedAndCutToSixtyCharacters) {
  std::vector<tipo_ficha_filtro> designs(2, systems::initial_system());
  designs[0].nombre.assign("/tmp/datos/PASOBAJO.SIS");
  designs[1].nombre.assign("/tmp/datos/AB      .SIS");
  EXPECT_EQ(graphics::design_name_list(designs), "PASOBAJO.SIS | AB.SIS");
  // Stored paths may name files beyond 8.3: the list stops at 60 characters.
  designs.resize(4, designs[0]);
  designs[0].nombre.assign("/datos/RESPUESTA_LARGA.SIS");
  designs[1].nombre.assign("/datos/ELIPTICO_ORDEN_8.SIS");
  designs[2].nombre.assign("/datos/CHEBYCHEV_INV.SIS");
  designs[3].nombre.assign("/datos/BUTTERWORTH.SIS");
  const std::string list = graphics::design_name_list(designs);
  EXPECT_EQ(list, std::string("RESPUESTA_LARGA.SIS | ELIPTICO_ORDEN_8.SIS | CHEBYCHEV_INV.SIS | BUTTERWORTH.SIS")
                      .substr(0, 60));
  EXPECT_EQ(list.size(), 60U);
}

TEST(ComparisonLimits, TheWidestLimitsHoldForEveryDesignAndTheFormsOnesAfterIt) {
  std::array<tipo_ficha_filtro, 3> designs{systems::initial_system(), systems::initial_system(),
                                           systems::initial_system()};
  designs[0].limf0 = 0.1L;
  designs[0].limf = 0.3L;
  designs[0].limaa = 40;
  designs[1].limf0 = 0.05L;
  designs[1].limf = 0.4L;
  designs[1].lima0 = -3;
  designs[1].Rpta_Imp_Ini = 4;
  designs[1].Rpta_Imp_Fin = 30;
  designs[2].limf0 = 0.2L;
  designs[2].limf = 0.25L;
  designs[2].semieje = 1.5L;
  designs[2].Rpta_Imp_Ini = 10;
  designs[2].Rpta_Imp_Fin = 20;
  designs[0].Rpta_Imp_Ini = 7;
  tipo_ficha_filtro current = systems::initial_system();
  graphics::combine_design_limits(designs, current);
  for (const tipo_ficha_filtro* r : {&designs[0], &designs[1], &designs[2], &current}) {
    EXPECT_EQ(static_cast<long double>(r->limf0), static_cast<long double>(common::real6(0.05L)));
    EXPECT_EQ(static_cast<long double>(r->limf), static_cast<long double>(common::real6(0.4L)));
    EXPECT_EQ(static_cast<long double>(r->limaa), 40);
    EXPECT_EQ(static_cast<long double>(r->lima0), -3);
    EXPECT_EQ(static_cast<long double>(r->semieje), 1.5L);
    EXPECT_LT(static_cast<long double>(r->limmp), 0);  // undefined in every design
    EXPECT_EQ(static_cast<std::int32_t>(r->Rpta_Imp_Ini), 4);
    EXPECT_EQ(static_cast<std::int32_t>(r->Rpta_Imp_Fin), 30);
  }
  current.limf = 0.2L;
  current.limaa = -1;
  graphics::apply_comparison_limits(current, designs);
  for (const tipo_ficha_filtro& d : designs) {
    EXPECT_EQ(static_cast<long double>(d.limf), static_cast<long double>(common::real6(0.2L)));
    EXPECT_LT(static_cast<long double>(d.limaa), 0);
  }
}

TEST(ComparisonFlag, MadeFromTheProgramsFlagItSetsThatFlag) {
  bool program_flag = false;
  graphics::comparison_flag bound = program_flag;
  const graphics::comparison_flag copy = bound;
  bound = true;
  EXPECT_TRUE(program_flag);
  EXPECT_TRUE(copy);
  program_flag = false;
  EXPECT_FALSE(bound);
  graphics::comparison_flag own;
  own = true;
  EXPECT_TRUE(own);
  EXPECT_FALSE(program_flag);
}

// Two saved systems in a fresh current directory: A.SIS, 1 / (z - 0.9), and B.SIS,
// 2 (z - 0.5) / z.
class ComparisonTest : public SystemPlotTest {
 protected:
  ComparisonTest() {
    char pattern[] = "/tmp/ondaria-compare-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    root = pattern;
    previous_directory = std::filesystem::current_path();
    std::filesystem::current_path(root);
    mask = root + "/*";
    ctx.directory_mask = &mask;
    ctx.redraw_mode_screen = [this] {
      ++redraws;
      names_at_redraw.push_back(sys.current.nombre.str());
      comparing_at_redraw.push_back(ctx.comparing);
    };
    save("A.SIS", 1, {}, {{0.9L, 0}});
    save("B.SIS", 2, {{0.5L, 0}}, {{0, 0}});
    // The system that was current before: no computed system.
    sys.current.comentario.assign("antes");
  }
  ~ComparisonTest() override {
    std::filesystem::current_path(previous_directory);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  void save(const std::string& name, long double K, const std::vector<std::complex<long double>>& zeros,
            const std::vector<std::complex<long double>>& poles) {
    const tipo_ficha_filtro kept = sys.current;
    given(K, zeros, poles);
    systems::compute_coefficients(sys.current);
    const std::vector<std::uint8_t> image = systems::system_file_image(sys.current, "ensayo");
    std::ofstream(root + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                           static_cast<std::streamsize>(image.size()));
    sys.current = kept;
  }

  void compare(const std::string& keys) { run(graphics::item_compare, keys); }

  std::string root, mask;
  std::filesystem::path previous_directory;
  std::vector<std::string> names_at_redraw;
  std::vector<bool> comparing_at_redraw;
};

TEST_F(ComparisonTest, EscapeAtTheFirstFileSelectionLeavesTheSystemAsItWas) {
  const tipo_ficha_filtro before = sys.current;
  const unsigned tones = hm.frontend->tones_sounded();
  compare("2<Enter><Esc>");
  EXPECT_TRUE(same_record(sys.current, before));
  EXPECT_FALSE(ctx.comparing);
  EXPECT_EQ(tk.window_depth, 0);
  EXPECT_FALSE(state.graphics_active);
  ASSERT_FALSE(comparing_at_redraw.empty());
  EXPECT_FALSE(comparing_at_redraw.back());
  EXPECT_EQ(hm.frontend->tones_sounded(), tones);  // no beep: the comparison never opened

  // Esc at the number of designs does nothing at all.
  redraws = 0;
  compare("<Esc>");
  EXPECT_TRUE(same_record(sys.current, before));
  EXPECT_EQ(redraws, 0);
}

TEST_F(ComparisonTest, TheNumberIsAskedUntilItIsTwoToFour) {
  const tipo_ficha_filtro before = sys.current;
  run_until_keys_end(graphics::item_compare, "7<Enter>1<Enter>");
  EXPECT_TRUE(screen_holds(" Número de diseños (2-4) : "_cp));
  // The window lies at column 32, row 12, its prompt inside the frame.
  EXPECT_EQ(hm.row_text(13).substr(32, 27), " Número de diseños (2-4) : "_cp);
  EXPECT_TRUE(same_record(sys.current, before));
}

// The comparison is open while its menu runs: the current system then carries the names of
// the designs; on leaving the error beep sounds and everything is as it was.
TEST_F(ComparisonTest, TheMenuRunsOverTheDesignsAndLeavingPutsTheSystemBack) {
  const tipo_ficha_filtro before = sys.current;
  const unsigned tones = hm.frontend->tones_sounded();
  compare("2<Enter>a<Enter>b<Enter><Up><Up><Up><Up><Enter>");
  EXPECT_TRUE(same_record(sys.current, before));
  EXPECT_FALSE(ctx.comparing);
  EXPECT_EQ(hm.frontend->tones_sounded(), tones + 1);
  EXPECT_EQ(tk.window_depth, 0);
  ASSERT_GE(names_at_redraw.size(), 2U);
  EXPECT_EQ(names_at_redraw[names_at_redraw.size() - 2], "A.SIS | B.SIS");
  EXPECT_TRUE(comparing_at_redraw[comparing_at_redraw.size() - 2]);
  EXPECT_EQ(names_at_redraw.back(), before.nombre.str());
  EXPECT_FALSE(comparing_at_redraw.back());
  EXPECT_EQ(static_cast<long double>(sys.combination[1].K), 2);
}

TEST_F(ComparisonTest, TheMenuShowsItsOwnLeaveItemAndFooter) {
  run_until_keys_end(graphics::item_compare, "2<Enter>a<Enter>b<Enter>");
  EXPECT_TRUE(screen_holds("Salir de comparar"));
  EXPECT_TRUE(screen_holds(" <ESC> para salir "));
  EXPECT_TRUE(screen_holds("Diagrama polos-ceros"));
  EXPECT_TRUE(ctx.comparing);
}

TEST_F(ComparisonTest, AFailedPickIsAskedAgain) {
  const tipo_ficha_filtro before = sys.current;
  compare("2<Enter>zz<Enter> a<Enter>b<Enter><Esc>");
  // Slot 1 holds the second answer's file, in the test's folder.
  const std::string name(sys.combination[0].nombre.view());
  EXPECT_EQ(name.substr(0, root.size() + 2), root + "/A") << name;
  EXPECT_TRUE(same_record(sys.current, before));
}

// Item 5 over both designs: the end is the larger automatic end (44), the range 0 .. 2.2;
// design 1 (A: h[1] = 1) in colour 5, one column right of its sample, design 2 (B: h[0] = 2,
// h[1] = -1) in colour 6 with gaps of colour 11, two columns right.
TEST_F(ComparisonTest, TheImpulseResponsesAreShiftedStemsInTheDesignStyles) {
  compare("2<Enter>a<Enter>b<Enter><Down><Down><Down><Down><Enter>q<Esc>");
  // 1.1 * -1 is the bottom: rows 48..433 span 3.3, 116.7 rows a unit, zero on row 315.
  const int zero = 48 + static_cast<int>(std::nearbyint(385 * 2.2L / 3.3L));
  const int unit = static_cast<int>(std::nearbyint(385 / 3.3L));
  EXPECT_EQ(pixel(78, zero - unit), 5);
  EXPECT_NE(pixel(78, zero - unit - 1), 5);
  const int two = static_cast<int>(std::nearbyint(2 * 385 / 3.3L));
  int inked = 0, gaps = 0;
  for (int y = zero - two; y < zero; ++y) {
    if (pixel(66, y) == 6) ++inked;
    if (pixel(66, y) == 11) ++gaps;
  }
  EXPECT_EQ(inked + gaps, two);
  EXPECT_GT(inked, gaps);
  EXPECT_GT(gaps, 0);
  EXPECT_NE(pixel(66, zero - two - 1), 6);
  EXPECT_NE(pixel(66, zero - two - 1), 11);
  // h[1] of B, -1, goes down from the zero row at column 77 + 2.
  EXPECT_TRUE(pixel(79, zero + unit) == 6 || pixel(79, zero + unit) == 11);
}

// Item 6 over both designs: R = 6/5 * 3/4 * 0.9 = 0.81 (the pole of A), 250 columns a unit.
// A's pole at 0.9 is a solid cross of colour 5 at column 561; B's zero at 0.5 a circle of colour
// 6 around column 461, and B's pole at the origin a cross in the dense form of B's pattern
// (AAAAh): colour 6 and gap colour 11 by turns.
TEST_F(ComparisonTest, TheDiagramShowsEveryDesignsMarkersInItsStyle) {
  compare("2<Enter>a<Enter>b<Enter><Down><Down><Down><Down><Down><Enter>q<Esc>");
  for (int d = -10; d <= 10; ++d) {
    EXPECT_EQ(pixel(561 + d, 240), 5) << d;
    EXPECT_EQ(pixel(561, 240 + d), 5) << d;
  }
  EXPECT_EQ(pixel(461 + 6, 240), 6);
  EXPECT_EQ(pixel(461, 240 - 6), 6);
  EXPECT_EQ(pixel(461, 240), 6);
  for (int d = -10; d < 10; ++d) {
    const int here = pixel(336 + d, 240), next = pixel(336 + d + 1, 240);
    EXPECT_TRUE((here == 6 && next == 11) || (here == 11 && next == 6)) << d << " " << here << " " << next;
  }
}

// Item 2 over both designs: the automatic top is 1.2 times the larger peak, |A| = 10 at
// w = 0, so 12 (36.7 rows a unit, coarse expanded scale coinciding). Near w = pi A is 1/1.9
// (row 441) in colour 5, B 3 (row 350) in colour 6 or its gap colour 11. The automatic limits
// are undefined again afterwards in every design.
TEST_F(ComparisonTest, TheModulusOfEveryDesignSharesOneFrame) {
  compare("2<Enter>a<Enter>b<Enter><Down><Enter>q<Esc>");
  const auto near_row = [&](int x, int row, std::initializer_list<int> colours) {
    for (int y = row - 1; y <= row + 1; ++y)
      for (const int c : colours)
        if (pixel(x, y) == c) return true;
    return false;
  };
  EXPECT_TRUE(near_row(589, 441, {5}));
  EXPECT_TRUE(near_row(589, 350, {6, 11}));
  EXPECT_TRUE(near_row(51, 460 - 367, {5}));
  EXPECT_TRUE(near_row(51, 460 - 37, {6, 11}));
  for (const tipo_ficha_filtro& d : {sys.combination[0], sys.combination[1]}) {
    EXPECT_LT(static_cast<long double>(d.limmp), 0);
    EXPECT_LT(static_cast<long double>(d.limma), 0);
  }
}

// The group delay of both designs, and the phase: each curve drawn in its colour.
TEST_F(ComparisonTest, ThePhaseAndGroupDelayOfEveryDesignAreDrawn) {
  for (const std::string& item : {std::string("<Down><Down>"), std::string("<Down><Down><Down>")}) {
    compare("2<Enter>a<Enter>b<Enter>" + item + "<Enter>q<Esc>");
    int design_one = 0, design_two = 0;
    for (int x = 60; x < 580; ++x)
      for (int y = 21; y < 460; ++y) {
        design_one += pixel(x, y) == 5;
        design_two += pixel(x, y) == 6 || pixel(x, y) == 11;
      }
    EXPECT_GT(design_one, 400) << item;
    EXPECT_GT(design_two, 400) << item;
  }
}

// A designed filter keeps the passband limits its file holds: the comparison scales them no
// more than a plot of it alone would.
TEST_F(ComparisonTest, APickedDesignedFilterKeepsItsPassbandLimits) {
  const tipo_ficha_filtro kept = sys.current;
  given(1, {{-1, 0}}, {{0.5L, 0}});
  systems::compute_coefficients(sys.current);
  sys.current.datos = 0;  // a designed low-pass
  sys.current.limap = 10;
  sys.current.limma = 1.5L;
  const std::vector<std::uint8_t> image = systems::system_file_image(sys.current, "paso bajo");
  std::ofstream(root + "/C.SIS", std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                         static_cast<std::streamsize>(image.size()));
  sys.current = kept;
  compare("2<Enter>c<Enter>a<Enter><Esc>");
  ASSERT_EQ(sys.combination[0].datos, 0);
  for (const tipo_ficha_filtro& d : {sys.combination[0], sys.combination[1]}) {
    EXPECT_EQ(static_cast<long double>(d.limap), 10);
    EXPECT_EQ(static_cast<long double>(d.limma), static_cast<long double>(common::real6(1.5L)));
  }
}

// Item 8: the form's limits hold for every design afterwards.
TEST_F(ComparisonTest, TheLimitsFormSetsTheLimitsOfEveryDesign) {
  compare("2<Enter>a<Enter>b<Enter><Down><Down><Down><Down><Down><Down><Down><Enter><Down>0.2<Enter> <Esc>");
  for (const tipo_ficha_filtro& d : {sys.combination[0], sys.combination[1]})
    EXPECT_EQ(static_cast<long double>(d.limf), static_cast<long double>(common::real6(0.2L)));
  EXPECT_FALSE(ctx.comparing);
}

}  // namespace
}  // namespace graphics_test
