// Filtering by the current system's difference equation and the running median: the two
// cores that run over the stretch of one sequence.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "signals/dsp/sequence_arithmetic.h"

namespace signals {
namespace {

// The values of a sliding window, kept sorted by their order keys (common::order_key), so
// that no value is widened: samples outside the stretch are not held but counted as zeros
// when the median is read.
class sorted_window {
 public:
  void add(std::uint64_t key) { keys_.insert(keys_.begin() + count_below(key + 1), key); }
  // Pre: key was added and not yet removed.
  void remove(std::uint64_t key) { keys_.erase(keys_.begin() + count_below(key)); }

  // Element `position` (from 0) of the sorted list made of the held values and `zeros` zeros.
  common::real6 at(std::size_t position, std::size_t zeros) const {
    const std::size_t negatives = count_below(common::order_key(common::real6()));
    if (position < negatives) return common::from_order_key(keys_[position]);
    if (position < negatives + zeros) return {};
    return common::from_order_key(keys_[position - zeros]);
  }

  std::size_t size() const { return keys_.size(); }

 private:
  static constexpr std::size_t short_window = 16;

  // Where key would go before its equals. A short window is counted without branches, which
  // random samples would mispredict in a binary search.
  std::size_t count_below(std::uint64_t key) const {
    if (keys_.size() > short_window)
      return static_cast<std::size_t>(std::lower_bound(keys_.begin(), keys_.end(), key) - keys_.begin());
    std::size_t below = 0;
    for (const std::uint64_t k : keys_) below += k < key ? 1 : 0;
    return below;
  }

  std::vector<std::uint64_t> keys_;
};

constexpr std::size_t short_median_order = 15;

using short_keys = std::array<std::uint64_t, short_median_order>;

// The median of keys[0 .. order - 1] (order odd): the key with fewer than half the others
// below it and at least half not above it, found by counting, which for a few values costs
// less than sorting or keeping them sorted.
std::uint64_t middle_key(const short_keys& keys, std::size_t order) {
  const std::size_t middle = order / 2;
  for (std::size_t i = 0;; ++i) {
    std::size_t below = 0, not_above = 0;
    for (std::size_t j = 0; j < order; ++j) {
      below += keys[j] < keys[i] ? 1 : 0;
      not_above += keys[j] <= keys[i] ? 1 : 0;
    }
    if (below <= middle && middle < not_above) return keys[i];
  }
}

// A short window as the keys of its last `order` samples, zeros before the stretch. The key
// of a zero reads back as the stored 0 the sorted window gives.
void short_median_sequence(tipo_secuencia& x, std::size_t order, tipo_secuencia& y) {
  short_keys real_keys, imaginary_keys;
  real_keys.fill(common::order_key(common::real6()));
  imaginary_keys.fill(common::order_key(common::real6()));
  std::size_t slot = 0;
  for (std::int32_t n = x.inicial; n < x.inicial + x.nmuestras; ++n) {
    const common::complex entering = get_sample(x, n);
    real_keys[slot] = common::order_key(entering.R);
    imaginary_keys[slot] = common::order_key(entering.I);
    slot = slot + 1 == order ? 0 : slot + 1;
    put_sample(y, n, {common::from_order_key(middle_key(real_keys, order)),
                      common::from_order_key(middle_key(imaginary_keys, order))});
  }
}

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
  if (order <= static_cast<std::int32_t>(short_median_order)) {
    short_median_sequence(x, static_cast<std::size_t>(order), y);
    return;
  }
  const std::int32_t first = x.inicial, last = x.inicial + x.nmuestras - 1;
  const auto middle = static_cast<std::size_t>(order / 2);
  sorted_window real_parts, imaginary_parts;
  // The keys of the samples read so far: the one leaving the window is taken from here.
  // Every index of the loop lies inside the stretch, where get_sample reads the store as is.
  std::vector<std::uint64_t> real_read, imaginary_read;
  real_read.reserve(static_cast<std::size_t>(std::max(x.nmuestras, 0)));
  imaginary_read.reserve(real_read.capacity());
  for (std::int32_t n = first; n <= last; ++n) {
    const common::complex entering = get_sample(x, n);
    real_read.push_back(common::order_key(entering.R));
    imaginary_read.push_back(common::order_key(entering.I));
    real_parts.add(real_read.back());
    imaginary_parts.add(imaginary_read.back());
    // The window is n - order + 1 .. n; the sample that left it is n - order.
    const std::int64_t leaving = static_cast<std::int64_t>(n) - order;
    if (leaving >= first) {
      const auto offset = static_cast<std::size_t>(leaving - first);
      real_parts.remove(real_read[offset]);
      imaginary_parts.remove(imaginary_read[offset]);
    }
    const std::size_t zeros = static_cast<std::size_t>(order) - real_parts.size();
    put_sample(y, n, {real_parts.at(middle, zeros), imaginary_parts.at(middle, zeros)});
  }
}

}  // namespace signals
