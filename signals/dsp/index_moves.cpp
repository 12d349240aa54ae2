/*
 * Builds a record y by moving the samples of x to new indices. Each operation first works out y's
 * stretch, in 64 bits where a shift or factor could overflow, and then stores the samples that
 * fall in it. Indices that interleave_zeros skips keep the zeros of the cleared store.
 */
#include "signals/dsp/index_moves.h"

#include <cstdint>

#include "signals/dsp/index_arithmetic.h"

namespace signals {

void reverse_indices(const tipo_secuencia& x, tipo_secuencia& y) {
  // Samples at 2..4 land at -4..-2: 1 - 3 - 2 = -4.
  y.inicial = 1 - x.nmuestras - x.inicial;
  y.nmuestras = x.nmuestras;
  for (std::int32_t n = y.inicial; n < y.inicial + y.nmuestras; ++n) store_sample(y, n, defined_sample(x, -n));
}

void delay_samples(const tipo_secuencia& x, tipo_secuencia& y, std::int32_t d) {
  // Both stretches: the shifted copy reaches further on the side d points to.
  std::int64_t start = d < 0 ? std::int64_t{x.inicial} + d : x.inicial;
  std::int64_t length = std::int64_t{x.nmuestras} + (d < 0 ? -std::int64_t{d} : d);
  if (start < first_index) {
    length -= first_index - start;
    start = first_index;
  }
  // A stretch from 500 of length 20 is cut to 12 samples, 500..511.
  if (start + length > last_index) length = last_index - start;
  y.inicial = static_cast<std::int32_t>(start);
  y.nmuestras = static_cast<std::int32_t>(length);
  for (std::int64_t n = start; n < start + length; ++n)
    store_sample(y, static_cast<std::int32_t>(n), defined_sample(x, n - d));
}

void rotate_samples(const tipo_secuencia& x, tipo_secuencia& y, std::int32_t d) {
  const std::int32_t count = x.nmuestras;
  std::int32_t places = d % count;
  // The remainder takes the sign of d: with 4 samples, d = -1 gives -1, hence 3 places up. count
  // must not be 0.
  if (places < 0) places += count;
  y.inicial = x.inicial;
  y.nmuestras = count;
  for (std::int32_t k = 0; k < count; ++k)
    store_sample(y, x.inicial + (k + places) % count, fetch_sample(x, x.inicial + k));
}

void decimate_samples(const tipo_secuencia& x, tipo_secuencia& y, std::int32_t factor,
                      std::int32_t offset) {
  const std::int64_t last_of_x = std::int64_t{x.inicial} + x.nmuestras - 1;
  // For x over -3..4, factor 3 and offset 1, n runs from -1 to 1 and reads -2, 1 and 4. When no n
  // reaches a sample, last is first - 1 and y is empty.
  const std::int64_t first = ceiling_quotient(std::int64_t{x.inicial} - offset, factor);
  const std::int64_t last = floor_quotient(last_of_x - offset, factor);
  y.inicial = static_cast<std::int32_t>(first);
  y.nmuestras = static_cast<std::int32_t>(last - first + 1);
  for (std::int64_t n = first; n <= last; ++n)
    store_sample(y, static_cast<std::int32_t>(n), defined_sample(x, n * factor + offset));
}

void interleave_zeros(const tipo_secuencia& x, tipo_secuencia& y, std::int32_t zeros) {
  const std::int64_t spacing = std::int64_t{zeros} + 1;
  // No zeros follow the last sample: 3 samples with 2 zeros between them take 2·2 + 3 = 7 places.
  std::int64_t length = (std::int64_t{x.nmuestras} - 1) * zeros + x.nmuestras;
  if (x.inicial + length - 1 > last_index) length = last_index - x.inicial;
  y.inicial = x.inicial;
  y.nmuestras = static_cast<std::int32_t>(length);
  for (std::int64_t k = 0; k < x.nmuestras; ++k) {
    const std::int64_t n = x.inicial + spacing * k;
    if (n >= x.inicial + length) break;
    store_sample(y, static_cast<std::int32_t>(n), fetch_sample(x, x.inicial + static_cast<std::int32_t>(k)));
  }
}

}  // namespace signals
