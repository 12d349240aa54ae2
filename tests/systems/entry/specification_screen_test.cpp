/*
 * Runs the specification screen from scripted keys, then checks the record it leaves and the
 * screen copies taken on the way. The whole script is queued before the call, which returns when
 * Space accepts or Esc gives up, so a script has to end by closing the screen. Copies pile up
 * during a test, and a test that needs copy 0 again clears them first.
 */
#include "systems/entry/specification_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "systems/design/iir_test_support.h"
#include "systems/entry/specification_fixture.h"
#include "ui/numbers.h"

namespace {

using namespace systems;
using specification_test::operator""_cp;
using specification_way::fir;
using specification_way::order_and_passband;
using specification_way::order_and_stopband;
using specification_way::passband_and_stopband;

constexpr long double two_pi = 2 * iir_test::pi;

class SpecificationScreen : public specification_test::SpecificationFixture {
 protected:
  // Returns true when the screen was left with Space and false for Esc. The record is edited in
  // place and stays for the next call in the same test.
  bool edit(std::string_view script, specification_way way = passband_and_stopband) {
    keys(script);
    return edit_specification(tk, current(), way);
  }
  // The inner row r (1..13) of the first copy, for a screen whose frame starts at `top`.
  std::string row(int r, int top = 9, std::size_t copy = 0) const {
    // Inner row 1 lies just under the top border, so with top 9 it is screen row 10. Columns 39 to
    // 61 are the 23 between the borders, and at() throws if the script took no such copy.
    return cells(copies.at(copy), top + r, 39, 61);
  }
  // Fills to the inner width of 23; a longer text would make the unsigned subtraction wrap.
  static std::string padded(const std::string& text) { return text + std::string(23 - text.size(), ' '); }
};

// The copy is taken when the closing Space is read, so it already shows the finished edit. pi/4
// over 2 pi is 1/8, hence 0.125.
TEST_F(SpecificationScreen, PiOverFourIntoWp1SetsItsNormalisedFrequency) {
  ASSERT_TRUE(edit("<Enter>PI/4<Enter><CtrlAlt> "));
  EXPECT_NEAR(static_cast<double>(current().wp1), 0.7853981634, 1e-10);
  EXPECT_NEAR(static_cast<double>(current().fp1), 0.125, 1e-12);
  EXPECT_EQ(row(1), padded(" wp1 = 7.85398E-01 rad"));
  EXPECT_EQ(row(2), padded(" fp1 = 1.25000E-01"));
  EXPECT_EQ(current().datos, datos_paso_y_atenuada);
}

TEST_F(SpecificationScreen, EmptyingWa1MakesItAndFa1Undefined) {
  current().wa1 = 1.5L;
  current().fa1 = 1.5L / two_pi;
  // From wp1, Up wraps to aa1, then fa1, then wa1; Tab clears the text.
  ASSERT_TRUE(edit("<Up><Up><Up><Enter><Tab><Enter><CtrlAlt> "));
  EXPECT_EQ(static_cast<long double>(current().wa1), -1);
  EXPECT_EQ(static_cast<long double>(current().fa1), -1);
  EXPECT_EQ(row(7), padded(" wa1 indefinido"));
  EXPECT_EQ(row(8), padded(" fa1 indefinido"));
}

TEST_F(SpecificationScreen, TypedEntries) {
  struct entry_case {
    const char* what;
    specification_way way;
    const char* script;  // Space follows
    int row;
    long double expected;
  };
  // Characters a row does not allow are dropped: SQRT(4) reaches ap1 as (4), and .5 reaches the
  // order as 5. A refused entry is open for another try, so 3^ followed by 2 gives 2. Esc inside
  // an edit leaves -1 rather than the former value, and the Space that follows accepts the screen.
  const entry_case cases[] = {
      {"an expression", passband_and_stopband, "2*PI/3<Enter>", 1, 2.0943951023931955L},
      {"a function in a frequency", passband_and_stopband, "<Enter>SQRT(4)<Enter>", 1, 2},
      {"no function letters in an attenuation", passband_and_stopband, "<Down><Down><Enter>SQRT(4)<Enter>", 3, 4},
      {"a negative value is edited again", passband_and_stopband, "-1<Enter>3<Enter>", 1, 3},
      {"1E10 is edited again, then emptied", passband_and_stopband, "1E10<Enter><Tab><Enter>", 1, -1},
      {"just below 1E10", passband_and_stopband, "9999999999<Enter>", 1, 9999999999.0L},
      {"an evaluation error, then Esc", passband_and_stopband, "1/0<Enter><Esc>", 1, -1},
      {"Esc on a value leaves it undefined", passband_and_stopband, "<Enter><Esc>", 1, -1},
      {"the order", order_and_passband, "<Up>12<Enter>", 13, 12},
      {"the order takes no point", order_and_passband, "<Up>.5<Enter>", 13, 5},
      {"the order is two characters wide", order_and_passband, "<Up>123<Enter>", 13, 12},
      {"the order from an expression", order_and_passband, "<Up>3^<Enter>2<Enter>", 13, 2},
      {"the order emptied", order_and_passband, "<Up><Enter><Tab><Enter>", 13, -1},
  };
  for (const entry_case& c : cases) {
    current() = initial_system();
    // Starting from defined values shows that a -1 comes from the edit.
    current().wp1 = 1;
    current().n = 7;
    ASSERT_TRUE(edit(std::string(c.script) + " ", c.way)) << c.what;
    // Only rows 1, 3 and 13 are told apart; a case for another row needs its own branch here.
    const long double value = c.row == 13 ? static_cast<long double>(current().n)
                              : c.row == 1 ? static_cast<long double>(current().wp1)
                                           : static_cast<long double>(current().ap1);
    const double expected = static_cast<double>(c.expected);
    // The tolerance is relative: about 10 for 9999999999, 1e-9 for -1.
    EXPECT_NEAR(static_cast<double>(value), expected, 1e-9 * std::abs(expected)) << c.what;
  }
}

TEST_F(SpecificationScreen, EachEditMovesOnAndUpDownWrapOverTheRowsInUse) {
  // wp1 = 1, then the cursor is on fp1: 2 there makes wp1 = 4 pi.
  ASSERT_TRUE(edit("1<Enter>2<Enter> "));
  EXPECT_EQ(static_cast<long double>(current().fp1), 2);
  EXPECT_NEAR(static_cast<double>(current().wp1), static_cast<double>(2 * two_pi), 1e-10);

  current() = initial_system();
  ASSERT_TRUE(edit("<Up>5<Enter> "));  // Up from wp1 reaches aa1
  EXPECT_EQ(static_cast<long double>(current().aa1), 5);
  ASSERT_TRUE(edit("<Up><Down>7<Enter> "));  // and Down from aa1 comes back to wp1
  EXPECT_EQ(static_cast<long double>(current().wp1), 7);
  ASSERT_TRUE(edit("<Down><Down><Down>40<Enter> "));  // the rows of the second passband are skipped
  // Three steps down pass fp1 and ap1 and go from row 3 straight to row 7.
  EXPECT_EQ(static_cast<long double>(current().wa1), 40);
  EXPECT_EQ(static_cast<long double>(current().wp2), -1);
}

TEST_F(SpecificationScreen, RowsNotInUseAreDimmedAndMarked) {
  // The copy is taken as Esc is read, before it closes the screen.
  ASSERT_FALSE(edit("<CtrlAlt><Esc>"));
  EXPECT_EQ(cells(copies[0], 9, 40, 50), " Paso bajo ");
  EXPECT_EQ(cells(copies[0], 23, 39, 60), " <SPACE> Para aceptar ");
  const bool in_use[] = {true, true, true, false, false, false, true, true, true, false, false, false, false};
  for (int r = 1; r <= 13; ++r) {
    EXPECT_EQ(row(r)[0], in_use[r - 1] ? ' ' : '-') << r;
    const std::uint8_t expected = r == 1 ? tk.colours[2] : in_use[r - 1] ? tk.colours[3] : tk.colours[0];
    EXPECT_EQ(attr_in(0, 45, 9 + r), expected) << r;
  }
  EXPECT_EQ(row(4), padded("-wp2 indefinido"));
  EXPECT_EQ(row(6), padded("-αp2 indefinido"_cp));
  EXPECT_EQ(row(13), padded("-n indefinido"));
}

TEST_F(SpecificationScreen, EscapeRestoresEveryValueAndTheWay) {
  current().wp1 = 1;
  current().n = 5;
  const tipo_ficha_filtro before = current();
  // From ap1, three Ups pass fp1 and wp1 and wrap to the order, which is emptied. The last Esc
  // comes outside an edit, so it undoes the whole screen.
  EXPECT_FALSE(edit("2<Enter>3<Enter><Up><Up><Up><Enter><Tab><Enter><Esc>", order_and_passband));
  // Comparing all bytes also covers datos and aproximacion, which a way can set.
  EXPECT_EQ(std::memcmp(&before, &current(), sizeof before), 0);
  EXPECT_FALSE(edit("<Esc>", fir));
  EXPECT_EQ(std::memcmp(&before, &current(), sizeof before), 0);
}

TEST_F(SpecificationScreen, TheFirWayEditsTheLength) {
  current().datos = datos_fir;
  current().aproximacion = aprox_fir;
  current().n = 20;
  // The record keeps the order, one less than the length: 20 shows as 21, and 30 typed is stored
  // as 29.
  ASSERT_TRUE(edit("<CtrlAlt><Up>30<Enter> ", fir));
  EXPECT_EQ(current().n, 29);
  EXPECT_EQ(cells(copies[0], 8 + 13, 39, 61), padded(" L = 21"));

  // Escape gives the order back as it was, not one less.
  current().n = 20;
  EXPECT_FALSE(edit("<Up>9<Enter><Esc>", fir));
  EXPECT_EQ(current().n, 20);

  // From an IIR design the way becomes FIR.
  current() = initial_system();
  ASSERT_TRUE(edit("<Up>21<Enter> ", fir));
  EXPECT_EQ(current().datos, datos_fir);
  EXPECT_EQ(current().aproximacion, aprox_fir);
  EXPECT_EQ(current().n, 20);
}

TEST_F(SpecificationScreen, TheWindowStandsUnderItsWay) {
  const struct {
    specification_way way;
    int top;
    std::uint8_t datos;
  } cases[] = {{passband_and_stopband, 9, datos_paso_y_atenuada},
               {order_and_passband, 10, datos_orden_y_paso},
               {order_and_stopband, 11, datos_orden_y_atenuada},
               {fir, 8, datos_fir}};
  for (const auto& c : cases) {
    copies.clear();
    edit("<CtrlAlt> ", c.way);
    EXPECT_EQ(current().datos, c.datos);
    const std::string& top = copies.at(0)[static_cast<std::size_t>(c.top - 1)];
    // Thirteen rows and two borders make 15 lines, so the bottom border is 14 below the top, at
    // index top + 13.
    const std::string& bottom = copies.at(0)[static_cast<std::size_t>(c.top + 13)];
    // The cast keeps codes above 127 positive where char is signed.
    EXPECT_EQ(static_cast<std::uint8_t>(top[37]), 218) << c.top;     // ┌ at column 38
    EXPECT_EQ(static_cast<std::uint8_t>(bottom[61]), 217) << c.top;  // ┘ at column 62
  }
}

TEST_F(SpecificationScreen, ViewingShowsTheComputedOrderAndOnlyLeavesWithEscape) {
  current().wp1 = 1;
  current().fp1 = 1 / two_pi;
  current().n = 5;
  const tipo_ficha_filtro before = current();
  // The 1, Enter and Space must do nothing: had one closed the view, no copy would have been taken
  // and at(0) would throw.
  keys("1<Enter> <CtrlAlt><Esc>");
  show_specification(tk, current());
  EXPECT_EQ(std::memcmp(&before, &current(), sizeof before), 0);
  EXPECT_EQ(cells(copies.at(0), 9, 40, 55), " Datos actuales ");
  EXPECT_EQ(row(1), padded(" wp1 = 1.00000E+00 rad"));
  EXPECT_EQ(row(13), padded(" n = 5"));
  EXPECT_EQ(row(4)[0], '-');

  // The second view needs its own copy 0. It shows n + 1 as the length while n itself stays 20.
  copies.clear();
  current().datos = datos_fir;
  current().aproximacion = aprox_fir;
  current().n = 20;
  keys("<CtrlAlt><Esc>");
  show_specification(tk, current());
  EXPECT_EQ(cells(copies.at(0), 8 + 13, 39, 61), padded(" L = 21"));
  EXPECT_EQ(current().n, 20);
}

}  // namespace
