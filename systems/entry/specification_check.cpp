/*
 * Decides whether a specification can be designed, after filling in the attenuation that a pair of
 * edges shares. An FIR design is judged by its type and its order range, an IIR design by one of
 * three functions chosen by datos, each with its own rules per type. They work on a widened
 * snapshot of the record, except for the band table, which is read from the record itself. An
 * unknown type or datos code ends in false.
 */
#include "systems/entry/specification_check.h"

#include <algorithm>
#include <initializer_list>

#include "common/real6.h"
#include "ui/numbers.h"

namespace systems {
namespace {

using real = long double;

// Zero counts as defined here; the range checks refuse it later.
bool undefined(real x) { return x < 0; }

// Every value strictly below the next one.
bool ascending(std::initializer_list<real> values) {
  // Looks for the first neighbouring pair that is not strictly rising: {0, 1, 1} fails on its last
  // pair. Writing the test as !(a < b) also makes a NaN fail. With 0 in front, an undefined edge
  // of -1 fails too, so the callers need no separate test for it.
  return std::adjacent_find(values.begin(), values.end(),
                            [](real a, real b) { return !(a < b); }) == values.end();
}

// As stored: a typed 0.01 is the least attenuation itself, which the check refuses.
const real least_attenuation = common::round_to_real6(0.01L);
constexpr real greatest_attenuation = 180;

// 0.01 < x <= 180.
bool attenuation_in_range(real x) { return least_attenuation < x && x <= greatest_attenuation; }
// A passband attenuation above 0.01 dB and a stopband one above it, at most 180 dB.
bool pass_below_stop(real pass, real stop) {
  // The passband side needs no upper limit of its own, because it lies below stop, which is at
  // most 180.
  return pass > least_attenuation && pass < stop && stop <= greatest_attenuation;
}

// The stored specification, widened once.
struct values {
  real p1, p2, a1, a2;      // wp1, wp2, wa1, wa2
  real ap1, ap2, aa1, aa2;
  int n;
  std::uint8_t aprox;
  real pi;

  // Copies the fields once, so a later change to the record is not seen here.
  explicit values(const tipo_ficha_filtro& r)
      : p1(r.wp1), p2(r.wp2), a1(r.wa1), a2(r.wa2), ap1(r.ap1), ap2(r.ap2), aa1(r.aa1),
        aa2(r.aa2), n(r.n), aprox(r.aproximacion), pi(common::real6_pi()) {}

  bool aprox_is(std::uint8_t x, std::uint8_t y) const { return aprox == x || aprox == y; }
  bool order_given() const { return n > 0; }
  // The first test keeps out 0, which n % 2 == 0 alone would accept.
  bool even_order() const { return n > 0 && n % 2 == 0; }
};

// The order and the passband are given. The stopband edges matter only to the inverse Chebychev
// and elliptic approximations, and their attenuations are not looked at. The band types ask for an
// even order, so n = 5 passes for a low-pass and fails for a band-pass.
bool iir_from_order_and_passband(std::uint8_t tipo, const values& v) {
  const bool stopband_needed = v.aprox_is(aprox_chebychev_inverso, aprox_eliptica);
  switch (tipo) {
    case tipo_paso_bajo:
      return ascending({0, v.p1, v.pi}) && attenuation_in_range(v.ap1) && v.order_given() &&
             (!stopband_needed || ascending({v.p1, v.a1, v.pi}));
    case tipo_paso_banda:
      // The upper passband edge may equal pi, but not when stopband edges are needed, since a2
      // must then fit strictly between p2 and pi.
      return ascending({0, v.p1, v.p2}) && v.p2 <= v.pi && attenuation_in_range(v.ap1) &&
             v.even_order() &&
             (!stopband_needed || (ascending({0, v.a1, v.p1}) && ascending({v.p2, v.a2, v.pi})));
    case tipo_paso_alto:
      return ascending({0, v.p1, v.pi}) && attenuation_in_range(v.ap1) && v.order_given() &&
             (!stopband_needed || ascending({0, v.a1, v.p1}));
    case tipo_elimina_banda:
      return ascending({0, v.p1, v.p2, v.pi}) && attenuation_in_range(v.ap1) && v.even_order() &&
             (!stopband_needed || ascending({v.p1, v.a1, v.a2, v.p2})) &&
             (!v.aprox_is(aprox_butterworth, aprox_chebychev_inverso) || attenuation_in_range(v.ap2));
    default:
      return false;
  }
}

// Both bands are given, so n is not examined. Edges must rise across the transition bands too,
// which makes p1 = a1 invalid.
bool iir_from_passband_and_stopband(std::uint8_t tipo, const values& v) {
  switch (tipo) {
    case tipo_paso_bajo:
      return ascending({0, v.p1, v.a1, v.pi}) && pass_below_stop(v.ap1, v.aa1);
    case tipo_paso_banda:
      // aa2 is tested only under the approximations for which fill_partner_attenuations can supply
      // it.
      return ascending({0, v.a1, v.p1, v.p2, v.a2}) && v.a2 <= v.pi && pass_below_stop(v.ap1, v.aa1) &&
             (!v.aprox_is(aprox_butterworth, aprox_chebychev) || pass_below_stop(v.ap1, v.aa2));
    case tipo_paso_alto:
      return ascending({0, v.a1, v.p1, v.pi}) && pass_below_stop(v.ap1, v.aa1);
    case tipo_elimina_banda:
      // ap2 needs no test against 180, because aa1 has already passed that limit and ap2 must be
      // smaller.
      return ascending({0, v.p1, v.a1, v.a2, v.p2}) && v.p2 <= v.pi && pass_below_stop(v.ap1, v.aa1) &&
             (!v.aprox_is(aprox_butterworth, aprox_chebychev_inverso) ||
              (least_attenuation < v.ap2 && v.ap2 < v.aa1));
    default:
      return false;
  }
}

// The counterpart of iir_from_order_and_passband: the stopband and the order are given, and
// passband edges are required only for Chebychev and elliptic designs.
bool iir_from_order_and_stopband(std::uint8_t tipo, const values& v) {
  const bool passband_needed = v.aprox_is(aprox_chebychev, aprox_eliptica);
  switch (tipo) {
    case tipo_paso_bajo:
      return ascending({0, v.a1, v.pi}) && attenuation_in_range(v.aa1) && v.order_given() &&
             (!passband_needed || ascending({0, v.p1, v.a1}));
    case tipo_paso_banda:
      return ascending({0, v.a1, v.a2, v.pi}) && attenuation_in_range(v.aa1) && v.even_order() &&
             (!passband_needed || ascending({v.a1, v.p1, v.p2, v.a2})) &&
             (!v.aprox_is(aprox_butterworth, aprox_chebychev) || attenuation_in_range(v.aa2));
    // The high-pass and band-stop lines leave 180 dB itself out.
    case tipo_paso_alto:
      return ascending({0, v.a1, v.pi}) && ascending({least_attenuation, v.aa1, greatest_attenuation}) &&
             v.order_given() && (!passband_needed || ascending({v.a1, v.p1, v.pi}));
    case tipo_elimina_banda:
      return ascending({0, v.a1, v.a2, v.pi}) &&
             ascending({least_attenuation, v.aa1, greatest_attenuation}) && v.even_order() &&
             (!passband_needed || (ascending({0, v.p1, v.a1}) && ascending({v.a2, v.p2, v.pi})));
    default:
      return false;
  }
}

// Tests the normalised edges and not the pulsations. The bands must already be in ascending order,
// because each is compared only with its successor.
bool bands_valid(const tipo_ficha_filtro& r) {
  const std::size_t count = band_count(r);
  if (count == 0) return false;
  // Starting values that let a table with one kind of band pass the final comparison: with
  // stopbands only, -1 is below every accepted attenuation.
  real largest_ripple = -1, smallest_attenuation = 1000;
  for (std::size_t k = 0; k < count; ++k) {
    const tipo_banda& band = r.bandesp[k];
    const real a = band.a, low = band.fci, high = band.fcs;
    if (!(a > 0 && low >= 0 && high > 0 && low < high && low < 0.5L && high <= 0.5L)) return false;
    // Bands may not even touch: one ending at 0.2 and the next starting at 0.2 are refused, so
    // some transition width remains.
    if (k + 1 < count && !(high < static_cast<real>(r.bandesp[k + 1].fci))) return false;
    if (band.kind == 0)
      largest_ripple = std::max(largest_ripple, a);
    else
      smallest_attenuation = std::min(smallest_attenuation, a);
  }
  // The worst passband is set against the weakest stopband: ripples 1 and 3 with attenuations 40
  // and 2 fail, as 3 is not below 2.
  return largest_ripple < smallest_attenuation;
}

bool fir_by_type(const tipo_ficha_filtro& r, const values& v) {
  switch (r.tipo) {
    case tipo_paso_bajo:
      return ascending({0, v.p1, v.a1, v.pi}) && pass_below_stop(v.ap1, v.aa1);
    case tipo_paso_banda:
      return ascending({0, v.a1, v.p1, v.p2, v.a2}) && v.a2 <= v.pi && pass_below_stop(v.ap1, v.aa1) &&
             pass_below_stop(v.ap1, v.aa2);
    case tipo_paso_alto:
      return ascending({0, v.a1, v.p1, v.pi}) && pass_below_stop(v.ap1, v.aa1);
    case tipo_elimina_banda:
      // The even order makes the length n + 1 odd: n = 10 gives length 11 and passes, n = 11 gives
      // 12 and fails.
      return ascending({0, v.p1, v.a1, v.a2, v.p2}) && v.p2 <= v.pi && pass_below_stop(v.ap1, v.aa1) &&
             pass_below_stop(v.ap2, v.aa1) && v.even_order();
    case tipo_multibanda:
    case tipo_hilbert:
    case tipo_derivador:
      return bands_valid(r);
    default:
      return false;
  }
}

constexpr int shortest_fir_order = 3, longest_fir_order = 32;  // lengths 4 to 33

// A type with a band table counts as FIR whatever datos says.
bool is_fir_design(const tipo_ficha_filtro& r) { return r.datos == datos_fir || uses_band_table(r.tipo); }

// One undefined value of a pair takes the other's.
void copy_into_undefined(common::real6& first, common::real6& second) {
  if (undefined(second))
    second = first;
  else if (undefined(first))
    first = second;
}

}  // namespace

void fill_partner_attenuations(tipo_ficha_filtro& record) {
  const bool fir = is_fir_design(record);
  const std::uint8_t aprox = record.aproximacion;
  if (record.tipo == tipo_elimina_banda &&
      (fir || aprox == aprox_butterworth || aprox == aprox_chebychev_inverso))
    copy_into_undefined(record.ap1, record.ap2);
  if (record.tipo == tipo_paso_banda && (fir || aprox == aprox_butterworth || aprox == aprox_chebychev))
    copy_into_undefined(record.aa1, record.aa2);
}

bool specification_valid(tipo_ficha_filtro& record) {
  // Has to come before the snapshot, or v would still hold the undefined partner and a usable
  // specification would fail.
  fill_partner_attenuations(record);
  const values v(record);
  if (is_fir_design(record))
    return fir_by_type(record, v) && v.n >= shortest_fir_order && v.n <= longest_fir_order;
  switch (record.datos) {
    case datos_orden_y_paso: return iir_from_order_and_passband(record.tipo, v);
    case datos_paso_y_atenuada: return iir_from_passband_and_stopband(record.tipo, v);
    case datos_orden_y_atenuada: return iir_from_order_and_stopband(record.tipo, v);
    default: return false;
  }
}

}  // namespace systems
