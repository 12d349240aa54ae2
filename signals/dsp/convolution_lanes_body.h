// The lane loop of convolution_lanes.h, shared by the files built for each vector width.
// Included only there: those files are built for a wider instruction set than the rest, so
// they include nothing whose inline code the linker could share with other files.
#pragma once

#include <cstddef>

#include "signals/dsp/convolution_lanes.h"

namespace signals {
namespace {

// Ops gives the vector type of `lanes` doubles, the number of chains, and the splat, load,
// store, fused multiply-add (fma: a b + c, fnma: c - a b, each rounded once), add and
// magnitude.
template <class Ops>
void sum_in_lanes(const lane_sums_request& q) {
  using V = typename Ops::vector;
  constexpr std::size_t lanes = Ops::lanes;
  // Independent chains over every chains-th term: each chain waits less on its fused steps,
  // and its partial sums, being shorter, are smaller, which tightens the bound.
  constexpr std::size_t chains = Ops::chains;
  for (std::size_t block = 0; block < q.blocks; ++block) {
    const std::size_t m0 = q.first + block * lanes;
    // Terms any lane of the block has; for the others b reads its zero padding.
    const std::size_t k_first = m0 + 1 > q.nb ? m0 + 1 - q.nb : 0;
    const std::size_t k_last = m0 + lanes - 1 < q.na - 1 ? m0 + lanes - 1 : q.na - 1;
    V re[chains], im[chains], re_mag[chains], im_mag[chains];
    // Every loop over the chains is unrolled, so that the chains stay in registers.
#pragma GCC unroll 8
    for (std::size_t c = 0; c < chains; ++c) re[c] = im[c] = re_mag[c] = im_mag[c] = Ops::splat(0);
    auto add_term = [&q, m0](std::size_t k, V& sum_re, V& sum_im, V& mag_re, V& mag_im) {
      const std::size_t at = lane_padding + m0 - k;  // lane l reads b[m0 + l - k]
      const V ar = Ops::splat(q.a_re[k]), ai = Ops::splat(q.a_im[k]);
      const V br = Ops::load(q.b_re + at), bi = Ops::load(q.b_im + at);
      sum_re = Ops::fma(ar, br, sum_re);
      mag_re = Ops::add(mag_re, Ops::abs(sum_re));
      sum_re = Ops::fnma(ai, bi, sum_re);
      mag_re = Ops::add(mag_re, Ops::abs(sum_re));
      sum_im = Ops::fma(ar, bi, sum_im);
      mag_im = Ops::add(mag_im, Ops::abs(sum_im));
      sum_im = Ops::fma(ai, br, sum_im);
      mag_im = Ops::add(mag_im, Ops::abs(sum_im));
    };
    // The last round of chains may run past k_last into a's zero padding: exact zero terms.
    for (std::size_t k = k_first; k <= k_last; k += chains)
#pragma GCC unroll 8
      for (std::size_t c = 0; c < chains; ++c) add_term(k + c, re[c], im[c], re_mag[c], im_mag[c]);
    // Joining the chains rounds once per addition, by at most u of each joined sum.
    V re_sum = re[0], im_sum = im[0], re_bound = re_mag[0], im_bound = im_mag[0];
#pragma GCC unroll 8
    for (std::size_t c = 1; c < chains; ++c) {
      re_sum = Ops::add(re_sum, re[c]);
      im_sum = Ops::add(im_sum, im[c]);
      re_bound = Ops::add(Ops::add(re_bound, re_mag[c]), Ops::abs(re_sum));
      im_bound = Ops::add(Ops::add(im_bound, im_mag[c]), Ops::abs(im_sum));
    }
    const std::size_t out = block * lanes;
    Ops::store(q.re + out, re_sum);
    Ops::store(q.im + out, im_sum);
    Ops::store(q.re_magnitudes + out, re_bound);
    Ops::store(q.im_magnitudes + out, im_bound);
  }
}

}  // namespace
}  // namespace signals
