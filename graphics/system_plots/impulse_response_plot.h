// Item 5 of "Gráficos": the impulse response h[n] of the current system as stems in the
// one-panel frame of the sequence plots, and the same for several designs while comparing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/real6.h"
#include "graphics/system_plots/system_plot_context.h"
#include "systems/design/system_record.h"

namespace graphics {

// h[0..511], and h[512], which the limits form may name as the last index.
inline constexpr std::size_t impulse_response_size = 513;
inline constexpr std::int32_t last_automatic_index = 511;

struct impulse_response {
  std::array<common::real6, impulse_response_size> h{};
  // Over h[0..511], starting from -10^38 and 0 (so the smallest is never above 0).
  long double largest = -1e38L;
  long double smallest = 0;
};

// The difference equation of the record run on a unit impulse: h[n] = K num[n] - sum over
// j = 1..nden, j <= n, of den[j] h[n - j] (num[n] = 0 beyond nnum); each value stored as a
// 6-byte real, which saturates the runaway response of an unstable system.
impulse_response compute_impulse_response(const systems::tipo_ficha_filtro& record);

// The last index shown when Rpta_Imp_Fin is undefined, at most 511. Without a denominator
// (or with poles at the origin only) nnum + 5. With one, the index where the mode of the largest pole modulus rho has changed by
// a factor of 100: nearest(-4.61 / ln rho) while it decays (rho < 1), nearest(4.61 / ln rho)
// while it grows (rho > 1), and the whole response, 511, when it neither decays nor grows
// (rho = 1).
std::int32_t automatic_response_end(const systems::tipo_ficha_filtro& record);

// The first and last index of the plot: Rpta_Imp_Ini, or 0 when undefined; Rpta_Imp_Fin, or
// the largest automatic end of the systems, at least one past the first. The record keeps
// its limits. Pre: the limits passed plot_refusal.
struct response_range {
  std::int32_t n_first = 0;
  std::int32_t n_last = 1;
};
response_range impulse_response_range(const systems::tipo_ficha_filtro& limits,
                                      std::span<const systems::tipo_ficha_filtro* const> systems);

void impulse_response_plot(system_plot_context& ctx);

// The stems of every system in one frame, with the range of `limits`; while comparing the
// index-th system is drawn in its design's style shifted index + 1 pixels right and the
// Max/Min line is left out. Waits for a key, then the plot closes.
void plot_impulse_responses(system_plot_context& ctx, const systems::tipo_ficha_filtro& limits,
                            std::span<const systems::tipo_ficha_filtro* const> systems);

}  // namespace graphics
