// The coefficient normalisation: den[0] = 1, the first non-zero numerator coefficient = 1,
// the scale in K; and the three refusals with their messages.
#include "systems/design/normalise.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "systems/design/fir_test_support.h"
#include "systems/design_steps.h"

namespace {

using systems::normalise_status;
using systems::tipo_ficha_filtro;
using coefficients = std::vector<long double>;

// The degrees come from the list lengths, so each list needs at least one entry: for an empty one,
// size - 1 would wrap and be stored as 255. {2, 1} gives degree 1.
tipo_ficha_filtro given(const coefficients& num, const coefficients& den, long double K) {
  tipo_ficha_filtro r = systems::initial_system();
  r.tipo = systems::tipo_funcion_transferencia;
  r.datos = systems::datos_coeficientes;
  r.K = K;
  r.nnum = static_cast<std::uint8_t>(num.size() - 1);
  r.nden = static_cast<std::uint8_t>(den.size() - 1);
  for (std::size_t i = 0; i < num.size(); ++i) r.num[i] = num[i];
  for (std::size_t i = 0; i < den.size(); ++i) r.den[i] = den[i];
  return r;
}

// Takes nnum + 1 coefficients, so comparing the result also checks the degree: a trailing zero
// that was not dropped makes the list longer and unequal.
coefficients numerator(const tipo_ficha_filtro& r) {
  return coefficients(r.num.begin(), r.num.begin() + r.nnum + 1);
}
coefficients denominator(const tipo_ficha_filtro& r) {
  return coefficients(r.den.begin(), r.den.begin() + r.nden + 1);
}

struct normalise_case {
  std::string name;
  coefficients num, den;
  long double K;
  coefficients num_out, den_out;
  long double K_out;
};

TEST(Normalise, MovesTheScaleIntoK) {
  // K_out is K times the first non-zero numerator coefficient over the first denominator
  // coefficient: 1.5 * 2 / 4 = 0.75 in the first row, 1 * -4 / 2 = -2 in the third. These values
  // fit the record's reals exactly, so the checks below can use equality.
  const std::vector<normalise_case> cases = {
      {"both scaled", {2, 1}, {4, 2}, 1.5L, {1, 0.5L}, {1, 0.5L}, 0.75L},
      {"leading zeros of the numerator stay", {0, 0, 3}, {1}, 2, {0, 0, 1}, {1}, 6},
      {"trailing zeros dropped", {-4, 2, 0, 0}, {2, 1, 0}, 1, {1, -0.5L}, {1, 0.5L}, -2},
      {"already normal", {1, -0.25L}, {1, 0.75L}, 3, {1, -0.25L}, {1, 0.75L}, 3},
  };
  for (const normalise_case& c : cases) {
    SCOPED_TRACE(c.name);
    tipo_ficha_filtro r = given(c.num, c.den, c.K);
    EXPECT_EQ(systems::normalise_coefficients(r), normalise_status::normalised);
    EXPECT_EQ(numerator(r), c.num_out);
    EXPECT_EQ(denominator(r), c.den_out);
    EXPECT_EQ(static_cast<long double>(r.K), c.K_out);
    EXPECT_EQ(r.ok, 1);
  }
}

struct refusal_case {
  std::string name;
  coefficients num, den;
  normalise_status status;
  std::string message;  // UTF-8
  // The lists as a refusal leaves them: trailing zeros go but nothing is scaled. {0, 1, 0} becomes
  // {0, 1}, an all-zero list becomes {1}, and {2, 1} stays as it is.
  coefficients num_out, den_out;
};

class NormaliseRefusal : public fir_test::MessageFixture {};

TEST_F(NormaliseRefusal, LeavesASystemGivenByCoefficientsWithoutOk) {
  const std::vector<refusal_case> cases = {
      {"null denominator",
       {1, 2},
       {0, 0, 0},
       normalise_status::null_denominator,
       "El denominador no puede ser nulo",
       {1, 2},
       {1}},
      {"not causal",
       {1, 0.5L},
       {0, 1, 0},
       normalise_status::not_causal,
       "El sistema dado no es causal",
       {1, 0.5L},
       {0, 1}},
      {"null numerator",
       {0, 0},
       {2, 1},
       normalise_status::null_numerator,
       "El numerador no puede ser nulo",
       {1},
       {2, 1}},
  };
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.name);
    // tipo, datos and ok start with values other than those expected below, so the checks show
    // that the refusal itself sets them. The copy for the call with a window is taken before the
    // first call changes the record.
    tipo_ficha_filtro pure = given(c.num, c.den, 1);
    pure.tipo = systems::tipo_paso_bajo;
    pure.datos = systems::datos_fir;
    pure.ok = 1;
    tipo_ficha_filtro shown = pure;
    EXPECT_EQ(systems::normalise_coefficients(pure), c.status);
    EXPECT_EQ(numerator(pure), c.num_out);
    EXPECT_EQ(denominator(pure), c.den_out);
    EXPECT_EQ(pure.ok, 0);
    EXPECT_EQ(pure.datos, systems::datos_coeficientes);
    EXPECT_EQ(pure.tipo, systems::tipo_funcion_transferencia);
    EXPECT_EQ(static_cast<long double>(pure.K), 1.0L);

    allow_messages(1);
    EXPECT_FALSE(systems::normalise_system(tk, shown));
    // The whole list is compared, so a second message, or one left over from the preceding case,
    // fails just as a wrong text does.
    EXPECT_EQ(messages, std::vector<std::string>{cp(c.message.c_str())});
    EXPECT_EQ(shown.ok, 0);
  }
}

// A system that needs an advance still gets its roots, for the plots: z^-1 + 0.5 z^-2 over
// z^-1 is z^-1 (1 + 0.5 z^-1) / z^-1, a zero at -0.5.
TEST_F(NormaliseRefusal, NonCausalSystemGetsItsRoots) {
  tipo_ficha_filtro r = given({0, 1, 0.5L}, {0, 1}, 1);
  allow_messages(1);
  EXPECT_FALSE(systems::normalise_system(tk, r));
  bool zero_at_minus_half = false;
  // Searches the list, because the position of the root and any roots beside it are not under
  // test. The real part may be off by rounding; the imaginary part must be exactly 0.
  for (std::size_t i = 0; i < r.nceros; ++i) {
    if (std::fabs(static_cast<long double>(r.ceros[i].R) + 0.5L) < 1e-9 &&
        static_cast<long double>(r.ceros[i].I) == 0) {
      zero_at_minus_half = true;
    }
  }
  EXPECT_TRUE(zero_at_minus_half);
  EXPECT_EQ(r.ok, 0);
}

}  // namespace
