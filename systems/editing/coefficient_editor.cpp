#include "systems/editing/coefficient_editor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "systems/design/normalise.h"
#include "systems/design/polynomial.h"
#include "systems/design/roots.h"
#include "systems/editing/transfer_function_editor.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"
#include "systems/design_steps.h"

namespace systems {
namespace {

constexpr int index_width = 3;                  // the index right-aligned, one blank before
constexpr int value_offset = index_width + 2;   // after ": "
constexpr int value_width = 17;

class coefficient_list final : public editor_list {
 public:
  explicit coefficient_list(std::vector<long double>& values) : values_(values) {}

  std::size_t size() const override { return values_.size(); }
  bool can_add() const override { return values_.size() < max_coefficients; }
  bool can_remove() const override { return values_.size() > 1; }
  std::string row_text(std::size_t index) const override {
    return ui::pad_text(ui::int_text(static_cast<long long>(index)), ' ', index_width) + ": " +
           editor_number(values_[index], value_width);
  }
  void insert_at(std::size_t index) override {
    values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(index), 0.0L);
  }
  void remove_at(std::size_t index) override { values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(index)); }
  bool edit(ui::Toolkit& tk, std::size_t index, int column, int row, std::optional<ui::editor_key> first_key) override {
    const std::optional<long double> typed =
        typed_real(tk, column + value_offset, row, value_width, values_[index], first_key);
    if (typed) values_[index] = *typed;
    ui::write_at(tk, column, row, row_text(index));
    return typed.has_value();
  }

 private:
  std::vector<long double>& values_;
};

std::vector<long double> coefficients_of(const std::array<common::real6, max_coefficients>& c, std::size_t degree) {
  std::vector<long double> values;
  for (std::size_t i = 0; i <= degree; ++i) values.push_back(c[i]);
  return values;
}

void store(std::span<const long double> values, std::array<common::real6, max_coefficients>& c, std::uint8_t& degree) {
  const std::size_t count = std::min(values.size(), max_coefficients);
  for (std::size_t i = 0; i < max_coefficients; ++i) c[i] = i < count ? values[i] : 0.0L;
  degree = static_cast<std::uint8_t>(count == 0 ? 0 : count - 1);
}

}  // namespace

void accept_coefficients(ui::Toolkit& tk, tipo_ficha_filtro& r, long double K, std::span<const long double> num,
                         std::span<const long double> den) {
  r.K = K;
  store(num, r.num, r.nnum);
  store(den, r.den, r.nden);
  if (normalise_system(tk, r)) {
    r.datos = datos_coeficientes;
    r.tipo = tipo_funcion_transferencia;
    r.ok = roots_of_system(tk, r) ? 1 : 0;
    if (r.ok && cancel_common_roots(r)) coefficients_of_system(tk, r);
    if (r.ok) check_stability(tk, r);
  }
  r.Rpta_Imp_Ini = -1;
  r.Rpta_Imp_Fin = -1;
}

void edit_coefficients(system_context& ctx) {
  tipo_ficha_filtro& r = ctx.sys.current;
  std::vector<long double> num = coefficients_of(r.num, numerator_degree(r));
  std::vector<long double> den = coefficients_of(r.den, denominator_degree(r));
  long double K = r.K;
  coefficient_list numerator(num), denominator(den);
  if (!run_transfer_function_editor(ctx.tk, {" Numerador ", " Denominador "}, numerator, denominator, K)) return;
  accept_coefficients(ctx.tk, r, K, num, den);
  ctx.redraw_mode_screen();
}

}  // namespace systems
