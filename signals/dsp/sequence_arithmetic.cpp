#include "signals/dsp/sequence_arithmetic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "signals/dsp/saturation.h"

namespace signals {
namespace {

using common::xcomplex;

xcomplex sample(tipo_secuencia& x, std::int32_t n) { return common::widen(get_sample(x, n)); }

void store(tipo_secuencia& y, std::int32_t n, xcomplex z) { put_sample(y, n, common::narrow(z)); }

std::int32_t end_of(const tipo_secuencia& x) { return x.inicial + x.nmuestras; }

// The parts of the defined samples of x, from inicial on, as doubles: every 6-byte value is
// exactly a double, and the extended arithmetic loads doubles far faster than its own format.
struct sample_parts {
  std::vector<double> re, im;
};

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

// The sums of offsets m and m + 1 together, each in its own order: two independent chains
// of additions keep the extended unit busy where one would wait on each sum.
void add_terms_of_pair(const sample_parts& a, const sample_parts& b, std::int64_t m, std::int64_t na,
                       std::int64_t nb, convolution_sum& sum0, convolution_sum& sum1) {
  const term_range r0 = terms_of(m, na, nb), r1 = terms_of(m + 1, na, nb);
  // r1 starts where r0 does or one later, and ends where r0 does or one later.
  add_terms(a, b, m, r0.first, std::min(r1.first - 1, r0.last), sum0);
  for (std::int64_t k = std::max(r0.first, r1.first); k <= r0.last && k <= r1.last; ++k) {
    const auto i = static_cast<std::size_t>(k), j = static_cast<std::size_t>(m - k);
    sum0.add(a.re[i], a.im[i], b.re[j], b.im[j]);
    sum1.add(a.re[i], a.im[i], b.re[j + 1], b.im[j + 1]);
  }
  add_terms(a, b, m + 1, std::max(r1.first, r0.last + 1), r1.last, sum1);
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
  for (std::int32_t n = result.inicial; n <= last; n += 2) {
    const std::int64_t m = static_cast<std::int64_t>(n) - x1.inicial - x2.inicial;
    convolution_sum sum0, sum1;
    const bool pair = n < last;
    if (pair) {
      add_terms_of_pair(a, b, m, na, nb, sum0, sum1);
    } else {
      const term_range r = terms_of(m, na, nb);
      add_terms(a, b, m, r.first, r.last, sum0);
    }
    if (started) started(n);
    store(y, n, {sum0.re, sum0.im});
    if (stop && stop() && n < last) return false;
    if (!pair) break;
    if (started) started(n + 1);
    store(y, n + 1, {sum1.re, sum1.im});
    if (stop && stop() && n + 1 < last) return false;
  }
  return true;
}

}  // namespace signals
