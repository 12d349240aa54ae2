/*
 * Drives the commands that change the filter type and the approximation, and checks what they
 * leave behind. Each test puts a specification into current(), designed or not, queues the keys
 * the command will read and then calls it. The outcome is read from the same record, from the
 * screen copies and from the recorded rebuilds and redraws. Keys must be queued before the command
 * runs: an empty script means that no message may wait for a key, while "<CtrlAlt>x" copies the
 * screen and then dismisses the refusal.
 */
#include "systems/entry/specification_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "systems/design/iir_test_support.h"
#include "systems/entry/specification_design.h"
#include "systems/entry/specification_fixture.h"

namespace {

using namespace systems;
using iir_test::filter_row;

constexpr long double U = -1;
constexpr long double two_pi = 2 * iir_test::pi;

class TypeAndApproximation : public specification_test::SpecificationFixture {
 protected:
  // A specification as the screens leave it, designed when `design` is set (no message).
  void given(const filter_row& spec, bool design) {
    // Replaces the whole record, so nothing from an earlier case in the same test survives.
    current() = iir_test::record_of(spec);
    current().ok = 0;
    if (design) {
      keys("");
      // ASSERT needs a function returning void, which is why the helpers return nothing and check
      // the outcome themselves.
      ASSERT_TRUE(check_and_design(ctx, true));
      ASSERT_EQ(current().ok, 1);
    }
  }
  void given_bands(std::uint8_t tipo, std::vector<tipo_banda> bands, int n) {
    // A reference to the live record, so r.ok below shows the result of the design.
    tipo_ficha_filtro& r = current();
    r = initial_system();
    r.tipo = tipo;
    r.aproximacion = aprox_fir;
    r.datos = datos_fir;
    r.n = static_cast<std::int16_t>(n);
    r.n_bandas = static_cast<std::uint8_t>(bands.size());
    for (std::size_t k = 0; k < bands.size(); ++k) r.bandesp[k] = bands[k];
    keys("");
    ASSERT_TRUE(check_and_design(ctx, true));
    ASSERT_EQ(r.ok, 1);
  }
  // Items 1 to 4 are low-pass, band-pass, high-pass and band-stop; 5 is the multiband type and 7
  // the differentiator.
  void type_command(int item, std::string_view script = "") {
    keys(script);
    filter_type_command(ctx, item);
  }
  // The item is one more than the aproximacion value it selects: 2 gives Chebychev.
  void approximation(int item, std::string_view script = "") {
    keys(script);
    approximation_command(ctx, item);
  }
  // Searches the screen copies, so the script must take one while the message is up.
  bool refused() const { return seen("Especificaciones del filtro incorrectas"); }
};

// A passband 0 to 0.2 (1 dB) and a stopband 0.3 to 0.5 (40 dB).
std::vector<tipo_banda> two_bands() {
  // Each edge is stored as a frequency and as its pulsation; 0.5 goes with pi.
  return {{0, 0, 0, 0.2L, 0.2L * two_pi, 1}, {1, 0.3L, 0.3L * two_pi, 0.5L, iir_test::pi, 40}};
}

// Passband to 1 rad at 1 dB, stopband from 1.5 rad at 40 dB; n is -1 because the design finds the
// order.
constexpr filter_row low_pass{tipo_paso_bajo, aprox_butterworth, datos_paso_y_atenuada, 1, U, 1.5L, U, 1, U, 40, U, -1};

// The low-pass bands become table rows: wp1 = 1 gives 0 to about 0.159, and wa1 = 1.5 gives about
// 0.239 to 0.5. The IIR order is no length, so n becomes undefined.
TEST_F(TypeAndApproximation, AValidLowPassBecomesAMultibandTable) {
  given(low_pass, true);
  type_command(5, "<CtrlAlt>x");
  const tipo_ficha_filtro& r = current();
  EXPECT_EQ(r.tipo, tipo_multibanda);
  EXPECT_EQ(r.aproximacion, aprox_fir);
  EXPECT_EQ(r.datos, datos_fir);
  EXPECT_EQ(r.n, -1);
  ASSERT_EQ(r.n_bandas, 2);
  EXPECT_EQ(r.bandesp[0].kind, 0);
  EXPECT_EQ(static_cast<long double>(r.bandesp[0].fci), 0);
  EXPECT_EQ(r.bandesp[0].fcs, r.fp1);
  EXPECT_EQ(r.bandesp[0].a, r.ap1);
  EXPECT_EQ(r.bandesp[1].kind, 1);
  EXPECT_EQ(r.bandesp[1].fci, r.fa1);
  EXPECT_EQ(static_cast<long double>(r.bandesp[1].fcs), 0.5L);
  EXPECT_EQ(r.bandesp[1].a, r.aa1);
  // Without a length the table cannot be designed yet.
  EXPECT_TRUE(refused());
  EXPECT_EQ(r.ok, 0);
  EXPECT_EQ(rebuilds, (std::vector<std::pair<int, bool>>{{tipo_multibanda, true}}));
}

// Only a valid standard specification overwrites the table; otherwise the old bands and length
// stay in use.
TEST_F(TypeAndApproximation, AnInvalidSpecificationKeepsTheBandTable) {
  given_bands(tipo_multibanda, two_bands(), 20);
  current().tipo = tipo_paso_bajo;  // a low-pass that was never valid
  current().ok = 0;
  current().n = 20;
  type_command(7);  // the table passes the check again: no message
  EXPECT_EQ(current().tipo, tipo_derivador);
  EXPECT_EQ(current().n_bandas, 2);
  EXPECT_EQ(current().bandesp[0].fcs, common::real6(0.2L));
  EXPECT_EQ(current().n, 20);
  EXPECT_EQ(current().ok, 1);
}

TEST_F(TypeAndApproximation, BetweenBandTypesTheTableIsDesignedAgainWithTheOldLimits) {
  given_bands(tipo_multibanda, two_bands(), 20);
  // A marker different from the default 0.5: if it survives, the limits were not set anew.
  current().limf = 0.3L;
  type_command(7);
  EXPECT_EQ(current().tipo, tipo_derivador);
  EXPECT_EQ(current().ok, 1);
  EXPECT_EQ(current().n, 20);
  EXPECT_EQ(current().limf, common::real6(0.3L));
  EXPECT_EQ(rebuilds, (std::vector<std::pair<int, bool>>{{tipo_derivador, true}}));
}

TEST_F(TypeAndApproximation, ABandTypeBackToAStandardTypeStaysFir) {
  given_bands(tipo_multibanda, two_bands(), 20);
  type_command(1, "<CtrlAlt>x");
  EXPECT_EQ(current().tipo, tipo_paso_bajo);
  EXPECT_EQ(current().datos, datos_fir);
  EXPECT_EQ(current().aproximacion, aprox_fir);
  EXPECT_EQ(current().n, -1);  // the length is to be typed again
  EXPECT_TRUE(refused());
  EXPECT_EQ(rebuilds, (std::vector<std::pair<int, bool>>{{tipo_paso_bajo, true}}));
}

// The copy happens before the check, so it can be seen even though the specification is then
// refused.
TEST_F(TypeAndApproximation, TheSecondAttenuationOfABandTypeIsCarriedOver) {
  struct carry_case {
    const char* what;
    std::uint8_t aprox;
    int item;
    long double ap2, aa2;  // afterwards
  };
  // From ap1 = 1 and aa1 = 40, a band-pass may gain aa2 = 40 and a band-stop ap2 = 1, depending on
  // the approximation.
  const carry_case cases[] = {
      {"band-pass Butterworth takes aa1", aprox_butterworth, 2, U, 40},
      {"band-pass Chebychev takes aa1", aprox_chebychev, 2, U, 40},
      {"band-pass inverse Chebychev does not", aprox_chebychev_inverso, 2, U, U},
      {"band-stop Butterworth takes ap1", aprox_butterworth, 4, 1, U},
      {"band-stop inverse Chebychev takes ap1", aprox_chebychev_inverso, 4, 1, U},
      {"band-stop elliptic does not", aprox_eliptica, 4, U, U},
      {"high-pass takes nothing", aprox_butterworth, 3, U, U},
  };
  for (const carry_case& c : cases) {
    filter_row spec = low_pass;
    spec.aproximacion = c.aprox;
    given(spec, false);
    // Without this, refused() could find the message of the previous case.
    copies.clear();
    // A low-pass's edges make no valid band type: the check refuses after the copy.
    type_command(c.item, "<CtrlAlt>x");
    EXPECT_EQ(static_cast<long double>(current().ap2), c.ap2) << c.what;
    EXPECT_EQ(static_cast<long double>(current().aa2), c.aa2) << c.what;
    EXPECT_TRUE(refused()) << c.what;
  }
}

TEST_F(TypeAndApproximation, NewPlotLimitsOnlyForASystemThatWasNotValid) {
  given(low_pass, true);
  current().limf = 0.3L;
  type_command(1);
  EXPECT_EQ(current().ok, 1);
  EXPECT_EQ(current().limf, common::real6(0.3L));

  // limf still holds 0.3 here, so the 0.5 below can only come from new limits.
  current().ok = 0;
  type_command(1);
  EXPECT_EQ(current().ok, 1);
  EXPECT_EQ(static_cast<long double>(current().limf), 0.5L);
}

// A high-pass needs wa1 below wp1, and here 1.5 lies above 1. The new type is stored even though
// the check refuses it.
TEST_F(TypeAndApproximation, ALowPassSpecificationIsNoHighPass) {
  given(low_pass, true);
  type_command(3, "<CtrlAlt>x");
  EXPECT_EQ(current().tipo, tipo_paso_alto);
  EXPECT_EQ(current().ok, 0);
  EXPECT_TRUE(refused());
}

TEST_F(TypeAndApproximation, EveryApproximationRedesignsTheLowPass) {
  given(low_pass, true);
  current().limf = 0.3L;
  // Elliptic comes first, so order_before is then the order of the Butterworth design made by
  // given.
  for (int item = 4; item >= 1; --item) {
    const int order_before = current().n;
    approximation(item);
    EXPECT_EQ(current().aproximacion, item - 1);
    EXPECT_EQ(current().ok, 1) << item;
    EXPECT_GE(iir_test::attenuation_at(current(), 1.5L), 40 - 1e-6L) << item;
    EXPECT_EQ(current().limf, common::real6(0.3L)) << item;  // it was valid
    if (item == 4) {
      EXPECT_LT(current().n, order_before);  // elliptic needs fewer than Butterworth
    }
  }
  EXPECT_EQ(redraws, 4);
}

// Leaving FIR resets the plot limits even though the old design was valid, unlike a change between
// IIR approximations.
TEST_F(TypeAndApproximation, AnFirDesignTakesAnApproximationAsBothBands) {
  filter_row fir = low_pass;
  fir.aproximacion = aprox_fir;
  fir.datos = datos_fir;
  fir.n = 20;
  given(fir, true);
  current().limf = 0.3L;
  approximation(2);
  EXPECT_EQ(current().datos, datos_paso_y_atenuada);
  EXPECT_EQ(current().aproximacion, aprox_chebychev);
  EXPECT_EQ(current().ok, 1);
  EXPECT_EQ(static_cast<long double>(current().limf), 0.5L);  // new limits for the new kind
  // A denominator shows that the result is recursive; the FIR designs have nden 0.
  EXPECT_GT(current().nden, 0);
}

TEST_F(TypeAndApproximation, AnApproximationCopiesTheSecondAttenuationOrIsRefused) {
  given({tipo_elimina_banda, aprox_chebychev, datos_paso_y_atenuada, 0.5L, 2.5L, 1, 2, 1, U, 40, U, -1}, false);
  approximation(1);  // Butterworth takes ap2 from ap1 and then passes
  EXPECT_EQ(static_cast<long double>(current().ap2), 1);
  EXPECT_EQ(current().ok, 1);

  // With wa1 = 0.5 below wp1 = 1 no approximation can make this low-pass valid, yet the chosen one
  // is stored.
  given({tipo_paso_bajo, aprox_butterworth, datos_paso_y_atenuada, 1, U, 0.5L, U, 1, U, 40, U, -1}, false);
  approximation(3, "<CtrlAlt>x");
  EXPECT_EQ(current().aproximacion, aprox_chebychev_inverso);
  EXPECT_EQ(current().ok, 0);
  EXPECT_TRUE(refused());
}

TEST_F(TypeAndApproximation, BandTypesHaveNoApproximationAndUnknownItemsDoNothing) {
  given_bands(tipo_multibanda, two_bands(), 20);
  const tipo_ficha_filtro before = current();
  keys("");
  for (const int item : {1, 2, 3, 4}) approximation_command(ctx, item);
  for (const int item : {0, 5}) approximation_command(ctx, item);
  for (const int item : {0, 8}) filter_type_command(ctx, item);
  // Comparing the raw bytes covers the whole record, band table and plot limits included.
  EXPECT_EQ(std::memcmp(&before, &current(), sizeof before), 0);
  EXPECT_TRUE(rebuilds.empty());
}

}  // namespace
