// The inner sums of the checked convolution, several consecutive outputs at a time in the
// vector registers, with fused multiply-adds. Each lane keeps, beside its sum, the sum of the
// magnitudes of its partial sums: each fused step rounds once, by at most 2^-53 of its result,
// so u times that sum bounds the lane's rounding error.
#pragma once

#include <cstddef>

namespace signals {

struct lane_sums_request {
  // a's parts with `lane_padding` zeros after them.
  const double* a_re;
  const double* a_im;
  std::size_t na;
  // b's parts with `lane_padding` zeros before and after: b[j] is at index lane_padding + j.
  const double* b_re;
  const double* b_im;
  std::size_t nb;
  std::size_t first;   // the first output offset m (m = k + j over a[k], b[j])
  std::size_t blocks;  // outputs first .. first + blocks * lanes - 1
  // Per output: the sums of the real and imaginary parts, and the magnitude sums that bound
  // their rounding (room for blocks * lanes values each).
  double* re;
  double* im;
  double* re_magnitudes;
  double* im_magnitudes;
};

// Room for the lanes of a block and the chains of its last round of terms.
inline constexpr std::size_t lane_padding = 16;

// Pre: the processor has AVX-512F (eight lanes) or AVX2 with FMA (four lanes).
void sum_in_eight_lanes(const lane_sums_request& q);
void sum_in_four_lanes(const lane_sums_request& q);

}  // namespace signals
