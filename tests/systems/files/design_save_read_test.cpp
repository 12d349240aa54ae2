// Designs typed through the system-mode screens, saved, read back and listed again: what the
// student typed survives the file, and the system read lists as the one designed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "systems/files/design_save_read_fixture.h"

namespace {

using namespace design_save_read_test;
using namespace systems;

struct design_row {
  std::string base;  // file base name
  std::uint8_t tipo, aproximacion, datos;
  std::vector<typed_row> rows;     // the specification screen, standard types
  std::string length;              // the band editor's L, types 4..6
  std::vector<typed_band> bands;   // the band editor's pages
  std::vector<mask_band> mask;
};

class DesignSaveRead : public DesignSaveReadFixture {
 protected:
  // Types the row's specification through "Datos" (item 2 for IIR, 3 for FIR) and returns
  // the specification rows typed.
  std::vector<int> type_design(const design_row& row) {
    choose(row.tipo, row.aproximacion);
    std::vector<int> typed;
    tipo_ficha_filtro as_shown = state.current;
    as_shown.datos = row.datos;
    if (row.datos == datos_fir) {
      as_shown.aproximacion = aprox_fir;
      const std::string keys =
          uses_band_table(row.tipo) ? band_keys(row.length, row.bands) : screen_keys(as_shown, row.rows, typed);
      run_keys(keys, [&] { data_command(ctx, 3); });
    } else {
      // The list opens on "Banda de paso y atenuada", the way of the initial record.
      const int item = row.datos == datos_paso_y_atenuada ? 1 : row.datos == datos_orden_y_paso ? 2 : 3;
      std::string keys;
      for (int k = 1; k < item; ++k) keys += "<Down>";
      run_keys(keys + "<Enter>" + screen_keys(as_shown, row.rows, typed), [&] { data_command(ctx, 2); });
    }
    return typed;
  }

  void round_trip(const std::vector<design_row>& rows, bool fir) {
    for (const design_row& row : rows) {
      SCOPED_TRACE(row.base);
      const std::vector<int> typed = type_design(row);
      const tipo_ficha_filtro& r = state.current;
      ASSERT_EQ(r.ok, 1);
      EXPECT_EQ(r.tipo, row.tipo);
      EXPECT_EQ(r.aproximacion, row.aproximacion);
      EXPECT_EQ(r.datos, row.datos);
      expect_order(r, row, typed);
      if (fir) expect_fir_mask(r, row.mask);
      else expect_iir_mask(r, row.mask);
      save_and_read_back(row.base, "Ensayo " + row.base, typed);
    }
  }

  // A typed order or length is the design's (n holds the length minus one).
  static void expect_order(const tipo_ficha_filtro& r, const design_row& row, const std::vector<int>& typed) {
    const bool fir = row.datos == datos_fir;
    std::string text = row.length;
    if (std::find(typed.begin(), typed.end(), 13) != typed.end())
      for (const typed_row& t : row.rows)
        if (t.first == 13) text = t.second;
    if (text.empty()) return;
    EXPECT_EQ(r.n, std::stoi(text) - (fir ? 1 : 0));
  }

  // Attenuation from the coefficients, K included: a passband within its alpha (and no gain
  // above 0 dB), a stopband at least alpha down. A little slack for the stored reals.
  static void expect_iir_mask(const tipo_ficha_filtro& r, const std::vector<mask_band>& mask) {
    for (const mask_band& band : mask) {
      for (const long double f : samples(band)) {
        const long double a = attenuation(r, f);
        if (band.pass) {
          EXPECT_LE(a, band.alpha + 1e-3L) << "passband at f = " << double(f);
          EXPECT_GE(a, -1e-3L) << "gain above 1 at f = " << double(f);
        } else {
          EXPECT_GE(a, band.alpha - 1e-3L) << "stopband at f = " << double(f);
        }
      }
    }
  }

  // An FIR filter is normalised by its taps, so the mask is relative: a passband's ripple
  // (of |H| / 2f for the differentiator) within its alpha, every stopband alpha below the
  // largest passband gain.
  static void expect_fir_mask(const tipo_ficha_filtro& r, const std::vector<mask_band>& mask) {
    const bool differentiator = r.tipo == tipo_derivador;
    long double peak = 0;
    for (const mask_band& band : mask) {
      if (!band.pass) continue;
      long double lowest = HUGE_VALL, highest = 0;
      for (const long double f : samples(band)) {
        const long double at = std::max(f, 0.001L);
        const long double gain = std::pow(10.0L, -attenuation(r, at) / 20) / (differentiator ? 2 * at : 1);
        lowest = std::min(lowest, gain);
        highest = std::max(highest, gain);
      }
      peak = std::max(peak, highest);
      EXPECT_LE(20 * std::log10(highest / lowest), band.alpha + 1e-2L) << "passband from " << double(band.low);
    }
    for (const mask_band& band : mask) {
      if (band.pass) continue;
      for (const long double f : samples(band))
        EXPECT_GE(20 * std::log10(peak) + attenuation(r, f), band.alpha - 1e-2L) << "stopband at f = " << double(f);
    }
  }
};

// Every FIR type: the standard ones on the specification screen (some edges as pulsations,
// some as expressions), the band types through the band editor.
TEST_F(DesignSaveRead, AnFirOfEveryTypeSurvivesTheFile) {
  const std::vector<design_row> rows = {
      {"FIRLP", tipo_paso_bajo, aprox_fir, datos_fir,
       {{2, "0.15"}, {3, "0.5"}, {8, "0.22"}, {9, "50"}, {13, "33"}}, "", {},
       {{0, 0.15L, true, 0.5L}, {0.22L, 0.5L, false, 50}}},
      {"FIRBP", tipo_paso_banda, aprox_fir, datos_fir,
       {{2, "0.2"}, {3, "1"}, {5, "0.3"}, {8, "0.12"}, {9, "40"}, {11, "0.38"}, {12, "30"}, {13, "31"}}, "", {},
       {{0, 0.12L, false, 40}, {0.2L, 0.3L, true, 1}, {0.38L, 0.5L, false, 30}}},
      {"FIRHP", tipo_paso_alto, aprox_fir, datos_fir,
       {{1, "0.6*PI"}, {3, "0.5"}, {7, "0.4*PI"}, {9, "45"}, {13, "27"}}, "", {},
       {{0, 0.2L, false, 45}, {0.3L, 0.5L, true, 0.5L}}},
      {"FIRBS", tipo_elimina_banda, aprox_fir, datos_fir,
       {{2, "0.1"}, {3, "0.5"}, {5, "0.4"}, {6, "1"}, {8, "0.18"}, {9, "40"}, {11, "0.32"}, {13, "33"}}, "", {},
       {{0, 0.1L, true, 0.5L}, {0.18L, 0.32L, false, 40}, {0.4L, 0.5L, true, 1}}},
      {"FIRMB", tipo_multibanda, aprox_fir, datos_fir, {}, "33",
       {{true, "0", "0.08", "30"}, {false, "0.15", "0.22", "1"}, {true, "0.28", "0.33", "30"},
        {false, "0.4", "0.5", "1"}},
       {{0, 0.08L, false, 30}, {0.15L, 0.22L, true, 1}, {0.28L, 0.33L, false, 30}, {0.4L, 0.5L, true, 1}}},
      {"FIRHT", tipo_hilbert, aprox_fir, datos_fir, {}, "25", {{false, "0.05", "0.45", "0.5"}},
       {{0.05L, 0.45L, true, 0.5L}}},
      {"FIRDF", tipo_derivador, aprox_fir, datos_fir, {}, "19",
       {{false, "0", "0.2", "0.5"}, {true, "0.3", "0.5", "30"}},
       {{0, 0.2L, true, 0.5L}, {0.3L, 0.5L, false, 30}}},
  };
  round_trip(rows, true);
  // The band types carry their table; the standard ones do not.
  for (const char* name : {"FIRMB.SIS", "FIRHT.SIS", "FIRDF.SIS"}) EXPECT_EQ(contents_of(name).size(), 1957U) << name;
}

// The standard types, each in the three IIR ways with every approximation: the edges and
// attenuations typed (expressions among them) on whichever rows the screen has in use.
TEST_F(DesignSaveRead, AnIirOfEveryTypeApproximationAndWaySurvivesTheFile) {
  struct type_spec {
    std::uint8_t tipo;
    std::vector<typed_row> edges;
    std::vector<mask_band> pass, stop;  // the attenuations come with the way
  };
  const type_spec types[] = {
      {tipo_paso_bajo, {{1, "PI/4"}, {7, "PI/2"}}, {{0, 0.125L, true, 1}}, {{0.25L, 0.5L, false, 40}}},
      {tipo_paso_banda, {{2, "0.15"}, {5, "0.3"}, {8, "0.08"}, {11, "0.4"}},
       {{0.15L, 0.3L, true, 1}}, {{0, 0.08L, false, 40}, {0.4L, 0.5L, false, 40}}},
      {tipo_paso_alto, {{1, "1.5"}, {7, "1"}}, {{1.5L / two_pi, 0.5L, true, 1}}, {{0, 1 / two_pi, false, 40}}},
      {tipo_elimina_banda, {{1, "0.5"}, {4, "2.5"}, {7, "1"}, {10, "4/2"}},
       {{0, 0.5L / two_pi, true, 1}, {2.5L / two_pi, 0.5L, true, 1}}, {{1 / two_pi, 2 / two_pi, false, 40}}},
  };
  // 1 dB in the passbands, 40 dB in the stopbands, order 4 where the way asks for it.
  const std::vector<typed_row> levels = {{3, "1"}, {6, "2-1"}, {9, "40"}, {12, "2*20"}, {13, "4"}};
  const char* const way_names[] = {"P", "B", "A"};  // datos 0, 1, 2
  std::vector<design_row> rows;
  for (const type_spec& t : types) {
    for (const std::uint8_t aprox : {aprox_butterworth, aprox_chebychev, aprox_chebychev_inverso, aprox_eliptica}) {
      for (const std::uint8_t datos : {datos_orden_y_paso, datos_paso_y_atenuada, datos_orden_y_atenuada}) {
        design_row row{"I" + std::to_string(t.tipo) + std::to_string(aprox) + way_names[datos], t.tipo, aprox, datos,
                       t.edges, "", {}, {}};
        row.rows.insert(row.rows.end(), levels.begin(), levels.end());
        // Only the bands the way defines are held to their attenuation.
        if (datos != datos_orden_y_atenuada) row.mask.insert(row.mask.end(), t.pass.begin(), t.pass.end());
        if (datos != datos_orden_y_paso) row.mask.insert(row.mask.end(), t.stop.begin(), t.stop.end());
        rows.push_back(std::move(row));
      }
    }
  }
  round_trip(rows, false);
  EXPECT_EQ(directory_entries().size(), rows.size());
}

}  // namespace
