/*
 * Works out the poles and zeros of a system record while a small window says which of the two is
 * in hand. roots_of_system takes both degrees first, then runs find_list on the denominator and on
 * the numerator; find_list fills one root list, signals the outcome and shows a failure.
 * search_roots offers the same signalling for a single polynomial.
 */
#include <algorithm>

#include "common/cp437.h"
#include "systems/design_steps.h"
#include "ui/messages.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace systems {

// A failure beeps; the keyboard is flushed on either outcome, so keys typed during a long search
// do not reach the next prompt.
void report_root_search(ui::Toolkit& tk, root_code code) {
  if (code != roots_found) ui::beep(tk);
  tk.machine.keyboard.flush();
}

root_code search_roots(ui::Toolkit& tk, const polynomial& p, root_list& roots) {
  const root_code code = polynomial_roots(p, roots);
  report_root_search(tk, code);
  return code;
}

namespace {

// The progress window: both texts have the same length, so the second overwrites the first.
constexpr int window_left = 23, window_top = 11, window_right = 58, window_bottom = 13;
constexpr int text_column = 2;
constexpr std::uint8_t window_attr = 7, text_attr = 15;
constexpr std::size_t frame_entry = 7;

void open_progress_window(ui::Toolkit& tk) {
  tk.next_window_framed = true;
  open_window(tk, window_left, window_top, window_right, window_bottom);
  ui::draw_single_frame(tk, tk.colours[frame_entry]);
  ui::paint_window(tk, window_attr);
}

bool find_list(ui::Toolkit& tk, const std::array<common::real6, max_coefficients>& c,
               std::size_t degree, std::size_t origin_roots, stored_roots list, bool zeros) {
  const root_code code = fill_root_list(c, degree, origin_roots, list);
  // Degree 0 skips the beep and the flush, but a failure code would still be shown below.
  if (degree > 0) report_root_search(tk, code);
  if (code != roots_found) ui::show_roots_failed(tk, zeros, code);
  return code == roots_found;
}

}  // namespace

bool roots_of_system(ui::Toolkit& tk, tipo_ficha_filtro& record) {
  using common::operator""_cp;
  const std::size_t nnum = numerator_degree(record);
  const std::size_t nden = denominator_degree(record);
  open_progress_window(tk);

  ui::write_at_attr(tk, text_column, 1, "Calculando los polos del sistema"_cp, text_attr);
  // The excess of the other degree goes in as origin roots: with nnum 5 and nden 2 the poles get 3
  // and the zeros 0.
  const bool poles_ok = find_list(tk, record.den, nden, nnum > nden ? nnum - nden : 0,
                                  poles_of(record), false);
  ui::write_at_attr(tk, text_column, 1, "Calculando los ceros del sistema"_cp, text_attr);
  const bool zeros_ok = find_list(tk, record.num, nnum, nden > nnum ? nden - nnum : 0,
                                  zeros_of(record), true);

  ui::close_window(tk);
  return poles_ok && zeros_ok;
}

}  // namespace systems
