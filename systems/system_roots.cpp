#include <algorithm>

#include "common/cp437.h"
#include "systems/roots.h"
#include "ui/messages.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace systems {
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

polynomial coefficients(const std::array<common::real6, max_coefficients>& c, std::size_t degree) {
  polynomial p;
  p.degree = degree;
  for (std::size_t i = 0; i <= degree; ++i) p.c[i] = c[i];
  return p;
}

// Searches the roots of c[0..degree] with search into list (origin_roots at the origin in
// front of them) and returns the search's code; a failure leaves only those at the origin.
template <class Search>
root_code fill_list(const std::array<common::real6, max_coefficients>& c, std::size_t degree,
                    std::size_t origin_roots, stored_roots list, Search&& search) {
  root_list roots;
  root_code code = roots_found;
  if (degree > 0) {
    code = search(coefficients(c, degree), roots);
    if (code != roots_found) roots.count = 0;
  }
  // Found roots never outnumber the degree, so the list holds at most max(nnum, nden) <= 32.
  const std::size_t total = std::min(origin_roots + roots.count, max_roots);
  std::fill_n(list.entries.begin(), origin_roots, common::complex{});
  for (std::size_t i = origin_roots; i < total; ++i) list.entries[i] = common::narrow(roots.r[i - origin_roots]);
  list.count = static_cast<std::uint8_t>(total);
  return code;
}

bool find_list(ui::Toolkit& tk, const std::array<common::real6, max_coefficients>& c,
               std::size_t degree, std::size_t origin_roots, stored_roots list, bool zeros) {
  const root_code code = fill_list(c, degree, origin_roots, list, [&tk](const polynomial& p, root_list& roots) {
    return search_roots(tk, p, roots);
  });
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
  const bool poles_ok = find_list(tk, record.den, nden, nnum > nden ? nnum - nden : 0,
                                  poles_of(record), false);
  ui::write_at_attr(tk, text_column, 1, "Calculando los ceros del sistema"_cp, text_attr);
  const bool zeros_ok = find_list(tk, record.num, nnum, nden > nnum ? nden - nnum : 0,
                                  zeros_of(record), true);

  ui::close_window(tk);
  return poles_ok && zeros_ok;
}

system_root_codes find_roots_of_system(tipo_ficha_filtro& record) {
  const std::size_t nnum = numerator_degree(record);
  const std::size_t nden = denominator_degree(record);
  system_root_codes codes;
  codes.poles = fill_list(record.den, nden, nnum > nden ? nnum - nden : 0, poles_of(record), polynomial_roots);
  codes.zeros = fill_list(record.num, nnum, nden > nnum ? nden - nnum : 0, zeros_of(record), polynomial_roots);
  return codes;
}

}  // namespace systems
