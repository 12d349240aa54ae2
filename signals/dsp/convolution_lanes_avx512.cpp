// Built with -mavx512f -mfma (signals/CMakeLists.txt); called only where the processor has them.
#include <immintrin.h>

#include "signals/dsp/convolution_lanes_body.h"

namespace signals {
namespace {

struct eight_lanes {
  using vector = __m512d;
  // Four chains hold 16 of the 32 AVX-512 registers. The last round can read three elements past
  // k_last, which lane_padding must cover.
  static constexpr std::size_t chains = 4;
  static constexpr std::size_t lanes = 8;
  static vector splat(double x) { return _mm512_set1_pd(x); }
  // Unaligned, since b's read position moves by one double per term.
  static vector load(const double* p) { return _mm512_loadu_pd(p); }
  static void store(double* p, vector v) { _mm512_storeu_pd(p, v); }
  static vector fma(vector a, vector b, vector c) { return _mm512_fmadd_pd(a, b, c); }
  static vector fnma(vector a, vector b, vector c) { return _mm512_fnmadd_pd(a, b, c); }
  static vector add(vector a, vector b) { return _mm512_add_pd(a, b); }
  // Belongs to AVX-512F; the and-not on doubles used for four lanes would need AVX-512DQ at this
  // width.
  static vector abs(vector a) { return _mm512_abs_pd(a); }
};

}  // namespace

void sum_in_eight_lanes(const lane_sums_request& q) { sum_in_lanes<eight_lanes>(q); }

}  // namespace signals
