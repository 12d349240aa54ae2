// The connections' arithmetic on records: cancellation and limits of the series connection,
// H1 + Hi of the parallel one round the unit circle, and the shared plot limits.
#include "systems/design/system_combination.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "systems/editing/transfer_function_fixture.h"

namespace {

using namespace transfer_function_test;
using systems::parallel_status;
using systems::tipo_ficha_filtro;

// Connects small records in series and in parallel and brings the plot limits of three records
// together, then checks the fields that result. Records are built from a gain, a list of zeros and
// a list of poles, with evenly spaced real roots where only their number matters. Both connections
// write their result into the first record; the series one can change the second as well. Success
// is reported by a bool for the series and by a status for the parallel, and the tests check it
// before they look at the result.
root_values real_roots(int count, long double first, long double step) {
  root_values roots;
  for (int k = 0; k < count; ++k) roots.push_back({first + step * k, 0});
  return roots;
}

// The first system has 2 zeros and 3 poles, the other 2 zeros and 2 poles. Two zero-pole pairs
// cancel although they are listed in opposite order, which leaves the 2 zeros of the other and the
// 3 poles of the first. The gain is 2 * -0.25 = -0.5.
TEST(CascadeInto, CoincidingPoleAndZeroCancelAndGainsMultiply) {
  tipo_ficha_filtro first = given_system(2, {{0.2L, 0}, {0.5L, 0}}, joined(pair_at(0.6L, 0.9L), {{-0.1L, 0}}));
  tipo_ficha_filtro other = given_system(-0.25L, pair_at(0.3L, 1.5L), {{0.5L, 0}, {0.2L, 0}});
  first.n = 3;
  other.n = 2;
  ASSERT_TRUE(systems::cascade_into(first, other));
  // The zeros 0.2 and 0.5 of first go with the poles 0.5 and 0.2 of other.
  EXPECT_EQ(first.nceros, 2);
  EXPECT_EQ(first.npolos, 3);
  // Both zeros of the first system are gone, so its first place now holds the first zero of the
  // other.
  EXPECT_EQ(static_cast<long double>(first.ceros[0].R), static_cast<long double>(other.ceros[0].R));
  EXPECT_EQ(static_cast<long double>(first.K), -0.5L);
  // The orders are simply added, 3 + 2, and are not reduced for the cancelled pairs.
  EXPECT_EQ(first.n, 5);
  EXPECT_EQ(other.nceros, 2);
  EXPECT_EQ(other.npolos, 0);  // the cancelled roots leave the slot too
}

// Poles and zeros are limited separately: 20 + 20 poles are refused, and so are 17 + 16 = 33
// zeros. No record here has both kinds, so nothing can cancel and bring a count down.
TEST(CascadeInto, MoreThan32RootsCannotBeConnected) {
  tipo_ficha_filtro first = given_system(1, {}, real_roots(20, 0.01L, 0.01L));
  tipo_ficha_filtro other = given_system(1, {}, real_roots(20, -0.01L, -0.01L));
  EXPECT_FALSE(systems::cascade_into(first, other));
  tipo_ficha_filtro zeros_first = given_system(1, real_roots(17, 0.01L, 0.01L), {});
  tipo_ficha_filtro zeros_other = given_system(1, real_roots(16, -0.01L, -0.01L), {});
  EXPECT_FALSE(systems::cascade_into(zeros_first, zeros_other));
  // Exactly 16 + 16 = 32 still fits. zeros_other is used again after the refused call, so the
  // total of 32 also shows that the refusal left its 16 zeros in place.
  tipo_ficha_filtro fits = given_system(1, real_roots(16, 0.01L, 0.01L), {});
  EXPECT_TRUE(systems::cascade_into(fits, zeros_other));
  EXPECT_EQ(fits.nceros, 32);
}

class ParallelInto : public ::testing::Test {};

struct parallel_case {
  const char* name;
  tipo_ficha_filtro a, b;
};

// The sum has the product of both denominators below and Ka Na Db + Kb Nb Da above. The pole
// counts therefore add up, while the zeros are new ones and are checked through the response.
TEST_F(ParallelInto, IsTheSumOfTheTwoTransferFunctions) {
  const parallel_case cases[] = {
      {"first-order pair", given_system(1, {{0.5L, 0}}, {{0.25L, 0}}), given_system(2, {{-0.5L, 0}}, {{-0.75L, 0}})},
      {"complex poles, opposite gains", given_system(0.7L, pair_at(0.9L, 2.0L), pair_at(0.8L, 0.5L)),
       given_system(-0.3L, {{0.1L, 0}}, joined(pair_at(0.5L, 1.2L), {{0.6L, 0}}))},
      // Counts the root editor leaves: the products have different degrees.
      {"more poles than zeros and the reverse", given_system(1.5L, {{0.3L, 0}}, real_roots(3, -0.2L, 0.3L)),
       given_system(0.5L, pair_at(0.5L, 1.0L), {{0.4L, 0}})},
      {"zeros at the origin", given_system(1, {{0, 0}, {0.5L, 0}}, {{0.3L, 0}, {-0.3L, 0}}),
       given_system(1, {{0, 0}}, {{0.1L, 0}})},
  };
  for (const parallel_case& c : cases) {
    SCOPED_TRACE(c.name);
    tipo_ficha_filtro sum = c.a;
    sum.n = 2;
    tipo_ficha_filtro other = c.b;
    other.n = 3;
    ASSERT_EQ(systems::parallel_into(sum, other).status, parallel_status::combined);
    EXPECT_EQ(sum.npolos, c.a.npolos + c.b.npolos);
    EXPECT_EQ(sum.n, 5);
    EXPECT_EQ(sum.ok, 1);
    // The expected responses come from the untouched originals in the table, since sum has been
    // overwritten. A tolerance is needed because the roots are stored as six-byte reals.
    const auto ha = response_of(c.a), hb = response_of(c.b);
    expect_response(sum, [&](long double w) { return common::c_add(ha(w), hb(w)); }, 1e-9L);
  }
}

TEST_F(ParallelInto, RefusesTooManyRootsAndAVanishingSum) {
  const tipo_ficha_filtro h = given_system(1, {{0.5L, 0}}, {{0.25L, 0}});
  tipo_ficha_filtro minus_h = h;
  // The same roots with gain -1 instead of 1 make the sum zero at every frequency. The refusal
  // must leave the first record as it was, byte for byte.
  minus_h.K = -1;
  tipo_ficha_filtro first = h;
  EXPECT_EQ(systems::parallel_into(first, minus_h).status, parallel_status::failed);
  EXPECT_TRUE(systems_test::same_bytes(first, h, 0, sizeof h));

  // 17 zeros of one and 16 poles of the other make a product of 33 roots.
  tipo_ficha_filtro wide = given_system(1, real_roots(17, 0.01L, 0.01L), real_roots(17, -0.01L, -0.01L));
  const tipo_ficha_filtro other = given_system(1, real_roots(16, 0.02L, 0.01L), real_roots(15, -0.5L, 0.01L));
  // The common denominator needs 17 + 15 = 32 poles, which fits. The 16 zeros of other times the
  // 17 poles of wide is the product that goes past 32.
  EXPECT_EQ(systems::parallel_into(wide, other).status, parallel_status::too_many_roots);
}

// Undefined values must not win: the 1 in lima0 and the -1 in limaa and Rpta_Imp_Fin are passed
// over. The impulse range starts at the smallest of 5, 2 and 9 and ends at the larger of 50 and
// 70.
TEST(UnifyPlotLimits, LowerLimitsTakeTheSmallestAndUpperTheLargest) {
  std::array<tipo_ficha_filtro, 3> slots{systems::initial_system(), systems::initial_system(), systems::initial_system()};
  slots[0].limf0 = 0.1L, slots[1].limf0 = 0.05L, slots[2].limf0 = 0.2L;
  slots[0].limf = 0.3L, slots[1].limf = 0.5L, slots[2].limf = 0.4L;
  slots[0].lima0 = 1, slots[1].lima0 = -3, slots[2].lima0 = -1;  // 1: undefined
  slots[0].limaa = 60, slots[1].limaa = -1, slots[2].limaa = 80;
  // Each of these limits is defined in one slot only, and that value has to reach all three.
  slots[1].limap = 2, slots[0].limma = 0.2L, slots[2].limmp = 1.5L, slots[0].semieje = 2;
  slots[0].Rpta_Imp_Ini = 5, slots[1].Rpta_Imp_Ini = 2, slots[2].Rpta_Imp_Ini = 9;
  slots[0].Rpta_Imp_Fin = 50, slots[1].Rpta_Imp_Fin = 70, slots[2].Rpta_Imp_Fin = -1;
  systems::unify_plot_limits(slots);
  for (const tipo_ficha_filtro& s : slots) {
    // 0.05 has no exact binary form, so the expected value is rounded through the six-byte real
    // too. 0.5 and the whole numbers are exact and are compared directly.
    EXPECT_EQ(static_cast<long double>(s.limf0), static_cast<long double>(common::real6(0.05L)));
    EXPECT_EQ(static_cast<long double>(s.limf), 0.5L);
    EXPECT_EQ(static_cast<long double>(s.lima0), -3);
    EXPECT_EQ(static_cast<long double>(s.limaa), 80);
    EXPECT_EQ(static_cast<long double>(s.limap), 2);
    EXPECT_EQ(static_cast<long double>(s.limma), static_cast<long double>(common::real6(0.2L)));
    EXPECT_EQ(static_cast<long double>(s.limmp), 1.5L);
    EXPECT_EQ(static_cast<long double>(s.semieje), 2);
    EXPECT_EQ(s.Rpta_Imp_Ini, 2);
    EXPECT_EQ(s.Rpta_Imp_Fin, 70);
  }
}

}  // namespace
