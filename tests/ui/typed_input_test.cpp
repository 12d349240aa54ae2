/*
 * Feeds scripted keystrokes to the toolkit's integer, long, real and text editors and checks what
 * ends up in the caller's variable, in the field on the screen and in the cursor position. Keys
 * are queued before the input call, because that call runs the whole edit and returns only when it
 * is accepted or escaped. The loops reset both the variable and the cursor for each case, so no
 * case depends on the one before.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/real6.h"
#include "form_fixture.h"
#include "ui/screen_text.h"

namespace {

using form_test::FormFixture;

class TypedInput : public FormFixture {
 protected:
  TypedInput() {
    tk.input_width = 12;
    ui::go_to(tk, 5, 3);
  }
};

struct integer_case {
  const char* keys;
  std::int32_t expected;
};

TEST_F(TypedInput, IntegerRoundsTheExpressionAndRefusesMagnitudesFrom32768) {
  // 7/2 is 3.5 and gives 4, while -3.5 gives -4, which rules out both truncation and floor(x +
  // 0.5). -32768 would fit in var but is refused too, since the limit is on the magnitude. An
  // expected 11 means var kept its starting value.
  const integer_case cases[] = {
      {"7/2<Enter>", 4},
      {"-7/2<Enter>", -4},
      {"32767<Enter>", 32767},
      {"-32767<Enter>", -32767},
      {"32768<Enter><Esc>", 11},        // refused until Escape
      {"-32768<Enter><Esc>", 11},
      {"40000<Enter>5<Enter>", 5},      // the editor reopened on the refused text
      {"2*(3+1)<Enter>", 8},
      {"abc<Esc>", 11},                 // letters are not integer characters
      {"<Tab><Enter><Esc>", 11},        // an empty text does not evaluate
      {"1/0<Enter><Esc>", 11},
  };
  for (const auto& c : cases) {
    keys(c.keys);
    std::int16_t var = 11;
    ui::go_to(tk, 5, 3);
    ui::input_integer(tk, var);
    EXPECT_EQ(var, c.expected) << c.keys;
  }
}

TEST_F(TypedInput, LongHasNoSixteenBitLimit) {
  const integer_case cases[] = {
      {"100000<Enter>", 100000},
      {"-7/2<Enter>", -4},
      {"2147483647<Enter>", 2147483647},
      {"1/0<Enter><Esc>", 11},
  };
  for (const auto& c : cases) {
    keys(c.keys);
    std::int32_t var = 11;
    ui::go_to(tk, 5, 3);
    ui::input_long(tk, var);
    EXPECT_EQ(var, c.expected) << c.keys;
  }
}

TEST_F(TypedInput, IntegerStartsFromItsTextAtTheCursor) {
  // End moves past the shown "-12", so the 0 is appended and gives -120.
  keys("<End>0<Enter>");
  std::int16_t var = -12;
  ui::input_integer(tk, var);
  EXPECT_EQ(var, -120);
  EXPECT_EQ(cells(3, 5, 8), "-120");
  EXPECT_EQ(cursor_column(tk), 5);  // back at the start of the field
}

TEST_F(TypedInput, RealTakesFunctionsInEitherCase) {
  struct real_case {
    const char* keys;
    long double expected;
  } cases[] = {
      {"sqrt(2)<Enter>", 1.41421356237309505L},
      {"SQRT(2)/2<Enter>", 0.70710678118654752L},
      {"2*pi<Enter>", 6.28318530717958648L},
      {"1/0<Enter>2.5<Enter>", 2.5L},  // refused, then the editor reopened
  };
  for (const auto& c : cases) {
    keys(c.keys);
    common::real6 var = 0.0L;
    ui::go_to(tk, 5, 3);
    ui::input_real(tk, var);
    EXPECT_NEAR(static_cast<long double>(var), c.expected, 1e-11L) << c.keys;
  }
}

TEST_F(TypedInput, RealStartsFromItsExponentFormInInputWidth) {
  keys("<Enter>");
  // Sixteen characters leave ten decimals: one digit, the point and the four of "E+03" take the
  // other six.
  tk.input_width = 16;
  common::real6 var = 1234.5L;
  ui::input_real(tk, var);
  EXPECT_EQ(cells(3, 5, 20), "1.2345000000E+03");
  EXPECT_EQ(static_cast<long double>(var), 1234.5L);
}

TEST_F(TypedInput, RealEscapeGivesBackTheValueOfTheShownText) {
  keys("<Tab>7<Esc>");
  tk.input_width = 10;  // four decimals: "3.3333E-01"
  common::real6 var = 1.0L / 3;
  ui::input_real(tk, var);
  EXPECT_TRUE(tk.line_escaped);
  EXPECT_EQ(cells(3, 5, 14), "3.3333E-01");
  // The tolerance separates 0.33333 from the original 1/3, which is about 3.3e-6 away.
  EXPECT_NEAR(static_cast<long double>(var), 0.33333L, 1e-12L);
}

TEST_F(TypedInput, TextKeepsWhatWasTypedAndEscapeKeepsTheOldText) {
  using common::operator""_cp;
  keys("<End>, año 1<Enter>");
  std::string text = "Hola"_cp;
  ui::input_text(tk, text);
  EXPECT_EQ(text, "Hola, año 1"_cp);
  EXPECT_EQ(cells(3, 5, 15), "Hola, año 1");

  // Tab empties the field before "otro" is typed, yet Escape leaves the string as the first edit
  // stored it.
  keys("<Tab>otro<Esc>");
  ui::go_to(tk, 5, 3);
  ui::input_text(tk, text);
  EXPECT_EQ(text, "Hola, año 1"_cp);
}

}  // namespace
