#include "signals/editor/sample_shift.h"

#include <algorithm>

#include "signals/editor/sequence_list.h"

namespace signals {
namespace {

// Indices past the store are absorbed by put_sample and read as zero; the loops stop at the
// store's edge so that no header makes them run long.
constexpr std::int64_t beyond_store = last_index + 1;

}  // namespace

void open_gap_at(tipo_secuencia& seq, std::int32_t n) {
  const std::int64_t end = std::min(last_defined_index(seq) + 1, beyond_store);
  for (std::int64_t i = end; i > n; --i) {
    const auto index = static_cast<std::int32_t>(i);
    put_sample(seq, index, get_sample(seq, index - 1));
  }
}

void close_gap_at(tipo_secuencia& seq, std::int32_t n) {
  if (!is_defined(seq)) return;
  const std::int64_t last = last_defined_index(seq);
  const std::int64_t stop = std::min(last - 1, beyond_store);
  for (std::int64_t i = n; i <= stop; ++i) {
    const auto index = static_cast<std::int32_t>(i);
    put_sample(seq, index, get_sample(seq, index + 1));
  }
  if (last <= last_index) put_sample(seq, static_cast<std::int32_t>(last), {});
}

void fill_samples(tipo_secuencia& seq, std::int32_t first, std::int32_t last, const common::complex& z) {
  for (std::int64_t i = first; i <= last; ++i) put_sample(seq, static_cast<std::int32_t>(i), z);
}

}  // namespace signals
