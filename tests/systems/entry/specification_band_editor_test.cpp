/*
 * Drives the band editor with scripted keys and checks the band table, the length and the design
 * result it leaves in the current record. A test fills the table with with_bands, and edit then
 * queues the keys before it starts the editor, which reads them as it runs. Each <CtrlAlt> in a
 * script adds a screen copy, and line and hint read those copies by their index. The last test
 * uses the same copies on the viewer, which pages through the bands without changing them.
 */
#include "systems/entry/specification_band_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "systems/design/iir_test_support.h"
#include "systems/entry/specification_fixture.h"

namespace {

using namespace systems;
using specification_test::operator""_cp;

constexpr long double pi = iir_test::pi;

// Passband between two edges given as fractions of the sampling rate. The pulsation beside each
// edge is 2π times the fraction, so 0.2 is stored with 0.4π. Kind 0 marks a passband, and the last
// value is its ripple in dB.
tipo_banda pass(long double low, long double high, long double ripple) {
  return {0, low, 2 * pi * low, high, 2 * pi * high, ripple};
}
// Same layout with kind 1 for a stopband, where the last value is the attenuation in dB.
tipo_banda stop(long double low, long double high, long double attenuation) {
  return {1, low, 2 * pi * low, high, 2 * pi * high, attenuation};
}

// The band editor's form stands at column 40, row 8: L on row 9, the separator on row 10,
// then Banda, wc1, fc1, wc2, fc2 and α on rows 11 to 16; the hint on row 25.
class BandEditor : public specification_test::SpecificationFixture {
 protected:
  // Sets up a FIR record with the given table. n is one less than the length L shown on the form,
  // and -1 stands for a length not yet given. Table entries after the given bands keep their old
  // contents.
  void with_bands(std::uint8_t tipo, const std::vector<tipo_banda>& bands, int n) {
    tipo_ficha_filtro& r = current();
    r.tipo = tipo;
    r.aproximacion = aprox_fir;
    r.datos = datos_fir;
    r.n = static_cast<std::int16_t>(n);
    r.n_bandas = static_cast<std::uint8_t>(bands.size());
    for (std::size_t k = 0; k < bands.size(); ++k) r.bandesp[k] = bands[k];
  }
  void edit(std::string_view script) {
    keys(script);
    edit_bands(ctx);
  }
  // The inner text of a form row (screen columns 41 to 62) in copy k.
  std::string line(std::size_t k, int row) const { return cells(copies.at(k), row, 41, 62); }
  // Pads to the 22 columns of a form row. The size counts bytes, so text with α or ñ has to be
  // converted with _cp first to take one byte per character. Text longer than 22 bytes must not be
  // passed, as the unsigned subtraction would wrap round.
  static std::string padded(const std::string& text) { return text + std::string(22 - text.size(), ' '); }
  std::string hint(std::size_t k) const { return cells(copies.at(k), 25, 1, 80); }
  static std::string hint_of(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

  // Edges are compared with a tolerance because they are rounded when stored, with more room for
  // the pulsations, which are larger by 2π. The ripple or attenuation is compared exactly, which
  // works for whole numbers of dB.
  static void expect_band(const tipo_banda& b, std::uint8_t kind, long double low, long double high, long double a,
                          const char* what) {
    EXPECT_EQ(b.kind, kind) << what;
    EXPECT_NEAR(static_cast<double>(b.fci), static_cast<double>(low), 1e-11) << what;
    EXPECT_NEAR(static_cast<double>(b.wci), static_cast<double>(2 * pi * low), 1e-10) << what;
    EXPECT_NEAR(static_cast<double>(b.fcs), static_cast<double>(high), 1e-11) << what;
    EXPECT_NEAR(static_cast<double>(b.wcs), static_cast<double>(2 * pi * high), 1e-10) << what;
    EXPECT_EQ(static_cast<long double>(b.a), a) << what;
  }
};

TEST_F(BandEditor, AMultibandFilterTypedFromNothingIsDesigned) {
  with_bands(tipo_multibanda, {}, -1);
  current().datos = datos_paso_y_atenuada;  // as an earlier IIR design left it
  current().aproximacion = aprox_butterworth;
  // <Enter> after a value moves to the next row, while <Enter> on Banda switches the kind and
  // stays there. That is why the second page needs two <Down> after the switch to reach fc1.
  edit(
      // Page 1: L = 21, a passband 0 to 0.2 (its upper edge typed as fc2), ripple 1 dB.
      "21<Enter><Down>0<Enter><Down><Down>0.2<Enter>1<Enter>"
      // Page 2: a stopband 0.3 to 0.5 of 40 dB.
      "<Ins><Down><Enter><Down><Down>0.3<Enter><Down>0.5<Enter>40<Enter><CtrlAlt> ");
  const tipo_ficha_filtro& r = current();
  // L = 21 is stored as n = 20.
  EXPECT_EQ(r.n, 20);
  EXPECT_EQ(r.datos, datos_fir);
  EXPECT_EQ(r.aproximacion, aprox_fir);
  ASSERT_EQ(r.n_bandas, 2);
  expect_band(r.bandesp[0], 0, 0, 0.2L, 1, "passband");
  expect_band(r.bandesp[1], 1, 0.3L, 0.5L, 40, "stopband");
  EXPECT_EQ(r.ok, 1);
  // The finished design has nden 0, as a FIR filter has no poles to describe.
  EXPECT_EQ(r.nnum, 20);
  EXPECT_EQ(r.nden, 0);

  // The second page as it waited for Space.
  EXPECT_EQ(cells(copies.at(0), 8, 41, 52), " Multibanda ");
  EXPECT_EQ(cells(copies.at(0), 8, 58, 62), " 2/2 ");
  EXPECT_EQ(cells(copies.at(0), 17, 42, 58), " <SPACE> Aceptar ");
  EXPECT_EQ(line(0, 9), padded(" L = 21"));
  EXPECT_EQ(line(0, 10), std::string(22, '\xC4'));
  EXPECT_EQ(line(0, 11), padded(" Banda atenuada"));
  // The digits are cut off and not rounded: 2π·0.3 = 1.884955... would round to 1.88496.
  EXPECT_EQ(line(0, 12), padded(" wc1 = 1.88495E+00"));
  EXPECT_EQ(line(0, 13), padded(" fc1 = 3.00000E-01"));
  EXPECT_EQ(line(0, 15), padded(" fc2 = 5.00000E-01"));
  EXPECT_EQ(line(0, 16), padded(" α = 40.000 dB"_cp));
  EXPECT_EQ(hint(0), hint_of("<PgUp> Anterior, <PgDwn> Siguiente, <INS> Añadir, <DEL> Borrar"_cp));
}

// The stopband is given first, and accepting with Space puts the passband, whose lower edge is 0,
// in front of it.
TEST_F(BandEditor, AcceptedBandsAreOrderedByTheirLowerEdge) {
  with_bands(tipo_multibanda, {stop(0.3L, 0.5L, 40), pass(0, 0.2L, 1)}, 20);
  edit(" ");
  ASSERT_EQ(current().n_bandas, 2);
  expect_band(current().bandesp[0], 0, 0, 0.2L, 1, "passband first");
  expect_band(current().bandesp[1], 1, 0.3L, 0.5L, 40, "stopband second");
  EXPECT_EQ(current().n, 20);  // shown as L = 21, taken back as n
  EXPECT_EQ(current().ok, 1);
}

// The script types a new length, then deletes a band and inserts another before leaving. The
// comparison covers the whole record, so n has to come back together with the table.
TEST_F(BandEditor, EscapePutsTableAndLengthBack) {
  with_bands(tipo_hilbert, {pass(0.05L, 0.2L, 1), pass(0.25L, 0.45L, 1)}, 20);
  const tipo_ficha_filtro before = current();
  edit("<PgDn>30<Enter><Enter><Del><Ins><Esc>");
  EXPECT_EQ(std::memcmp(&before, &current(), sizeof before), 0);
}

// <Del> on a single band closes the editor by itself, with no further key. The fc2 of 0.3 typed
// just before is dropped too, and the band keeps its 0.2.
TEST_F(BandEditor, DeletingTheLastBandLeavesAsEscapeDoes) {
  with_bands(tipo_multibanda, {pass(0, 0.2L, 1)}, 20);
  const tipo_ficha_filtro one_band = current();
  edit("<Down><Down><Down><Down><Down>0.3<Enter><Del>");
  EXPECT_EQ(std::memcmp(&one_band, &current(), sizeof one_band), 0);

  // The same has to hold when the editor starts without bands: the page it offers is not left
  // behind in the table, and n stays -1.
  with_bands(tipo_multibanda, {}, -1);
  const tipo_ficha_filtro no_band = current();
  edit("<Del>");
  EXPECT_EQ(std::memcmp(&no_band, &current(), sizeof no_band), 0);
}

TEST_F(BandEditor, DeletingShiftsTheLaterBandsDown) {
  with_bands(tipo_multibanda, {pass(0, 0.2L, 1), stop(0.25L, 0.28L, 40), stop(0.3L, 0.5L, 30)}, 20);
  // Deleting page 2 brings the third band up into its place, shown as 2/2 from 0.3. The next
  // <PgDn> has no page to go to, so <Del> removes that band as well and the first one remains as
  // 1/1.
  edit("<PgDn><Del><CtrlAlt><PgDn><Del><CtrlAlt><Esc>");
  // Escape put the table back; the copies show what the pages were.
  EXPECT_EQ(cells(copies.at(0), 8, 58, 62), " 2/2 ");
  EXPECT_EQ(line(0, 13), padded(" fc1 = 3.00000E-01"));
  EXPECT_EQ(cells(copies.at(1), 8, 58, 62), " 1/1 ");
  EXPECT_EQ(line(1, 13), padded(" fc1 = 0.00000E+00"));
  EXPECT_EQ(current().n_bandas, 3);

  // The three bands are back after Escape, so this run deletes the middle one again and accepts
  // the result with Space.
  edit("<PgDn><Del> ");
  ASSERT_EQ(current().n_bandas, 2);
  expect_band(current().bandesp[0], 0, 0, 0.2L, 1, "first kept");
  expect_band(current().bandesp[1], 1, 0.3L, 0.5L, 30, "third moved down");
  EXPECT_EQ(current().ok, 1);
}

TEST_F(BandEditor, TenBandsOfferNoInsert) {
  std::vector<tipo_banda> ten;
  for (int k = 0; k < 10; ++k) {
    // Lower edges 0.05 apart with bands 0.04 wide keep the ten from overlapping, and the last one
    // ends at 0.49, below half the sampling rate.
    const long double low = 0.05L * k;
    ten.push_back(k % 2 == 0 ? pass(low, low + 0.04L, 1) : stop(low, low + 0.04L, 40));
  }
  with_bands(tipo_multibanda, ten, 20);
  edit("<PgDn><CtrlAlt><Ins><CtrlAlt><Esc>");
  // The counter ends at column 62, so with two digits for the total it starts one column further
  // left than in the other tests.
  EXPECT_EQ(cells(copies.at(1), 8, 57, 62), " 2/10 ");
  EXPECT_EQ(hint(1), hint_of("<PgUp> Anterior, <PgDwn> Siguiente, <DEL> Borrar"));
  EXPECT_EQ(current().n_bandas, 10);
}

// The pulsation and the frequency of an edge are two views of one value, and changing either has
// to update the other. A frequency of 0.25 gives 2π·0.25 = 1.570796..., and PI/2 typed as a
// pulsation gives 0.25 back. In the script <Enter> opens a field and <Tab> empties it.
TEST_F(BandEditor, EdgeFieldsKeepTheirPartner) {
  with_bands(tipo_multibanda, {pass(0.1L, 0.2L, 1)}, 20);
  edit(
      // Emptying wc1 empties fc1 as well.
      "<Down><Down><Enter><Tab><Enter><CtrlAlt>"
      // fc2 typed: wc2 follows; wc1 typed: fc1 follows.
      "<Down><Down>0.25<Enter><Up><Up><Up><Up><Enter>PI/2<Enter><CtrlAlt><Esc>");
  EXPECT_EQ(line(0, 12), padded(" wc1 = indefinido"));
  EXPECT_EQ(line(0, 13), padded(" fc1 = indefinido"));
  EXPECT_EQ(line(1, 12), padded(" wc1 = 1.57079E+00"));
  EXPECT_EQ(line(1, 13), padded(" fc1 = 2.50000E-01"));
  EXPECT_EQ(line(1, 14), padded(" wc2 = 1.57079E+00"));
  EXPECT_EQ(line(1, 15), padded(" fc2 = 2.50000E-01"));
}

// A refused table differs from Escape in that the edits stay: an emptied length leaves n = -1, and
// L = 34 leaves n = 33. What marks the refusal in the record is ok, which is set to 1 beforehand
// so that its change to 0 can be seen.
TEST_F(BandEditor, RefusedTablesAreReported) {
  struct refused_case {
    const char* what;
    std::vector<tipo_banda> bands;
    const char* script;
    int n_after;
  };
  const refused_case cases[] = {
      {"ripple 3 dB over an attenuation of 2 dB", {pass(0, 0.2L, 3), stop(0.3L, 0.5L, 2)}, " <CtrlAlt>x", 20},
      {"overlapping bands", {pass(0, 0.3L, 1), stop(0.25L, 0.5L, 40)}, " <CtrlAlt>x", 20},
      {"the length emptied", {pass(0, 0.2L, 1), stop(0.3L, 0.5L, 40)}, "<Enter><Tab><Enter> <CtrlAlt>x", -1},
      {"L = 34", {pass(0, 0.2L, 1), stop(0.3L, 0.5L, 40)}, "34<Enter> <CtrlAlt>x", 33},
  };
  for (const refused_case& c : cases) {
    // Each case expects the same message, so copies from the previous case must not be searched
    // again.
    copies.clear();
    with_bands(tipo_multibanda, c.bands, 20);
    current().ok = 1;
    edit(c.script);
    EXPECT_TRUE(seen("Especificaciones del filtro incorrectas")) << c.what;
    EXPECT_EQ(current().ok, 0) << c.what;
    EXPECT_EQ(current().n, c.n_after) << c.what;
  }
}

// The typed digit, <Del> and <Ins> have no effect here. <PgDn> on the last page and <PgUp> on the
// first stay where they are, so copies 1 and 2 both show page 2/2 and copy 3 shows 1/2.
TEST_F(BandEditor, ViewingOnlyPages) {
  with_bands(tipo_derivador, {pass(0, 0.4L, 1), stop(0.45L, 0.5L, 30)}, 20);
  const tipo_ficha_filtro before = current();
  // The viewer is called directly and not through edit, so the keys are queued here first.
  keys("<CtrlAlt><PgDn><CtrlAlt>1<Enter><Del><Ins><PgDn><CtrlAlt><PgUp><PgUp><CtrlAlt><Esc>");
  show_bands(tk, current());
  EXPECT_EQ(std::memcmp(&before, &current(), sizeof before), 0);
  EXPECT_EQ(cells(copies.at(0), 8, 41, 51), " Derivador ");
  EXPECT_EQ(cells(copies.at(0), 8, 58, 62), " 1/2 ");
  EXPECT_EQ(cells(copies.at(0), 17, 42, 54), " <ESC> Salir ");
  EXPECT_EQ(hint(0), hint_of("<PgUp> Anterior, <PgDwn> Siguiente, <ESC> Salir"));
  EXPECT_EQ(line(0, 9), padded(" L = 21"));
  EXPECT_EQ(line(0, 11), padded(" Banda de paso"));
  EXPECT_EQ(cells(copies.at(1), 8, 58, 62), " 2/2 ");
  EXPECT_EQ(cells(copies.at(2), 8, 58, 62), " 2/2 ");
  EXPECT_EQ(line(2, 11), padded(" Banda atenuada"));
  EXPECT_EQ(cells(copies.at(3), 8, 58, 62), " 1/2 ");
}

}  // namespace
