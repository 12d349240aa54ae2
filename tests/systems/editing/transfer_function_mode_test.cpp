// Entering transfer-function mode and going back to the specification, and the inverse
// system: its refusals and 1/H(z) round the unit circle.
#include "systems/editing/transfer_function_mode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "systems/editing/transfer_function_fixture.h"
#include "systems/editing/transfer_function_inverse.h"

namespace {

using namespace transfer_function_test;
using systems::tipo_ficha_filtro;

class TransferFunctionMode : public SystemDialogFixture {};

// Passband limits are divided by 5: 10 becomes 2, 0.5 becomes 0.1 and 3 becomes 0.6. A limit of -1
// stays -1 instead of turning into -0.2, and 0 stays 0.
TEST_F(TransferFunctionMode, EnteringKeepsTheSpecificationAndScalesThePassbandLimits) {
  struct limits_case {
    long double limap, limma, limap_after, limma_after;
  };
  const limits_case cases[] = {{10, 0.5L, 2, 0.1L}, {-1, -1, -1, -1}, {0, 3, 0, 0.6L}};
  for (const limits_case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<double>(c.limap) << " " << static_cast<double>(c.limma));
    tipo_ficha_filtro designed = designed_low_pass();
    designed.limap = c.limap;
    designed.limma = c.limma;
    state.current = designed;
    // The check at the end of the pass compares the complete list of rebuilds, so entries from an
    // earlier pass have to go first.
    bar_rebuilds.clear();
    systems::enter_transfer_function_mode(ctx);
    // The saved copy must be the record as it was before the scaling, otherwise going back would
    // restore limits already divided.
    EXPECT_TRUE(systems_test::same_bytes(state.saved_spec, designed, 0, sizeof designed));
    const tipo_ficha_filtro& r = state.current;
    EXPECT_EQ(r.datos, systems::datos_ceros_y_polos);
    EXPECT_EQ(r.tipo, systems::tipo_funcion_transferencia);
    EXPECT_EQ(r.aproximacion, systems::aprox_funcion_transferencia);
    EXPECT_EQ(static_cast<long double>(r.limap), static_cast<long double>(common::real6(c.limap_after)));
    EXPECT_EQ(static_cast<long double>(r.limma), static_cast<long double>(common::real6(c.limma_after)));
    // The comparison covers the bytes from polos up to n and so relies on the order of the members
    // in the record. Moving a member into or out of that range changes what is checked.
    EXPECT_TRUE(systems_test::same_bytes(r, designed, offsetof(tipo_ficha_filtro, polos),
                                         offsetof(tipo_ficha_filtro, n)));  // the system itself stays
    EXPECT_EQ(bar_rebuilds, (std::vector<std::pair<int, bool>>{{systems::tipo_funcion_transferencia, false}}));
  }
}

// A different system replaces the current one between entering and going back, so a command that
// restored nothing would fail the comparison.
TEST_F(TransferFunctionMode, GoingBackRestoresTheSavedSpecification) {
  state.current = designed_low_pass();
  systems::enter_transfer_function_mode(ctx);
  const tipo_ficha_filtro saved = state.saved_spec;
  state.current = given_system(4, {{0.1L, 0}}, {{0.2L, 0}});
  bar_rebuilds.clear();
  systems::transfer_function_command(ctx, 1);
  EXPECT_TRUE(systems_test::same_bytes(state.current, saved, 0, sizeof saved));
  // The bar is rebuilt once, for the type that came back with the specification and not for the
  // transfer function being left.
  EXPECT_EQ(bar_rebuilds, (std::vector<std::pair<int, bool>>{{systems::tipo_paso_bajo, false}}));
}

class InverseSystem : public SystemDialogFixture {
 protected:
  // Runs the inverse command, item 4. An empty script is enough when the inversion succeeds, as no
  // key is then asked for.
  void invert(std::string_view keys) {
    run_keys(keys, [&] { systems::transfer_function_command(ctx, 4); });
  }
};

// The zeros, at moduli 0.9 and 0.4, lie inside the unit circle. They become the poles of the
// inverse, so the result is stable and is accepted. K goes from 2.5 to 1/2.5 = 0.4.
TEST_F(InverseSystem, ExchangesZerosAndPolesAndInvertsK) {
  const tipo_ficha_filtro h = given_system(2.5L, joined(pair_at(0.9L, 0.7L), {{-0.4L, 0}}), pair_at(0.5L, 2.0L));
  state.current = h;
  // A value other than -1 is set so that the reset expected below can be seen to happen.
  state.current.Rpta_Imp_Ini = 3;
  invert("");
  const tipo_ficha_filtro& r = state.current;
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(r.nceros, h.npolos);
  EXPECT_EQ(r.npolos, h.nceros);
  EXPECT_EQ(r.nnum, h.nden);
  EXPECT_EQ(r.nden, h.nnum);
  // Whole arrays are compared, including the entries beyond the counts, so the exchange has to
  // move them complete.
  EXPECT_EQ(std::memcmp(&r.ceros, &h.polos, sizeof r.ceros), 0);
  EXPECT_EQ(std::memcmp(&r.polos, &h.ceros, sizeof r.polos), 0);
  EXPECT_EQ(std::memcmp(&r.num, &h.den, sizeof r.num), 0);
  EXPECT_NEAR(static_cast<double>(static_cast<long double>(r.K)), 0.4, 1e-15);
  EXPECT_EQ(r.Rpta_Imp_Ini, -1);
  EXPECT_EQ(r.Rpta_Imp_Fin, -1);
  expect_response(r, [&h](long double w) { return common::c_reciprocal(systems::evaluate_zero_pole(h, w)); }, 1e-11L);
}

// A zero outside the circle or exactly on it would become a pole there, so both are refused as
// unstable. K = 0 is refused because 1/K does not exist.
TEST_F(InverseSystem, RefusalsLeaveTheSystemAlone) {
  struct refusal {
    const char* name;
    tipo_ficha_filtro system;
    const char* message;
  };
  tipo_ficha_filtro invalid = given_system(1, {{0.5L, 0}}, {{0.2L, 0}});
  invalid.ok = 0;
  const refusal cases[] = {
      {"no valid system", invalid, "Datos incorrectos o no existe sistema"},
      {"zero on the unit circle", given_system(1, {{1.0L, 0}}, {{0.2L, 0}}), "El sistema inverso es inestable"},
      {"zero outside", given_system(1, pair_at(1.2L, 0.3L), pair_at(0.2L, 0.3L)), "El sistema inverso es inestable"},
      {"K = 0 has no inverse", given_system(0, {{0.5L, 0}}, {{0.2L, 0}}), "Datos incorrectos o no existe sistema"},
  };
  for (const refusal& c : cases) {
    SCOPED_TRACE(c.name);
    state.current = c.system;
    // Two pairs of cases share a message, so a screen left from an earlier case could satisfy the
    // check for a later one.
    shots.clear();
    invert("<CtrlAlt>x");
    EXPECT_TRUE(any_shot_shows(c.message));
    EXPECT_TRUE(systems_test::same_bytes(state.current, c.system, 0, sizeof c.system));
  }
}

}  // namespace
