#include "signals/dsp/sequence_arithmetic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "signals/dsp/checked_convolution.h"
#include "signals/dsp/saturation.h"

namespace signals {
namespace {

using common::xcomplex;

xcomplex sample(tipo_secuencia& x, std::int32_t n) { return common::widen(get_sample(x, n)); }

void store(tipo_secuencia& y, std::int32_t n, xcomplex z) { put_sample(y, n, common::narrow(z)); }

std::int32_t end_of(const tipo_secuencia& x) { return x.inicial + x.nmuestras; }

// The parts of the defined samples of x, from inicial on, as doubles: the extended
// arithmetic loads doubles far faster than its own format.
sample_parts defined_parts(tipo_secuencia& x) {
  sample_parts parts;
  const auto count = static_cast<std::size_t>(std::max(x.nmuestras, 0));
  parts.re.resize(count);
  parts.im.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    const xcomplex z = sample(x, x.inicial + static_cast<std::int32_t>(k));
    parts.re[k] = static_cast<double>(z.R);
    parts.im[k] = static_cast<double>(z.I);
  }
  return parts;
}

// One output sample of the convolution as it is summed: k ascending, each term
// u.R v.R - u.I v.I and u.R v.I + u.I v.R in extended precision.
struct convolution_sum {
  long double re = 0, im = 0;

  void add(double ur, double ui, double vr, double vi) {
    const long double r = ur, i = ui;
    re += r * vr - i * vi;
    im += r * vi + i * vr;
  }
};

// Offsets k into a and m - k into b that both fall inside their stretches.
struct term_range {
  std::int64_t first, last;
};
term_range terms_of(std::int64_t m, std::int64_t na, std::int64_t nb) {
  return {std::max<std::int64_t>(0, m - nb + 1), std::min<std::int64_t>(na - 1, m)};
}

void add_terms(const sample_parts& a, const sample_parts& b, std::int64_t m, std::int64_t first, std::int64_t last,
               convolution_sum& sum) {
  for (std::int64_t k = first; k <= last; ++k) {
    const auto i = static_cast<std::size_t>(k), j = static_cast<std::size_t>(m - k);
    sum.add(a.re[i], a.im[i], b.re[j], b.im[j]);
  }
}

// The sums of offsets m0 and m1 together, each in its own order: two independent chains of
// additions keep the extended unit busy where one would wait on each sum.
void add_terms_of_two(const sample_parts& a, const sample_parts& b, std::int64_t m0, std::int64_t m1,
                      std::int64_t na, std::int64_t nb, convolution_sum& sum0, convolution_sum& sum1) {
  const term_range r0 = terms_of(m0, na, nb), r1 = terms_of(m1, na, nb);
  const std::int64_t common_count = std::min(r0.last - r0.first, r1.last - r1.first) + 1;
  for (std::int64_t t = 0; t < common_count; ++t) {
    const auto i0 = static_cast<std::size_t>(r0.first + t), j0 = static_cast<std::size_t>(m0 - r0.first - t);
    const auto i1 = static_cast<std::size_t>(r1.first + t), j1 = static_cast<std::size_t>(m1 - r1.first - t);
    sum0.add(a.re[i0], a.im[i0], b.re[j0], b.im[j0]);
    sum1.add(a.re[i1], a.im[i1], b.re[j1], b.im[j1]);
  }
  add_terms(a, b, m0, r0.first + common_count, r0.last, sum0);
  add_terms(a, b, m1, r1.first + common_count, r1.last, sum1);
}

// A real part as stored that stands for an infinite sample.
bool saturated(long double re) {
  static const long double bound = common::round_to_real6(saturation_bound);
  return std::fabs(re) == bound;
}

}  // namespace

void combine_sequences(tipo_secuencia* x1, xcomplex a1, tipo_secuencia* x2, xcomplex a2,
                       tipo_secuencia& y) {
  std::int32_t start = 0, end = 0;  // end is one past the last sample
  if (x1 != nullptr && x2 != nullptr) {
    start = std::min(x1->inicial, x2->inicial);
    end = std::max(end_of(*x1), end_of(*x2));
  } else {
    const tipo_secuencia& only = x1 != nullptr ? *x1 : *x2;
    start = only.inicial;
    end = end_of(only);
  }
  for (std::int32_t n = start; n < end; ++n) {
    xcomplex sum;
    if (x1 != nullptr) sum = c_add(sum, c_mul(a1, sample(*x1, n)));
    if (x2 != nullptr) sum = c_add(sum, c_mul(a2, sample(*x2, n)));
    store(y, n, sum);
  }
  y.inicial = start;
  y.nmuestras = end - start;
}

xcomplex saturating_product(xcomplex u, xcomplex v) {
  if (!saturated(u.R) && !saturated(v.R)) return c_mul(u, v);
  xcomplex y{0, u.I};
  if (saturated(u.R))
    y.R = v.R == 0 ? sign_of(u.R) : u.R * sign_of(v.R);
  else
    y.R = u.R == 0 ? sign_of(v.R) : v.R * sign_of(u.R);
  return y;
}

void multiply_sequences(tipo_secuencia& x1, tipo_secuencia& x2, tipo_secuencia& y) {
  const std::int32_t start = std::max(x1.inicial, x2.inicial);
  const std::int32_t stop = std::min(end_of(x1), end_of(x2)) - 1;
  y.inicial = start;
  y.nmuestras = stop - start + 1;
  for (std::int32_t n = start; n <= stop; ++n) store(y, n, saturating_product(sample(x1, n), sample(x2, n)));
}

stretch convolution_stretch(const tipo_secuencia& x1, const tipo_secuencia& x2) {
  // Beyond either end no sample could be stored; holding both ends inside keeps the record's
  // stretch within the store (the low end too, which sums of starts can pass).
  const std::int32_t first = x1.inicial + x2.inicial;
  const std::int32_t last = first + x1.nmuestras + x2.nmuestras - 2;
  const std::int32_t start = std::clamp(first, first_index, last_index);
  const std::int32_t stop = std::clamp(last, first_index, last_index);
  return {start, stop - start + 1};
}

bool convolve_sequences(tipo_secuencia& x1, tipo_secuencia& x2, tipo_secuencia& y,
                        const sample_started& started, const stop_requested& stop) {
  const stretch result = convolution_stretch(x1, x2);
  y.inicial = result.inicial;
  y.nmuestras = result.nmuestras;
  const sample_parts a = defined_parts(x1), b = defined_parts(x2);
  const auto na = static_cast<std::int64_t>(a.re.size()), nb = static_cast<std::int64_t>(b.re.size());
  const std::int32_t last = result.inicial + result.nmuestras - 1;
  const std::int64_t first_m = static_cast<std::int64_t>(result.inicial) - x1.inicial - x2.inicial;
  const checked_sums fast = checked_convolution(a, b, first_m, result.nmuestras);

  // The outputs the double sums leave open get the extended sums, two at a time.
  std::vector<long double> exact_re(fast.certain.size()), exact_im(fast.certain.size());
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < fast.certain.size(); ++i)
    if (fast.certain[i] == 0) open.push_back(i);
  for (std::size_t p = 0; p < open.size(); p += 2) {
    const std::size_t i0 = open[p], i1 = p + 1 < open.size() ? open[p + 1] : open[p];
    convolution_sum sum0, sum1;
    add_terms_of_two(a, b, first_m + static_cast<std::int64_t>(i0), first_m + static_cast<std::int64_t>(i1), na,
                     nb, sum0, sum1);
    exact_re[i0] = sum0.re;
    exact_im[i0] = sum0.im;
    exact_re[i1] = sum1.re;
    exact_im[i1] = sum1.im;
  }
  for (std::int32_t n = result.inicial; n <= last; ++n) {
    const auto i = static_cast<std::size_t>(n - result.inicial);
    if (started) started(n);
    if (fast.certain[i] != 0) store(y, n, {fast.re[i], fast.im[i]});
    else store(y, n, {exact_re[i], exact_im[i]});
    if (stop && stop() && n < last) return false;
  }
  return true;
}

}  // namespace signals
