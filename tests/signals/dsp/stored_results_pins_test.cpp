// The stored bytes of the transforms, the convolution and the running median over a table of
// inputs, pinned by digest: a faster form of any of them must store exactly what this one did.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "signals/dsp/sequence_arithmetic.h"
#include "signals/dsp/sequence_record.h"
#include "signals/processing/transform_entries.h"
#include "support/stored_digest.h"

namespace {

using common::xcomplex;
using test_support::stored_digest;

// Reproducible values of several magnitudes and both signs, with exact zeros among them.
class value_source {
 public:
  explicit value_source(std::uint32_t seed) : state_(seed) {}
  long double next() {
    // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same sequence on every platform.
    // The digests below depend on these constants: changing them, or the number of calls per
    // sample, changes the pinned inputs.
    state_ = state_ * 1664525u + 1013904223u;
    // The upper 24 bits, shifted down by 2^23, give a whole number from -2^23 to 2^23 - 1.
    const auto mantissa = static_cast<std::int32_t>(state_ >> 8) - (1 << 23);
    // Multiples of 11 become exact zeros, roughly one value in eleven. The state has already
    // advanced, so a zero does not repeat.
    if (mantissa % 11 == 0) return 0;
    const int scale = static_cast<int>(state_ % 7) * 3 - 9;  // 2^-9 .. 2^9
    // The mantissa becomes a fraction in [-1, 1) times 2^scale: 2^22 with scale 3 gives 0.5·8 = 4.
    // The 24 bits fit a long double, so nothing is rounded here.
    return std::ldexp(static_cast<long double>(mantissa), scale - 23);
  }

 private:
  std::uint32_t state_;
};

std::vector<xcomplex> samples(std::size_t n, std::uint32_t seed) {
  value_source source(seed);
  std::vector<xcomplex> x(n);
  for (xcomplex& z : x) {
    // Two separate statements fix the order of the draws, real part first; swapping them would
    // alter the inputs behind the digests.
    z.R = source.next();
    z.I = source.next();
  }
  return x;
}

signals::tipo_secuencia sequence_of(std::int32_t first, std::int32_t length, std::uint32_t seed) {
  signals::tipo_secuencia x;
  signals::new_sequence(x);
  x.inicial = first;
  x.nmuestras = length;
  const std::vector<xcomplex> values = samples(static_cast<std::size_t>(length), seed);
  // Values are narrowed to the stored type before they go in, so the operations under test start
  // from stored precision. Indices are those of the sequence, from first to first + length - 1.
  for (std::int32_t k = 0; k < length; ++k) signals::store_sample(x, first + k, common::narrow(values[k]));
  return x;
}

std::uint64_t stored_samples(const signals::tipo_secuencia& y) {
  stored_digest d;
  // Start and length enter the digest before the samples, so a result with the right values in the
  // wrong place still changes it.
  d.add(y.inicial);
  d.add(y.nmuestras);
  // This walks the whole sample array and not just the defined stretch, so a stray write outside
  // the result shows up too.
  for (const common::complex& z : *y.Muestras) d.add(z);
  return d.value();
}

using test_support::expect_pins;
using test_support::pinned;

TEST(StoredResultPins, FftOfEveryLengthUpTo512BothDirections) {
  std::vector<pinned> actual;
  for (std::size_t n = 1; n <= 512; n *= 2) {
    for (const auto direction : {signals::transform_direction::direct, signals::transform_direction::inverse}) {
      // The seed depends on n alone, so both directions transform the same input. That is why the
      // two pins for length 1 agree: one sample is its own transform either way.
      std::vector<xcomplex> x = samples(n, static_cast<std::uint32_t>(n));
      signals::fft_in_place(x, direction);
      stored_digest d;
      for (const xcomplex& z : x) d.add_stored(z);
      actual.push_back({std::to_string(n) + (direction == signals::transform_direction::direct ? " direct" : " inverse"),
                        d.value()});
    }
  }
  // A transform of a transform: the stages see values of every size.
  std::vector<xcomplex> twice = samples(512, 99);
  signals::fft_in_place(twice, signals::transform_direction::direct);
  signals::fft_in_place(twice, signals::transform_direction::direct);
  // Two direct transforms give 512 times the input with its index reversed, so values grow to
  // around 2^18 while small ones remain beside them.
  stored_digest d;
  for (const xcomplex& z : twice) d.add_stored(z);
  actual.push_back({"512 twice", d.value()});
  expect_pins({
      {"1 direct", 0xbaa1bf574ebd9594ULL},
      {"1 inverse", 0xbaa1bf574ebd9594ULL},
      {"2 direct", 0xe3983cfb708bc318ULL},
      {"2 inverse", 0x595cf4466272f96aULL},
      {"4 direct", 0xf5b051e0b550bfcaULL},
      {"4 inverse", 0x3996f722960abad6ULL},
      {"8 direct", 0xca5764aba1b5baadULL},
      {"8 inverse", 0x6d7d415003da7bf3ULL},
      {"16 direct", 0xa58221079258b37fULL},
      {"16 inverse", 0xe8b75cd395f8a89bULL},
      {"32 direct", 0x81efbff401281fdfULL},
      {"32 inverse", 0x0f4c90e8b76842dfULL},
      {"64 direct", 0x402c56fc65dcfa62ULL},
      {"64 inverse", 0x6885a09ea2d640c6ULL},
      {"128 direct", 0xe6db84f004cac9ccULL},
      {"128 inverse", 0xa6db63f60dfae32dULL},
      {"256 direct", 0xade90e7f842d00eeULL},
      {"256 inverse", 0x7e4659d62fe3d0eeULL},
      {"512 direct", 0xf7d471b36765241fULL},
      {"512 inverse", 0x2de66e7ae29cd40fULL},
      {"512 twice", 0xe9cddeb781dd8090ULL},
  },
              actual);
}

TEST(StoredResultPins, ConvolutionsOfSeveralLengthsAndPlaces) {
  struct operands {
    std::int32_t first1, length1, first2, length2;
  };
  // A full convolution starts at first1 + first2 and has length1 + length2 - 1 samples. 513x513
  // spans -512 to 512; 1025x3 would reach 514 and 200x200 would run from 400 to 798, yet the call
  // must still return true for them.
  const operands cases[] = {{0, 1, 0, 1},     {-3, 4, 2, 7},       {-100, 64, 40, 17},
                            {-256, 513, -256, 513}, {-512, 1025, 0, 3}, {300, 200, 100, 200}};
  std::vector<pinned> actual;
  // Each operand takes the next seed, so a case inserted in the middle changes the inputs, and the
  // digests, of the cases after it.
  std::uint32_t seed = 7;
  for (const operands& c : cases) {
    signals::tipo_secuencia x1 = sequence_of(c.first1, c.length1, seed++);
    signals::tipo_secuencia x2 = sequence_of(c.first2, c.length2, seed++);
    signals::tipo_secuencia y;
    signals::new_sequence(y);
    ASSERT_TRUE(signals::convolve_sequences(x1, x2, y));
    actual.push_back({std::to_string(c.length1) + "x" + std::to_string(c.length2), stored_samples(y)});
  }
  expect_pins({
      {"1x1", 0xf51c2970ed5832e3ULL},
      {"4x7", 0x6e49476015ee7e57ULL},
      {"64x17", 0x8bb949f8df163067ULL},
      {"513x513", 0x3214335c2a55259dULL},
      {"1025x3", 0x7775a38de1026fb9ULL},
      {"200x200", 0x98b762943177e2ecULL},
  },
              actual);
}

TEST(StoredResultPins, RunningMedianOfSeveralOrders) {
  std::vector<pinned> actual;
  // Odd and even orders, from the trivial 1 up to 511, which is far longer than the sequences of 1
  // and 7 samples.
  for (const std::int32_t order : {1, 2, 3, 5, 8, 511}) {
    for (const std::int32_t length : {1, 7, 1025}) {
      signals::tipo_secuencia x = sequence_of(length == 1025 ? -512 : 3, length, static_cast<std::uint32_t>(order * 31 + length));
      signals::tipo_secuencia y;
      signals::new_sequence(y);
      signals::median_sequence(x, order, y);
      actual.push_back({std::to_string(order) + " over " + std::to_string(length), stored_samples(y)});
    }
  }
  // For a single sample, the orders from 2 up share one digest although their seeds differ, so the
  // stored result there does not depend on the sample. Order 1 has a digest of its own.
  expect_pins({
      {"1 over 1", 0xdc3944fdde058334ULL},
      {"1 over 7", 0x22866b5b26aa2d98ULL},
      {"1 over 1025", 0x2c09fe8d559c0d08ULL},
      {"2 over 1", 0x5d785e21009cda47ULL},
      {"2 over 7", 0xc688fec94997fe4bULL},
      {"2 over 1025", 0xa12dd9b3fa4722e8ULL},
      {"3 over 1", 0x5d785e21009cda47ULL},
      {"3 over 7", 0xa6706bc7097a9830ULL},
      {"3 over 1025", 0x1d1a1fb8b86ab57dULL},
      {"5 over 1", 0x5d785e21009cda47ULL},
      {"5 over 7", 0xa3300346191ff302ULL},
      {"5 over 1025", 0x1fc3add1fb46d053ULL},
      {"8 over 1", 0x5d785e21009cda47ULL},
      {"8 over 7", 0xe048ffe1e40854f7ULL},
      {"8 over 1025", 0x911e8ec426c88314ULL},
      {"511 over 1", 0x5d785e21009cda47ULL},
      {"511 over 7", 0x115f5fbc41d9c8c1ULL},
      {"511 over 1025", 0x198be0b6114ad36cULL},
  },
              actual);
}

}  // namespace
