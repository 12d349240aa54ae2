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

// The defined samples of x, from inicial on.
std::vector<xcomplex> defined_samples(tipo_secuencia& x) {
  std::vector<xcomplex> values(static_cast<std::size_t>(std::max(x.nmuestras, 0)));
  for (std::size_t k = 0; k < values.size(); ++k)
    values[k] = sample(x, x.inicial + static_cast<std::int32_t>(k));
  return values;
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
  const std::vector<xcomplex> a = defined_samples(x1), b = defined_samples(x2);
  const auto na = static_cast<std::int64_t>(a.size()), nb = static_cast<std::int64_t>(b.size());
  const std::int32_t last = result.inicial + result.nmuestras - 1;
  for (std::int32_t n = result.inicial; n <= last; ++n) {
    if (started) started(n);
    // Offsets k into x1 and m - k into x2 that both fall inside their stretches.
    const std::int64_t m = static_cast<std::int64_t>(n) - x1.inicial - x2.inicial;
    const std::int64_t k_first = std::max<std::int64_t>(0, m - nb + 1);
    const std::int64_t k_last = std::min<std::int64_t>(na - 1, m);
    long double re = 0, im = 0;
    for (std::int64_t k = k_first; k <= k_last; ++k) {
      const xcomplex& u = a[static_cast<std::size_t>(k)];
      const xcomplex& v = b[static_cast<std::size_t>(m - k)];
      re += u.R * v.R - u.I * v.I;
      im += u.R * v.I + u.I * v.R;
    }
    store(y, n, {re, im});
    if (stop && stop() && n < last) return false;
  }
  return true;
}

}  // namespace signals
