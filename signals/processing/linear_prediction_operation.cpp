// "Predicción lineal": the current slot read as an autocorrelation r[k] = x[k] gives the
// prediction-error filter 1, a1, ..., ap of order p in sequences[0] from index 0.
#include <cstdint>
#include <vector>

#include "signals/processing/processing_frame.h"
#include "signals/processing/transform_entries.h"
#include "signals/processing/transform_steps.h"

namespace signals {
namespace {

// r[0] .. r[p] must all lie in the defined stretch, and r[0] must not be zero.
bool autocorrelation_valid(tipo_secuencia& r, std::int32_t order) {
  if (r.nmuestras <= order || r.inicial > 0 || r.inicial + r.nmuestras - 1 <= order) return false;
  const common::complex r0 = get_sample(r, 0);
  return static_cast<long double>(r0.R) != 0 || static_cast<long double>(r0.I) != 0;
}

}  // namespace

bool linear_prediction(sequence_context& ctx, processing_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  define_parameter_field(tk, 1, params.prediction_order);
  run_processing_form(tk, 26, 18, "/Orden =@");
  take_parameter_field(tk, 1, params.prediction_order);
  if (!form_complete(tk, 1)) return false;
  const std::int32_t order = params.prediction_order;
  if (!autocorrelation_valid(current_sequence(ctx), order)) return refuse(tk);

  begin_samples(ctx);
  store_from_zero(ctx, prediction_error_filter(read_from_zero(ctx, order + 1), order));
  return true;
}

}  // namespace signals
