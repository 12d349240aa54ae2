#include <algorithm>

#include "systems/design/roots.h"

namespace systems {
namespace {

// Exact equality of the stored values (a zero with stray mantissa bytes equals 0).
bool same_root(const common::complex& a, const common::complex& b) {
  return static_cast<long double>(a.R) == static_cast<long double>(b.R) &&
         static_cast<long double>(a.I) == static_cast<long double>(b.I);
}

std::size_t bounded_count(const stored_roots& list) {
  return std::min<std::size_t>(list.count, max_roots);
}

void erase_at(stored_roots& list, std::size_t index) {
  const std::size_t count = bounded_count(list);
  std::copy(list.entries.begin() + static_cast<std::ptrdiff_t>(index) + 1,
            list.entries.begin() + static_cast<std::ptrdiff_t>(count),
            list.entries.begin() + static_cast<std::ptrdiff_t>(index));
  list.count = static_cast<std::uint8_t>(count - 1);
}

}  // namespace

// After a removal the next pole comes to position i and the next zero to position j, so the
// search goes on from there.
bool cancel_common_roots(stored_roots poles, stored_roots zeros) {
  bool removed = false;
  for (std::size_t i = 0; i < bounded_count(poles);) {
    bool cancelled = false;
    for (std::size_t j = 0; j < bounded_count(zeros); ++j) {
      if (!same_root(poles.entries[i], zeros.entries[j])) continue;
      erase_at(poles, i);
      erase_at(zeros, j);
      cancelled = removed = true;
      break;
    }
    if (!cancelled) ++i;
  }
  return removed;
}

void keep_upper_half(stored_roots list) {
  const auto begin = list.entries.begin();
  const auto end = std::remove_if(begin, begin + static_cast<std::ptrdiff_t>(bounded_count(list)),
                                  [](const common::complex& r) { return static_cast<long double>(r.I) < 0; });
  list.count = static_cast<std::uint8_t>(end - begin);
}

bool restore_conjugates(stored_roots list) {
  const std::size_t count = bounded_count(list);
  const std::size_t complex_entries = static_cast<std::size_t>(
      std::count_if(list.entries.begin(), list.entries.begin() + static_cast<std::ptrdiff_t>(count),
                    [](const common::complex& r) { return static_cast<long double>(r.I) != 0; }));
  if (count + complex_entries > max_roots) return false;
  // Filled from the back, so that every entry is read before its place is written.
  std::size_t out = count + complex_entries;
  for (std::size_t i = count; i-- > 0;) {
    const common::complex r = list.entries[i];
    if (static_cast<long double>(r.I) != 0) list.entries[--out] = {r.R, common::real6(-static_cast<long double>(r.I))};
    list.entries[--out] = r;
  }
  list.count = static_cast<std::uint8_t>(count + complex_entries);
  return true;
}

}  // namespace systems
