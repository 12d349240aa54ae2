// A system from the samples of an impulse response.
#include "systems/editing/fir_impulse_response.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "systems/design/fir_test_support.h"

namespace {

using systems::impulse_response_outcome;
using systems::tipo_ficha_filtro;
using samples = std::vector<long double>;

class ImpulseResponseSystem : public fir_test::MessageFixture {
 protected:
  // The current system and the saved copy start out different, so a test can tell whether the copy
  // was taken. limap and n_bandas get values that a system made from samples must not keep; the
  // first test expects -1 and 0 in their place.
  ImpulseResponseSystem() {
    systems::init_systems(state);
    // A designed low-pass in the current system, and something else in the saved copy.
    state.current = fir_test::standard_record(
        {systems::tipo_paso_bajo, 21, 0.1L, -1, 0.15L, -1, 1, -1, 40, -1});
    state.current.limap = 3.5L;
    state.current.n_bandas = 2;
    state.saved_spec.comentario.assign("anterior");
  }

  // Compares all the bytes of the record, so a change in a field that no test names is noticed as
  // well.
  static bool same(const tipo_ficha_filtro& a, const tipo_ficha_filtro& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }

  systems::system_state state;
};

TEST_F(ImpulseResponseSystem, TakesTheSamplesAsItsNumerator) {
  const tipo_ficha_filtro before = state.current;
  // The first nonzero sample, 2, becomes K and the rest is divided by it: 0, 0, 2, 1 turns into 0,
  // 0, 1, 0.5. The two leading zeros are kept as a delay.
  EXPECT_EQ(systems::system_from_impulse_response(tk, state, samples{0, 0, 2, 1, 0}),
            impulse_response_outcome::built);
  EXPECT_TRUE(messages.empty());
  // The system that was current before the call is now the saved copy, in place of the one marked
  // "anterior".
  EXPECT_TRUE(same(state.saved_spec, before));
  const tipo_ficha_filtro& r = state.current;
  ASSERT_EQ(r.nnum, 3);  // the trailing zero is dropped
  EXPECT_EQ(static_cast<long double>(r.K), 2.0L);
  EXPECT_EQ((samples{r.num[0], r.num[1], r.num[2], r.num[3]}), (samples{0, 0, 1, 0.5L}));
  EXPECT_EQ(r.nden, 0);
  EXPECT_EQ(static_cast<long double>(r.den[0]), 1.0L);
  EXPECT_EQ(r.datos, systems::datos_respuesta_impulsional);
  EXPECT_EQ(r.tipo, systems::tipo_funcion_transferencia);
  EXPECT_EQ(r.aproximacion, systems::aprox_funcion_transferencia);
  EXPECT_EQ(r.ok, 1);
  // H(z) = 2 z^-2 (1 + 0.5 z^-1): one zero at -0.5, three poles at the origin.
  ASSERT_EQ(r.nceros, 1);
  EXPECT_NEAR(static_cast<long double>(r.ceros[0].R), -0.5L, 1e-11);
  EXPECT_EQ(static_cast<long double>(r.ceros[0].I), 0.0L);
  ASSERT_EQ(r.npolos, 3);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(static_cast<long double>(r.polos[i].R), 0.0L);
  EXPECT_EQ(static_cast<long double>(r.limf0), 0.0L);
  EXPECT_EQ(static_cast<long double>(r.limf), 0.5L);
  EXPECT_EQ(static_cast<long double>(r.lima0), 1.0L);
  for (const common::real6* limit : {&r.limaa, &r.limap, &r.limma, &r.limmp, &r.semieje}) {
    EXPECT_EQ(static_cast<long double>(*limit), -1.0L);
  }
  EXPECT_EQ(static_cast<std::int32_t>(r.Rpta_Imp_Ini), -1);
  EXPECT_EQ(static_cast<std::int32_t>(r.Rpta_Imp_Fin), -1);
  EXPECT_EQ(r.n_bandas, 0);
}

TEST_F(ImpulseResponseSystem, ThirtyThreeSamplesFillTheNumerator) {
  samples h(33);
  // The samples are 1/2, 1/3, ... 1/34. K takes the first, so the last coefficient is (1/34) /
  // (1/2) = 2/34. As h[0] is not 0, none of the 32 possible zeros is lost to a delay.
  for (std::size_t k = 0; k < h.size(); ++k) h[k] = 1.0L / static_cast<long double>(k + 2);
  EXPECT_EQ(systems::system_from_impulse_response(tk, state, h), impulse_response_outcome::built);
  const tipo_ficha_filtro& r = state.current;
  ASSERT_EQ(r.nnum, 32);
  EXPECT_NEAR(static_cast<long double>(r.K), 0.5L, 1e-12);
  EXPECT_NEAR(static_cast<long double>(r.num[32]), 2.0L / 34, 1e-11);
  EXPECT_EQ(r.nceros, 32);
}

struct refusal_case {
  std::string name;
  samples h;
  impulse_response_outcome outcome;
  std::string message;  // UTF-8
  // True when the refusal comes after the current system has been copied to saved_spec. The
  // current system is then as before, but the earlier saved copy has been replaced.
  bool saved_copy_taken;
};

// Refused before anything is touched, or undone: in every case the current system ends as
// it was.
TEST_F(ImpulseResponseSystem, RefusalsLeaveTheCurrentSystem) {
  // The limit is on the order, one less than the number of samples: 33 samples have order 32 and
  // pass, 34 have order 33. Samples that are all zero get further than the other two cases, up to
  // the point where the copy has been made.
  const std::vector<refusal_case> cases = {
      {"no samples",
       {},
       impulse_response_outcome::no_samples,
       "Datos incorrectos o secuencia indefinida",
       false},
      {"34 samples", samples(34, 1), impulse_response_outcome::too_long,
       "Orden del sistema excesivo (n≤32)", false},
      {"all zero", samples(5, 0), impulse_response_outcome::null_numerator,
       "El numerador no puede ser nulo", true},
  };
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting afresh keeps a saved copy made in one case out of the next. The comment "actual"
    // then sets the current system apart from the saved one, without which the last check could
    // not tell a copy from no copy.
    systems::init_systems(state);
    state.current.comentario.assign("actual");
    const systems::system_state before = state;
    allow_messages(1);
    EXPECT_EQ(systems::system_from_impulse_response(tk, state, c.h), c.outcome);
    // Compared as a whole list, so a second message would fail too. The text is converted from
    // UTF-8 because the messages are recorded in the machine's own character set.
    EXPECT_EQ(messages, std::vector<std::string>{cp(c.message.c_str())});
    EXPECT_TRUE(same(state.current, before.current));
    EXPECT_TRUE(same(state.saved_spec, c.saved_copy_taken ? before.current : before.saved_spec));
  }
}

}  // namespace
