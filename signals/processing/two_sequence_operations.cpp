// "Combinación lineal", "Producto" and "Convolución lineal": the entries whose forms name two
// working sequences by slot number.
#include <string>

#include "common/cp437.h"
#include "signals/dsp/sequence_arithmetic.h"
#include "signals/processing/processing_operations.h"
#include "ui/forms.h"
#include "ui/messages.h"
#include "ui/screen_text.h"

namespace signals {
namespace {

using common::operator""_cp;

constexpr int form_column = 20;
constexpr std::string_view two_slots_form = "/Secuencia 1 :@\\/Secuencia 2 :@";

bool given(std::int16_t slot) { return slot != undefined_slot; }

// A slot that names a defined working sequence, or null.
tipo_secuencia* operand(sequence_context& ctx, std::int16_t slot) {
  // Slot 0 is turned down because sequences[0] receives the result: begin_samples clears it, so an
  // operand there would be lost before it was read.
  if (slot < 1 || slot > 4) return nullptr;
  tipo_secuencia& x = ctx.seq.sequences[static_cast<std::size_t>(slot)];
  return is_defined(x) ? &x : nullptr;
}

common::xcomplex coefficient(const flagged_complex& a) { return {a.re.value, a.im.value}; }
bool complete(const flagged_complex& a) { return !a.re.undefined && !a.im.undefined; }

// The form of the entries that take both slots; true when it was accepted with both given.
bool run_two_slots_form(ui::Toolkit& tk, processing_parameters& params, int row) {
  define_slot_field(tk, 1, params.s1);
  define_slot_field(tk, 2, params.s2);
  run_processing_form(tk, form_column, row, two_slots_form);
  take_slot_field(tk, 1, params.s1);
  take_slot_field(tk, 2, params.s2);
  // Both fields count here, unlike in linear_combination, where one sequence may be left out.
  return form_complete(tk, 2);
}

}  // namespace

bool linear_combination(sequence_context& ctx, processing_parameters& params) {
  ui::Toolkit& tk = ctx.tk;
  static const std::string text =
      "/Secuencia 1 :@\\/Secuencia 2 :@\\Parte real de a1       :/@\\Parte imaginaria de a1 :/@\\"
      "Parte real de a2       :/@\\Parte imaginaria de a2 :/@";
  ui::set_form_title(tk, "x[n]=a1·x1[n]+a2·x2[n]"_cp, processing_title_attr);
  define_slot_field(tk, 1, params.s1);
  define_slot_field(tk, 2, params.s2);
  define_coefficient_field(tk, 3, params.a1.re);
  define_coefficient_field(tk, 4, params.a1.im);
  define_coefficient_field(tk, 5, params.a2.re);
  define_coefficient_field(tk, 6, params.a2.im);
  run_processing_form(tk, form_column, 6, text);
  take_slot_field(tk, 1, params.s1);
  take_slot_field(tk, 2, params.s2);
  take_parameter_field(tk, 3, params.a1.re);
  take_parameter_field(tk, 4, params.a1.im);
  take_parameter_field(tk, 5, params.a2.re);
  take_parameter_field(tk, 6, params.a2.im);
  if (!tk.menu.form_key_exit) return false;

  const bool with_1 = given(params.s1), with_2 = given(params.s2);
  // At least one sequence must be named, and each one named needs both parts of its coefficient.
  // With s1 = 2 and s2 left empty, a1 must be complete while a2 may stay undefined.
  if ((!with_1 && !with_2) || (with_1 && !complete(params.a1)) || (with_2 && !complete(params.a2))) {
    ui::show_message(tk, ui::message::undefined_data);
    return false;
  }
  tipo_secuencia* x1 = with_1 ? operand(ctx, params.s1) : nullptr;
  tipo_secuencia* x2 = with_2 ? operand(ctx, params.s2) : nullptr;
  // A null pointer alone is ambiguous: the slot was left empty, which is allowed, or it names no
  // defined sequence, which is refused. The with_ flags tell the two apart.
  if ((with_1 && x1 == nullptr) || (with_2 && x2 == nullptr)) return refuse(tk);
  // A null operand stands for the term left out. begin_samples is reached only after every check,
  // so a refused form leaves sequences[0] untouched by this entry.
  combine_sequences(x1, coefficient(params.a1), x2, coefficient(params.a2), begin_samples(ctx));
  return true;
}

bool sequence_product(sequence_context& ctx, processing_parameters& params) {
  if (!run_two_slots_form(ctx.tk, params, 7)) return false;
  tipo_secuencia* x1 = operand(ctx, params.s1);
  // Both fields may name the same slot; x1 and x2 then point to one record and the result is its
  // square, sample by sample.
  tipo_secuencia* x2 = operand(ctx, params.s2);
  if (x1 == nullptr || x2 == nullptr) return refuse(ctx.tk);
  multiply_sequences(*x1, *x2, begin_samples(ctx));
  return true;
}

bool linear_convolution(sequence_context& ctx, processing_parameters& params) {
  if (!run_two_slots_form(ctx.tk, params, 8)) return false;
  tipo_secuencia* x1 = operand(ctx, params.s1);
  tipo_secuencia* x2 = operand(ctx, params.s2);
  if (x1 == nullptr || x2 == nullptr) return refuse(ctx.tk);
  tipo_secuencia& y = begin_samples(ctx);
  bool complete_result = false;
  {
    // The inner block ends the life of the progress window before abandon_result can run. The
    // first callback reports each sample to it, the second lets Escape stop the convolution.
    progress_window progress(ctx.tk, 19, 8, 52, 10);
    complete_result = convolve_sequences(
        *x1, *x2, y, [&progress](std::int32_t n) { progress.show_sample(n); },
        [&ctx] { return ui::escape_pressed(ctx.tk); });
  }
  // abandon_result runs only when the convolution was stopped, and its answer then becomes that of
  // the entry.
  return complete_result || abandon_result(ctx);
}

}  // namespace signals
