// Showing and editing one sample on the text screen.
#include <cmath>
#include <string>

#include "common/cp437.h"
#include "signals/dsp/sequence_record.h"
#include "ui/forms.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"
#include "ui/toolkit.h"

namespace signals {
namespace {

using namespace common::literals;

constexpr int part_width = 16;
constexpr int edit_blanks = 37;
constexpr int sign_offset = 17;       // the sign cell after the real part and a blank
constexpr int imaginary_offset = 21;  // where the imaginary part's digits start

std::string shown_part(long double x) { return ui::format_real(x, part_width, 1); }

// A stretch that runs past the store (a damaged record) shows its missing samples as 0.
void write_sample(ui::Toolkit& tk, const tipo_secuencia& seq, std::int32_t n, int column, int row) {
  const common::complex z = fetch_sample(seq, n);
  const long double imaginary = z.I;
  ui::write_at(tk, column, row, shown_part(z.R));
  ui::write_at_cursor(tk, imaginary < 0 ? " -" : " +");
  ui::write_at_cursor(tk, "j· "_cp + shown_part(std::fabs(imaginary)));
}

}  // namespace

void show_sample(ui::Toolkit& tk, tipo_secuencia& seq, std::int32_t n, int column, int row) {
  seq.fuera = !within_bounded_range(seq, n);
  if (!seq.fuera) write_sample(tk, seq, n, column, row);
}

bool edit_sample(ui::Toolkit& tk, tipo_secuencia& seq, std::int32_t n, int column, int row) {
  seq.fuera = !within_defined_stretch(seq, n) || n < first_index || n > last_index;
  if (seq.fuera) return false;
  common::complex& z = (*seq.Muestras)[store_position(n)];

  ui::write_at(tk, column, row, std::string(edit_blanks, ' '));
  tk.input_width = part_width;
  ui::go_to(tk, column, row);
  ui::input_real(tk, z.R);
  bool confirmed = !tk.line_escaped;
  if (confirmed) {
    write_sample(tk, seq, n, column, row);
    ui::write_at(tk, column + sign_offset, row, "+");
    ui::go_to(tk, column + imaginary_offset, row);
    ui::input_real(tk, z.I);
    confirmed = !tk.line_escaped;
  }
  write_sample(tk, seq, n, column, row);
  ui::hide_cursor(tk);
  return confirmed;
}

}  // namespace signals
