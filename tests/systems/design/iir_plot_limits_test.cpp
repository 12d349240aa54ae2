// The plot limits a design starts with: frequency range, impulse-response length from the
// poles, and the attenuation and modulus scales from the specification.
#include <gtest/gtest.h>

#include <cmath>

#include "systems/design/iir_plot_limits.h"
#include "systems/design/iir_test_support.h"
#include "systems/entry/design_start.h"

namespace {

using systems::tipo_ficha_filtro;

constexpr std::uint8_t LP = systems::tipo_paso_bajo, BP = systems::tipo_paso_banda,
                       HP = systems::tipo_paso_alto, BS = systems::tipo_elimina_banda;

// Builds a record from initial_system with only the codes and the four attenuations replaced. An
// attenuation of -1 means that it is not given. The two limits are seeded with 7 and 8, values no
// row expects, so a limit left unset shows up as a failure.
tipo_ficha_filtro with_attenuations(std::uint8_t tipo, std::uint8_t aproximacion, std::uint8_t datos,
                                    long double ap1, long double ap2, long double aa1, long double aa2) {
  tipo_ficha_filtro r = systems::initial_system();
  r.tipo = tipo;
  r.aproximacion = aproximacion;
  r.datos = datos;
  r.ap1 = ap1;
  r.ap2 = ap2;
  r.aa1 = aa1;
  r.aa2 = aa2;
  r.limap = 7.0L;  // stale values from an earlier design
  r.limaa = 8.0L;
  return r;
}

TEST(IirPlotLimits, AttenuationScalesFollowTheSpecification) {
  // In these rows datos 1 gives both attenuations, 2 the order and the stopband one, 0 the order
  // and the passband one, and 3 zeros and poles. With both given, limaa is twice the stopband
  // attenuation and limap ten times the passband one, but no more than limaa: 10 dB and 20 dB give
  // 40 and min(100, 40) = 40. With the stopband alone limap is limaa / 6 (60 dB: 120 and 20); with
  // the passband alone limaa is 5 limap (1 dB: 10 and 50).
  struct row {
    const char* what;
    std::uint8_t tipo, aproximacion, datos;
    long double ap1, ap2, aa1, aa2;
    long double limaa, limap;
  };
  const row rows[] = {
      {"both bands", LP, 0, 1, 1, -1, 40, -1, 80, 10},
      {"both bands, band-pass takes the larger stopband", BP, 0, 1, 1, -1, 40, 50, 100, 10},
      {"both bands, band-stop takes the larger passband", BS, 2, 1, 0.5L, 2, 40, -1, 80, 20},
      {"passband scale capped by the stopband one", HP, 1, 1, 10, -1, 20, -1, 40, 40},
      {"order and stopband", LP, 0, 2, -1, -1, 60, -1, 120, 20},
      {"order and stopband, band-pass Butterworth pair", BP, 0, 2, -1, -1, 30, 45, 90, 15},
      {"order and stopband, band-pass Chebychev pair", BP, 1, 2, -1, -1, 45, 30, 90, 15},
      {"order and stopband, band-pass inverse: first edge", BP, 2, 2, -1, -1, 30, 45, 60, 10},
      {"order and passband", LP, 0, 0, 1, -1, -1, -1, 50, 10},
      {"order and passband, band-stop Butterworth pair", BS, 0, 0, 1, 3, -1, -1, 150, 30},
      {"order and passband, band-stop inverse pair", BS, 2, 0, 3, 1, -1, -1, 150, 30},
      {"order and passband, band-stop Chebychev: first edge", BS, 1, 0, 1, 3, -1, -1, 50, 10},
      // A given system keeps no attenuation scale: the stale limap is capped at -1.
      {"zeros and poles", LP, 5, 3, 1, -1, 40, -1, -1, -1},
  };
  for (const row& c : rows) {
    SCOPED_TRACE(c.what);
    tipo_ficha_filtro r = with_attenuations(c.tipo, c.aproximacion, c.datos, c.ap1, c.ap2, c.aa1, c.aa2);
    systems::choose_default_plot_limits(r);
    EXPECT_NEAR(static_cast<double>(r.limaa), static_cast<double>(c.limaa), 1e-9);
    EXPECT_NEAR(static_cast<double>(r.limap), static_cast<double>(c.limap), 1e-9);
    // From here on the expected values are the same for every row, so these limits do not depend
    // on the type, the approximation or the attenuations of an IIR record.
    EXPECT_EQ(static_cast<long double>(r.limf0), 0);
    EXPECT_EQ(static_cast<long double>(r.limf), 0.5L);
    EXPECT_EQ(static_cast<long double>(r.lima0), 0);
    EXPECT_EQ(static_cast<long double>(r.limmp), 1);
    EXPECT_EQ(static_cast<long double>(r.limma), 1);
    EXPECT_EQ(static_cast<long double>(r.semieje), -1);
    EXPECT_EQ(r.Rpta_Imp_Ini, 0);
  }
}

TEST(IirPlotLimits, FirScalesShowTheRippleBand) {
  // delta = (1 - 10^(-P/20)) / (1 + 10^(-P/20)); lima0 = 40 log10(1 - delta), limmp = limma =
  // 1 + 2 delta. P = 1 dB: delta = 0.0575011.
  struct row {
    const char* what;
    tipo_ficha_filtro r;
    long double limaa, limap, lima0, limmp;
  };
  tipo_ficha_filtro low = with_attenuations(LP, 4, 5, 1, -1, 40, -1);
  tipo_ficha_filtro stop = with_attenuations(BS, 4, 5, 0.5L, 1, 30, -1);
  // The four attenuations are undefined here, so the scales can come only from the band table.
  tipo_ficha_filtro bands = with_attenuations(systems::tipo_multibanda, 4, 5, -1, -1, -1, -1);
  bands.n_bandas = 4;
  const std::pair<std::uint8_t, long double> table[] = {{0, 0.5L}, {1, 30}, {0, 1}, {1, 50}};
  for (std::size_t b = 0; b < 4; ++b) {
    // Kind 0 is a passband, where a is its ripple, and kind 1 a stopband, where a is its
    // attenuation. The largest of each are 1 and 50, hence limap 10 and limaa 100.
    bands.bandesp[b].kind = table[b].first;
    bands.bandesp[b].a = table[b].second;
  }
  tipo_ficha_filtro stopbands_only = bands;
  // Turning the two passbands into stopbands leaves their small values, 0.5 and 1, in the table.
  // They do not matter to limaa, since 50 is still the largest.
  stopbands_only.bandesp[0].kind = 1;
  stopbands_only.bandesp[2].kind = 1;
  tipo_ficha_filtro passbands_only = bands;
  // The replaced bands have ripples of 0.2 and 0.3, below the 1 of band 2, so the ripple limits
  // stay those of 1 dB.
  passbands_only.bandesp[1] = {0, {}, {}, {}, {}, common::real6(0.2L)};
  passbands_only.bandesp[3] = {0, {}, {}, {}, {}, common::real6(0.3L)};

  const row rows[] = {
      {"low-pass", low, 80, 10, -1.0287664318L, 1.1150022556L},
      {"band-stop takes the larger ripple", stop, 60, 10, -1.0287664318L, 1.1150022556L},
      {"band table: largest of each kind", bands, 100, 10, -1.0287664318L, 1.1150022556L},
      {"no passband: no ripple", stopbands_only, 100, 0, 0, 1},
      // No stopband: limaa = 0 makes both attenuation limits undefined.
      {"no stopband", passbands_only, -1, -1, -1.0287664318L, 1.1150022556L},
  };
  for (const row& c : rows) {
    SCOPED_TRACE(c.what);
    tipo_ficha_filtro r = c.r;
    systems::choose_default_plot_limits(r);
    EXPECT_NEAR(static_cast<double>(r.limaa), static_cast<double>(c.limaa), 1e-9);
    EXPECT_NEAR(static_cast<double>(r.limap), static_cast<double>(c.limap), 1e-9);
    EXPECT_NEAR(static_cast<double>(r.lima0), static_cast<double>(c.lima0), 1e-6);
    EXPECT_NEAR(static_cast<double>(r.limmp), static_cast<double>(c.limmp), 1e-6);
    // limma has no column of its own: it is expected to equal limmp.
    EXPECT_NEAR(static_cast<double>(r.limma), static_cast<double>(c.limmp), 1e-6);
  }
}

TEST(IirPlotLimits, ImpulseResponseEndsWhereTheSlowestPoleHasDecayed) {
  // Without a pole away from the origin the end is nnum + 5, as in 20 + 5 = 25. Otherwise it
  // follows the largest pole modulus and stops at 511: 0.999 would need about 4608 samples. A
  // modulus of 1 or more never decays and also gives 511.
  struct row {
    const char* what;
    long double pole_modulus;  // 0: no poles
    int nden, nnum;
    std::int32_t end;
  };
  const row rows[] = {
      {"no denominator", 0, 0, 20, 25},
      {"every pole at the origin", 0, 2, 6, 11},
      {"0.9: -4.61 / ln 0.9 = 43.75", 0.9L, 2, 2, 44},
      {"0.5: 6.65", 0.5L, 1, 1, 7},
      {"slow pole beyond 511", 0.999L, 2, 2, 511},
      {"pole on the circle", 1, 2, 2, 511},
      {"pole outside", 1.2L, 2, 2, 511},
  };
  for (const row& c : rows) {
    SCOPED_TRACE(c.what);
    tipo_ficha_filtro r = systems::initial_system();
    r.nden = static_cast<std::uint8_t>(c.nden);
    r.nnum = static_cast<std::uint8_t>(c.nnum);
    r.npolos = static_cast<std::uint8_t>(c.nden);
    // A pair at the given modulus and a faster real pole.
    if (c.nden >= 1) r.polos[0] = {common::real6(c.pole_modulus * std::cos(0.3L)), common::real6(c.pole_modulus * std::sin(0.3L))};
    // The second pole negates the imaginary part already rounded to real6, so the two are exact
    // conjugates.
    if (c.nden >= 2) r.polos[1] = {r.polos[0].R, common::real6(-static_cast<long double>(r.polos[0].I))};
    // A single pole has no conjugate, so the complex value stored above is replaced by a real pole
    // of the same modulus.
    if (c.nden == 1) r.polos[0] = {common::real6(c.pole_modulus), common::real6(0.0L)};
    // The length is checked on its own first, then as the field that choose_default_plot_limits
    // fills from the same record.
    EXPECT_EQ(systems::impulse_response_end(r), c.end);
    systems::choose_default_plot_limits(r);
    EXPECT_EQ(r.Rpta_Imp_Fin, c.end);
  }
}

class DesignStart : public iir_test::DesignFixture {};

TEST_F(DesignStart, ChoosesLimitsOnlyWhenAskedAndOnlyAfterASuccess) {
  // A Butterworth low-pass with 1 dB at 0.2 pi and 40 dB at 0.3 pi. The order is left at -1
  // because the design has to estimate it.
  const iir_test::filter_row filter{LP, 0, 1, 0.2L * iir_test::pi, -1, 0.3L * iir_test::pi, -1, 1, -1, 40, -1, -1};
  for (const bool new_limits : {false, true}) {
    tipo_ficha_filtro r = iir_test::record_of(filter);
    // A marker that differs from the 80 (2 * 40 dB) a new choice would give, so the check below
    // can tell kept limits from chosen ones.
    r.limaa = 5.0L;
    allow_messages(0);
    systems::design_system(tk, r, marks, new_limits);
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(r.n, 12);
    EXPECT_EQ(static_cast<long double>(r.limaa), new_limits ? 80.0L : 5.0L);
  }
  // A refused design keeps its limits.
  tipo_ficha_filtro refused = iir_test::record_of({HP, 0, 0, 1, -1, -1, -1, 1, -1, -1, -1, 33});
  // New limits are requested in this call, so the 5 can survive only because the design ended with
  // ok at 0.
  refused.limaa = 5.0L;
  allow_messages(1);
  systems::design_system(tk, refused, marks, true);
  EXPECT_EQ(refused.ok, 0);
  EXPECT_EQ(static_cast<long double>(refused.limaa), 5.0L);
  // Without a valid specification nothing is designed.
  tipo_ficha_filtro invalid = iir_test::record_of(filter);
  invalid.ok = 0;
  allow_messages(0);
  systems::design_system(tk, invalid, marks, true);
  EXPECT_EQ(invalid.ok, 0);
  EXPECT_EQ(invalid.npolos, 0);
}

TEST_F(DesignStart, SystemGivenByZerosAndPolesGetsItsCoefficientsBack) {
  tipo_ficha_filtro r = systems::initial_system();
  r.datos = systems::datos_ceros_y_polos;
  // Here ok starts at 0 and the coefficients are still computed, unlike the invalid specification
  // in the test above, which is left undesigned.
  r.ok = 0;
  r.npolos = 2;
  r.polos[0] = {common::real6(0.5L), common::real6(0.5L)};
  r.polos[1] = {common::real6(0.5L), common::real6(-0.5L)};
  r.nceros = 2;
  r.ceros[0] = {common::real6(-1.0L), common::real6(0.0L)};
  r.ceros[1] = {common::real6(-1.0L), common::real6(0.0L)};
  allow_messages(0);
  systems::design_system(tk, r, marks, true);
  ASSERT_EQ(r.nden, 2);
  // The poles 0.5 +- 0.5j multiply out to z^2 - z + 0.5, and the double zero at -1 to z^2 + 2z +
  // 1. Index 0 holds the leading coefficient. All these values are exact in binary, so the
  // comparisons need no tolerance.
  EXPECT_EQ(static_cast<long double>(r.den[1]), -1);
  EXPECT_EQ(static_cast<long double>(r.den[2]), 0.5L);
  ASSERT_EQ(r.nnum, 2);
  EXPECT_EQ(static_cast<long double>(r.num[1]), 2);
  EXPECT_EQ(static_cast<long double>(r.num[2]), 1);
}

}  // namespace
