/*
 * Lets the user edit the numerator, denominator and K of the current system as lists of numbers.
 * The record's coefficients are copied into vectors, two list adapters expose those vectors to the
 * shared transfer-function editor, and the edited values go back through make_coefficient_system.
 * Until the editor reports acceptance the record is only read, so leaving it needs no undo.
 */
#include "systems/editing/coefficient_editor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "systems/design/normalise.h"
#include "systems/design/polynomial.h"
#include "systems/design/roots.h"
#include "systems/design_steps.h"
#include "systems/editing/given_system.h"
#include "systems/editing/given_system_messages.h"
#include "systems/editing/transfer_function_editor.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"

namespace systems {
namespace {

constexpr int index_width = 3;                  // the index right-aligned, one blank before
// 3 + 2 = 5, so the value field covers offsets 5 to 21 of a row.
constexpr int value_offset = index_width + 2;   // after ": "
constexpr int value_width = 17;

// Holds a reference to the caller's vector: edits land there directly, and the vector must outlive
// the list.
class coefficient_list final : public editor_list {
 public:
  explicit coefficient_list(std::vector<long double>& values) : values_(values) {}

  std::size_t size() const override { return values_.size(); }
  bool can_add() const override { return values_.size() < max_coefficients; }
  // The last coefficient cannot be removed, because the degree is stored as size - 1 and an empty
  // list would have none.
  bool can_remove() const override { return values_.size() > 1; }
  std::string row_text(std::size_t index) const override {
    return ui::pad_text(ui::int_text(static_cast<long long>(index)), ' ', index_width) + ": " +
           editor_number(values_[index], value_width);
  }
  // The index is the power of z^-1, so inserting moves the later coefficients up one power: {1, 2}
  // with an insertion at 1 becomes {1, 0, 2}.
  void insert_at(std::size_t index) override {
    values_.insert(values_.begin() + static_cast<std::ptrdiff_t>(index), 0.0L);
  }
  void remove_at(std::size_t index) override { values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(index)); }
  bool edit(ui::Toolkit& tk, std::size_t index, int column, int row, std::optional<ui::editor_key> first_key) override {
    const std::optional<long double> typed =
        typed_real(tk, column + value_offset, row, value_width, values_[index], first_key);
    if (typed) values_[index] = *typed;
    // Redrawn even when nothing was accepted, so the stored value replaces whatever the input
    // field left on screen.
    ui::write_at(tk, column, row, row_text(index));
    return typed.has_value();
  }

 private:
  std::vector<long double>& values_;
};

// The degree is inclusive: degree 2 yields three values, degree 0 yields one.
std::vector<long double> coefficients_of(const std::array<common::real6, max_coefficients>& c, std::size_t degree) {
  std::vector<long double> values;
  for (std::size_t i = 0; i <= degree; ++i) values.push_back(c[i]);
  return values;
}

}  // namespace

void accept_coefficients(ui::Toolkit& tk, tipo_ficha_filtro& r, long double K, std::span<const long double> num,
                         std::span<const long double> den) {
  toolkit_system_steps steps(tk);
  make_coefficient_system(steps, r, K, num, den);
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
