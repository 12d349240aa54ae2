/*
 * Reduces each filter type to the two edges of a low-pass prototype. For band types, one pair of
 * edges fixes the geometric centre, and the other pair is made symmetric about it by keeping its
 * stricter edge and reflecting that one. The adjusted edges travel back with the result, so later
 * steps should read those and not the ones passed in.
 */
#include "systems/design/iir_prototype_mapping.h"

#include <cmath>

namespace systems {
namespace {

prototype_band band_pass(const iir_specification& filter, band_edges e, mirrored_edge mirror) {
  prototype_band b;
  if (!passband_used(filter)) {
    b.centre = std::sqrt(e.a1 * e.a2);
    b.stopband = e.a2 - e.a1;
    b.edges = e;
    return b;
  }
  b.centre = filter.datos == datos_orden_y_atenuada ? std::sqrt(e.a1 * e.a2) : std::sqrt(e.p1 * e.p2);
  b.passband = e.p2 - e.p1;
  if (stopband_used(filter)) {
    const long double square = b.centre * b.centre;
    // With passband 1 to 4 the centre squared is 4. Stopband edges 0.5 and 6 reflect to 8 and
    // 0.67; 6 is nearer than 8, so the upper edge wins and the width is 6 - 0.67 = 5.33.
    bool lower_restrictive = e.a2 > square / e.a1;
    if (mirror == mirrored_edge::upper) lower_restrictive = true;
    if (mirror == mirrored_edge::lower) lower_restrictive = false;
    if (lower_restrictive) {
      b.borde_inferior = 1;
      b.stopband = square / e.a1 - e.a1;
      if (filter.datos == datos_orden_y_paso) e.a2 = square / e.a1;
    } else {
      b.borde_inferior = 0;
      b.stopband = e.a2 - square / e.a2;
      if (filter.datos == datos_orden_y_paso) e.a1 = square / e.a2;
    }
  }
  b.edges = e;
  return b;
}

prototype_band band_stop(const iir_specification& filter, band_edges e) {
  prototype_band b;
  if (!stopband_used(filter)) {
    b.centre = std::sqrt(e.p1 * e.p2);
    b.passband = 1 / (e.p2 - e.p1);
    b.edges = e;
    return b;
  }
  b.centre = filter.datos == datos_orden_y_paso ? std::sqrt(e.p1 * e.p2) : std::sqrt(e.a1 * e.a2);
  b.stopband = 1 / (e.a2 - e.a1);
  if (passband_used(filter)) {
    const long double square = b.centre * b.centre;
    // The passband lies outside here, and reciprocal widths keep its prototype edge below the
    // stopband's. For stopband 1 to 4 and passband edges 0.5 and 10, the lower edge wins: 1 / (8 -
    // 0.5) = 0.133 against 1/3.
    if (e.p2 > square / e.p1) {
      b.borde_inferior = 1;
      b.passband = 1 / (square / e.p1 - e.p1);
      if (filter.datos == datos_orden_y_atenuada) e.p2 = square / e.p1;
    } else {
      b.borde_inferior = 0;
      b.passband = 1 / (e.p2 - square / e.p2);
      if (filter.datos == datos_orden_y_atenuada) e.p1 = square / e.p2;
    }
  }
  b.edges = e;
  return b;
}

}  // namespace

prototype_band map_to_prototype(const iir_specification& filter, const band_edges& edges,
                                mirrored_edge mirror) {
  switch (filter.tipo) {
    case tipo_paso_banda: return band_pass(filter, edges, mirror);
    case tipo_elimina_banda: return band_stop(filter, edges);
    case tipo_paso_alto: {
      prototype_band b;
      // Inversion restores the low-pass order, 2 and 0.5 becoming 0.5 and 2, and leaves an edge of
      // -1 at -1.
      b.passband = 1 / edges.p1;
      b.stopband = 1 / edges.a1;
      b.edges = edges;
      return b;
    }
    default: {
      prototype_band b;
      b.passband = edges.p1;
      b.stopband = edges.a1;
      b.edges = edges;
      return b;
    }
  }
}

}  // namespace systems
