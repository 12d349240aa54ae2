// "Editar coeficientes" driven by keys: what Space makes of the typed coefficients (the
// normalisation, the roots, the refusals), what Escape leaves, and the list limits.
#include "systems/editing/coefficient_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "systems/editing/transfer_function_fixture.h"

namespace {

using namespace transfer_function_test;
using systems::tipo_ficha_filtro;
using coefficients = std::vector<long double>;

// nnum is the index of the last coefficient, so the end of the range is one past it and the result
// has at least one element.
coefficients numerator(const tipo_ficha_filtro& r) { return {r.num.begin(), r.num.begin() + r.nnum + 1}; }
coefficients denominator(const tipo_ficha_filtro& r) { return {r.den.begin(), r.den.begin() + r.nden + 1}; }

// Sets coefficients only: the roots are not computed, and K and ok stay as initial_system() gives
// them. Neither list may be empty, since the degree is size() - 1.
tipo_ficha_filtro with_coefficients(const coefficients& num, const coefficients& den) {
  tipo_ficha_filtro r = systems::initial_system();
  r.nnum = static_cast<std::uint8_t>(num.size() - 1);
  r.nden = static_cast<std::uint8_t>(den.size() - 1);
  for (std::size_t i = 0; i < num.size(); ++i) r.num[i] = num[i];
  for (std::size_t i = 0; i < den.size(); ++i) r.den[i] = den[i];
  return r;
}

class CoefficientEditor : public SystemDialogFixture {
 protected:
  // The keys must lead out of the dialog, with Space to accept or Escape to abandon. While a
  // number is being typed, Escape ends that entry alone and the dialog stays open, which is why
  // some scripts go on with a Space after it.
  void edit(std::string_view keys) {
    run_keys(keys, [&] { systems::edit_coefficients(ctx); });
  }
};

TEST_F(CoefficientEditor, TypedCoefficientsAreNormalisedAndGetTheirRoots) {
  // H(z) = (2 + z^-1) / (4 + z^-1): K 0.5, num 1, 0.5, den 1, 0.25.
  edit("2<Enter>1<Enter><Right>4<Enter>1<Enter> ");
  const tipo_ficha_filtro& r = state.current;
  // Exact comparison works because 0.5 and 0.25 have exact binary values; the roots below come
  // from a numeric search and need a tolerance.
  EXPECT_EQ(numerator(r), (coefficients{1, 0.5L}));
  EXPECT_EQ(denominator(r), (coefficients{1, 0.25L}));
  EXPECT_EQ(static_cast<long double>(r.K), 0.5L);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(r.datos, systems::datos_coeficientes);
  EXPECT_EQ(r.tipo, systems::tipo_funcion_transferencia);
  EXPECT_EQ(r.Rpta_Imp_Ini, -1);
  EXPECT_EQ(r.Rpta_Imp_Fin, -1);
  ASSERT_EQ(r.nceros, 1);
  ASSERT_EQ(r.npolos, 1);
  EXPECT_NEAR(static_cast<double>(r.ceros[0].R), -0.5, 1e-11);
  EXPECT_NEAR(static_cast<double>(r.polos[0].R), -0.25, 1e-11);
  // The reference is the function as typed, not as normalised, so a factor lost between K and the
  // lists would show. At w = 0 it is 3 / 5 = 0.6, and the record gives 0.5 * 1.5 / 1.25 = 0.6.
  expect_response(r, [](long double w) {
    const xcomplex z1{std::cos(w), -std::sin(w)};  // z^-1
    return common::c_div(common::c_add({2, 0}, z1), common::c_add({4, 0}, z1));
  }, 1e-11L);
  EXPECT_EQ(redraws, 1);
}

TEST_F(CoefficientEditor, ExpressionsKAndLeadingZerosOfTheNumerator) {
  // num 0, 0, 3 keeps its delay; K := 2 typed as an expression, then times 3.
  edit("0<Enter>0<Enter>(1+2)<Enter><Left>4/2<Enter> ");
  const tipo_ficha_filtro& r = state.current;
  // The first nonzero coefficient, 3, is taken out into K, which becomes 2 * 3 = 6. The zeros
  // before it have to stay, as they are the delay z^-2.
  EXPECT_EQ(numerator(r), (coefficients{0, 0, 1}));
  EXPECT_EQ(static_cast<long double>(r.K), 6.0L);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(r.nceros, 0);
  EXPECT_EQ(r.npolos, 2);  // z^-2: two poles at the origin
}

TEST_F(CoefficientEditor, EscapeLeavesTheSystemAsItWas) {
  state.current = given_system(1.5L, {{0.5L, 0}}, pair_at(0.8L, 0.3L));
  const tipo_ficha_filtro before = state.current;
  // Changes the numerator, the denominator and K in turn, so that an edit written straight into
  // the record would show in any of the three. The last Enter has closed the entry, so Escape here
  // leaves the dialog.
  edit("5<Enter><Ins>7<Enter><Right><Del>9<Enter><Left><Left>3<Enter><Esc>");
  EXPECT_TRUE(systems_test::same_bytes(state.current, before, 0, sizeof before));
  EXPECT_EQ(redraws, 0);
}

struct refusal_case {
  const char* name;
  const char* keys;
  const char* message;
  coefficients num, den;
};

TEST_F(CoefficientEditor, RefusedCoefficientsShowTheirMessage) {
  // The columns num and den are what remains in the record. A list of zeros is replaced by a
  // single 1, whereas the denominator 0, 1 stays as typed. That one is not causal because 1 / z^-1
  // = z would need the next input sample.
  const refusal_case cases[] = {
      {"denominator null", "<Right>0<Enter> <CtrlAlt>x", "El denominador no puede ser nulo", {1}, {1}},
      {"not causal", "<Right>0<Enter>1<Enter> <CtrlAlt>x", "El sistema dado no es causal", {1}, {0, 1}},
      {"numerator null", "0<Enter> <CtrlAlt>x", "El numerador no puede ser nulo", {1}, {1}},
  };
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.name);
    state.current = systems::initial_system();
    // Without this, a message captured in an earlier case could satisfy the check for this one.
    shots.clear();
    edit(c.keys);
    const tipo_ficha_filtro& r = state.current;
    EXPECT_TRUE(any_shot_shows(c.message));
    // A refusal is not an Escape: the record is marked as not ok, but its type and the origin of
    // its data are already those of typed coefficients.
    EXPECT_EQ(r.ok, 0);
    EXPECT_EQ(r.datos, systems::datos_coeficientes);
    EXPECT_EQ(r.tipo, systems::tipo_funcion_transferencia);
    EXPECT_EQ(numerator(r), c.num);
    EXPECT_EQ(denominator(r), c.den);
    EXPECT_EQ(r.Rpta_Imp_Ini, -1);
  }
}

struct list_case {
  const char* name;
  coefficients num_before;
  const char* keys;
  coefficients num_after;
};

TEST_F(CoefficientEditor, InsertDeleteAndAppend) {
  // Accepting normalises, so the expected lists are scaled. In the last case 1, 2, 3 becomes 2, 2,
  // 6 by typing, and dividing by the first coefficient gives 1, 1, 3. The other cases keep a
  // leading 1 and come out unscaled.
  const list_case cases[] = {
      {"Ins at the cursor", {1, 0.5L}, "<Down><Ins>3<Enter> ", {1, 3, 0.5L}},
      {"Esc removes the inserted coefficient", {1, 0.5L}, "<Down><Ins>3<Esc> ", {1, 0.5L}},
      {"Esc removes the appended coefficient", {1, 0.5L}, "<End><Down>3<Esc> ", {1, 0.5L}},
      {"Del at the cursor", {1, 0.5L, 0.25L}, "<Down><Del> ", {1, 0.25L}},
      {"Del spares the last coefficient", {1}, "<Del><Del> ", {1}},
      {"Del on the row after the last does nothing", {1, 0.5L}, "<End><Down><Del> ", {1, 0.5L}},
      {"Home and End", {1, 2, 3}, "<End>6<Enter><Home>2<Enter> ", {1, 1, 3}},
  };
  for (const list_case& c : cases) {
    SCOPED_TRACE(c.name);
    state.current = with_coefficients(c.num_before, {1});
    edit(c.keys);
    EXPECT_EQ(numerator(state.current), c.num_after);
  }
}

TEST_F(CoefficientEditor, ListsHoldAtMost33Coefficients) {
  // Index 32 is on the bottom row (19) once the view has scrolled to it.
  const auto highlighted = [this](std::size_t shot) { return attribute(attribute_shots[shot], 2, 19) == tk.colours[2]; };
  coefficients delay32(33, 0.0L);
  delay32[0] = 1;
  // 32 coefficients: the row after the last takes the 33rd, and then no more.
  state.current = with_coefficients(coefficients(delay32.begin(), delay32.end() - 1), {1});
  // End goes to index 31 and Down to the empty row for index 32, where the first shot is taken.
  // After 5 is entered the list is full, so the second Down has no row to go to and the cursor
  // stays on index 32.
  edit("<End><Down><CtrlAlt>5<Enter><Down><CtrlAlt><Esc>");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(cells(shots[0], 19, 2, 22), std::string(21, ' '));
  EXPECT_TRUE(highlighted(0));
  EXPECT_EQ(cells(shots[1], 19, 2, 22), " 32: 5.0000000000E+00");
  EXPECT_TRUE(highlighted(1));

  // 33: Down stops at the last one and Ins is refused with a beep.
  state.current = with_coefficients(delay32, {1});
  // Both lists of shots are emptied together, because highlighted() and the checks on the text use
  // the same index.
  shots.clear();
  attribute_shots.clear();
  edit("<End><Down><Ins><CtrlAlt><Esc>");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(cells(shots[0], 18, 2, 22), " 31: 0.0000000000E+00");
  EXPECT_EQ(cells(shots[0], 19, 2, 22), " 32: 0.0000000000E+00");
  EXPECT_TRUE(highlighted(0));
  EXPECT_GT(hm.frontend->tones_sounded(), 0u);
}

TEST_F(CoefficientEditor, ScreenShowsBothListsAndKAndScrolls) {
  coefficients twenty;
  for (int i = 0; i < 20; ++i) twenty.push_back(i + 1);
  state.current = with_coefficients(twenty, {1, -0.5L});
  state.current.K = 2;
  // The three shots show the view as opened, after End and after Home.
  edit("<CtrlAlt><End><CtrlAlt><Home><CtrlAlt><Esc>");
  ASSERT_EQ(shots.size(), 3u);
  const std::string& first = shots[0];
  EXPECT_EQ(cells(first, 4, 3, 13), " Numerador ");
  EXPECT_EQ(cells(first, 4, 43, 55), " Denominador ");
  EXPECT_EQ(cells(first, 21, 23, 40), " Factor constante ");
  EXPECT_EQ(cells(first, 22, 23, 42), "K = 2.0000000000E+00");
  EXPECT_EQ(cells(first, 5, 2, 22), "  0: 1.0000000000E+00");
  // Rows 5 to 19 show 15 coefficients, indices 0 to 14, and index i holds i + 1. After End the
  // last index, 19, is on the bottom row, so the top row shows 19 - 14 = 5.
  EXPECT_EQ(cells(first, 19, 2, 22), " 14: 1.5000000000E+01");
  // One column wider than the numerator's text, to take in the minus sign.
  EXPECT_EQ(cells(first, 6, 42, 63), "  1: -5.0000000000E-01");
  EXPECT_EQ(cells(first, 7, 42, 63), std::string(22, ' '));
  // End scrolls the last coefficient into the bottom row; Home back to the top.
  EXPECT_EQ(cells(shots[1], 19, 2, 22), " 19: 2.0000000000E+01");
  EXPECT_EQ(cells(shots[1], 5, 2, 5), "  5:");
  EXPECT_EQ(cells(shots[2], 5, 2, 5), "  0:");
}

}  // namespace
