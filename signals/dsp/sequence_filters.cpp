// Filtering by the current system's difference equation and the running median: the two
// cores that run over the stretch of one sequence.
#include <algorithm>
#include <vector>

#include "signals/dsp/sequence_arithmetic.h"

namespace signals {
namespace {

// The values of a sliding window, kept sorted; samples outside the stretch are not held but
// counted as zeros when the median is read.
class sorted_window {
 public:
  void add(long double v) { values_.insert(std::upper_bound(values_.begin(), values_.end(), v), v); }
  // Pre: v was added and not yet removed.
  void remove(long double v) { values_.erase(std::lower_bound(values_.begin(), values_.end(), v)); }

  // Element `position` (from 0) of the sorted list made of the held values and `zeros` zeros.
  long double at(std::size_t position, std::size_t zeros) const {
    const auto negatives =
        static_cast<std::size_t>(std::lower_bound(values_.begin(), values_.end(), 0.0L) - values_.begin());
    if (position < negatives) return values_[position];
    if (position < negatives + zeros) return 0;
    return values_[position - zeros];
  }

  std::size_t size() const { return values_.size(); }

 private:
  std::vector<long double> values_;
};

}  // namespace

void filter_sequence(const system_filter& system, tipo_secuencia& x, tipo_secuencia& y,
                     const sample_started& started) {
  y.inicial = x.inicial;
  y.nmuestras = x.nmuestras;
  const std::int32_t last = x.inicial + x.nmuestras - 1;
  for (std::int32_t n = x.inicial; n <= last; ++n) {
    if (started) started(n);
    long double re = 0, im = 0;
    for (std::size_t r = 0; r < system.num.size(); ++r) {
      const common::complex in = get_sample(x, n - static_cast<std::int32_t>(r));
      re += in.R * system.num[r];
      im += in.I * system.num[r];
    }
    re *= system.K;
    im *= system.K;
    // den[0] is 1 by convention and never read.
    for (std::size_t r = 1; r < system.den.size(); ++r) {
      const common::complex out = get_sample(y, n - static_cast<std::int32_t>(r));
      re -= out.R * system.den[r];
      im -= out.I * system.den[r];
    }
    put_sample(y, n, {common::real6(re), common::real6(im)});
  }
}

void median_sequence(tipo_secuencia& x, std::int32_t order, tipo_secuencia& y) {
  y.inicial = x.inicial;
  y.nmuestras = x.nmuestras;
  const std::int32_t first = x.inicial, last = x.inicial + x.nmuestras - 1;
  const auto middle = static_cast<std::size_t>(order / 2);
  sorted_window real_parts, imaginary_parts;
  for (std::int32_t n = first; n <= last; ++n) {
    const common::complex entering = get_sample(x, n);
    real_parts.add(entering.R);
    imaginary_parts.add(entering.I);
    // The window is n - order + 1 .. n; the sample that left it is n - order.
    const std::int64_t leaving = static_cast<std::int64_t>(n) - order;
    if (leaving >= first) {
      const common::complex old = get_sample(x, static_cast<std::int32_t>(leaving));
      real_parts.remove(old.R);
      imaginary_parts.remove(old.I);
    }
    const std::size_t zeros = static_cast<std::size_t>(order) - real_parts.size();
    put_sample(y, n, {common::real6(real_parts.at(middle, zeros)),
                      common::real6(imaginary_parts.at(middle, zeros))});
  }
}

}  // namespace signals
