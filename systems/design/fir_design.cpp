/*
 * Runs the band setup, the even-length rule, the weighing and the exchange in that order, then
 * unfolds the half response into the record's numerator. The record's ok is cleared first, so an
 * early return cannot leave a success from a previous design.
 */
#include "systems/design/fir_design.h"

#include <cstddef>

#include "systems/design/fir_bands.h"
#include "systems/design/normalise.h"
#include "systems/design/roots.h"

namespace systems {

std::array<double, remez_max_length> full_impulse_response(const remez_result& half, int nfilt,
                                                           int jtype) {
  std::array<double, remez_max_length> h{};
  const std::size_t length = static_cast<std::size_t>(nfilt);
  const double mirror = jtype == jtype_multiband ? 1.0 : -1.0;
  for (std::size_t j = 0; j < (length + 1) / 2; ++j) {
    h[j] = half.half[j];
    h[length - 1 - j] = mirror * half.half[j];
  }
  // At odd length the loop's last pass writes the middle tap twice, the second time negated: for
  // length 5, j = 2 is its own mirror. Antisymmetry needs 0 there.
  if (jtype != jtype_multiband && length % 2 == 1) h[length / 2] = 0;
  return h;
}

remez_code fir_numerator(tipo_ficha_filtro& r) {
  r.ok = 0;
  fir_bands bands = fir_band_setup(r);
  if (bands.nbands == 0) return remez_degenerate;
  apply_even_length_rule(bands);
  remez_setup setup;
  if (!weigh_bands(bands, setup)) return remez_degenerate;
  const remez_result result = remez_exchange(setup);
  if (result.code != remez_done && result.code != remez_not_converged) return result.code;

  // The type comes from setup, since the even-length rule may have made a high-pass antisymmetric.
  const auto h = full_impulse_response(result, setup.nfilt, setup.jtype);
  r.ok = result.code == remez_done ? 1 : 0;
  r.nceros_at = 0;
  r.nnum = static_cast<std::uint8_t>(setup.nfilt - 1);
  for (std::size_t i = 0; i <= r.nnum; ++i) r.num[i] = h[i];
  r.nden = 0;
  r.den[0] = 1.0L;
  r.K = 1.0L;
  return result.code;
}

}  // namespace systems
