// Built with -mavx2 -mfma (signals/CMakeLists.txt); called only where the processor has them.
#include <immintrin.h>

#include "signals/dsp/convolution_lanes_body.h"

namespace signals {
namespace {

struct four_lanes {
  using vector = __m256d;
  // Each chain holds four running vectors, so two chains take 8 of the 16 AVX registers and leave
  // room for the operands.
  static constexpr std::size_t chains = 2;
  // Must match the 4 with which checked_convolution sizes its result buffers.
  static constexpr std::size_t lanes = 4;
  static vector splat(double x) { return _mm256_set1_pd(x); }
  static vector load(const double* p) { return _mm256_loadu_pd(p); }
  static void store(double* p, vector v) { _mm256_storeu_pd(p, v); }
  static vector fma(vector a, vector b, vector c) { return _mm256_fmadd_pd(a, b, c); }
  static vector fnma(vector a, vector b, vector c) { return _mm256_fnmadd_pd(a, b, c); }
  static vector add(vector a, vector b) { return _mm256_add_pd(a, b); }
  // -0.0 has only the sign bit set, so and-not clears the sign and keeps the rest.
  static vector abs(vector a) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), a); }
};

}  // namespace

void sum_in_four_lanes(const lane_sums_request& q) { sum_in_lanes<four_lanes>(q); }

}  // namespace signals
