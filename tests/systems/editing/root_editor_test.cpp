// "Editar ceros y polos": entries C·exp(jΘ) with Θ = τ·2π, the conjugates they stand for,
// Space writing the lists back (cancelled, with conjugates, coefficients computed), Escape
// leaving the system as it was, and the limit of 32 roots with conjugates.
#include "systems/editing/root_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "systems/editing/transfer_function_fixture.h"

namespace {

using namespace transfer_function_test;
using systems::tipo_ficha_filtro;

constexpr long double pi = std::numbers::pi_v<long double>;

// Fixture for the zero and pole editor. Each test prepares state.current, runs a key script
// through edit and then reads what the editor left in that same record, so a second edit in one
// test starts from the result of the first.
class RootEditor : public SystemDialogFixture {
 protected:
  void edit(std::string_view keys) {
    run_keys(keys, [&] { systems::edit_zeros_and_poles(ctx); });
  }
};

// One conversion: the modulus and the fraction tau as a user would type them, and the root
// expected from them.
struct polar_case {
  long double C, tau;
  xcomplex root;
};

TEST(RootFromPolar, RealWhenTwiceTauIsAnIntegerElseTheUpperMemberOfThePair) {
  const polar_case cases[] = {
      {0.5L, 0.5L, {-0.5L, 0}},
      {0.5L, 0, {0.5L, 0}},
      {2, 1, {2, 0}},
      {0.8L, 1.5L, {-0.8L, 0}},
      {0.8L, -0.5L, {-0.8L, 0}},
      {0.9L, 0.1L, {0.9L * std::cos(0.2L * pi), 0.9L * std::sin(0.2L * pi)}},
      {0.5L, 0.75L, {0, 0.5L}},   // below the axis: its conjugate stands for the pair
      {-0.5L, 0.25L, {0, 0.5L}},  // a negative modulus turns the root round
  };
  for (const polar_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "C = " << static_cast<double>(c.C) << ", tau = " << static_cast<double>(c.tau));
    const common::complex r = systems::root_from_polar(c.C, c.tau);
    EXPECT_NEAR(static_cast<double>(r.R), static_cast<double>(c.root.R), 1e-11);
    EXPECT_NEAR(static_cast<double>(r.I), static_cast<double>(c.root.I), 1e-11);
    // Real roots must have an imaginary part of exactly zero. A sine taken at π leaves a tiny
    // remainder that the tolerance above would accept, yet such a root would count as complex and
    // call for a conjugate.
    EXPECT_EQ(static_cast<long double>(r.I) == 0, c.root.I == 0);
  }
}

// Three typed entries give four roots, because the complex zero brings its conjugate with it.
// <Right> moves from the zeros to the poles and then to K, and the final space accepts the lists.
TEST_F(RootEditor, TypedEntriesBecomeRootsWithConjugatesAndCoefficients) {
  // Zero pair 0.9·exp(±j0.2π); poles -0.5 (C 0.5, τ 0.5) and 0.25; K 2.
  edit("0.9<Enter>0.1<Enter><Right>0.5<Enter>0.5<Enter>0.25<Enter>0<Enter><Right>2<Enter> ");
  const tipo_ficha_filtro& r = state.current;
  ASSERT_EQ(r.nceros, 2);
  ASSERT_EQ(r.npolos, 2);
  // The member above the axis is stored first and its conjugate follows directly. The two are
  // compared exactly, since the second has to mirror the stored first one and not a separately
  // rounded value.
  EXPECT_GT(static_cast<long double>(r.ceros[0].I), 0);
  EXPECT_EQ(static_cast<long double>(r.ceros[1].R), static_cast<long double>(r.ceros[0].R));
  EXPECT_EQ(static_cast<long double>(r.ceros[1].I), -static_cast<long double>(r.ceros[0].I));
  EXPECT_EQ(static_cast<long double>(r.polos[0].R), -0.5L);
  EXPECT_EQ(static_cast<long double>(r.polos[0].I), 0);
  EXPECT_EQ(static_cast<long double>(r.polos[1].R), 0.25L);
  EXPECT_EQ(static_cast<long double>(r.K), 2);
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(r.datos, systems::datos_ceros_y_polos);
  EXPECT_EQ(r.tipo, systems::tipo_funcion_transferencia);
  EXPECT_EQ(r.Rpta_Imp_Ini, -1);
  EXPECT_EQ(r.Rpta_Imp_Fin, -1);
  // Coefficients run down from the highest power with a leading 1, and K is kept out of them: the
  // zeros give z² - 1.8·cos(0.2π)·z + 0.81, and the poles give (z + 0.5)(z - 0.25) = z² + 0.25z -
  // 0.125.
  EXPECT_NEAR(static_cast<double>(r.num[1]), static_cast<double>(-1.8L * std::cos(0.2L * pi)), 1e-11);
  EXPECT_NEAR(static_cast<double>(r.num[2]), 0.81, 1e-11);
  EXPECT_NEAR(static_cast<double>(r.den[1]), 0.25, 1e-11);
  EXPECT_NEAR(static_cast<double>(r.den[2]), -0.125, 1e-11);
  // The reference response is built from the typed numbers and not from the stored roots, so an
  // error in the conversion from modulus and angle shows up here too.
  const root_values zeros = pair_at(0.9L, 0.2L * pi);
  expect_response(r, [&](long double w) {
    const xcomplex z{std::cos(w), std::sin(w)};
    xcomplex h{2, 0};
    for (const xcomplex& q : zeros) h = common::c_mul(h, common::c_sub(z, q));
    return common::c_div(h, common::c_mul(common::c_sub(z, {-0.5L, 0}), common::c_sub(z, {0.25L, 0})));
  }, 1e-10L);
  EXPECT_EQ(redraws, 1);
}

// Three stored zeros fill two rows, as the pair is shown once by its modulus and positive angle.
// The real zero shows its signed value and leaves the angle columns blank, and the row after it is
// empty.
TEST_F(RootEditor, RowsShowOneEntryPerPair) {
  state.current = given_system(1, {{0.375L, 0.5L}, {0.375L, -0.5L}, {-0.25L, 0}}, {{0.5L, 0}});
  edit("<CtrlAlt><Esc>");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(cells(shots[0], 4, 3, 32), " Ceros : C·exp(±j·Θ) ; Θ=τ·2π ");
  EXPECT_EQ(cells(shots[0], 4, 43, 72), " Polos : D·exp(±j·Θ) ; Θ=τ·2π ");
  // 0.375 ± 0.5j: modulus 0.625, argument 0.927295... = 0.1475836...·2π.
  EXPECT_EQ(cells(shots[0], 5, 2, 38), " C 1 = 6.250000E-01 Θ=1.475836E-01·2π");
  EXPECT_EQ(cells(shots[0], 6, 2, 20), " C 2 = -2.50000E-01");
  EXPECT_EQ(cells(shots[0], 6, 21, 38), std::string(18, ' '));
  EXPECT_EQ(cells(shots[0], 7, 2, 38), std::string(37, ' '));
  EXPECT_EQ(cells(shots[0], 5, 42, 60), " D 1 = 5.000000E-01");
}

// The script deletes, inserts and overwrites entries in the lists before Escape. Comparing the
// whole record byte by byte also catches changes in fields that the editor does not display.
TEST_F(RootEditor, EscapeLeavesTheSystemAsItWas) {
  state.current = given_system(3, pair_at(0.7L, 1.1L), joined(pair_at(0.6L, 0.4L), {{0.1L, 0}}));
  const tipo_ficha_filtro before = state.current;
  edit("<Del><Right>0.3<Enter>0.2<Enter><Ins>0.1<Enter>0<Enter><Left><Left>5<Enter><Esc>");
  EXPECT_TRUE(systems_test::same_bytes(state.current, before, 0, sizeof before));
  EXPECT_EQ(redraws, 0);
}

TEST_F(RootEditor, SpaceCancelsCommonRootsAndEditsInPlace) {
  // A zero typed at 0.5 where a pole is: both go; the pair's modulus edited to 0.8.
  state.current = given_system(1, {{-0.3L, 0}}, joined(pair_at(0.6L, 0.4L), {{0.5L, 0}}));
  edit("<Down>0.5<Enter>0<Enter><Right>0.8<Enter><Enter> ");
  const tipo_ficha_filtro& r = state.current;
  ASSERT_EQ(r.nceros, 1);
  // -0.3 has no exact binary form, so the expected value is passed through real6 to get the same
  // rounding as the stored one. Values such as -0.5 and 0.25 can be compared directly.
  EXPECT_EQ(static_cast<long double>(r.ceros[0].R), static_cast<long double>(common::real6(-0.3L)));
  ASSERT_EQ(r.npolos, 2);
  // The empty <Enter> after 0.8 keeps the old angle, so the pair at 0.6·exp(±j0.4) becomes
  // 0.8·exp(±j0.4).
  EXPECT_NEAR(static_cast<double>(common::c_modulus(common::widen(r.polos[0]))), 0.8, 1e-11);
  EXPECT_NEAR(static_cast<double>(common::c_argument(common::widen(r.polos[0]))), 0.4, 1e-11);
  EXPECT_EQ(static_cast<long double>(r.polos[1].I), -static_cast<long double>(r.polos[0].I));
  expect_response(r, [](long double w) {
    const xcomplex z{std::cos(w), std::sin(w)};
    const root_values poles = pair_at(0.8L, 0.4L);
    return common::c_div(common::c_sub(z, {-0.3L, 0}),
                         common::c_mul(common::c_sub(z, poles[0]), common::c_sub(z, poles[1])));
  }, 1e-10L);
}

// 318.31 is refused and the 2 typed next becomes the fraction; 2·2 is an integer, so the zero is
// real. Had 318.31 been taken, 2·318.31 = 636.62 would have made a pair instead.
TEST_F(RootEditor, FractionFromTheLimitUpIsAskedAgain) {
  edit("1<Enter>318.31<Enter>2<Enter> ");
  ASSERT_EQ(state.current.nceros, 1);
  EXPECT_EQ(static_cast<long double>(state.current.ceros[0].R), 1);
  edit("<Down>1<Enter>318.3<Enter> ");
  ASSERT_EQ(state.current.nceros, 3);  // 2·318.3 is no integer: a pair
}

// An unstable result is still written back: the pole at 1.5 stays in the record and ok is 0.
TEST_F(RootEditor, UnstablePolesAreReported) {
  edit("<Right>1.5<Enter>0<Enter> <CtrlAlt>x");
  EXPECT_TRUE(any_shot_shows("El sistema es inestable"));
  EXPECT_EQ(state.current.ok, 0);
  EXPECT_EQ(state.current.npolos, 1);
}

TEST_F(RootEditor, ListsHoldAtMost32RootsWithTheirConjugates) {
  // 15 pairs and one real zero: 31 roots. A new pair does not fit; a real root does.
  root_values zeros;
  for (int k = 0; k < 15; ++k) zeros = joined(zeros, pair_at(0.5L, 0.1L + 0.1L * k));
  zeros.push_back({0.2L, 0});
  state.current = given_system(1, zeros, {});
  // The fraction 0.25 would make a pair and 33 roots, so it is refused and asked again. The 0.5
  // typed next turns the same entry into the real zero -0.5, which is number 32.
  edit("<End><Down>0.5<Enter>0.25<Enter><CtrlAlt>x0.5<Enter> ");
  EXPECT_TRUE(any_shot_shows("Orden del sistema excesivo (n≤32)"));
  ASSERT_EQ(state.current.nceros, 32);
  EXPECT_EQ(static_cast<long double>(state.current.ceros[31].R), -0.5L);

  // With 32 the row after the last cannot be reached and Ins is refused with a beep.
  edit("<End><Down>0.7<Enter>0<Enter><Ins> ");
  // Since <Down> cannot leave the last row, 0.7 overwrites the zero -0.5 there instead of adding a
  // root.
  EXPECT_GT(hm.frontend->tones_sounded(), 0u);
  ASSERT_EQ(state.current.nceros, 32);
  EXPECT_EQ(static_cast<long double>(state.current.ceros[31].R), static_cast<long double>(common::real6(0.7L)));
}

}  // namespace
