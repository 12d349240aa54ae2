// "FFT": the radix-2 transform of x[0 .. N - 1] of the current slot, N a power of two up to
// 512, into sequences[0] from index 0. It cannot be stopped.
#include <bit>
#include <cstdint>
#include <vector>

#include "common/cp437.h"
#include "signals/processing/processing_frame.h"
#include "signals/processing/transform_entries.h"
#include "signals/processing/transform_steps.h"
#include "ui/numbers.h"

namespace signals {
namespace {

using common::operator""_cp;

constexpr std::int32_t longest_transform = 513;
constexpr int remaining_column = 26;  // after " Operaciones restantes : "

bool fft_length_valid(std::int32_t n) {
  return n >= 1 && n <= longest_transform && std::has_single_bit(static_cast<std::uint32_t>(n));
}

// The samples past the slot's last defined one, up to N - 1, become zero in its own store, so
// that the transform reads zeros there whatever an earlier edit left behind.
void pad_with_zeros(tipo_secuencia& source, std::int32_t n) {
  for (std::int32_t k = source.inicial + source.nmuestras; k < n; ++k) store_sample(source, k, {});
}

}  // namespace

bool fft_operation(sequence_context& ctx, processing_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  if (!run_length_and_direction_form(
          ctx, 22, 15, "Longitud FFT (2ⁿ) :/@muestras\\/Transformada@directa/inversa@"_cp,
          params.fft_length, params.fft_direction))
    return false;
  const std::int32_t n = params.fft_length;
  tipo_secuencia& source = current_sequence(ctx);
  if (!fft_length_valid(n) || !is_defined(source)) return refuse(tk);

  begin_samples(ctx);
  progress_window progress(tk, 22, 16, 58, 18);
  pad_with_zeros(source, n);
  std::vector<common::xcomplex> x(static_cast<std::size_t>(n));
  for (std::int32_t k = 0; k < n; ++k)
    x[static_cast<std::size_t>(k)] = common::widen(fetch_sample(source, k));

  const int stages = std::countr_zero(static_cast<std::uint32_t>(n));
  std::int32_t remaining = stages * (n / 2);
  progress.write(1, " Operaciones restantes : " + ui::int_text(remaining));
  fft_in_place(x, direction_of(params.fft_direction), [&](int) {
    remaining -= n / 2;
    progress.write(remaining_column, ui::int_text(remaining) + "  ");
  });
  store_from_zero(ctx, x);
  return true;
}

}  // namespace signals
