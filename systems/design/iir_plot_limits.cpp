/*
 * Fills the plot limits of a record from its finished system and its specification. The impulse
 * response length comes from the poles or, without them, from the numerator degree, so these must
 * be in the record first. The attenuation scales are worked out in local variables by the way the
 * design was specified, then rounded and reconciled before they are stored.
 */
#include "systems/design/iir_plot_limits.h"

#include <algorithm>
#include <cmath>

#include "systems/design/iir_attenuations.h"
#include "systems/design/iir_decibels.h"
#include "systems/design/iir_types.h"

namespace systems {
namespace {

constexpr long double decay_exponent = 4.61L;  // ln 100
constexpr std::int32_t longest_impulse_response = 511;

// The attenuation of the first edge of a band, or the larger of both edges' when the pair
// counts.
long double band_attenuation(long double first, long double second, bool pair) {
  return pair ? std::max(first, second) : first;
}

// The passband ripple P and the stopband attenuation S of an FIR design.
struct fir_attenuations {
  long double passband = 0;
  long double stopband = 0;
};

fir_attenuations fir_attenuations_of(const tipo_ficha_filtro& r, const iir_specification& s) {
  fir_attenuations f;
  if (!uses_band_table(r.tipo)) {
    f.passband = band_attenuation(s.ap1, s.ap2, s.tipo == tipo_elimina_banda);
    f.stopband = band_attenuation(s.aa1, s.aa2, s.tipo == tipo_paso_banda);
    return f;
  }
  for (std::size_t b = 0; b < band_count(r); ++b) {
    // The reference selects which maximum this band feeds; a kind with no band stays at 0.
    long double& largest = r.bandesp[b].kind == 0 ? f.passband : f.stopband;
    largest = std::max(largest, static_cast<long double>(r.bandesp[b].a));
  }
  return f;
}

}  // namespace

std::int32_t impulse_response_end(const tipo_ficha_filtro& r) {
  long double largest = 0;
  for (std::size_t i = 0; i < pole_count(r); ++i) {
    largest = std::max(largest, common::c_modulus(common::widen(r.polos[i])));
  }
  if (denominator_degree(r) == 0 || largest == 0) {
    return static_cast<std::int32_t>(numerator_degree(r)) + 5;
  }
  // A largest modulus of 0.9 gives 4.61 / 0.105 = 43.75, so 44 samples.
  const long double samples = -decay_exponent / std::log(largest);
  // A modulus of 1 divides by zero and a larger one gives a negative count; the negated test sends
  // both, and NaN, to the cap.
  if (!(samples >= 0) || samples > longest_impulse_response) return longest_impulse_response;
  return static_cast<std::int32_t>(std::lround(samples));
}

void choose_default_plot_limits(tipo_ficha_filtro& r) {
  r.limma = 1.0L;
  r.limmp = 1.0L;
  r.limf0 = 0.0L;
  r.lima0 = 0.0L;
  r.limaa = -1.0L;
  r.semieje = -1.0L;
  r.Rpta_Imp_Ini = 0;
  r.limf = 0.5L;
  r.Rpta_Imp_Fin = impulse_response_end(r);

  const iir_specification s = specification_of(r);
  long double limaa = -1;
  // Stays in force for a datos value without a case below, though the final comparison still
  // lowers it to -1 if it is larger.
  long double limap = r.limap;
  switch (s.datos) {
    case datos_paso_y_atenuada:
      limaa = 2 * band_attenuation(s.aa1, s.aa2, s.tipo == tipo_paso_banda);
      limap = 10 * band_attenuation(s.ap1, s.ap2, s.tipo == tipo_elimina_banda);
      break;
    case datos_orden_y_atenuada: {
      // The two stopband attenuations count where the design compared them.
      const long double a = band_attenuation(s.aa1, s.aa2, compares_stopband_edges(s));
      limaa = 2 * a;
      limap = a / 3;
      break;
    }
    case datos_orden_y_paso: {
      const long double a = band_attenuation(s.ap1, s.ap2, compares_passband_edges(s));
      limap = 10 * a;
      limaa = 50 * a;
      break;
    }
    case datos_fir: {
      const fir_attenuations f = fir_attenuations_of(r, s);
      const long double g = modulus_of_attenuation(f.passband);
      // Solves (1 - delta) / (1 + delta) = g, so the ripple lies evenly around 1. For g = 0.9,
      // delta is about 0.053 and both modulus limits become about 1.105.
      const long double delta = (1 - g) / (1 + g);
      limaa = 2 * f.stopband;
      limap = 10 * f.passband;
      r.lima0 = 2 * 20 * std::log10(1 - delta);
      r.limmp = 1 + 2 * delta;
      r.limma = 1 + 2 * delta;
      break;
    }
    default: break;
  }

  // Compared as they will be stored.
  limaa = common::round_to_real6(limaa);
  limap = common::round_to_real6(limap);
  if (limaa == 0) {
    limaa = -1;
    limap = -1;
  } else if (limaa < limap) {
    // The passband scale may not exceed the full one: attenuations of 3 and 12 dB with datos 1
    // give 30 and 24, so limap becomes 24.
    limap = limaa;
  }
  r.limaa = limaa;
  r.limap = limap;
}

}  // namespace systems
