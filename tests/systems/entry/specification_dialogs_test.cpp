#include "systems/entry/specification_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>
#include <string>

#include "systems/design/iir_test_support.h"
#include "systems/entry/specification_fixture.h"
#include "systems/entry/specification_rows.h"

namespace {

using namespace systems;
using iir_test::attenuation_at;

// "Datos" items 1 to 3, typed through their lists and screens. The IIR list stands at
// column 35, row 7, the screens under it.
class DataCommands : public specification_test::SpecificationFixture {
 protected:
  void run(int item, std::string_view script) {
    keys(script);
    data_command(ctx, item);
  }
};

// wp1 = 1, ap1 = 1 dB, wa1 = 1.5, aa1 = 40 dB on the rows of a low-pass given by both bands.
constexpr const char* low_pass_bands = "1<Enter><Down>1<Enter>1.5<Enter><Down>40<Enter>";

TEST_F(DataCommands, ALowPassOfEveryApproximationFromBothBands) {
  const std::uint8_t approximations[] = {aprox_butterworth, aprox_chebychev, aprox_chebychev_inverso, aprox_eliptica};
  for (const std::uint8_t aprox : approximations) {
    current() = initial_system();
    current().aproximacion = aprox;
    run(2, std::string("<Enter>") + low_pass_bands + " ");
    const tipo_ficha_filtro& r = current();
    ASSERT_EQ(r.ok, 1) << int(aprox);
    EXPECT_EQ(r.datos, datos_paso_y_atenuada);
    EXPECT_EQ(r.aproximacion, aprox);
    EXPECT_GT(r.n, 0);
    EXPECT_EQ(r.npolos, r.n) << int(aprox);
    // The mask the specification asked for.
    EXPECT_LE(attenuation_at(r, 1), 1 + 1e-6L) << int(aprox);
    EXPECT_LE(attenuation_at(r, 0.5L), 1 + 1e-6L) << int(aprox);
    EXPECT_GE(attenuation_at(r, 1.5L), 40 - 1e-6L) << int(aprox);
    EXPECT_GE(attenuation_at(r, 2.5L), 40 - 1e-6L) << int(aprox);
    EXPECT_EQ(static_cast<long double>(r.limf), 0.5L);  // new plot limits
  }
  EXPECT_GE(redraws, 4);
}

// The keys that type `values` (row, text) into the rows in use of a screen on `record`, by
// walking down from the first row in use, and Space.
std::string typed_rows(const tipo_ficha_filtro& record, const std::vector<std::pair<int, std::string>>& values) {
  const row_set in_use = enabled_rows(record, false);
  auto next = [&](int from) {
    for (int r = from % 13 + 1;; r = r % 13 + 1)
      if (contains(in_use, r)) return r;
  };
  std::string keys;
  int current_row = next(13);
  for (const auto& [row, text] : values) {
    if (!contains(in_use, row)) continue;
    while (current_row != row) {
      keys += "<Down>";
      current_row = next(current_row);
    }
    keys += text + "<Enter>";
    current_row = next(row);
  }
  return keys + " ";
}

TEST_F(DataCommands, EveryStandardTypeAndApproximationInEveryIirWay) {
  struct type_case {
    std::uint8_t tipo;
    std::vector<std::pair<int, std::string>> edges;  // wp1, wp2, wa1, wa2 rows
    std::vector<long double> passband, stopband;     // their pulsations
  };
  const type_case types[] = {
      {tipo_paso_bajo, {{1, "1"}, {7, "1.5"}}, {1}, {1.5L}},
      {tipo_paso_banda, {{1, "1"}, {4, "2"}, {7, "0.5"}, {10, "2.5"}}, {1, 2}, {0.5L, 2.5L}},
      {tipo_paso_alto, {{1, "1.5"}, {7, "1"}}, {1.5L}, {1}},
      {tipo_elimina_banda, {{1, "0.5"}, {4, "2.5"}, {7, "1"}, {10, "2"}}, {0.5L, 2.5L}, {1, 2}},
  };
  // The attenuation rows: 1 dB in the passbands, 40 dB in the stopbands; the order row 4.
  const std::vector<std::pair<int, std::string>> levels = {{3, "1"}, {6, "1"}, {9, "40"}, {12, "40"}, {13, "4"}};
  const struct {
    int item;
    std::uint8_t datos;
  } ways[] = {{1, datos_paso_y_atenuada}, {2, datos_orden_y_paso}, {3, datos_orden_y_atenuada}};
  for (const type_case& t : types) {
    for (const std::uint8_t aprox : {aprox_butterworth, aprox_chebychev, aprox_chebychev_inverso, aprox_eliptica}) {
      for (const auto& way : ways) {
        current() = initial_system();
        current().tipo = t.tipo;
        current().aproximacion = aprox;
        tipo_ficha_filtro as_typed = current();
        as_typed.datos = way.datos;
        std::vector<std::pair<int, std::string>> values = t.edges;
        values.insert(values.end(), levels.begin(), levels.end());
        std::sort(values.begin(), values.end());
        // The list opens on item 1 for the initial record.
        std::string script;
        for (int item = 1; item < way.item; ++item) script += "<Down>";
        run(2, script + "<Enter>" + typed_rows(as_typed, values));
        const tipo_ficha_filtro& r = current();
        const std::string what = std::to_string(t.tipo) + "/" + std::to_string(aprox) + "/" + std::to_string(way.datos);
        ASSERT_EQ(r.ok, 1) << what;
        EXPECT_EQ(r.datos, way.datos) << what;
        EXPECT_EQ(r.tipo, t.tipo) << what;
        if (way.datos != datos_paso_y_atenuada) {
          EXPECT_EQ(r.n, 4) << what;
        }
        // The bands that define the design hold their attenuations at their edges.
        if (way.datos != datos_orden_y_atenuada) {
          for (const long double w : t.passband)
            EXPECT_LE(attenuation_at(r, w), 1 + 1e-6L) << what << " at " << double(w);
        }
        if (way.datos != datos_orden_y_paso) {
          for (const long double w : t.stopband)
            EXPECT_GE(attenuation_at(r, w), 40 - 1e-6L) << what << " at " << double(w);
        }
      }
    }
  }
}

TEST_F(DataCommands, TheOtherTwoIirWays) {
  // "Orden y banda de paso": Butterworth, wp1 = 1, 3 dB, n = 4.
  run(2, "<Down><Enter>1<Enter><Down>3<Enter>4<Enter> ");
  ASSERT_EQ(current().ok, 1);
  EXPECT_EQ(current().datos, datos_orden_y_paso);
  EXPECT_EQ(current().n, 4);
  EXPECT_NEAR(static_cast<double>(attenuation_at(current(), 1)), 3, 1e-6);

  // "Orden y banda atenuada": elliptic asks for the passband edge too; the list opens on
  // the way of the record (item 2), so one Down reaches item 3.
  current().aproximacion = aprox_eliptica;
  run(2, "<Down><Enter><Down><Down>1.5<Enter><Down>40<Enter>4<Enter> ");
  ASSERT_EQ(current().ok, 1);
  EXPECT_EQ(current().datos, datos_orden_y_atenuada);
  EXPECT_EQ(current().n, 4);
  EXPECT_GE(attenuation_at(current(), 1.5L), 40 - 1e-6L);
  EXPECT_LE(attenuation_at(current(), 0.5L), 40.0L);
}

TEST_F(DataCommands, ARefusedSpecificationBringsTheListBack) {
  current().ok = 1;
  // A stopband edge below the passband edge.
  run(2, "<Enter>1<Enter><Down>1<Enter>0.5<Enter><Down>40<Enter> <CtrlAlt>x<CtrlAlt><Esc>");
  EXPECT_EQ(current().ok, 0);
  EXPECT_TRUE(shows(copies.at(0), "Especificaciones del filtro incorrectas"));
  // The list waits again, on its first item.
  EXPECT_EQ(cells(copies.at(1), 8, 36, 61), " Banda de paso y atenuada ");
  EXPECT_EQ(attr_in(1, 40, 8), tk.colours[11]);
  EXPECT_EQ(static_cast<long double>(current().wa1), 0.5L);  // the specification stays as typed
}

TEST_F(DataCommands, EscapeOnTheScreenBringsTheListBackAndChangesNothing) {
  current().wp1 = 1;
  current().ok = 1;  // whatever the check would say of it, Escape does not decide ok
  const tipo_ficha_filtro before = current();
  run(2, "<Down><Enter>7<Enter><Esc><Esc>");
  EXPECT_EQ(std::memcmp(&before, &current(), sizeof before), 0);
}

TEST_F(DataCommands, AnFirDesignGoesBackToAnIirApproximation) {
  current().datos = datos_fir;
  current().aproximacion = aprox_fir;
  current().n = 20;
  run(2, std::string("<Enter>") + low_pass_bands + " ");
  EXPECT_EQ(current().aproximacion, aprox_butterworth);
  EXPECT_EQ(current().datos, datos_paso_y_atenuada);
  EXPECT_EQ(current().ok, 1);
}

TEST_F(DataCommands, NoIirDesignForTheBandTypes) {
  for (const std::uint8_t tipo : {tipo_multibanda, tipo_hilbert, tipo_derivador}) {
    copies.clear();
    current().tipo = tipo;
    run(2, "<CtrlAlt>x");
    EXPECT_TRUE(seen("No se puede calcular IIR multibanda")) << int(tipo);
  }
}

TEST_F(DataCommands, AnFirLowPassByItsLength) {
  run(3, std::string("<CtrlAlt>") + low_pass_bands + "21<Enter> ");
  const tipo_ficha_filtro& r = current();
  ASSERT_EQ(r.ok, 1);
  EXPECT_EQ(r.datos, datos_fir);
  EXPECT_EQ(r.aproximacion, aprox_fir);
  EXPECT_EQ(r.n, 20);
  EXPECT_EQ(r.nnum, 20);
  EXPECT_EQ(r.nden, 0);
  EXPECT_GE(attenuation_at(r, 2.0L), 40 - 1e-6L);
  // The length row starts undefined: an IIR order is no length.
  EXPECT_EQ(cells(copies.at(0), 21, 39, 52), " L indefinido ");
}

TEST_F(DataCommands, TheFirScreenLeftWithEscapeKeepsTheIirOrder) {
  current().n = 5;
  run(3, "<Up>21<Enter><Esc>");
  EXPECT_EQ(current().n, 5);
  EXPECT_EQ(current().datos, datos_paso_y_atenuada);
  EXPECT_EQ(current().aproximacion, aprox_butterworth);
}

TEST_F(DataCommands, ShowingTheSpecificationOrTheBands) {
  current().n = 6;
  run(1, "<CtrlAlt><Esc>");
  EXPECT_TRUE(shows(copies.at(0), " Datos actuales "));

  copies.clear();
  current().tipo = tipo_hilbert;
  current().n_bandas = 1;
  current().bandesp[0] = {0, 0.05L, 0.05L * 2 * iir_test::pi, 0.45L, 0.45L * 2 * iir_test::pi, 1};
  run(1, "<CtrlAlt><Esc>");
  EXPECT_TRUE(shows(copies.at(0), " Hilbert "));
  EXPECT_TRUE(shows(copies.at(0), "<ESC> Salir"));
}

TEST_F(DataCommands, ItemsOfOthersAndTheTransferFunctionBarDoNothing) {
  const tipo_ficha_filtro before = current();
  keys("");  // a command that waited for a key would end the program
  for (const int item : {0, 4, 5, 6, 7}) data_command(ctx, item);
  current().tipo = tipo_funcion_transferencia;
  for (const int item : {1, 2, 3}) data_command(ctx, item);
  current().tipo = before.tipo;
  EXPECT_EQ(std::memcmp(&before, &current(), sizeof before), 0);
}

}  // namespace
