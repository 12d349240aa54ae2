// What every entry of the "Tratamiento" command shares: the values last typed in its forms,
// the destination prompt for the entries without a form, the form run, the progress window
// of the long computations and the way a stopped computation gives the working record back.
//
// An entry is `bool entry(sequence_context&, processing_parameters&)`. It returns true only
// when its result is complete in sequences[0] (inicial and nmuestras describing it) and
// tk.menu.form_key_exit is set with tk.menu.form_key the F1..F4 scan code that names the
// destination; the command then sets the limits and the provisional comment and stores the
// result. Any failure or cancellation returns false.
//
// Steps shared with the generators come from generation_frame.h and are used as they are:
// form_complete (Escape, or "Hay datos necesarios indefinidos"), refuse ("Datos incorrectos
// o secuencia indefinida") and begin_samples (repaints the top window with attribute 7 and
// clears sequences[0]; call it only after every check has passed).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "signals/generation/generation_frame.h"
#include "signals/generation/generation_parameters.h"
#include "signals/sequence_context.h"
#include "ui/toolkit.h"

namespace signals {

// An integer with an undefined flag beside it (the delay, which accepts any sign).
struct flagged_count {
  std::int32_t value = 0;
  bool undefined = true;
};

// A complex coefficient whose parts are undefined one by one.
struct flagged_complex {
  flagged_real re{0.0L, true};
  flagged_real im{0.0L, true};
};

// Slot numbers are undefined when negative; making one undefined stores -1.
constexpr std::int16_t undefined_slot = -1;

// Counts and orders (int32) are undefined when negative, as in generation_parameters
// (undefined_count = -1).
struct processing_parameters {
  // Combination, product and convolution: the operand slots.
  std::int16_t s1 = undefined_slot;
  std::int16_t s2 = undefined_slot;
  // Combination: y = a1·x1 + a2·x2.
  flagged_complex a1, a2;

  std::int32_t median_order = undefined_count;

  // Delay and circular shift share it.
  flagged_count delay;

  // Cosine: phase τ in turns (Θ = τ·2π).
  flagged_real cosine_phase{0.0L, true};

  // Quantiser: bits (-1 undefined), dynamic range (undefined below 0, stored as -1) and the
  // choice text "real" or "compleja".
  std::int16_t quantiser_bits = -1;
  sentinel_real dynamic_range{-1.0L, 0.0L, -1.0L};
  std::string quantiser_choice = "compleja";

  // Index operations. The decimation factor and the number of zeros are kept linked by
  // their forms (zeros = factor - 1).
  std::int32_t period = undefined_count;
  std::int32_t decimation_factor = undefined_count;
  std::int32_t decimation_offset = undefined_count;
  std::int32_t zero_count = undefined_count;

  // Transforms. Directions are the choice texts "directa" or "inversa".
  std::int32_t dft_length = undefined_count;
  std::int32_t fft_length = undefined_count;
  std::int32_t prediction_order = undefined_count;
  std::string dft_direction = "directa";
  std::string fft_direction = "directa";
};

// Sets every parameter to its value at program start.
void init_processing_parameters(processing_parameters& params);

// Attributes of the processing forms and windows.
inline constexpr std::uint8_t processing_normal_attr = 7;
inline constexpr std::uint8_t processing_title_attr = 15;     // form title lines
inline constexpr std::uint8_t progress_text_attr = 15;        // texts of progress windows
std::uint8_t processing_highlight_attr(const ui::Toolkit& tk);

// Field binding, as define_parameter_field / take_parameter_field of generation_parameters.h
// (which also serve the int32 counts and the flagged or sentinel reals of this record):
// define_* makes form entry n edit the parameter in place, opening empty when it is
// undefined; take_* after the form (accepted or cancelled) makes it undefined when the field
// was left empty.

// Slot numbers: 16-bit fields of width 1 that accept no negative value.
void define_slot_field(ui::Toolkit& tk, int n, std::int16_t& slot);
void take_slot_field(const ui::Toolkit& tk, int n, std::int16_t& slot);
// A flagged count: 32-bit field of width 9 with the given ui::sign_rule_kind.
void define_parameter_field(ui::Toolkit& tk, int n, flagged_count& param, int sign_rule);
void take_parameter_field(const ui::Toolkit& tk, int n, flagged_count& param);
// A coefficient part: real field of width 12 in exponent form, any sign.
void define_coefficient_field(ui::Toolkit& tk, int n, flagged_real& param);

// Runs a form at (column, row) with the processing attributes and closes its box. The
// caller defines the fields (and the title, with processing_title_attr) first and takes
// them back afterwards; tk.menu.form_key_exit tells whether it was accepted.
void run_processing_form(ui::Toolkit& tk, int column, int row, std::string_view form_text);

// The destination prompt of the entries without a form. Refuses an undefined sequences[0]
// with "Datos incorrectos o secuencia indefinida"; otherwise a window three rows high at
// row (columns 18..70, or 24..76 when wide) asks " Pulsar <F1> a <F4> para escoger
// secuencia destino " and waits for F1..F4 or Escape, ignoring every other key. True for a
// function key: tk.menu.form_key_exit set and tk.menu.form_key its scan code. False for
// Escape or the refusal, with tk.menu.form_key_exit cleared.
bool choose_destination(sequence_context& ctx, int row, bool wide);

// The window a long computation shows: framed, opened at screen (x1, y1)-(x2, y2) and
// painted with attribute 7; its texts are written on its first line with attribute 15.
// Closed when the object goes.
class progress_window {
 public:
  progress_window(ui::Toolkit& tk, int x1, int y1, int x2, int y2);
  ~progress_window();
  progress_window(const progress_window&) = delete;
  progress_window& operator=(const progress_window&) = delete;

  // text at window column `column` of the first line.
  void write(int column, std::string_view text);
  // " Calculando la muestra " + n + " " from the first column.
  void show_sample(std::int32_t n);

 private:
  ui::Toolkit& tk_;
};

// After a stoppable computation was stopped with Escape (ui::escape_pressed after an output
// sample): copies the current slot back into sequences[0], so that the working record equals
// the current slot again, and clears tk.menu.form_key_exit. Always false, for
// `return abandon_result(ctx);`.
bool abandon_result(sequence_context& ctx);

}  // namespace signals
