/*
 * Runs whole forms from key scripts and checks what they leave behind. A test binds local
 * variables to numbered fields, queues its keys, and runs the form until Escape or an exit key
 * ends it, or for one step. The results are then read from the variables, from the exit state in
 * tk.menu and from the screen, where the form's window is still open. Field definitions and menu
 * settings stay in the toolkit between runs of a test, so a later run builds on the earlier one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/real6.h"
#include "form_fixture.h"
#include "platform/bios_keys.h"
#include "ui/windows.h"

namespace {

using common::operator""_cp;
using form_test::FormFixture;

// In a text-mode attribute the low half is the foreground and the high half the background, so
// highlight is normal with the two swapped.
constexpr std::uint8_t normal = 0x07, highlight = 0x70;

// Forms open at screen (10, 5): window row r is screen row 5 + r, window column c is screen
// column 10 + c.
class Form : public FormFixture {
 protected:
  // The keys are queued first because run_form reads them itself and comes back only when the form
  // has ended. A script therefore has to close any editor it opens and then end the form.
  void run(std::string_view form_text, std::string_view script, int start = 1) {
    keys(script);
    ui::run_form(tk, 10, 5, form_text, start, normal, highlight);
  }
  // Returns the field number to pass as start to the next step, or 0 once the form has ended.
  int step(std::string_view form_text, std::string_view script, int start) {
    keys(script);
    return ui::run_form_step(tk, 10, 5, form_text, start, normal, highlight);
  }
  // The text area of window row r.
  std::string line(int r) {
    // The area is that of the current window, so this works only while the form's window is on
    // top. Reading starts at column 11, just inside the left border at column 10, and stops before
    // the right border.
    const ui::window_rect area = ui::text_area(tk);
    return cells(5 + r, 11, area.x2);
  }
};

// --- showing values -------------------------------------------------------------------

TEST_F(Form, ValuesAreShownByKindAfterTheLabelWithTheirUnits) {
  // The width sets how many characters a value takes: 3.14159 in 6 is "3.1416", -2.5 in 8 is
  // "-2.50000", and the text in 4 is cut to "abcd". The exponent form fills its 16 exactly.
  common::real6 fixed = 3.14159L, exponent = 1234.5L, negative = -2.5L;
  std::int16_t small = -42;
  std::int32_t large = 123456;
  std::string text = "abcdefgh", choice = "compleja";
  ui::define_field(tk, 1, &fixed, 6, ui::real_fixed, true, false, ui::any_sign);
  ui::define_field(tk, 2, &exponent, 16, ui::real_exponent, true, false, ui::any_sign);
  ui::define_field(tk, 3, &negative, 8, ui::real_fixed, true, false, ui::any_sign);
  ui::define_field(tk, 4, &small, 6, ui::integer16, true, false, ui::any_sign);
  ui::define_field(tk, 5, &large, 9, ui::integer32, true, false, ui::any_sign);
  ui::define_field(tk, 6, &text, 4, ui::text_field, true, false, ui::any_sign);
  ui::define_field(tk, 7, &choice, 0, ui::choice_field, true, false, ui::any_sign);
  run("/a :@rad\\/b :@\\/c :@\\/d :@\\/e :@muestras\\/f :@\\/g :@real/compleja@", "<Esc>");
  const char* expected[] = {
      " a : 3.1416 rad", " b : 1.2345000000E+03", " c : -2.50000", " d : -42",
      " e : 123456 muestras", " f : abcd", " g : compleja",
  };
  // The start of the row has to match and the remainder has to be blank, so leftovers of a longer
  // value or stray units are caught too.
  for (int r = 1; r <= 7; ++r) {
    const std::string shown = line(r);
    EXPECT_EQ(shown.substr(0, std::string(expected[r - 1]).size()), expected[r - 1]) << "row " << r;
    EXPECT_EQ(shown.find_first_not_of(' ', std::string(expected[r - 1]).size()), std::string::npos)
        << "row " << r << " ends in blanks: " << shown;
  }
}

// The two flags of define_field say, in order, whether the field may be undefined and whether it
// is so now. The 99 in the variable must not show while the second flag is set.
TEST_F(Form, UndefinedFieldShowsIndefinidoWithoutUnits) {
  std::int32_t n = 99;
  ui::define_field(tk, 1, &n, 4, ui::integer32, true, true, ui::any_sign);
  run("/Longitud :@muestras", "<Esc>");
  EXPECT_EQ(line(1).substr(0, 23), " Longitud : indefinido ");
  EXPECT_EQ(line(1).find("muestras"), std::string::npos);
}

// Entry 3 has no field definition and is drawn as a text line. It starts at window column 1, while
// labels of fields come after one blank.
TEST_F(Form, BoxIsFramedAtItsPlaceAndHeadingsStandAboveTheirFields) {
  std::int16_t a = 1, b = 2;
  ui::define_field(tk, 1, &a, 2, ui::integer16, true, false, ui::any_sign);
  ui::define_field(tk, 2, &b, 2, ui::integer16, true, false, ui::any_sign);
  tk.menu.pop_up_frame_attr = 0x1E;
  run("/a :@\\Segundo valor/b :@\\/Nota final", "<Esc>");
  EXPECT_EQ(cells(5, 10, 10), "┌");
  EXPECT_EQ(hm.attr(10, 5), 0x1E);
  EXPECT_EQ(cells(10, 10, 10), "└");  // three lines and a heading: rows 6 to 9 inside
  EXPECT_EQ(line(2).substr(0, 14), " Segundo valor");
  EXPECT_EQ(line(3).substr(0, 6), " b : 2");
  EXPECT_EQ(line(4).substr(0, 10), "Nota final");  // text lines start at column 1
}

// Window row 1 is field 1, row 2 the heading and row 3 field 2. After Down the highlight must
// cover both rows of field 2 and be gone from row 1. The colours can be read after Escape because
// the window stays.
TEST_F(Form, CurrentFieldAndItsHeadingAreHighlightedOverTheBoxWidth) {
  std::int16_t a = 1, b = 2;
  ui::define_field(tk, 1, &a, 2, ui::integer16, true, false, ui::any_sign);
  ui::define_field(tk, 2, &b, 2, ui::integer16, true, false, ui::any_sign);
  run("/a :@\\Cabecera/b :@", "<Down><Esc>");
  const ui::window_rect area = ui::text_area(tk);
  for (int column = area.x1; column <= area.x2; ++column) {
    EXPECT_EQ(hm.attr(column, 6), normal) << column;
    EXPECT_EQ(hm.attr(column, 7), highlight) << column;
    EXPECT_EQ(hm.attr(column, 8), highlight) << column;
  }
  EXPECT_NE(hm.attr(area.x2 + 1, 7), highlight);  // the frame keeps its attribute
}

// The title serves one form only: it is cleared at the end, so it has to be set again before the
// next run. An empty title stays empty and does not become two blanks, which would cut a gap into
// the frame.
TEST_F(Form, TitleIsSetWithBlanksAndClearedWhenTheFormEnds) {
  std::int16_t a = 1;
  ui::define_field(tk, 1, &a, 2, ui::integer16, true, false, ui::any_sign);
  ui::set_form_title(tk, "Datos", 0x0F);
  EXPECT_EQ(tk.menu.pop_up_title, " Datos ");
  run("/a :@", "<Esc>");
  EXPECT_EQ(cells(5, 12, 18), " Datos ");  // offset 3 from column 10
  EXPECT_EQ(hm.attr(13, 5), 0x0F);
  EXPECT_TRUE(tk.menu.pop_up_title.empty());
  ui::set_form_title(tk, "", 0x0F);
  EXPECT_TRUE(tk.menu.pop_up_title.empty());
}

// Repeated runs at one place must not pile up windows. Moving the form one column to the right
// gives another rectangle, and only then does the depth grow to 2.
TEST_F(Form, WindowIsReusedWhenTheTopWindowHasTheBoxRectangle) {
  std::int16_t a = 1;
  ui::define_field(tk, 1, &a, 2, ui::integer16, true, false, ui::any_sign);
  run("/a :@", "<Esc>");
  EXPECT_EQ(tk.window_depth, 1);  // the form's window stays open
  run("/a :@", "<Esc>");
  EXPECT_EQ(tk.window_depth, 1);
  run("/a :@", "<Esc>");
  // The fixture's run always opens at column 10, so the keys are queued by hand for the form at
  // column 11.
  keys("<Esc>");
  ui::run_form(tk, 11, 5, "/a :@", 1, normal, highlight);
  EXPECT_EQ(tk.window_depth, 2);
}

// --- editing --------------------------------------------------------------------------

TEST_F(Form, EnterOnAnUndefinedFieldStartsAnEmptyEditor) {
  // The 8.0 is a stale value behind an undefined field. Without the End key the 5 would replace a
  // start text anyway, and the test could not tell an empty editor from a filled one.
  common::real6 x = 8.0L;
  ui::define_field(tk, 1, &x, 8, ui::real_fixed, true, true, ui::any_sign);
  run("/x :@", "<Enter><End>5<Enter><Esc>");  // End would keep any start text
  EXPECT_EQ(static_cast<long double>(x), 5.0L);
  EXPECT_FALSE(ui::field_undefined(tk, 1));
}

// Accepting nothing is allowed here because the field may be undefined. The variable is not
// touched, so callers must ask field_undefined before they use its value.
TEST_F(Form, EnterOnAnEmptyTextLeavesTheFieldUndefined) {
  common::real6 x = 8.0L;
  ui::define_field(tk, 1, &x, 8, ui::real_fixed, true, true, ui::any_sign);
  run("/x :@", "<Enter><Enter><Esc>");
  EXPECT_TRUE(ui::field_undefined(tk, 1));
  EXPECT_EQ(static_cast<long double>(x), 8.0L);
}

// Tab empties the editor and Enter accepts the empty text. The units go as well, since they are
// shown only beside a defined value.
TEST_F(Form, ClearingADefinedFieldMakesItUndefinedWhenItMayBe) {
  std::int16_t n = 12;
  ui::define_field(tk, 1, &n, 4, ui::integer16, true, false, ui::any_sign);
  run("/n :@muestras", "<Enter><Tab><Enter><Esc>");
  EXPECT_TRUE(ui::field_undefined(tk, 1));
  EXPECT_EQ(line(1).substr(0, 16), " n : indefinido ");
}

// The typed key both opens the editor and becomes its first character. The old 12 is dropped, so
// the result is 7 and not 712 or 72.
TEST_F(Form, TypingADigitStartsEditingWithThatDigitReplacingTheValue) {
  std::int16_t n = 12;
  ui::define_field(tk, 1, &n, 4, ui::integer16, false, false, ui::any_sign);
  run("/n :@", "7<Enter><Esc>");
  EXPECT_EQ(n, 7);
}

// These rules cover only the key that opens the editor. A letter cannot open a real_exponent
// field, although function names can be typed there once Enter has opened it.
TEST_F(Form, KeysThatBeginAValueDependOnTheKind) {
  struct begin_case {
    int kind;
    char key;
    bool edits;
  } cases[] = {
      {ui::integer16, '5', true},       {ui::integer16, '-', true},
      {ui::integer16, '(', true},       {ui::integer16, '.', false},
      {ui::integer16, '+', false},      {ui::integer32, '9', true},
      {ui::real_fixed, '.', true},      {ui::real_fixed, 'E', false},
      {ui::real_exponent, '-', true},   {ui::real_exponent, 'S', false},
      {ui::text_field, 'S', true},      {ui::text_field, ' ', true},
      {ui::choice_field, 'r', false},
  };
  // An extended key does the accepting because a plain one, such as the blank, could itself begin
  // a value in a text field.
  tk.menu.form_ext_exit_keys.set(platform::scan::f2);
  for (const auto& c : cases) {
    std::int16_t n16 = 1;
    std::int32_t n32 = 1;
    common::real6 x = 1.0L;
    std::string s = "real";
    // The reference has to point to a variable of the type that the kind stores. The third test
    // relies on text_field and choice_field being numbered above the two real kinds.
    ui::field_ref ref = c.kind == ui::integer16   ? ui::field_ref(&n16)
                        : c.kind == ui::integer32 ? ui::field_ref(&n32)
                        : c.kind >= ui::text_field ? ui::field_ref(&s)
                                                   : ui::field_ref(&x);
    ui::define_field(tk, 1, ref, 6, c.kind, true, false, ui::any_sign);
    // An edit that starts is cancelled by the Escape and F2 accepts; a key that starts no
    // edit is ignored and the Escape ends the form.
    run("/v :@real/compleja@", std::string(1, c.key) + "<Esc><F2>");
    EXPECT_EQ(tk.menu.form_key_exit, c.edits) << "'" << c.key << "' on kind " << c.kind;
  }
}

// The division gives 3.5 and -3.5, and the fraction is dropped towards zero only when the result
// is stored. Rounding down would give -4 for the second.
TEST_F(Form, Kind2TruncatesWhileTheExpressionIsExact) {
  std::int16_t n = 0;
  ui::define_field(tk, 1, &n, 6, ui::integer16, false, false, ui::any_sign);
  run("/n :@", "7/2<Enter><Esc>");
  EXPECT_EQ(n, 3);
  run("/n :@", "-7/2<Enter><Esc>");
  EXPECT_EQ(n, -3);
}

// In the fixed field the letters are refused one by one and "(2)" remains, which evaluates to 2.
// Accepting it advances to field 2, where the next Enter opens the editor. The tolerance allows
// for rounding to real6.
TEST_F(Form, FunctionNamesAreTypedOnlyInExponentFields) {
  common::real6 fixed = 0.0L, exponent = 0.0L;
  ui::define_field(tk, 1, &fixed, 12, ui::real_fixed, false, false, ui::any_sign);
  ui::define_field(tk, 2, &exponent, 12, ui::real_exponent, false, false, ui::any_sign);
  run("/f :@\\/e :@", "<Enter>SQRT(2)<Enter><Enter>SQRT(2)<Enter><Esc>");
  EXPECT_EQ(static_cast<long double>(fixed), 2.0L);  // only "(2)" got typed
  EXPECT_NEAR(static_cast<long double>(exponent), 1.41421356237309505L, 1e-11L);
}

// One typed entry and its outcome. The stored value counts only when accepted is true.
struct rule_case {
  int kind;
  int sign_rule;
  const char* typed;
  bool accepted;
  long double stored;
};

// The integer ranges are symmetric, so -32768 and -2147483648 are refused although their types
// could hold them. Limits apply to the result and not to its parts: 65535 is too large for
// integer16, but 65535/2 passes. An expression that cannot be evaluated is refused like a value
// out of range.
TEST_F(Form, ValuesBreakingTheFieldRulesAreRefused) {
  // The limit is rounded in the same way as a stored value, as 1E38 need not be exact in a real6
  // and the comparison below is for equality.
  const long double real_limit = common::round_to_real6(1e38L);
  const rule_case cases[] = {
      {ui::integer16, ui::non_negative, "-1", false, 0},
      {ui::integer16, ui::non_negative, "0", true, 0},
      {ui::integer16, ui::non_positive, "1", false, 0},
      {ui::integer16, ui::non_positive, "-1", true, -1},
      {ui::integer16, ui::any_sign, "32767", true, 32767},
      {ui::integer16, ui::any_sign, "32768", false, 0},
      {ui::integer16, ui::any_sign, "-32768", false, 0},
      {ui::integer16, ui::any_sign, "65535/2", true, 32767},  // 32767.5, truncated
      {ui::integer32, ui::any_sign, "2147483647", true, 2147483647},
      {ui::integer32, ui::any_sign, "2147483648", false, 0},
      {ui::integer32, ui::any_sign, "-2147483648", false, 0},
      {ui::real_exponent, ui::any_sign, "1E38", true, real_limit},
      {ui::real_exponent, ui::any_sign, "-1E38", true, -real_limit},
      {ui::real_exponent, ui::any_sign, "1.1E38", false, 0},
      {ui::real_exponent, ui::any_sign, "2E38", false, 0},
      {ui::real_exponent, ui::non_negative, "-0.5", false, 0},
      {ui::real_exponent, ui::non_positive, "0.5", false, 0},
      {ui::real_fixed, ui::any_sign, "1/0", false, 0},
      {ui::real_fixed, ui::any_sign, "2^(", false, 0},
  };
  for (const auto& c : cases) {
    // 7 tells a refused value from an accepted one; rules are checked on typed values only.
    std::int16_t n16 = 7;
    std::int32_t n32 = 7;
    common::real6 x = 7.0L;
    ui::field_ref ref = c.kind == ui::integer16   ? ui::field_ref(&n16)
                        : c.kind == ui::integer32 ? ui::field_ref(&n32)
                                                  : ui::field_ref(&x);
    // The field may not be undefined and starts out defined. Width 14 leaves room for the longest
    // entry, the 11 characters of "-2147483648".
    ui::define_field(tk, 1, ref, 14, c.kind, false, false, c.sign_rule);
    // Refused: the editor stays open, Escape leaves it and the second Escape the form.
    run("/v :@", std::string("<Enter><Tab>") + c.typed + "<Enter><Esc><Esc>");
    const long double value = c.kind == ui::integer16   ? n16
                              : c.kind == ui::integer32 ? n32
                                                        : static_cast<long double>(x);
    EXPECT_EQ(value, c.accepted ? c.stored : 7.0L) << c.typed;
  }
}

TEST_F(Form, RefusedValueKeepsTheEditorOpen) {
  std::int16_t first = 9, second = 4;
  ui::define_field(tk, 1, &first, 6, ui::integer16, false, false, ui::non_negative);
  ui::define_field(tk, 2, &second, 6, ui::integer16, false, false, ui::any_sign);
  // In the editor Down is ignored and Home, Delete turn "-1" into "1"; had the form been
  // back, Down would go to field 2 and the Enter would edit it.
  run("/a :@\\/b :@", "-1<Enter><Down><Home><Del><Enter><Esc>");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 4);
}

// Field 1 is defined and field 2 is not, and an abandoned edit must preserve both states. The row
// is redrawn from the variable, so the typed 9 disappears and the units return.
TEST_F(Form, EscapeInTheEditorLeavesTheVariableAndItsState) {
  common::real6 x = 2.5L;
  std::int32_t n = 5;
  ui::define_field(tk, 1, &x, 8, ui::real_fixed, true, false, ui::any_sign);
  ui::define_field(tk, 2, &n, 8, ui::integer32, true, true, ui::any_sign);
  run("/x :@m\\/n :@", "9<Esc><Down>4<Esc><Esc>");
  EXPECT_EQ(static_cast<long double>(x), 2.5L);
  EXPECT_FALSE(ui::field_undefined(tk, 1));
  EXPECT_EQ(n, 5);
  EXPECT_TRUE(ui::field_undefined(tk, 2));
  EXPECT_EQ(line(1).substr(0, 16), " x : 2.500000 m ");
  EXPECT_EQ(line(2).substr(0, 15), " n : indefinido");
}

// After Escape the form stays on field 1, so the 6 lands in a. Only an accepted value moves on.
TEST_F(Form, EscapedEditDoesNotAdvance) {
  std::int16_t a = 1, b = 2;
  ui::define_field(tk, 1, &a, 4, ui::integer16, false, false, ui::any_sign);
  ui::define_field(tk, 2, &b, 4, ui::integer16, false, false, ui::any_sign);
  run("/a :@\\/b :@", "5<Esc>6<Enter><Esc>");
  EXPECT_EQ(a, 6);
  EXPECT_EQ(b, 2);
}

// An empty text is a value in its own right for a text field. Where a numeric field that must be
// defined refuses an empty entry, this one stores "" and stays defined.
TEST_F(Form, TextFieldStoresTheTextAndAnEmptyTextWhenItMustBeDefined) {
  std::string name = "viejo";
  ui::define_field(tk, 1, &name, 10, ui::text_field, false, false, ui::any_sign);
  run("/Nombre :@", "nuevo año<Enter><Esc>");
  EXPECT_EQ(name, "nuevo año"_cp);
  run("/Nombre :@", "<Enter><Tab><Enter><Esc>");
  EXPECT_EQ(name, "");
  EXPECT_FALSE(ui::field_undefined(tk, 1));
}

// The probe runs at the key read after Enter, when the editor is already drawn. The value begins
// at window column 6, after " n : ", which is screen column 16. End then 0 turns "3" into "30".
TEST_F(Form, EditingHidesTheUnitsAndTheRedrawShowsThem) {
  std::int16_t n = 3;
  ui::define_field(tk, 1, &n, 4, ui::integer16, false, false, ui::any_sign);
  run("/n :@muestras", "<Enter><CtrlAlt><End>0<Enter><Esc>");
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_EQ(probes[0].line.find("muestras"), std::string::npos) << probes[0].line;
  EXPECT_EQ(probes[0].column, 16);  // the editor sits on the value
  EXPECT_EQ(line(1).substr(0, 16), " n : 30 muestras");
}

// --- moving -----------------------------------------------------------------------------

TEST_F(Form, UpAndDownWrapAndSkipTextLines) {
  // Field 2 is a text line, so the stops are 1, 3 and 4 and three moves in either direction lead
  // back to 1. Typing 5 afterwards reveals where the form stands.
  struct move_case {
    const char* moves;
    int field;  // the field that the 5 lands in
  } cases[] = {
      {"", 1}, {"<Down>", 3}, {"<Down><Down>", 4}, {"<Down><Down><Down>", 1},
      {"<Up>", 4}, {"<Up><Up>", 3}, {"<Up><Up><Up>", 1},
  };
  for (const auto& c : cases) {
    std::int16_t values[5] = {0, 0, 0, 0, 0};
    ui::define_field(tk, 1, &values[1], 3, ui::integer16, false, false, ui::any_sign);
    ui::define_field(tk, 2, &values[2], 3, ui::text_line, false, false, ui::any_sign);
    ui::define_field(tk, 3, &values[3], 3, ui::integer16, false, false, ui::any_sign);
    ui::define_field(tk, 4, &values[4], 3, ui::integer16, false, false, ui::any_sign);
    run("/a :@\\/texto\\/c :@\\/d :@", std::string(c.moves) + "5<Enter><Esc>");
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(values[k], k == c.field ? 5 : 0) << c.moves << " field " << k;
  }
}

// In the first run the 7 wraps round to field 1. In the second, b still holds 6 from before, so it
// is a that proves the point: it would be 5 had the form advanced.
TEST_F(Form, AutoAdvanceMovesToTheNextFieldAfterAnEdit) {
  std::int16_t a = 0, b = 0;
  ui::define_field(tk, 1, &a, 3, ui::integer16, false, false, ui::any_sign);
  ui::define_field(tk, 2, &b, 3, ui::integer16, false, false, ui::any_sign);
  run("/a :@\\/b :@", "5<Enter>6<Enter>7<Enter><Esc>");
  EXPECT_EQ(a, 7);  // wrapped back to field 1
  EXPECT_EQ(b, 6);
  tk.menu.auto_advance = false;
  run("/a :@\\/b :@", "5<Enter>6<Enter><Esc>");
  EXPECT_EQ(a, 6);
  EXPECT_EQ(b, 6);
}

// Field 3 does not exist in a form of two entries, so the form begins at field 1. The second run
// shows that a valid start is honoured.
TEST_F(Form, StartFieldOutsideTheFormMeansFieldOne) {
  std::int16_t a = 0, b = 0;
  ui::define_field(tk, 1, &a, 3, ui::integer16, false, false, ui::any_sign);
  ui::define_field(tk, 2, &b, 3, ui::integer16, false, false, ui::any_sign);
  run("/a :@\\/b :@", "5<Enter><Esc>", 3);
  EXPECT_EQ(a, 5);
  run("/a :@\\/b :@", "6<Enter><Esc>", 2);
  EXPECT_EQ(b, 6);
}

// Down goes from field 1 straight to field 3. The disabled field keeps its row and label, but its
// 42 is neither shown nor changed.
TEST_F(Form, DisabledFieldShowsItsLabelAndIsSkipped) {
  std::int16_t a = 0, b = 42, c = 0;
  ui::define_field(tk, 1, &a, 3, ui::integer16, false, false, ui::any_sign);
  ui::define_field(tk, 2, &b, 3, ui::integer16, false, false, ui::any_sign);
  ui::define_field(tk, 3, &c, 3, ui::integer16, false, false, ui::any_sign);
  ui::disable_field(tk, 2);
  run("/a :@\\/b :@\\/c :@", "<Down>5<Enter><Esc>");
  EXPECT_EQ(c, 5);
  EXPECT_EQ(b, 42);
  EXPECT_EQ(line(2), std::string(" b :") + std::string(line(2).size() - 4, ' '));
}

// Enter changes the choice without opening an editor and without advancing, even with auto-advance
// on, so repeated Enters stay on field 1. The shown choice is padded to 8 columns so that "real"
// wipes out "compleja".
TEST_F(Form, ChoiceTogglesOnEachEnter) {
  std::string choice = "real";
  std::int16_t n = 0;
  ui::define_field(tk, 1, &choice, 0, ui::choice_field, false, false, ui::any_sign);
  ui::define_field(tk, 2, &n, 3, ui::integer16, false, false, ui::any_sign);
  const char* expected[] = {"real", "compleja", "real", "compleja"};
  for (int enters = 0; enters < 4; ++enters) {
    choice = "real";
    std::string script;
    for (int i = 0; i < enters; ++i) script += "<Enter>";
    run("/Secuencia@real/compleja@\\/n :@", script + "<Esc>");
    EXPECT_EQ(choice, expected[enters]) << enters << " Enters";
    EXPECT_EQ(line(1).substr(0, 19), " Secuencia " + std::string(expected[enters]) +
                                          std::string(8 - std::string(expected[enters]).size(), ' '));
  }
  // The field was defined with width 0. Running the form fills in the length of the longer choice.
  EXPECT_EQ(tk.fields[1].width, 8);
}

// --- ending -------------------------------------------------------------------------------

TEST_F(Form, ExitKeysAcceptAndEscapeCancels) {
  // Plain keys are matched by character code and extended keys by scan code, each in its own set.
  // F1 is in neither and is ignored. Escape resets the key and both flags, so nothing from the
  // previous run remains.
  std::int16_t n = 1;
  ui::define_field(tk, 1, &n, 3, ui::integer16, false, false, ui::any_sign);
  tk.menu.form_exit_keys.set(32);
  tk.menu.form_ext_exit_keys.set(platform::scan::f2);

  run("/n :@", "<F1><Space>");
  EXPECT_TRUE(tk.menu.form_key_exit);
  EXPECT_FALSE(tk.menu.form_key_extended);
  EXPECT_EQ(tk.menu.form_key, 32);

  run("/n :@", "<F2>");
  EXPECT_TRUE(tk.menu.form_key_exit);
  EXPECT_TRUE(tk.menu.form_key_extended);
  EXPECT_EQ(tk.menu.form_key, platform::scan::f2);

  run("/n :@", "<Esc>");
  EXPECT_FALSE(tk.menu.form_key_exit);
  EXPECT_FALSE(tk.menu.form_key_extended);
  EXPECT_EQ(tk.menu.form_key, 0);
}

// F2 arrives with code 60 but as an extended key, so the plain set must not match it and Escape
// ends the form. The plain "<" has the same code and does match.
TEST_F(Form, PlainAndExtendedExitSetsAreNotConfused) {
  std::int16_t n = 1;
  ui::define_field(tk, 1, &n, 3, ui::integer16, false, false, ui::any_sign);
  tk.menu.form_exit_keys.set(platform::scan::f2);  // character 60 is "<"
  run("/n :@", "<F2><Esc>");
  EXPECT_FALSE(tk.menu.form_key_exit);
  run("/n :@", "<lt>");
  EXPECT_TRUE(tk.menu.form_key_exit);
  EXPECT_FALSE(tk.menu.form_key_extended);
}

// Exit keys are ignored as long as a required field is undefined, whichever field is current.
// Escape still works, so after a cancelled form a required field may hold no value.
TEST_F(Form, RequiredUndefinedFieldBlocksTheExitKeysButNotEscape) {
  std::int16_t a = 0, b = 0;
  ui::define_field(tk, 1, &a, 3, ui::integer16, true, true, ui::any_sign);   // may stay undefined
  ui::define_field(tk, 2, &b, 3, ui::integer16, false, true, ui::any_sign);  // required
  tk.menu.form_exit_keys.set(32);
  run("/a :@\\/b :@", "<Space><Esc>");
  EXPECT_FALSE(tk.menu.form_key_exit);  // Space was ignored, Escape ended it

  run("/a :@\\/b :@", "<Space><Down>8<Enter><Space>");
  EXPECT_TRUE(tk.menu.form_key_exit);
  EXPECT_EQ(b, 8);
  EXPECT_TRUE(ui::field_undefined(tk, 1));
  // An empty queue shows that the form ended on the last Space and not on the first.
  EXPECT_FALSE(hm.frontend->keys_left());
}

// The field can be changed but not emptied. The empty entry is refused, the variable keeps its
// value, and the 6 typed afterwards is accepted.
TEST_F(Form, RequiredFieldRefusesAnEmptyEntry) {
  std::int16_t n = 4;
  ui::define_field(tk, 1, &n, 3, ui::integer16, false, false, ui::any_sign);
  run("/n :@", "<Enter><Tab><Enter><Tab>6<Enter><Esc>");
  EXPECT_EQ(n, 6);
  EXPECT_FALSE(ui::field_undefined(tk, 1));
}

// Moving about does not end a step; an accepted edit does. A caller passes the result back as the
// next start until it is 0. The title is kept between steps and cleared only at the end, and the
// steps share one window.
TEST_F(Form, StepReturnsTheNextFieldAfterAnEditThenZero) {
  std::int16_t a = 0, b = 0;
  ui::define_field(tk, 1, &a, 3, ui::integer16, false, false, ui::any_sign);
  ui::define_field(tk, 2, &b, 3, ui::integer16, false, false, ui::any_sign);
  tk.menu.form_exit_keys.set(32);
  ui::set_form_title(tk, "Placa", 0x0F);
  EXPECT_EQ(step("/a :@\\/b :@", "<Down><Up>5<Enter>", 1), 2);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(tk.menu.pop_up_title, " Placa ");  // the form goes on
  EXPECT_EQ(step("/a :@\\/b :@", "6<Enter>", 2), 1);  // wrapping
  EXPECT_EQ(b, 6);
  EXPECT_EQ(step("/a :@\\/b :@", "7<Esc><Space>", 1), 0);  // a cancelled edit does not return
  EXPECT_EQ(a, 5);
  EXPECT_TRUE(tk.menu.form_key_exit);
  EXPECT_TRUE(tk.menu.pop_up_title.empty());
  EXPECT_EQ(tk.window_depth, 1);
}

// The returned number is where the form would continue, here the edited field itself. It is not
// zero, so it cannot be mistaken for the end of the form.
TEST_F(Form, StepWithoutAutoAdvanceReturnsTheSameField) {
  std::int16_t a = 0, b = 0;
  ui::define_field(tk, 1, &a, 3, ui::integer16, false, false, ui::any_sign);
  ui::define_field(tk, 2, &b, 3, ui::integer16, false, false, ui::any_sign);
  tk.menu.auto_advance = false;
  EXPECT_EQ(step("/a :@\\/b :@", "<Down>5<Enter>", 1), 2);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(step("/a :@\\/b :@", "<Esc>", 2), 0);
}

// A toggle counts as an edit and ends the step, but it returns its own field. Advancing from field
// 2 would have wrapped to 1.
TEST_F(Form, StepReturnsAtAToggledChoiceWithoutAdvancing) {
  std::string choice = "directa";
  std::int32_t n = 8;
  ui::define_field(tk, 1, &n, 9, ui::integer32, false, false, ui::non_negative);
  ui::define_field(tk, 2, &choice, 0, ui::choice_field, false, false, ui::any_sign);
  EXPECT_EQ(step("/N :@\\/Sentido@directa/inversa@", "<Down><Enter>", 1), 2);
  EXPECT_EQ(choice, "inversa");
}

// Both calls ask for an undefined field, so a true answer below would mean that the definition had
// been stored. Element 0 exists in the table and must keep its default kind.
TEST_F(Form, FieldTableIgnoresNumbersOutsideOneToTen) {
  std::int16_t n = 0;
  ui::define_field(tk, 0, &n, 3, ui::integer16, false, true, ui::any_sign);
  ui::define_field(tk, 11, &n, 3, ui::integer16, false, true, ui::any_sign);
  ui::disable_field(tk, 11);
  EXPECT_FALSE(ui::field_undefined(tk, 0));
  EXPECT_FALSE(ui::field_undefined(tk, 11));
  EXPECT_EQ(tk.fields[0].kind, ui::text_line);
}

}  // namespace
