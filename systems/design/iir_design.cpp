/*
 * Carries a filter specification to z-plane roots in the record and then fixes its gain.
 * place_iir_design reads the specification, has design_iir_system pre-warp the edges, run one
 * analog design and perhaps a second, and map the result, and then stores what came out.
 * fix_iir_gain must come later, once the record's coefficients have been expanded. The edge marks
 * pass through every run by reference, so a second design starts from the flags the first one
 * left.
 */
#include "systems/design/iir_design.h"

#include <cmath>
#include <numbers>

#include "common/extended_bits.h"
#include "systems/design/iir_analog_design.h"
#include "systems/design/iir_bilinear.h"
#include "systems/design/iir_prewarp.h"
#include "systems/design/polynomial.h"
#include "systems/design/roots.h"

namespace systems {
namespace {

constexpr long double two_pi = 2 * std::numbers::pi_v<long double>;

// The root arrays of the record hold max_roots entries and store_list writes without a bounds
// check, so this test has to pass before anything is stored.
bool fits_record(const digital_system& s) {
  return s.poles.size() <= max_roots && s.zeros.size() <= max_roots &&
         s.attenuation_zeros.size() <= max_roots;
}

struct design_run {
  analog_design analog;
  design_attenuations attenuations;
};

// Runs one analog design and takes over the flags it decides.
design_run run(const iir_specification& filter, const band_edges& edges,
               const attenuation_choice& choice, iir_edge_marks& marks) {
  // Each mark is overwritten only when the choice or the mapping decided it; otherwise the earlier
  // value survives. borde_inferior is also an input to design_analog, so it is updated after that
  // call.
  if (choice.marca_borde) marks.marca_borde = *choice.marca_borde;
  design_run r{design_analog(filter, edges, choice.attenuations, marks.borde_inferior), choice.attenuations};
  if (r.analog.band.borde_inferior) marks.borde_inferior = *r.analog.band.borde_inferior;
  return r;
}

// The band-pass stopband edge that the first design did not aim at, checked against its
// own attenuation; designed again for it when it falls short.
void recheck_stopband(const iir_specification& filter, const band_edges& edges, design_run& r,
                      iir_edge_marks& marks) {
  // This comparison has to stay the same as the one in choose_design_attenuations, ties included,
  // or the edge already aimed at would be the one checked.
  const bool upper_unchecked = filter.aa2 >= filter.aa1;
  const long double omega = upper_unchecked ? edges.a2 : edges.a1;
  const long double wanted = upper_unchecked ? filter.aa2 : filter.aa1;
  // The check uses the true edge, not its mirror image. With aa1 = 40, aa2 = 50 and 46 dB reached
  // at a2, the design is run again for the upper edge. That second design replaces r whatever its
  // status and is not checked in turn.
  if (wanted > attenuation_reached(r.analog, analog_gain(r.analog), omega)) {
    r = run(filter, edges, band_pass_stopband_choice(filter, !upper_unchecked), marks);
  }
}

// The band-stop passband edges checked in turn against their attenuations.
void recheck_passband(const iir_specification& filter, const band_edges& edges, design_run& r,
                      iir_edge_marks& marks) {
  auto redesign = [&](long double alpha, std::uint8_t marca) {
    attenuation_choice c;
    // Starting from the attenuations of the current design keeps its stopband value; only the
    // passband one changes.
    c.attenuations = r.attenuations;
    c.attenuations.passband = alpha;
    c.marca_borde = marca;
    r = run(filter, edges, c, marks);
  };
  // One gain serves both tests because r changes only in a redesign, and the first redesign
  // returns at once: the gain would no longer belong to the new r.
  const long double gain = analog_gain(r.analog);
  // In a passband too much attenuation is the failure. With ap1 = 3 and ap2 = 1 the first design
  // aims at 3 dB, and 1.4 dB at p2 leads to a new design for 1 dB with mark 0.
  if (filter.ap2 <= filter.ap1 && filter.ap2 < attenuation_reached(r.analog, gain, edges.p2)) {
    redesign(filter.ap2, 0);
    return;
  }
  if (filter.ap1 < attenuation_reached(r.analog, gain, edges.p1)) redesign(filter.ap1, 1);
}

void restore_normalised_frequencies(tipo_ficha_filtro& record, const iir_specification& filter) {
  const bool both = is_band_type(filter.tipo);
  if (passband_used(filter)) {
    record.fp1 = filter.wp1 / two_pi;
    if (both) record.fp2 = filter.wp2 / two_pi;
  }
  if (stopband_used(filter)) {
    record.fa1 = filter.wa1 / two_pi;
    if (both) record.fa2 = filter.wa2 / two_pi;
  }
}

// narrow() of every root. A root with the bits of the one before it, or of its conjugate,
// takes that one's image (with the sign of I turned) instead of being rounded again.
void store_list(const std::vector<common::xcomplex>& roots, std::array<common::complex, max_roots>& out) {
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const common::xcomplex& r = roots[i];
    // Comparing with the previous entry is enough because conjugates are stored side by side, and
    // the zeros at z = -1 follow one another as identical values. Bits are compared, not values,
    // so 0 and -0 stay distinct.
    if (common::extended_is_x87 && i > 0 && common::same_bits(r.R, roots[i - 1].R)) {
      if (common::same_bits(r.I, roots[i - 1].I)) {
        out[i] = out[i - 1];
        continue;
      }
      if (common::same_bits(r.I, roots[i - 1].I, 0x8000)) {
        out[i] = {out[i - 1].R, common::negated(out[i - 1].I)};
        continue;
      }
    }
    out[i] = common::narrow(r);
  }
}

// Only the counted entries are written; what the arrays hold beyond the new counts is left as it
// was.
void store_roots(tipo_ficha_filtro& record, const digital_system& s) {
  record.npolos = static_cast<std::uint8_t>(s.poles.size());
  store_list(s.poles, record.polos);
  record.nceros = static_cast<std::uint8_t>(s.zeros.size());
  store_list(s.zeros, record.ceros);
  record.nceros_at = static_cast<std::uint8_t>(s.attenuation_zeros.size());
  for (std::size_t i = 0; i < s.attenuation_zeros.size(); ++i) record.ceros_at[i] = s.attenuation_zeros[i];
  record.ncerosi = 0;
}

}  // namespace

iir_result design_iir_system(const iir_specification& filter, iir_edge_marks marks) {
  // A refusal here leaves n at 0, so place_iir_design keeps the order already in the record.
  if (!is_iir_specification(filter)) {
    iir_result refused;
    refused.status = iir_status::degenerate;
    refused.marks = marks;
    return refused;
  }
  const band_edges edges = prewarped_edges(filter);
  design_run r = run(filter, edges, choose_design_attenuations(filter), marks);
  // An analog system exists only when the status is ok, so the rechecks need this guard. At most
  // one of them runs, since one requires a band-pass and the other a band-stop type.
  if (r.analog.status == iir_status::ok) {
    if (compares_stopband_edges(filter)) recheck_stopband(filter, edges, r, marks);
    if (compares_passband_edges(filter)) recheck_passband(filter, edges, r, marks);
  }

  iir_result result;
  result.status = r.analog.status;
  result.n = r.analog.n;
  result.marks = marks;
  result.attenuations = r.attenuations;
  result.reference = r.analog.reference;
  if (result.status != iir_status::ok) return result;
  result.system = to_digital(r.analog.system);
  // The size test comes first, so a system that is both too large and not finite is reported as
  // order_too_high.
  if (!fits_record(result.system)) {
    result.status = iir_status::order_too_high;
  } else if (!all_finite(result.system)) {
    result.status = iir_status::degenerate;
  }
  if (result.status != iir_status::ok) result.system = {};
  return result;
}

iir_placement place_iir_design(tipo_ficha_filtro& record, iir_edge_marks& marks) {
  iir_placement placed{specification_of(record), {}};
  placed.result = design_iir_system(placed.filter, marks);
  marks = placed.result.marks;
  // The order and the frequencies are written even when the design is refused, while the old roots
  // stay in place.
  if (placed.result.n > 0) record.n = static_cast<std::int16_t>(placed.result.n);
  restore_normalised_frequencies(record, placed.filter);
  if (placed.result.status == iir_status::ok) store_roots(record, placed.result.system);
  return placed;
}

bool fix_iir_gain(tipo_ficha_filtro& record, const iir_placement& placed) {
  const iir_specification& filter = placed.filter;
  const iir_result& result = placed.result;
  // These are the digital frequencies w, not the pre-warped ones, because the magnitude is taken
  // from the finished digital system in the record.
  const band_edges digital_edges{filter.wp1, filter.wp2, filter.wa1, filter.wa2};
  const long double alpha = result.reference.stopband_attenuation ? result.attenuations.stopband
                                                                  : result.attenuations.passband;
  const long double K = gain_for_attenuation(
      alpha, digital_magnitude(record, edge_value(digital_edges, result.reference.edge)));
  // NaN and infinity fail the first test, zero and negative values the second, and record.K is
  // then left untouched.
  if (!std::isfinite(K) || !(K > 0)) return false;
  record.K = K;
  return true;
}

}  // namespace systems
