// A given system made without messages is the very record the editors make with them, and
// the quiet steps name the failure whose message the editors show.
#include "systems/editing/given_system.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/headless_machine.h"
#include "systems/editing/coefficient_editor.h"
#include "systems/editing/root_editor.h"
#include "ui/toolkit.h"

namespace {

using systems::given_system_failure;
using systems::tipo_ficha_filtro;

// Covers the whole record, including fields that the tests do not name.
bool same_bytes(const tipo_ficha_filtro& a, const tipo_ficha_filtro& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The editors' way, every message window answered with Enter.
template <class Accept>
tipo_ficha_filtro with_messages(Accept&& accept) {
  // The keys are there in advance because a message window waits for one. A new machine for each
  // call keeps unused keys from reaching the next case.
  test_support::HeadlessMachine machine("<Enter><Enter><Enter><Enter>");
  ui::Toolkit tk(machine.machine);
  tipo_ficha_filtro r = systems::initial_system();
  accept(tk, r);
  return r;
}

TEST(GivenSystem, CoefficientsMadeQuietlyAreTheEditorsRecord) {
  // The failing cases differ in what stops them: a denominator of zeros, a denominator starting
  // with 0, a numerator of zeros, and 1 / (1 - 2 z^-1), whose pole at 2 lies outside the unit
  // circle.
  const struct {
    std::vector<long double> num, den;
    given_system_failure failure;
  } cases[] = {
      {{2, 1}, {4, 2}, given_system_failure::none},
      {{0, 0, 3}, {1, -0.5L}, given_system_failure::none},
      {{1, -1}, {1, 0, 0.81L}, given_system_failure::none},
      {{1}, {0, 0}, given_system_failure::null_denominator},
      {{1, 2}, {0, 1}, given_system_failure::not_causal},
      {{0, 0}, {1, 0.5L}, given_system_failure::null_numerator},
      {{1}, {1, -2}, given_system_failure::unstable},
  };
  for (const auto& c : cases) {
    const tipo_ficha_filtro shown = with_messages([&](ui::Toolkit& tk, tipo_ficha_filtro& r) {
      systems::accept_coefficients(tk, r, 1.5L, c.num, c.den);
    });
    // Both records start from initial_system(), so bytes that neither way writes are equal and the
    // comparison shows only what the two ways do differently.
    tipo_ficha_filtro quiet = systems::initial_system();
    // Made anew for each case, so that a failure noted in one is not read in the next.
    systems::quiet_system_steps steps;
    systems::make_coefficient_system(steps, quiet, 1.5L, c.num, c.den);
    EXPECT_TRUE(same_bytes(shown, quiet)) << c.num.size() << "/" << c.den.size();
    EXPECT_EQ(steps.failure, c.failure);
    // An unstable system has ok = 0 as well, although its coefficients describe a causal system.
    EXPECT_EQ(quiet.ok, c.failure == given_system_failure::none ? 1 : 0);
  }
}

TEST(GivenSystem, RootsMadeQuietlyAreTheEditorsRecord) {
  using common::complex;
  using common::real6;
  // The pole 0.5 + 0.5j has modulus 0.71 and is accepted; 0.9 + 0.9j has modulus 1.27 and is
  // unstable, even though each of its parts is below 1. In the second case a zero and a pole
  // coincide at 0.5, which is no failure.
  const struct {
    std::vector<complex> zeros, poles;
    given_system_failure failure;
  } cases[] = {
      {{{real6(-1), real6(0)}}, {{real6(0.5L), real6(0.5L)}}, given_system_failure::none},
      {{{real6(0.5L), real6(0)}}, {{real6(0.5L), real6(0)}, {real6(0.2L), real6(0)}}, given_system_failure::none},
      {{}, {{real6(0.9L), real6(0.9L)}}, given_system_failure::unstable},
  };
  for (const auto& c : cases) {
    const tipo_ficha_filtro shown = with_messages([&](ui::Toolkit& tk, tipo_ficha_filtro& r) {
      systems::accept_zeros_and_poles(tk, r, 2, c.zeros, c.poles);
    });
    tipo_ficha_filtro quiet = systems::initial_system();
    systems::quiet_system_steps steps;
    systems::make_root_system(steps, quiet, 2, c.zeros, c.poles);
    EXPECT_TRUE(same_bytes(shown, quiet));
    EXPECT_EQ(steps.failure, c.failure);
  }
}

}  // namespace
