// "DFT": the direct-sum transform of x[0 .. N - 1] of the current slot, any N up to 513, into
// sequences[0] from index 0. Escape after any output sample stops it without a result.
#include <cstdint>
#include <vector>

#include "common/cp437.h"
#include "signals/processing/processing_frame.h"
#include "signals/processing/transform_entries.h"
#include "signals/processing/transform_steps.h"
#include "ui/screen_text.h"

namespace signals {
namespace {

using common::operator""_cp;

constexpr std::int32_t longest_transform = 513;

}  // namespace

bool dft_operation(sequence_context& ctx, processing_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  if (!run_length_and_direction_form(ctx, 22, 16,
                                     "Longitud DFT :/@muestras\\/Transformada@directa/inversa@"_cp,
                                     params.dft_length, params.dft_direction))
    return false;
  const std::int32_t n = params.dft_length;
  if (n < 1 || n > longest_transform || !is_defined(current_sequence(ctx))) return refuse(tk);

  begin_samples(ctx);
  const std::vector<common::xcomplex> x = read_from_zero(ctx, n);
  std::vector<common::xcomplex> spectrum;
  bool complete = false;
  {
    progress_window progress(tk, 21, 17, 55, 19);
    complete = dft(x, direction_of(params.dft_direction), spectrum, [&](std::int32_t done) {
      if (done > 0 && ui::escape_pressed(tk)) return true;
      if (done < n) progress.show_sample(done);
      return false;
    });
  }
  if (!complete) return abandon_result(ctx);
  store_from_zero(ctx, spectrum);
  return true;
}

}  // namespace signals
