/*
 * Turns a filter specification into the band table and error weights that the Remez exchange works
 * on. fir_band_setup lays out edges, desired values and attenuations, still in dB;
 * apply_even_length_rule may then change jtype; weigh_bands converts the attenuations and copies
 * the rest into a remez_setup. The even-length rule must run before the weighing, because
 * weigh_bands copies jtype as it finds it.
 */
#include "systems/design/fir_bands.h"

#include <algorithm>
#include <cmath>

namespace systems {
namespace {

constexpr long double pass = 1;
constexpr long double stop = 0;

void add_band(fir_bands& b, long double low, long double high, long double desired,
              long double attenuation) {
  b.bands[static_cast<std::size_t>(b.nbands++)] = {low, high, desired, attenuation};
}

}  // namespace

fir_bands fir_band_setup(const tipo_ficha_filtro& r) {
  fir_bands b;
  b.nfilt = static_cast<int>(r.n) + 1;
  switch (r.tipo) {
    case tipo_paso_bajo:
      add_band(b, 0, r.fp1, pass, r.ap1);
      add_band(b, r.fa1, 0.5L, stop, r.aa1);
      break;
    case tipo_paso_banda:
      add_band(b, 0, r.fa1, stop, r.aa1);
      add_band(b, r.fp1, r.fp2, pass, r.ap1);
      add_band(b, r.fa2, 0.5L, stop, r.aa2);
      break;
    case tipo_paso_alto:
      add_band(b, 0, r.fa1, stop, r.aa1);
      add_band(b, r.fp1, 0.5L, pass, r.ap1);
      break;
    case tipo_elimina_banda:
      add_band(b, 0, r.fp1, pass, r.ap1);
      add_band(b, r.fa1, r.fa2, stop, r.aa1);
      add_band(b, r.fp2, 0.5L, pass, r.ap2);
      break;
    case tipo_multibanda:
    case tipo_hilbert:
    case tipo_derivador: {
      b.jtype = r.tipo == tipo_hilbert     ? jtype_hilbert
                : r.tipo == tipo_derivador ? jtype_differentiator
                                           : jtype_multiband;
      const long double passband_value = r.tipo == tipo_derivador ? 2 : pass;
      for (std::size_t i = 0; i < band_count(r); ++i) {
        const tipo_banda& band = r.bandesp[i];
        add_band(b, band.fci, band.fcs, band.kind == 0 ? passband_value : stop, band.a);
      }
      break;
    }
    default: break;
  }
  return b;
}

void apply_even_length_rule(fir_bands& b) {
  // The test looks at the bands, not at the record's tipo, so a multiband table with one stopband
  // below one passband is treated like a high-pass. With nfilt 32 such a pair changes type; with
  // 31 it stays symmetric.
  if (b.jtype == jtype_multiband && b.nbands == 2 && b.bands[0].desired == 0 &&
      b.bands[1].desired == 1 && b.bands[0].high < b.bands[1].low && b.nfilt % 2 == 0) {
    b.jtype = jtype_hilbert;
  }
}

bool weigh_bands(const fir_bands& b, remez_setup& setup) {
  const std::size_t count =
      static_cast<std::size_t>(std::clamp(b.nbands, 0, static_cast<int>(max_bands)));
  auto gain = [](long double attenuation) { return std::pow(10.0L, attenuation / 20); };
  // A first pass over the passbands, since a stopband's delta needs the largest passband delta
  // wherever that band stands in the table. With 1 dB in the passband, c is about 1.122 and delta
  // 0.0575, a weight of about 17.4; a 40 dB stopband then has delta 1.0575 / 100, a weight of
  // about 94.6.
  long double passband_delta = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (b.bands[i].desired == 0) continue;
    const long double c = gain(b.bands[i].attenuation);
    passband_delta = std::max(passband_delta, (c - 1) / (c + 1));
  }
  // Filled aside, so that a weight rejected halfway through the bands leaves the caller's setup
  // whole.
  remez_setup out;
  out.nfilt = b.nfilt;
  out.jtype = b.jtype;
  out.nbands = b.nbands;
  for (std::size_t i = 0; i < count; ++i) {
    const fir_band& band = b.bands[i];
    const long double c = gain(band.attenuation);
    const long double delta = band.desired != 0 ? (c - 1) / (c + 1) : (1 + passband_delta) / c;
    const double weight = static_cast<double>(1 / delta);
    // Negated so that a NaN fails too.
    if (!(delta > 0 && std::isfinite(weight) && weight > 0)) return false;
    out.bands[i] = {static_cast<double>(band.low), static_cast<double>(band.high),
                    static_cast<double>(band.desired), weight};
  }
  setup = out;
  return true;
}

}  // namespace systems
