// "Conexión en cascada" and "Conexión en paralelo" through their dialogs: 2 to 4 systems
// read from files into the combination store, the result against the product or the sum of
// the transfer functions round the unit circle, and the ways the commands are left.
#include "systems/editing/system_combination_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "systems/editing/transfer_function_fixture.h"
#include "systems/editing/transfer_function_mode.h"

namespace {

using namespace transfer_function_test;
using systems::tipo_ficha_filtro;

// Fixture for the cascade and parallel commands. Its systems are written to the files S1.SIS to
// S4.SIS, which the scripts name in the dialogs, and are also kept in memory as the reference for
// the combined result.
class Combination : public SystemDialogFixture {
 protected:
  Combination() {
    // The poles lie inside the unit circle, so the combinations are stable and expect_combined can
    // require ok to be 1.
    systems_ = {given_system(2, {{0.5L, 0}}, pair_at(0.6L, 0.9L)),
                given_system(0.5L, pair_at(0.95L, 2.2L), {{0.5L, 0}}),
                given_system(-1.5L, {{-0.7L, 0}}, {{0.3L, 0}, {-0.2L, 0}}),
                given_system(1, pair_at(0.4L, 1.0L), pair_at(0.7L, 2.5L))};
    for (std::size_t k = 0; k < systems_.size(); ++k) put_system("S" + std::to_string(k + 1) + ".SIS", systems_[k], "");
    // The current system has nothing in common with the four parts, and its comment is not empty,
    // so a command that leaves old data in place is noticed.
    state.current = given_system(9, {{0.9L, 0}}, {{-0.9L, 0}});
    state.current.comentario.assign("antes");
  }

  // The command run with the number of systems and the names typed.
  void connect(int item, std::string_view keys) {
    run_keys(keys, [&] { systems::transfer_function_command(ctx, item); });
  }
  // Script for a complete dialog: names(2) gives 2<Enter>S1<Enter>S2<Enter>.
  static std::string names(int count) {
    std::string keys = std::to_string(count) + "<Enter>";
    for (int k = 1; k <= count; ++k) keys += "S" + std::to_string(k) + "<Enter>";
    return keys;
  }

  // Checks state.current against the first count systems. The reference is worked out frequency by
  // frequency from the separate responses, starting from 1 for a product and 0 for a sum, so it
  // does not depend on how the command merges roots or coefficients.
  void expect_combined(int count, bool product) {
    const tipo_ficha_filtro& r = state.current;
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.datos, systems::datos_ceros_y_polos);
    EXPECT_EQ(r.tipo, systems::tipo_funcion_transferencia);
    EXPECT_EQ(r.aproximacion, systems::aprox_funcion_transferencia);
    EXPECT_EQ(r.comentario.str(), "");
    const std::vector<tipo_ficha_filtro> parts(systems_.begin(), systems_.begin() + count);
    expect_response(r, [&](long double w) {
      xcomplex h = product ? xcomplex{1, 0} : xcomplex{0, 0};
      for (const tipo_ficha_filtro& s : parts) {
        const xcomplex hs = systems::evaluate_zero_pole(s, w);
        h = product ? common::c_mul(h, hs) : common::c_add(h, hs);
      }
      return h;
    }, 1e-9L);
  }

  std::vector<tipo_ficha_filtro> systems_;
};

// Item numbers that transfer_function_command takes for the two connections.
constexpr int cascade_item = 5, parallel_item = 6;

TEST_F(Combination, CascadeIsTheProductOfTwoToFourSystems) {
  for (int count = 2; count <= 4; ++count) {
    SCOPED_TRACE(count);
    // The previous pass left its own result here, so a fresh unrelated system is set before each
    // run.
    state.current = given_system(9, {{0.9L, 0}}, {{-0.9L, 0}});
    connect(cascade_item, names(count));
    expect_combined(count, true);
    EXPECT_EQ(state.current.Rpta_Imp_Ini, -1);
    // The pole 0.5 of S2 and the zero 0.5 of S1 cancel.
    for (std::size_t i = 0; i < state.current.nceros; ++i)
      EXPECT_NE(static_cast<long double>(state.current.ceros[i].R), 0.5L);
  }
}

TEST_F(Combination, ParallelIsTheSumOfTwoToFourSystems) {
  for (int count = 2; count <= 4; ++count) {
    SCOPED_TRACE(count);
    state.current = given_system(9, {{0.9L, 0}}, {{-0.9L, 0}});
    connect(parallel_item, names(count));
    expect_combined(count, false);
  }
}

// 5 and 1 are refused one after the other, and the 2 that opens names(2) is the first count taken.
TEST_F(Combination, CountOutsideTwoToFourIsAskedAgain) {
  connect(cascade_item, "5<Enter>1<Enter>" + names(2));
  expect_combined(2, true);
}

// Escape comes at the count, at the second of three names, and in the middle of typing a name. In
// the last two S1 has already been read, which must not touch the current system. One copy serves
// as reference for the three passes because each has to leave the record unchanged.
TEST_F(Combination, EscapeOrAnUnreadableSlotLeavesTheCurrentSystem) {
  const tipo_ficha_filtro before = state.current;
  for (const std::string keys : {"<Esc>", "3<Enter>S1<Enter><Esc>", "2<Enter>S1<Enter>S2<Esc>"}) {
    SCOPED_TRACE(keys);
    connect(cascade_item, keys);
    EXPECT_TRUE(systems_test::same_bytes(state.current, before, 0, sizeof before));
  }
}

// BAD exists but has ok = 0, and NADA does not exist. Both are refused for the first slot, so S1
// still lands there and S2 in the second, and the sum is that of two systems.
TEST_F(Combination, InvalidOrMissingSystemIsAskedForAgain) {
  tipo_ficha_filtro invalid = systems_[2];
  invalid.ok = 0;
  put_system("BAD.SIS", invalid, "");
  // The missing file's I/O error waits for its key.
  connect(parallel_item, "2<Enter>BAD<Enter>NADA<Enter>xS1<Enter>S2<Enter>");
  expect_combined(2, false);
}

// The poles run from 0.02 to 0.40, so stability is not the obstacle. Two copies in cascade would
// need 40 poles, more than the 32 roots a list can hold.
TEST_F(Combination, TooLargeCascadeIsRefusedAndTheSystemKept) {
  root_values poles;
  for (int k = 0; k < 20; ++k) poles.push_back({0.02L * (k + 1), 0});
  put_system("P20.SIS", given_system(1, {}, poles), "");
  const tipo_ficha_filtro before = state.current;
  connect(cascade_item, "2<Enter>P20<Enter>P20<Enter><CtrlAlt>x");
  EXPECT_TRUE(any_shot_shows("Conexión en cascada imposible"));
  EXPECT_TRUE(systems_test::same_bytes(state.current, before, 0, sizeof before));
}

TEST_F(Combination, DesignedFiltersComeWithScaledLimitsAndAllSlotsShareThem) {
  tipo_ficha_filtro designed = designed_low_pass();
  designed.limap = 10;
  designed.limaa = 60;
  designed.limma = 0.5L;
  put_system("LP.SIS", designed, "");
  tipo_ficha_filtro given = systems_[0];
  given.limaa = 80;
  given.limap = 1;
  put_system("G.SIS", given, "");
  connect(cascade_item, "2<Enter>LP<Enter>G<Enter>");
  for (const std::size_t slot : {0u, 1u}) {
    SCOPED_TRACE(slot);
    const tipo_ficha_filtro& s = state.combination[slot];
    EXPECT_EQ(static_cast<long double>(s.limap), 2);  // 10 scaled to 2, above the other's 1
    EXPECT_EQ(static_cast<long double>(s.limaa), 80);
    EXPECT_EQ(static_cast<long double>(s.limma), static_cast<long double>(common::real6(0.1L)));
  }
  // The shared limit also has to reach the combined system.
  EXPECT_EQ(static_cast<long double>(state.current.limap), 2);
}

}  // namespace
