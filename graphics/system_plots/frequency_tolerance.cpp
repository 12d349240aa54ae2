/*
 * Describes the specification as bands bounded in modulus, whichever plot is shown, and draws them
 * over the curve. tolerance_bands collects the bands from the standard fields or the band table;
 * draw_tolerance_scheme turns each bound into dB only for an attenuation plot and leaves the
 * choice of row to the caller's row_of. The band list is therefore the same for both plots.
 */
#include "graphics/system_plots/frequency_tolerance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/kernel/frame_lines.h"
#include "systems/design/iir_types.h"

namespace graphics {
namespace {

using namespace systems;

constexpr long double pi = std::numbers::pi_v<long double>;
constexpr int hatch_step = 8, hatch_depth = 6, hatch_slant = 4;

// An attenuation of 20 dB gives 0.1 and 0 dB gives 1.
long double modulus_of(long double decibels) { return std::pow(10.0L, -decibels / 20); }

bool defined(long double v) { return v >= 0; }

// The modulus bounds of a passband of ripple a: 10^(-a/20) .. 1 for IIR designs, 1 -+ d for FIR.
tolerance_band passband(long double low, long double high, long double a, bool fir) {
  // For FIR both bounds are replaced by 1 - d and 1 + d. With a = 20 dB, g is 0.1 and d = 0.9 /
  // 1.1 = 0.818, so the bounds are 0.182 and 1.818, whose ratio is 0.1 again.
  tolerance_band band{low, high, true, modulus_of(a), 1, false};
  if (fir) {
    const long double g = modulus_of(a);
    const long double d = (1 - g) / (1 + g);
    band.lower = 1 - d;
    band.upper = 1 + d;
  }
  return band;
}

tolerance_band stopband(long double low, long double high, long double a) {
  return {low, high, false, 0, modulus_of(a), false};
}

long double first_defined(long double a, long double fallback) { return defined(a) ? a : fallback; }

void standard_bands(const tipo_ficha_filtro& r, std::vector<tolerance_band>& bands) {
  // Clearing works on a copy, so drawing the scheme leaves the caller's record unchanged.
  tipo_ficha_filtro cleared = r;
  clear_unused_specification(cleared);
  const iir_specification s = specification_of(cleared);
  const bool fir = r.datos == datos_fir;
  // A second attenuation left undefined takes the value of the first.
  const long double ap2 = first_defined(s.ap2, s.ap1), aa2 = first_defined(s.aa2, s.aa1);
  const auto pass = [&](long double low, long double high, long double a) {
    // A missing edge or attenuation drops this band alone; the others are still drawn.
    if (defined(low) && defined(high) && defined(a)) bands.push_back(passband(low, high, a, fir));
  };
  const auto stop = [&](long double low, long double high, long double a) {
    if (defined(low) && defined(high) && defined(a)) bands.push_back(stopband(low, high, a));
  };
  switch (r.tipo) {
    case tipo_paso_bajo:
      pass(0, s.wp1, s.ap1);
      stop(s.wa1, pi, s.aa1);
      break;
    case tipo_paso_alto:
      stop(0, s.wa1, s.aa1);
      pass(s.wp1, pi, s.ap1);
      break;
    case tipo_paso_banda:
      stop(0, s.wa1, s.aa1);
      pass(s.wp1, s.wp2, s.ap1);
      stop(s.wa2, pi, aa2);
      break;
    case tipo_elimina_banda:
      pass(0, s.wp1, s.ap1);
      stop(s.wa1, s.wa2, s.aa1);
      pass(s.wp2, pi, ap2);
      break;
    default: break;
  }
}

}  // namespace

std::vector<tolerance_band> tolerance_bands(const tipo_ficha_filtro& r) {
  std::vector<tolerance_band> bands;
  if (!is_designed_filter(r.datos)) return bands;
  if (is_standard_type(r.tipo)) {
    standard_bands(r, bands);
  } else if (uses_band_table(r.tipo)) {
    for (std::size_t b = 0; b < band_count(r); ++b) {
      const tipo_banda& t = r.bandesp[b];
      if (t.kind == 0) {
        tolerance_band band = passband(t.wci, t.wcs, t.a, true);
        band.proportional = r.tipo == tipo_derivador;
        bands.push_back(band);
      } else {
        bands.push_back(stopband(t.wci, t.wcs, t.a));
      }
    }
  }
  return bands;
}

void draw_tolerance_scheme(Kernel& kernel, const std::vector<tolerance_band>& bands, systems::response_kind kind,
                           const frequency_axis& axis, int last_k, const value_row_at& row_of,
                           const system_plot_colours& colours) {
  const bool attenuation = kind == systems::response_kind::attenuation;
  const auto plotted = [attenuation](long double modulus) {
    if (!attenuation) return modulus;
    // A bound of 0, as a differentiator has at w = 0, has no logarithm; a huge attenuation takes
    // its place.
    return modulus > 0 ? -20 * std::log10(modulus) : 1e30L;
  };
  for (const tolerance_band& band : bands) {
    // Cuts the band to the plotted columns; one wholly outside them ends with first > last and is
    // skipped.
    const int first = std::max(0, axis.column_of(band.low));
    const int last = std::min(last_k, axis.column_of(band.high));
    if (first > last) continue;
    const std::uint8_t colour = band.passband ? colours.colour_1 : colours.colour_2;
    const auto row = [&](int k, long double bound) {
      // Rounding to columns can put an end column's frequency slightly outside the band. Clamping
      // keeps it inside, so row_of is asked about the band's own stretch and not the neighbouring
      // one.
      const long double w = std::clamp(axis.frequency_at(k), band.low, band.high);
      const long double wanted = band.proportional ? w / pi : 1;
      return row_of(plotted(bound * wanted), w);
    };
    const auto bound_line = [&](long double bound) {
      kernel.move_to(frame_left + first, row(first, bound));
      for (int k = first + 1; k <= last; ++k) kernel.line_to(frame_left + k, row(k, bound), colour);
    };
    bound_line(band.upper);
    if (band.passband) {
      bound_line(band.lower);
      for (const int k : {first, last})
        draw_solid_line(kernel, frame_left + k, row(k, band.lower), frame_left + k, row(k, band.upper), colour);
      continue;
    }
    // The forbidden side of a stopband: smaller attenuations, larger moduli.
    const int depth = attenuation ? hatch_depth : -hatch_depth;
    // Strokes start on the bound and run 4 pixels to the left: a band over columns 100 .. 130 gets
    // them at 100, 108, 116 and 124.
    for (int k = first; k <= last; k += hatch_step) {
      const int y = row(k, band.upper);
      draw_solid_line(kernel, frame_left + k, y, frame_left + k - hatch_slant, y + depth, colour);
    }
  }
}

}  // namespace graphics
