/*
 * Rewrites the edges and attenuations of a standard specification as rows of the band table, and
 * supplies the undefined band and the ordering for that table. Each row is put together from edge
 * pairs, so the normalised frequency and the pulsation of an edge are copied together and not
 * recomputed.
 */
#include "systems/entry/specification_bands.h"

#include <algorithm>
#include <cstddef>

#include "ui/numbers.h"

namespace systems {
namespace {

// bands_valid reads 0 as a ripple and any other kind as a stopband attenuation.
constexpr std::uint8_t passband = 0, stopband = 1;

// One edge as the pair of its normalised frequency and its pulsation.
struct edge {
  common::real6 f, w;
};

edge zero_edge() { return {0.0L, 0.0L}; }
edge half_rate_edge() { return {0.5L, common::real6_pi()}; }

tipo_banda band(std::uint8_t kind, edge low, edge high, common::real6 a) {
  tipo_banda b;
  b.kind = kind;
  b.fci = low.f;
  b.wci = low.w;
  b.fcs = high.f;
  b.wcs = high.w;
  b.a = a;
  return b;
}

// The later attenuation of a band type when it is given, the first one otherwise.
common::real6 given_or(common::real6 value, common::real6 otherwise) {
  // An undefined value is negative and falls back, and so does zero: aa1 = 40 with aa2 = -1 gives
  // 40.
  return static_cast<long double>(value) > 0 ? value : otherwise;
}

}  // namespace

void bands_from_standard_specification(tipo_ficha_filtro& r) {
  const edge p1{r.fp1, r.wp1}, p2{r.fp2, r.wp2}, a1{r.fa1, r.wa1}, a2{r.fa2, r.wa2};
  auto& b = r.bandesp;
  // Reads the old standard tipo, so the conversion has to run before a FIR-only type is stored in
  // the record.
  switch (r.tipo) {
    case tipo_paso_bajo:
      r.n_bandas = 2;
      b[0] = band(passband, zero_edge(), p1, r.ap1);
      b[1] = band(stopband, a1, half_rate_edge(), r.aa1);
      break;
    case tipo_paso_banda:
      r.n_bandas = 3;
      b[0] = band(stopband, zero_edge(), a1, r.aa1);
      b[1] = band(passband, p1, p2, r.ap1);
      b[2] = band(stopband, a2, half_rate_edge(), given_or(r.aa2, r.aa1));
      break;
    case tipo_paso_alto:
      r.n_bandas = 2;
      b[0] = band(stopband, zero_edge(), a1, r.aa1);
      b[1] = band(passband, p1, half_rate_edge(), r.ap1);
      break;
    case tipo_elimina_banda:
      r.n_bandas = 3;
      b[0] = band(passband, zero_edge(), p1, r.ap1);
      b[1] = band(stopband, a1, a2, r.aa1);
      b[2] = band(passband, p2, half_rate_edge(), given_or(r.ap2, r.ap1));
      break;
    default:
      break;
  }
}

tipo_banda undefined_band() {
  // The negative edges and attenuation make bands_valid refuse the band until it is filled in.
  const edge none{-1.0L, -1.0L};
  return band(passband, none, none, -1.0L);
}

void sort_bands_by_lower_edge(tipo_ficha_filtro& r) {
  const auto first = r.bandesp.begin();
  // Only the first band_count rows take part; the unused rest of the array stays where it is.
  std::stable_sort(first, first + static_cast<std::ptrdiff_t>(band_count(r)),
                   [](const tipo_banda& a, const tipo_banda& b) {
                     return static_cast<long double>(a.fci) < static_cast<long double>(b.fci);
                   });
}

}  // namespace systems
