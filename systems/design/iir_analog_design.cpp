#include "systems/design/iir_analog_design.h"

#include "systems/design/iir_approximations.h"
#include "systems/design/iir_decibels.h"
#include "systems/design/iir_order.h"
#include "systems/design/iir_transformations.h"

namespace systems {
namespace {

// The prototype order: estimated from both bands (datos 1), else the order given, halved
// for the band types. 0 when there is none.
int prototype_order(const iir_specification& filter, const prototype_band& band,
                    const design_attenuations& a) {
  if (filter.datos == datos_paso_y_atenuada) {
    return estimate_order(filter.aproximacion, a.passband, a.stopband, band.passband, band.stopband);
  }
  return is_band_type(filter.tipo) ? filter.n / 2 : filter.n;
}

}  // namespace

analog_design design_analog(const iir_specification& filter, const band_edges& edges,
                            const design_attenuations& attenuations, std::uint8_t borde_inferior) {
  analog_design d;
  d.band = map_to_prototype(filter, with_mirrored_edge(edges, attenuations.mirror), attenuations.mirror);
  const bool band_type = is_band_type(filter.tipo);
  const int order = prototype_order(filter, d.band, attenuations);
  d.n = band_type ? 2 * order : order;
  if (order <= 0) {
    d.status = iir_status::degenerate;
    return d;
  }
  if (order > (band_type ? max_band_prototype_order : max_prototype_order)) {
    d.status = iir_status::order_too_high;
    return d;
  }

  prototype_request request;
  request.n = order;
  request.passband = d.band.passband;
  request.stopband = d.band.stopband;
  request.alpha_p = attenuations.passband;
  request.alpha_s = attenuations.stopband;
  request.passband_given = passband_given(filter);
  // A low-pass prototype goes straight to the z-plane, where its poles are only stored; its
  // edges are never checked again (that is done for the band types alone).
  request.images_only = filter.tipo == tipo_paso_bajo;
  d.system = transform_prototype(filter.tipo, approximate(filter.aproximacion, request), d.band.centre);
  if (!all_finite(d.system)) {
    d.status = iir_status::degenerate;
    d.system = {};
    return d;
  }

  d.reference = gain_reference_for(filter.tipo, filter.datos, d.band.borde_inferior.value_or(borde_inferior));
  d.gain_attenuation = d.reference.stopband_attenuation ? attenuations.stopband : attenuations.passband;
  return d;
}

long double analog_gain(const analog_design& design) {
  return gain_for_attenuation(design.gain_attenuation,
                              analog_magnitude(design.system, edge_value(design.band.edges, design.reference.edge)));
}

long double attenuation_reached(const analog_design& design, long double gain, long double omega) {
  return attenuation_of_modulus(gain * analog_magnitude(design.system, omega));
}

}  // namespace systems
