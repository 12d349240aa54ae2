/*
 * Checks the functions that prepare a band table inside a filter record, without any screen or
 * keys. One turns a standard specification, given by its edge pulsations, into a row of bands with
 * edges as fractions of the sampling rate. The others sort a table by lower edge and supply the
 * blank band for a new entry. Each test builds a record, calls one function and compares the table
 * entries it finds.
 */
#include "systems/entry/specification_bands.h"

#include <gtest/gtest.h>

#include <vector>

#include "systems/design/iir_test_support.h"
#include "ui/numbers.h"

namespace {

using iir_test::filter_row;
using namespace systems;

// Marks a value as undefined in the specification rows below, such as the second edge of a
// low-pass filter.
constexpr long double U = -1;

// The pulsations are left out because the test derives them as 2π times the edges.
struct expected_band {
  std::uint8_t kind;
  long double fci, fcs, a;
};

struct conversion_case {
  const char* what;
  filter_row spec;
  std::vector<expected_band> bands;
};

// The table has to reach from 0 to 0.5, with the transition zones left out. For the low-pass case
// the passband ends at 1/(2π) = 0.159 and the stopband starts at 1.5/(2π) = 0.239. A second ripple
// or attenuation applies to the upper band when given; when undefined, the first is used again, so
// the band-pass case has 30 dB there in one row and 40 dB in the other.
TEST(StandardSpecificationAsBands, EveryStandardTypeGivesItsBands) {
  const conversion_case cases[] = {
      {"low-pass", {tipo_paso_bajo, 0, 1, 1, U, 1.5L, U, 3, U, 40, U, 5}, {{0, 0, 1 / (2 * iir_test::pi), 3},
                                                                            {1, 1.5L / (2 * iir_test::pi), 0.5L, 40}}},
      {"band-pass, aa2 given",
       {tipo_paso_banda, 0, 1, 1, 2, 0.5L, 2.5L, 3, U, 40, 30, 6},
       {{1, 0, 0.5L / (2 * iir_test::pi), 40},
        {0, 1 / (2 * iir_test::pi), 2 / (2 * iir_test::pi), 3},
        {1, 2.5L / (2 * iir_test::pi), 0.5L, 30}}},
      {"band-pass, aa2 undefined",
       {tipo_paso_banda, 2, 1, 1, 2, 0.5L, 2.5L, 3, U, 40, U, 6},
       {{1, 0, 0.5L / (2 * iir_test::pi), 40},
        {0, 1 / (2 * iir_test::pi), 2 / (2 * iir_test::pi), 3},
        {1, 2.5L / (2 * iir_test::pi), 0.5L, 40}}},
      {"high-pass", {tipo_paso_alto, 0, 1, 1, U, 0.5L, U, 3, U, 40, U, 5}, {{1, 0, 0.5L / (2 * iir_test::pi), 40},
                                                                             {0, 1 / (2 * iir_test::pi), 0.5L, 3}}},
      {"band-stop, ap2 given",
       {tipo_elimina_banda, 0, 1, 0.5L, 2.5L, 1, 2, 3, 2, 40, U, 6},
       {{0, 0, 0.5L / (2 * iir_test::pi), 3},
        {1, 1 / (2 * iir_test::pi), 2 / (2 * iir_test::pi), 40},
        {0, 2.5L / (2 * iir_test::pi), 0.5L, 2}}},
      {"band-stop, ap2 undefined",
       {tipo_elimina_banda, 1, 1, 0.5L, 2.5L, 1, 2, 3, U, 40, U, 6},
       {{0, 0, 0.5L / (2 * iir_test::pi), 3},
        {1, 1 / (2 * iir_test::pi), 2 / (2 * iir_test::pi), 40},
        {0, 2.5L / (2 * iir_test::pi), 0.5L, 3}}},
  };
  for (const conversion_case& c : cases) {
    tipo_ficha_filtro r = iir_test::record_of(c.spec);
    bands_from_standard_specification(r);
    // The count has to match before the loop, which would otherwise compare entries that the
    // conversion did not fill.
    ASSERT_EQ(r.n_bandas, c.bands.size()) << c.what;
    for (std::size_t k = 0; k < c.bands.size(); ++k) {
      const tipo_banda& b = r.bandesp[k];
      const expected_band& e = c.bands[k];
      EXPECT_EQ(b.kind, e.kind) << c.what << " band " << k;
      EXPECT_NEAR(static_cast<double>(b.fci), static_cast<double>(e.fci), 1e-11) << c.what << " band " << k;
      EXPECT_NEAR(static_cast<double>(b.fcs), static_cast<double>(e.fcs), 1e-11) << c.what << " band " << k;
      EXPECT_EQ(static_cast<long double>(b.a), e.a) << c.what << " band " << k;
      // The pulsations are the stored ones of the specification, or 0 and pi.
      EXPECT_NEAR(static_cast<double>(b.wci), static_cast<double>(2 * iir_test::pi * e.fci), 1e-10) << c.what;
      EXPECT_NEAR(static_cast<double>(b.wcs), static_cast<double>(2 * iir_test::pi * e.fcs), 1e-10) << c.what;
    }
  }
}

// The outer edges are compared without tolerance: 0 has to be a true zero, and the upper pulsation
// has to equal the real6 value of π bit for bit. A value calculated back through 2π might differ
// in its last digit.
TEST(StandardSpecificationAsBands, TheHalfRateEdgeIsExact) {
  tipo_ficha_filtro r = iir_test::record_of({tipo_paso_bajo, 0, 1, 1, U, 1.5L, U, 3, U, 40, U, 5});
  bands_from_standard_specification(r);
  EXPECT_EQ(static_cast<long double>(r.bandesp[0].fci), 0.0L);
  EXPECT_EQ(static_cast<long double>(r.bandesp[0].wci), 0.0L);
  EXPECT_EQ(static_cast<long double>(r.bandesp[1].fcs), 0.5L);
  EXPECT_EQ(static_cast<long double>(r.bandesp[1].wcs), common::real6_pi());
}

// A Hilbert filter has its bands entered directly in the table, so the conversion must return
// without replacing them.
TEST(StandardSpecificationAsBands, OtherTypesKeepTheirTable) {
  tipo_ficha_filtro r = initial_system();
  r.tipo = tipo_hilbert;
  r.n_bandas = 1;
  r.bandesp[0] = {0, 0.1L, 0.6L, 0.4L, 2.5L, 1};
  const tipo_ficha_filtro before = r;
  bands_from_standard_specification(r);
  EXPECT_EQ(r.n_bandas, 1);
  EXPECT_EQ(r.bandesp[0].fci, before.bandesp[0].fci);
}

TEST(BandOrder, SortedByLowerEdgeKeepingEqualOnesInOrder) {
  tipo_ficha_filtro r = initial_system();
  const long double lows[] = {0.3L, 0.1L, 0.3L, 0, 0.1L};
  r.n_bandas = 5;
  // The ripple field carries the original position, which makes it possible to tell bands with
  // equal edges apart after the sort.
  for (std::size_t k = 0; k < 5; ++k) r.bandesp[k] = {0, lows[k], 0, 0.5L, 0, static_cast<long double>(k)};
  r.bandesp[5] = {1, 0, 0, 0, 0, 99};  // beyond n_bandas: stays where it is
  sort_bands_by_lower_edge(r);
  // Sorted, the lower edges read 0, 0.1, 0.1, 0.3, 0.3. Of the two at 0.1 position 1 stays ahead
  // of 4, and of the two at 0.3 position 0 stays ahead of 2.
  const long double order[] = {3, 1, 4, 0, 2};  // the original positions, by their a
  for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(static_cast<long double>(r.bandesp[k].a), order[k]) << k;
  EXPECT_EQ(static_cast<long double>(r.bandesp[5].a), 99);
}

// The values are -1 and not 0, because 0 is a valid lower edge and could not be told from one that
// was typed.
TEST(BandOrder, ANewBandIsAnUndefinedPassband) {
  const tipo_banda b = undefined_band();
  EXPECT_EQ(b.kind, 0);
  for (const common::real6 value : {b.fci, b.wci, b.fcs, b.wcs, b.a}) EXPECT_EQ(static_cast<long double>(value), -1);
}

}  // namespace
