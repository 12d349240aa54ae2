/*
 * Decides which attenuations the first design aims at and which band-pass stopband edge gives way
 * to a mirror image. The two compares_ predicates select the cases with two competing
 * attenuations, and the same predicates later tell the design whether to recheck the other edge.
 * In the remaining cases ap1 and aa1 are used and marca_borde stays unset.
 */
#include "systems/design/iir_attenuations.h"

namespace systems {

bool compares_stopband_edges(const iir_specification& s) {
  return s.tipo == tipo_paso_banda &&
         (s.aproximacion == aprox_butterworth || s.aproximacion == aprox_chebychev) &&
         (s.datos == datos_paso_y_atenuada || s.datos == datos_orden_y_atenuada);
}

bool compares_passband_edges(const iir_specification& s) {
  return s.tipo == tipo_elimina_banda &&
         (s.aproximacion == aprox_butterworth || s.aproximacion == aprox_chebychev_inverso) &&
         (s.datos == datos_orden_y_paso || s.datos == datos_paso_y_atenuada);
}

attenuation_choice band_pass_stopband_choice(const iir_specification& s, bool lower_edge) {
  attenuation_choice c;
  c.attenuations.passband = s.ap1;
  c.attenuations.stopband = lower_edge ? s.aa1 : s.aa2;
  // The mark is 1 when the lower edge is aimed at and 0 for the upper one.
  c.marca_borde = lower_edge ? 1 : 0;
  if (s.datos == datos_paso_y_atenuada || s.aproximacion == aprox_chebychev) {
    c.attenuations.mirror = lower_edge ? mirrored_edge::upper : mirrored_edge::lower;
  }
  return c;
}

attenuation_choice choose_design_attenuations(const iir_specification& s) {
  // A tie goes to the lower edge. With aa1 = 40 and aa2 = 50 the first design aims at 40 dB.
  if (compares_stopband_edges(s)) return band_pass_stopband_choice(s, s.aa2 >= s.aa1);
  attenuation_choice c;
  c.attenuations.passband = s.ap1;
  c.attenuations.stopband = s.aa1;
  if (compares_passband_edges(s)) {
    const bool lower = s.ap1 >= s.ap2;
    c.attenuations.passband = lower ? s.ap1 : s.ap2;
    c.marca_borde = lower ? 1 : 0;
  }
  return c;
}

// The replaced edge satisfies a1 a2 = p1 p2: p1 = 2, p2 = 3 and a1 = 1 give a2 = 6.
band_edges with_mirrored_edge(band_edges e, mirrored_edge mirror) {
  switch (mirror) {
    case mirrored_edge::none: break;
    case mirrored_edge::lower: e.a1 = e.p1 * e.p2 / e.a2; break;
    case mirrored_edge::upper: e.a2 = e.p1 * e.p2 / e.a1; break;
  }
  return e;
}

}  // namespace systems
