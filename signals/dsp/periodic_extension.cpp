#include "signals/dsp/periodic_extension.h"

#include <vector>

#include "common/complex.h"
#include "signals/dsp/index_arithmetic.h"

namespace signals {
namespace {

// parts[m] + parts[m - step] + ... down to the first, added in that order.
long double strided_sum(const std::vector<long double>& parts, std::int64_t m, std::int64_t step) {
  long double sum = 0;
  for (; m >= 0; m -= step) sum += parts[static_cast<std::size_t>(m)];
  return sum;
}

}  // namespace

// Sample by sample rather than copy by copy: y[n] adds the copies in increasing k (x from
// its last sample of n's residue downwards), which is the order and so the rounding of
// adding whole copies one after the other, with each sum kept in a register. A copy starts
// at the n where its first sample lands, so its announcement comes right before it.
void periodic_extension(const tipo_secuencia& x, tipo_secuencia& y, std::int32_t period,
                        std::int32_t start, std::int32_t length, const period_progress& progress) {
  y.inicial = start;
  y.nmuestras = length;
  // x widened once, each part on its own: every sample is read once per copy.
  std::vector<long double> re, im;
  for (std::int32_t k = 0; k < x.nmuestras; ++k) {
    const common::complex z = fetch_sample(x, x.inicial + k);
    re.push_back(z.R);
    im.push_back(z.I);
  }
  const std::int64_t last = std::int64_t{x.nmuestras} - 1;
  std::int64_t remaining = (std::int64_t{x.nmuestras} + length) / period + 1;
  for (std::int64_t n = start; n < std::int64_t{start} + length; ++n) {
    const std::int64_t residue = n - x.inicial - floor_quotient(n - x.inicial, period) * period;
    if (residue == 0) progress(remaining--);
    // Offset in x of the sample that lands at n from the copy of the lowest k.
    const std::int64_t m = last - (last - residue - floor_quotient(last - residue, period) * period);
    store_sample(y, static_cast<std::int32_t>(n),
                 {common::real6(strided_sum(re, m, period)), common::real6(strided_sum(im, m, period))});
  }
}

}  // namespace signals
