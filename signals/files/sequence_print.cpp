// "Imprimir secuencia": a stretch of the working record listed on the printer device, one
// sample a line under a heading with the current slot's file name and comment.
#include <cmath>
#include <cstdint>

#include "common/cp437.h"
#include "platform/printer.h"
#include "signals/files/sequence_file_command.h"
#include "signals/files/sequence_print_lines.h"
#include "ui/dialog_windows.h"
#include "ui/forms.h"
#include "ui/messages.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace signals {
namespace {

using common::operator""_cp;

// Window and form are both placed with these two values, which must agree for the form to land
// inside the frame already drawn.
constexpr int form_column = 50, form_row = 12;
constexpr int field_width = 9;
constexpr std::uint8_t space_key = 32;
constexpr std::uint8_t normal_attr = 7, footer_attr = 15;
constexpr int rule_length = 79;
constexpr int index_width = 12;
constexpr int sample_part_width = 17;  // ten decimals whatever the sign

// Printer lines end in carriage return and line feed, here and in the texts below.
std::string rule(std::uint8_t ch) { return ui::replicate(ch, rule_length) + "\r\n"; }

}  // namespace

// The extension is added here because nombre_fichero is kept without one.
std::string printed_sequence_heading(const tipo_secuencia& slot) {
  return rule(205) + " Secuencia : " + slot.nombre_fichero.str() + ".SEC\r\n" + " " + slot.comentario.str() +
         "\r\n" + rule(196);
}

std::string printed_sample_line(std::int32_t n, const common::complex& z) {
  const long double r = z.R, i = z.I;
  std::string line = ui::pad_text(ui::int_text(n), ' ', index_width);
  // A negative real part gets one blank fewer after the bar than other values.
  line += r < 0 ? "  │   "_cp : "  │    "_cp;
  line += ui::format_real(r, sample_part_width, 1);
  // The sign of the imaginary part is printed before the "j", so the number itself goes through
  // fabs; otherwise -0.5 would show its minus twice.
  line += i < 0 ? " -j· "_cp : " +j· "_cp;
  line += ui::format_real(std::fabs(i), sample_part_width, 1);
  return line + "\r\n";
}

std::string printed_sequence_closing() { return rule(205); }

namespace {

// Runs the form; false when it was left with Escape. The values typed are remembered.
bool form_accepted(ui::Toolkit& tk, const tipo_secuencia& work, print_form_memory& memory) {
  // Typed values stay as the next proposal even when the working record has changed since, which
  // is why print_sequence checks the range on each run.
  if (memory.first_undefined) memory.first = work.inicial;
  if (memory.count_undefined) memory.count = work.nmuestras;
  // The fields are tied to the addresses in memory, so the caller's object must stay alive while
  // the form runs.
  ui::define_field(tk, 1, &memory.first, field_width, ui::integer32, true, false, ui::any_sign);
  ui::define_field(tk, 2, &memory.count, field_width, ui::integer32, true, false, ui::non_negative);

  // The exit keys belong to the toolkit and are shared with other forms. They are saved, narrowed
  // to the space bar for this form, and put back afterwards.
  const ui::key_set exit_keys = tk.menu.form_exit_keys, ext_exit_keys = tk.menu.form_ext_exit_keys;
  tk.menu.form_exit_keys.reset();
  tk.menu.form_exit_keys.set(space_key);
  tk.menu.form_ext_exit_keys.reset();
  ui::run_form(tk, form_column, form_row, "Primera muestra:/@\\Número de muestras :/@"_cp, 1, normal_attr,
               tk.colours[2]);
  tk.menu.form_exit_keys = exit_keys;
  tk.menu.form_ext_exit_keys = ext_exit_keys;

  // Read before the caller looks at the result, so a field left empty is remembered as undefined
  // even when the form is abandoned.
  memory.first_undefined = ui::field_undefined(tk, 1);
  memory.count_undefined = ui::field_undefined(tk, 2);
  return tk.menu.form_key_exit;
}

void print_listing(ui::Toolkit& tk, const tipo_secuencia& work, const tipo_secuencia& slot,
                   std::int32_t first, std::int32_t count) {
  platform::printer printer;
  if (printer.open() != platform::dos_ok) {
    ui::show_message(tk, ui::message::printer_not_ready);
    return;
  }
  // Shows the failure itself and returns false, so the callers below simply stop and an error is
  // shown once.
  const auto put = [&](const std::string& text) {
    const platform::dos_code code = printer.write(text);
    if (code != platform::dos_ok) ui::show_sequence_io_error(tk, code);
    return code == platform::dos_ok;
  };
  if (!put(printed_sequence_heading(slot))) return;
  // A count of 0 is accepted and prints the heading and the closing rule alone. The sum below is
  // done in 64 bits, and the range check in print_sequence keeps it within the record's indices.
  for (std::int64_t k = 0; k < count; ++k) {
    const auto n = static_cast<std::int32_t>(first + k);
    if (!put(printed_sample_line(n, fetch_sample(work, n)))) return;
  }
  if (!put(printed_sequence_closing())) return;
  // Closed explicitly so that an error reported at that point is shown as well.
  if (const platform::dos_code code = printer.close(); code != platform::dos_ok)
    ui::show_sequence_io_error(tk, code);
}

}  // namespace

void print_sequence(sequence_context& ctx, print_form_memory& memory) {
  ui::Toolkit& tk = ctx.tk;
  // Samples and limits come from this working record, while the heading's name and comment come
  // from the current slot.
  const tipo_secuencia& work = ctx.seq.sequences[0];
  const ui::window_scope windows(tk);
  // The form reuses this window, keeping its frame and footer.
  tk.next_window_framed = true;
  ui::open_window(tk, form_column, form_row, 73, 17);
  ui::draw_single_frame(tk, tk.menu.pop_up_frame_attr);
  ui::set_footer(tk, 7, " <SPACE> Aceptar ", footer_attr);
  if (!form_accepted(tk, work, memory)) return;
  // Must come before the range check, which would otherwise judge the value of a field left empty.
  if (memory.first_undefined || memory.count_undefined) {
    ui::show_message(tk, ui::message::undefined_data);
    return;
  }
  // One past the last sample asked for. With inicial -10 and nmuestras 21 the record ends before
  // 11: first 5 with count 6 gives 11 and is accepted, while count 7 gives 12 and is refused. The
  // 64-bit sums cannot overflow.
  const std::int64_t end = std::int64_t{memory.first} + memory.count;
  if (memory.first < work.inicial || end > std::int64_t{work.inicial} + work.nmuestras) {
    ui::show_message(tk, ui::message::incorrect_data);
    return;
  }
  print_listing(tk, work, ctx.seq.sequences[ctx.seq.current_slot], memory.first, memory.count);
}

}  // namespace signals
