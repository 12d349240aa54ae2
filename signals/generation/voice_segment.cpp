// A stretch of one of the built-in speech recordings.
#include <string>

#include "common/cp437.h"
#include "signals/dsp/voice_recordings.h"
#include "signals/generation/elementary_signals.h"
#include "signals/generation/generation_frame.h"
#include "ui/forms.h"
#include "ui/numbers.h"
#include "ui/windows.h"

namespace signals {

bool generate_voice_segment(sequence_context& ctx, generation_parameters& params) {
  using common::operator""_cp;
  ui::Toolkit& tk = ctx.tk;
  static const std::string text = [] {
    std::string lines = "/Segmento (1 a 5) :@\\Primera muestra (≤1023):/ Muestra@\\"_cp + length_form_line();
    lines.pop_back();  // the length is the last line: no separator after it
    return lines;
  }();
  ui::define_field(tk, 1, &params.voice_segment, 1, ui::integer16, false, false, ui::any_sign);
  define_parameter_field(tk, 2, params.first_voice_sample);
  define_parameter_field(tk, 3, params.length);
  ui::run_form(tk, 16, 16, text, 1, generation_normal_attr, generation_highlight_attr(tk));
  ui::close_window(tk);
  take_parameter_field(tk, 2, params.first_voice_sample);
  take_parameter_field(tk, 3, params.length);
  if (!form_complete(tk, 3)) return false;
  const int recording = params.voice_segment;
  const std::int32_t first = params.first_voice_sample, length = params.length;
  // The segment may end on the recording's last sample: F = 1025 - L is the last start.
  if (recording < 1 || recording > voice_recording_count || first < 1 ||
      first > voice_recording_length + 1 - length || !length_valid(length))
    return refuse(tk);

  tipo_secuencia& x = begin_samples(ctx);
  for (std::int32_t n = 0; n < length; ++n)
    put_sample(x, n, {common::real6(voice_sample(recording, first + n)), common::real6()});
  finish_samples(ctx, length,
                 "Fragmento de " + ui::int_text(length) +
                     " muestras de voz muestreada a 8kHz, sonido \"" +
                     std::string(voice_name(recording)) + "\"");
  return true;
}

}  // namespace signals
