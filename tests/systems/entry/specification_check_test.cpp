/*
 * Runs specification_valid over tables of filter specifications and compares its verdict with the
 * one each row expects. A row first becomes a tipo_ficha_filtro, through iir_test::record_of for
 * rows of single edges and field by field for band tables, and the check then works on that
 * record. What is demanded depends on the kind of data the record names, so the three IIR ways and
 * the FIR way have separate tests. The check can also write into the record, filling one undefined
 * attenuation of a pair from the other, so every case gets a record of its own.
 */
#include "systems/entry/specification_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "systems/design/iir_test_support.h"
#include "systems/design/system_record.h"

namespace {

using iir_test::filter_row;
using iir_test::pi;
using namespace systems;

// A row that passes with U in a field shows that the check either does not need that field for
// this design or fills it from its partner.
constexpr long double U = -1;  // undefined

struct check_case {
  const char* what;
  // Rows are positional: tipo, aproximacion, datos, then wp1, wp2, wa1, wa2, ap1, ap2, aa1, aa2
  // and n. Edges are pulsations in radians up to pi, attenuations are in dB. A value put one place
  // off still compiles, so count the places when adding a row.
  filter_row spec;
  bool valid;
};

void expect_cases(const std::vector<check_case>& cases) {
  for (const check_case& c : cases) {
    // Built anew for each case because the check may change it; an attenuation filled in for one
    // row must not reach the next.
    tipo_ficha_filtro r = iir_test::record_of(c.spec);
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the label tells
    // which row failed.
    EXPECT_EQ(specification_valid(r), c.valid) << c.what;
  }
}

constexpr std::uint8_t LP = tipo_paso_bajo, BP = tipo_paso_banda, HP = tipo_paso_alto, BS = tipo_elimina_banda;
constexpr std::uint8_t BU = aprox_butterworth, CH = aprox_chebychev, IC = aprox_chebychev_inverso,
                       EL = aprox_eliptica, FIR = aprox_fir;
// The value of datos decides which half of a row counts: the order with one band, both bands
// without an order, or the FIR data.
constexpr std::uint8_t ORDER_PASS = datos_orden_y_paso, PASS_STOP = datos_paso_y_atenuada,
                       ORDER_STOP = datos_orden_y_atenuada, FIR_DATOS = datos_fir;

// With the order given, the stopband edges matter only to the inverse Chebychev and elliptic
// designs; the Butterworth and Chebychev rows pass with wa1 undefined. An attenuation must lie
// above 0.01 dB and may reach 180, so 0.01 and 180.5 fail. Band-pass and band-stop need an even n:
// 4 passes, while 5 and 3 fail. A high-pass accepts n 3.
TEST(SpecificationCheck, OrderAndPassband) {
  // The stopband must lie on the proper side of wp1 = 1. For the inverse Chebychev low-pass wa1 =
  // 1.5 passes and 0.9 fails; for the high-pass 0.5 passes and 1.2 fails. A band-stop with
  // passband edges 1 and 2 takes the stopband 1.2 to 1.8 but not 0.9 to 1.8. An edge at pi is
  // accepted only as wp2 of the Butterworth band-pass.
  expect_cases({
      {"low-pass wp1 1, 3 dB, n 4", {LP, BU, ORDER_PASS, 1, U, U, U, 3, U, U, U, 4}, true},
      {"low-pass n 0", {LP, BU, ORDER_PASS, 1, U, U, U, 3, U, U, U, 0}, false},
      {"low-pass wp1 at pi", {LP, BU, ORDER_PASS, pi, U, U, U, 3, U, U, U, 4}, false},
      {"low-pass wp1 0", {LP, BU, ORDER_PASS, 0, U, U, U, 3, U, U, U, 4}, false},
      {"low-pass 0.01 dB", {LP, BU, ORDER_PASS, 1, U, U, U, 0.01L, U, U, U, 4}, false},
      {"low-pass 180 dB", {LP, BU, ORDER_PASS, 1, U, U, U, 180, U, U, U, 4}, true},
      {"low-pass 180.5 dB", {LP, BU, ORDER_PASS, 1, U, U, U, 180.5L, U, U, U, 4}, false},
      {"low-pass Chebychev needs no stopband", {LP, CH, ORDER_PASS, 1, U, U, U, 3, U, U, U, 5}, true},
      {"low-pass inverse Chebychev wa1 above wp1", {LP, IC, ORDER_PASS, 1, U, 1.5L, U, 3, U, U, U, 4}, true},
      {"low-pass inverse Chebychev wa1 below wp1", {LP, IC, ORDER_PASS, 1, U, 0.9L, U, 3, U, U, U, 4}, false},
      {"low-pass elliptic wa1 at pi", {LP, EL, ORDER_PASS, 1, U, pi, U, 3, U, U, U, 4}, false},
      {"band-pass n 4", {BP, BU, ORDER_PASS, 1, 2, U, U, 3, U, U, U, 4}, true},
      {"band-pass odd n", {BP, BU, ORDER_PASS, 1, 2, U, U, 3, U, U, U, 5}, false},
      {"band-pass wp2 at pi", {BP, BU, ORDER_PASS, 1, pi, U, U, 3, U, U, U, 4}, true},
      {"band-pass wp2 not above wp1", {BP, BU, ORDER_PASS, 1, 1, U, U, 3, U, U, U, 4}, false},
      {"band-pass elliptic", {BP, EL, ORDER_PASS, 1, 2, 0.5L, 2.5L, 3, U, U, U, 4}, true},
      {"band-pass elliptic wa2 at pi", {BP, EL, ORDER_PASS, 1, 2, 0.5L, pi, 3, U, U, U, 4}, false},
      {"band-pass inverse Chebychev wa1 above wp1", {BP, IC, ORDER_PASS, 1, 2, 1.2L, 2.5L, 3, U, U, U, 4}, false},
      {"high-pass odd n", {HP, BU, ORDER_PASS, 1, U, U, U, 3, U, U, U, 3}, true},
      {"high-pass inverse Chebychev wa1 below wp1", {HP, IC, ORDER_PASS, 1, U, 0.5L, U, 3, U, U, U, 3}, true},
      {"high-pass inverse Chebychev wa1 above wp1", {HP, IC, ORDER_PASS, 1, U, 1.2L, U, 3, U, U, U, 3}, false},
      {"band-stop", {BS, BU, ORDER_PASS, 1, 2, U, U, 3, 2, U, U, 4}, true},
      {"band-stop ap2 taken from ap1", {BS, BU, ORDER_PASS, 1, 2, U, U, 3, U, U, U, 4}, true},
      {"band-stop wp2 at pi", {BS, BU, ORDER_PASS, 1, pi, U, U, 3, 3, U, U, 4}, false},
      {"band-stop Butterworth ap2 beyond 180", {BS, BU, ORDER_PASS, 1, 2, U, U, 3, 200, U, U, 4}, false},
      {"band-stop Chebychev ignores ap2", {BS, CH, ORDER_PASS, 1, 2, U, U, 3, 200, U, U, 4}, true},
      {"band-stop inverse Chebychev stopband inside", {BS, IC, ORDER_PASS, 1, 2, 1.2L, 1.8L, 3, 3, U, U, 4}, true},
      {"band-stop inverse Chebychev wa1 below wp1", {BS, IC, ORDER_PASS, 1, 2, 0.9L, 1.8L, 3, 3, U, U, 4}, false},
      {"band-stop odd n", {BS, BU, ORDER_PASS, 1, 2, U, U, 3, 3, U, U, 3}, false},
  });
}

// Here n stays -1 and the rows still pass, because the two bands are enough to define the design.
// The passband attenuation must be strictly below the stopband one, so 40 against 40 fails, and
// the edges must be strictly ordered, so wa1 = wp1 = 1 fails too.
TEST(SpecificationCheck, PassbandAndStopband) {
  // Only the outermost edge of a two-edged type may be pi: wa2 of the band-pass and wp2 of the
  // band-stop. The second attenuation is compared as well where the approximation uses it. With
  // ap1 = 3, aa2 = 2 fails for a Butterworth band-pass but is ignored by the inverse Chebychev;
  // likewise ap2 = 50 over aa1 = 40 passes only because the Chebychev band-stop ignores ap2.
  expect_cases({
      {"low-pass", {LP, BU, PASS_STOP, 1, U, 1.5L, U, 3, U, 40, U, -1}, true},
      {"low-pass 180 dB", {LP, BU, PASS_STOP, 1, U, 1.5L, U, 3, U, 180, U, -1}, true},
      {"low-pass 181 dB", {LP, BU, PASS_STOP, 1, U, 1.5L, U, 3, U, 181, U, -1}, false},
      {"low-pass ap1 not below aa1", {LP, BU, PASS_STOP, 1, U, 1.5L, U, 40, U, 40, U, -1}, false},
      {"low-pass 0.01 dB passband", {LP, BU, PASS_STOP, 1, U, 1.5L, U, 0.01L, U, 40, U, -1}, false},
      {"low-pass wa1 equal to wp1", {LP, BU, PASS_STOP, 1, U, 1, U, 3, U, 40, U, -1}, false},
      {"low-pass wa1 at pi", {LP, BU, PASS_STOP, 1, U, pi, U, 3, U, 40, U, -1}, false},
      {"low-pass undefined edge", {LP, BU, PASS_STOP, U, U, 1.5L, U, 3, U, 40, U, -1}, false},
      {"band-pass", {BP, BU, PASS_STOP, 1, 2, 0.5L, 2.5L, 3, U, 40, 30, -1}, true},
      {"band-pass wa2 at pi", {BP, BU, PASS_STOP, 1, 2, 0.5L, pi, 3, U, 40, 30, -1}, true},
      {"band-pass aa2 below ap1", {BP, BU, PASS_STOP, 1, 2, 0.5L, 2.5L, 3, U, 40, 2, -1}, false},
      {"band-pass aa2 taken from aa1", {BP, CH, PASS_STOP, 1, 2, 0.5L, 2.5L, 3, U, 40, U, -1}, true},
      {"band-pass inverse Chebychev ignores aa2", {BP, IC, PASS_STOP, 1, 2, 0.5L, 2.5L, 3, U, 40, 2, -1}, true},
      {"band-pass edges out of order", {BP, BU, PASS_STOP, 1, 2, 1.5L, 2.5L, 3, U, 40, 30, -1}, false},
      {"high-pass", {HP, BU, PASS_STOP, 1, U, 0.5L, U, 3, U, 40, U, -1}, true},
      {"high-pass wp1 at pi", {HP, BU, PASS_STOP, pi, U, 0.5L, U, 3, U, 40, U, -1}, false},
      {"high-pass low-pass edges", {HP, BU, PASS_STOP, 1, U, 1.5L, U, 3, U, 40, U, -1}, false},
      {"band-stop", {BS, BU, PASS_STOP, 0.5L, 2.5L, 1, 2, 3, 3, 40, U, -1}, true},
      {"band-stop wp2 at pi", {BS, BU, PASS_STOP, 0.5L, pi, 1, 2, 3, 3, 40, U, -1}, true},
      {"band-stop ap2 not below aa1", {BS, IC, PASS_STOP, 0.5L, 2.5L, 1, 2, 3, 40, 40, U, -1}, false},
      {"band-stop Chebychev ignores ap2", {BS, CH, PASS_STOP, 0.5L, 2.5L, 1, 2, 3, 50, 40, U, -1}, true},
      {"band-stop stopband outside", {BS, BU, PASS_STOP, 1, 2, 0.5L, 2.5L, 3, 3, 40, U, -1}, false},
  });
}

TEST(SpecificationCheck, OrderAndStopband) {
  // The passband edge must lie on the proper side of the stopband: with wa1 = 1.5 a Chebychev
  // low-pass takes wp1 = 1 and refuses 1.6. Unlike the test with both bands, wa2 = pi is refused
  // for the band-pass here, and so is wp2 = pi for the elliptic band-stop.
  expect_cases({
      {"low-pass", {LP, BU, ORDER_STOP, U, U, 1.5L, U, U, U, 40, U, 4}, true},
      {"low-pass 180 dB", {LP, BU, ORDER_STOP, U, U, 1.5L, U, U, U, 180, U, 4}, true},
      {"low-pass n 0", {LP, BU, ORDER_STOP, U, U, 1.5L, U, U, U, 40, U, 0}, false},
      {"low-pass Chebychev wp1 below wa1", {LP, CH, ORDER_STOP, 1, U, 1.5L, U, U, U, 40, U, 4}, true},
      {"low-pass Chebychev wp1 above wa1", {LP, CH, ORDER_STOP, 1.6L, U, 1.5L, U, U, U, 40, U, 4}, false},
      {"band-pass", {BP, BU, ORDER_STOP, U, U, 0.5L, 2.5L, U, U, 40, 30, 4}, true},
      {"band-pass odd n", {BP, BU, ORDER_STOP, U, U, 0.5L, 2.5L, U, U, 40, 30, 5}, false},
      {"band-pass aa2 at 0.01", {BP, BU, ORDER_STOP, U, U, 0.5L, 2.5L, U, U, 40, 0.01L, 4}, false},
      {"band-pass wa2 at pi", {BP, BU, ORDER_STOP, U, U, 0.5L, pi, U, U, 40, 30, 4}, false},
      {"band-pass elliptic passband inside", {BP, EL, ORDER_STOP, 1, 2, 0.5L, 2.5L, U, U, 40, U, 4}, true},
      {"band-pass elliptic wp1 below wa1", {BP, EL, ORDER_STOP, 0.4L, 2, 0.5L, 2.5L, U, U, 40, U, 4}, false},
      {"high-pass 179.9 dB", {HP, BU, ORDER_STOP, U, U, 1, U, U, U, 179.9L, U, 3}, true},
      {"high-pass 180 dB", {HP, BU, ORDER_STOP, U, U, 1, U, U, U, 180, U, 3}, false},
      {"high-pass Chebychev wp1 above wa1", {HP, CH, ORDER_STOP, 1.5L, U, 1, U, U, U, 40, U, 3}, true},
      {"high-pass Chebychev wp1 at pi", {HP, CH, ORDER_STOP, pi, U, 1, U, U, U, 40, U, 3}, false},
      {"band-stop", {BS, BU, ORDER_STOP, U, U, 1, 2, U, U, 40, U, 4}, true},
      {"band-stop 180 dB", {BS, BU, ORDER_STOP, U, U, 1, 2, U, U, 180, U, 4}, false},
      {"band-stop odd n", {BS, BU, ORDER_STOP, U, U, 1, 2, U, U, 40, U, 3}, false},
      {"band-stop elliptic passbands outside", {BS, EL, ORDER_STOP, 0.5L, 2.5L, 1, 2, U, U, 40, U, 4}, true},
      {"band-stop elliptic wp2 at pi", {BS, EL, ORDER_STOP, 0.5L, pi, 1, 2, U, U, 40, U, 4}, false},
  });
}

// For FIR designs n holds the length minus one, so L 21 is written as 20. Lengths 4 to 33 are
// accepted, that is n from 3 to 32; the rows with 2 and 33 stand just outside. A band-stop also
// needs an even n, so 20 passes and 21 fails, although a high-pass takes 21.
TEST(SpecificationCheck, FirStandardTypesAndLengths) {
  // Both attenuations of a pair count for FIR: aa2 = 0.5 under ap1 = 1 fails, and so does ap2 = 50
  // over aa1 = 40. An undefined second one takes the value of the first and passes.
  expect_cases({
      {"low-pass L 21", {LP, FIR, FIR_DATOS, 1, U, 1.5L, U, 1, U, 40, U, 20}, true},
      {"low-pass L 3", {LP, FIR, FIR_DATOS, 1, U, 1.5L, U, 1, U, 40, U, 2}, false},
      {"low-pass L 4", {LP, FIR, FIR_DATOS, 1, U, 1.5L, U, 1, U, 40, U, 3}, true},
      {"low-pass L 33", {LP, FIR, FIR_DATOS, 1, U, 1.5L, U, 1, U, 40, U, 32}, true},
      {"low-pass L 34", {LP, FIR, FIR_DATOS, 1, U, 1.5L, U, 1, U, 40, U, 33}, false},
      {"low-pass length undefined", {LP, FIR, FIR_DATOS, 1, U, 1.5L, U, 1, U, 40, U, -1}, false},
      {"low-pass 181 dB", {LP, FIR, FIR_DATOS, 1, U, 1.5L, U, 1, U, 181, U, 20}, false},
      {"band-pass", {BP, FIR, FIR_DATOS, 1, 2, 0.5L, 2.5L, 1, U, 40, 30, 20}, true},
      {"band-pass aa2 taken from aa1", {BP, FIR, FIR_DATOS, 1, 2, 0.5L, 2.5L, 1, U, 40, U, 20}, true},
      {"band-pass aa2 below ap1", {BP, FIR, FIR_DATOS, 1, 2, 0.5L, 2.5L, 1, U, 40, 0.5L, 20}, false},
      {"high-pass", {HP, FIR, FIR_DATOS, 1, U, 0.5L, U, 1, U, 40, U, 21}, true},
      {"high-pass wa1 equal to wp1", {HP, FIR, FIR_DATOS, 1, U, 1, U, 1, U, 40, U, 21}, false},
      {"band-stop even n (odd L)", {BS, FIR, FIR_DATOS, 0.5L, 2.5L, 1, 2, 1, 1, 40, U, 20}, true},
      {"band-stop odd n (even L)", {BS, FIR, FIR_DATOS, 0.5L, 2.5L, 1, 2, 1, 1, 40, U, 21}, false},
      {"band-stop ap2 taken from ap1", {BS, FIR, FIR_DATOS, 0.5L, 2.5L, 1, 2, 1, U, 40, U, 20}, true},
      {"band-stop ap2 above aa1", {BS, FIR, FIR_DATOS, 0.5L, 2.5L, 1, 2, 1, 50, 40, U, 20}, false},
      {"band-stop wp2 at pi", {BS, FIR, FIR_DATOS, 0.5L, pi, 1, 2, 1, 1, 40, U, 20}, true},
  });
}

// The numbers in these rows describe an acceptable low-pass; the refusal comes from datos or tipo
// alone. The FIR transfer function, for instance, repeats the accepted L 21 row with only tipo
// changed.
TEST(SpecificationCheck, SystemsThatAreNoDesignNeverPass) {
  expect_cases({
      {"zeros and poles", {LP, BU, datos_ceros_y_polos, 1, U, 1.5L, U, 3, U, 40, U, 4}, false},
      {"coefficients", {LP, BU, datos_coeficientes, 1, U, 1.5L, U, 3, U, 40, U, 4}, false},
      {"transfer function, FIR", {tipo_funcion_transferencia, FIR, FIR_DATOS, 1, U, 1.5L, U, 1, U, 40, U, 20}, false},
      {"transfer function, IIR", {tipo_funcion_transferencia, BU, PASS_STOP, 1, U, 1.5L, U, 3, U, 40, U, 4}, false},
  });
}

// The copy works in both directions, but only for a pair that the type and approximation use: ap1
// and ap2 for a band-stop, aa1 and aa2 for a band-pass.
TEST(SpecificationCheck, OneUndefinedAttenuationOfAPairTakesTheOther) {
  struct copy_case {
    const char* what;
    filter_row spec;
    long double ap1, ap2, aa1, aa2;  // after the check
  };
  // With ap1 undefined and ap2 = 2 a Butterworth band-stop ends with 2 in both; the Chebychev one
  // leaves its undefined ap2 alone. With only aa2 = 30 a Chebychev band-pass gets aa1 = 30,
  // whereas the elliptic one keeps aa1 undefined. FIR fills the pair for both types, and a
  // low-pass has no pair to fill.
  const copy_case cases[] = {
      {"band-stop Butterworth ap1 from ap2", {BS, BU, PASS_STOP, 0.5L, 2.5L, 1, 2, U, 2, 40, U, -1}, 2, 2, 40, U},
      {"band-stop inverse Chebychev ap2 from ap1", {BS, IC, PASS_STOP, 0.5L, 2.5L, 1, 2, 2, U, 40, U, -1}, 2, 2, 40, U},
      {"band-stop Chebychev keeps them", {BS, CH, PASS_STOP, 0.5L, 2.5L, 1, 2, 2, U, 40, U, -1}, 2, U, 40, U},
      {"band-stop FIR ap2 from ap1", {BS, FIR, FIR_DATOS, 0.5L, 2.5L, 1, 2, 2, U, 40, U, 20}, 2, 2, 40, U},
      {"band-pass Chebychev aa1 from aa2", {BP, CH, PASS_STOP, 1, 2, 0.5L, 2.5L, 3, U, U, 30, -1}, 3, U, 30, 30},
      {"band-pass elliptic keeps them", {BP, EL, PASS_STOP, 1, 2, 0.5L, 2.5L, 3, U, U, 30, -1}, 3, U, U, 30},
      {"band-pass FIR aa2 from aa1", {BP, FIR, FIR_DATOS, 1, 2, 0.5L, 2.5L, 1, U, 40, U, 20}, 1, U, 40, 40},
      {"low-pass keeps them", {LP, BU, PASS_STOP, 1, U, 1.5L, U, 3, U, 40, U, -1}, 3, U, 40, U},
  };
  for (const copy_case& c : cases) {
    tipo_ficha_filtro r = iir_test::record_of(c.spec);
    // The verdict is dropped; this test compares only what the call leaves in r.
    specification_valid(r);
    // Exact comparison works because the expected values are small whole numbers. A fraction such
    // as 0.2 would have to be converted to the stored type first.
    EXPECT_EQ(static_cast<long double>(r.ap1), c.ap1) << c.what;
    EXPECT_EQ(static_cast<long double>(r.ap2), c.ap2) << c.what;
    EXPECT_EQ(static_cast<long double>(r.aa1), c.aa1) << c.what;
    EXPECT_EQ(static_cast<long double>(r.aa2), c.aa2) << c.what;
  }
}

// Band tables of the FIR-only types, with a valid length unless the case says otherwise.
struct band_case {
  const char* what;
  std::uint8_t tipo;
  std::vector<tipo_banda> bands;
  // Length minus one, as in the FIR rows: the case named L 3 has n 2.
  int n;
  bool valid;
};

// Builds a passband, kind 0. Edges are given as fractions of the sampling frequency, 0 to 0.5, and
// stored a second time as pulsations, so 0.2 also becomes 0.4 pi. The last field is the ripple in
// dB.
tipo_banda pass(long double low, long double high, long double ripple) {
  return {0, low, 2 * pi * low, high, 2 * pi * high, ripple};
}
// The same layout with kind 1, where the last field is the attenuation that the stopband has to
// reach.
tipo_banda stop(long double low, long double high, long double attenuation) {
  return {1, low, 2 * pi * low, high, 2 * pi * high, attenuation};
}

// Bands must rise in frequency with a gap between them: a stopband from 0.3 after a passband up to
// 0.3 is refused. The largest ripple of the table must be below the stopband attenuation, so
// ripples 1 and 12 against 10 dB fail although the first passband alone would pass. A table of one
// kind has nothing to compare and passes.
TEST(SpecificationCheck, BandTables) {
  // Ten alternating bands with gaps of 0.01, the last one ending exactly at the permitted upper
  // limit of 0.5.
  const std::vector<tipo_banda> ten = {pass(0, 0.04L, 1),     stop(0.05L, 0.09L, 40), pass(0.1L, 0.14L, 1),
                                       stop(0.15L, 0.19L, 40), pass(0.2L, 0.24L, 1),   stop(0.25L, 0.29L, 40),
                                       pass(0.3L, 0.34L, 1),   stop(0.35L, 0.39L, 40), pass(0.4L, 0.44L, 1),
                                       stop(0.45L, 0.5L, 40)};
  const band_case cases[] = {
      {"ripple 0.5 below attenuation 0.8", tipo_multibanda, {pass(0, 0.2L, 0.5L), stop(0.3L, 0.5L, 0.8L)}, 20, true},
      {"ripple 3 above attenuation 2", tipo_multibanda, {pass(0, 0.2L, 3), stop(0.3L, 0.5L, 2)}, 20, false},
      {"ripple equal to attenuation", tipo_multibanda, {pass(0, 0.2L, 2), stop(0.3L, 0.5L, 2)}, 20, false},
      {"the largest ripple counts", tipo_multibanda,
       {pass(0, 0.1L, 1), stop(0.15L, 0.25L, 10), pass(0.3L, 0.5L, 12)}, 20, false},
      {"overlapping bands", tipo_multibanda, {pass(0, 0.3L, 1), stop(0.25L, 0.5L, 40)}, 20, false},
      {"touching bands", tipo_multibanda, {pass(0, 0.3L, 1), stop(0.3L, 0.5L, 40)}, 20, false},
      {"bands out of order", tipo_multibanda, {stop(0.3L, 0.5L, 40), pass(0, 0.2L, 1)}, 20, false},
      {"stopbands only", tipo_multibanda, {stop(0, 0.2L, 40), stop(0.3L, 0.5L, 30)}, 20, true},
      {"passband only", tipo_multibanda, {pass(0, 0.5L, 1)}, 20, true},
      {"no bands", tipo_multibanda, {}, 20, false},
      {"ten bands", tipo_multibanda, ten, 20, true},
      {"upper edge beyond 0.5", tipo_multibanda, {pass(0, 0.2L, 1), stop(0.3L, 0.51L, 40)}, 20, false},
      {"lower edge at 0.5", tipo_multibanda, {pass(0, 0.2L, 1), stop(0.5L, 0.5L, 40)}, 20, false},
      {"empty band", tipo_multibanda, {pass(0, 0.2L, 1), stop(0.3L, 0.3L, 40)}, 20, false},
      {"attenuation 0", tipo_multibanda, {pass(0, 0.2L, 1), stop(0.3L, 0.5L, 0)}, 20, false},
      {"undefined lower edge", tipo_multibanda, {pass(-1, 0.2L, 1), stop(0.3L, 0.5L, 40)}, 20, false},
      {"upper edge 0", tipo_multibanda, {stop(0, 0, 40)}, 20, false},
      {"L 3", tipo_multibanda, {pass(0, 0.2L, 1), stop(0.3L, 0.5L, 40)}, 2, false},
      {"L 34", tipo_multibanda, {pass(0, 0.2L, 1), stop(0.3L, 0.5L, 40)}, 33, false},
      {"Hilbert transformer", tipo_hilbert, {pass(0.05L, 0.45L, 1)}, 20, true},
      {"Hilbert transformer overlapping", tipo_hilbert, {pass(0.05L, 0.3L, 1), pass(0.2L, 0.45L, 1)}, 20, false},
      {"differentiator", tipo_derivador, {pass(0, 0.4L, 1), stop(0.45L, 0.5L, 30)}, 21, true},
      {"differentiator ripple rule", tipo_derivador, {pass(0, 0.4L, 40), stop(0.45L, 0.5L, 30)}, 21, false},
  };
  for (const band_case& c : cases) {
    // filter_row has no place for a band table, so the record starts from initial_system and gets
    // its FIR fields here.
    tipo_ficha_filtro r = initial_system();
    r.tipo = c.tipo;
    r.aproximacion = aprox_fir;
    r.datos = datos_fir;
    r.n = static_cast<std::int16_t>(c.n);
    // The count tells how many entries of bandesp are in use; it is 0 for the case without bands.
    r.n_bandas = static_cast<std::uint8_t>(c.bands.size());
    // The index is not checked, so a case must not list more bands than bandesp holds.
    for (std::size_t k = 0; k < c.bands.size(); ++k) r.bandesp[k] = c.bands[k];
    EXPECT_EQ(specification_valid(r), c.valid) << c.what;
  }
}

}  // namespace
