/*
 * Lets the user edit the zeros, poles and K of the current system, with one row for a real root or
 * a conjugate pair. The record is first reduced to the upper member of each pair, and copies of
 * its lists go to the shared editor. Typed modulus and angle become a stored root through
 * root_from_polar, and limits are counted with the conjugates included. Acceptance hands the
 * copies to make_root_system, which restores the conjugates; leaving the editor restores them
 * here.
 */
#include "systems/editing/root_editor.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "systems/design/roots.h"
#include "systems/design_steps.h"
#include "systems/editing/given_system.h"
#include "systems/editing/given_system_messages.h"
#include "systems/editing/transfer_function_editor.h"
#include "ui/messages.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"

namespace systems {
namespace {

using common::operator""_cp;

// A row: " C 1 = " modulus " Θ=" τ "·2π" in 37 columns (offsets from the row's start).
constexpr int number_width = 2;
// Two characters for blank and letter, two for the number and three for " = " make 7. The later
// offsets come to 19, 22 and 34, and the closing label of three characters ends the row at 37.
constexpr int modulus_offset = 7;
constexpr int value_width = 12;
constexpr int angle_label_offset = modulus_offset + value_width;
constexpr int fraction_offset = angle_label_offset + 3;
constexpr int turn_label_offset = fraction_offset + value_width;

constexpr long double two_pi = 2 * std::numbers::pi_v<long double>;

// A real root counts once; an entry with an imaginary part also stands for its conjugate.
std::size_t weight(const common::complex& r) { return static_cast<long double>(r.I) != 0 ? 2 : 1; }

class root_list_entries final : public editor_list {
 public:
  root_list_entries(std::vector<common::complex>& entries, char letter) : entries_(entries), letter_(letter) {}

  std::size_t size() const override { return entries_.size(); }
  // Counts conjugates, not rows: 16 complex pairs already fill the 32 places. A new entry starts
  // as a real root, so one free place is enough.
  bool can_add() const override { return roots_with_conjugates(entries_) < max_roots; }
  bool can_remove() const override { return !entries_.empty(); }
  std::string row_text(std::size_t index) const override {
    const common::complex& r = entries_[index];
    std::string text = std::string(" ") + letter_ +
                       ui::pad_text(ui::int_text(static_cast<long long>(index + 1)), ' ', number_width) + " = ";
    // A real root is shown with its sign and without an angle, so -0.5 appears as -0.5 and not as
    // modulus 0.5 with τ = 0.5.
    if (static_cast<long double>(r.I) == 0) return text + editor_number(r.R, value_width);
    const common::xcomplex z = common::widen(r);
    return text + editor_number(common::c_modulus(z), value_width) + " Θ="_cp +
           editor_number(common::c_argument(z) / two_pi, value_width) + "·2π"_cp;
  }
  void insert_at(std::size_t index) override {
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), common::complex{});
  }
  void remove_at(std::size_t index) override { entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index)); }

  // C first, then τ; a τ out of range, or a pair that would pass 32 roots, is asked again.
  bool edit(ui::Toolkit& tk, std::size_t index, int column, int row, std::optional<ui::editor_key> first_key) override {
    const bool accepted = edit_entry(tk, index, column, row, first_key);
    // Padding to the full 37 columns wipes the angle fields when the entry has become real or the
    // edit was abandoned.
    ui::write_at(tk, column, row, ui::pad_text(row_text(index), ' ', -turn_label_offset - 3));
    return accepted;
  }

 private:
  bool edit_entry(ui::Toolkit& tk, std::size_t index, int column, int row, std::optional<ui::editor_key> first_key) {
    const common::complex old = entries_[index];
    const common::xcomplex z = common::widen(old);
    const bool real = z.I == 0;
    // The value offered matches the row: the signed number for a real root, the modulus for a
    // complex one.
    const std::optional<long double> C =
        typed_real(tk, column + modulus_offset, row, value_width, real ? z.R : common::c_modulus(z), first_key);
    if (!C) return false;
    ui::write_at(tk, column + modulus_offset, row, editor_number(*C, value_width));
    // The angle is edited as a fraction of a turn: a root at 0.5j has argument π/2 and offers
    // 0.25.
    long double tau = real ? 0.0L : common::c_argument(z) / two_pi;
    // The old entry is left out because the new one replaces it. With 31 roots, one of them this
    // real entry, others is 30 and a pair just fits; with 32 it is 31 and a pair is refused.
    const std::size_t others = roots_with_conjugates(entries_) - weight(old);
    for (;;) {
      ui::write_at(tk, column + angle_label_offset, row, " Θ="_cp);
      ui::write_at(tk, column + turn_label_offset, row, "·2π"_cp);
      const std::optional<long double> typed =
          typed_real(tk, column + fraction_offset, row, value_width, tau, std::nullopt);
      // The entry is written only once both values are accepted, so leaving here also discards the
      // modulus already typed.
      if (!typed) return false;
      // Kept before the checks, so a refused fraction is offered again for correction.
      tau = *typed;
      if (tau >= max_root_fraction) continue;
      const common::complex root = root_from_polar(*C, tau);
      if (others + weight(root) > max_roots) {
        ui::show_message(tk, ui::message::order_too_high);
        continue;
      }
      entries_[index] = root;
      return true;
    }
  }

  std::vector<common::complex>& entries_;
  char letter_;
};

std::vector<common::complex> entries_of(const tipo_ficha_filtro& r, bool zeros) {
  const auto& list = zeros ? r.ceros : r.polos;
  const std::size_t count = zeros ? zero_count(r) : pole_count(r);
  return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count)};
}

}  // namespace

common::complex root_from_polar(long double C, long double tau) {
  // Counts half turns; a whole number of them puts the root on the real axis. For τ = 0.5 this is
  // 1, the remainder by 2 is not 0, and the root is -C. Taking this branch avoids the tiny
  // non-zero sine of a rounded π, which would make weight count a real root as a pair.
  const long double turns = 2 * tau;
  if (turns == std::floor(turns)) {
    // cos(2πτ) is exactly +1 or -1 here.
    return {common::real6(std::fmod(turns, 2.0L) == 0 ? C : -C), common::real6(0.0L)};
  }
  const long double angle = two_pi * tau;
  // The absolute value selects the upper member of the pair whatever the signs of C and the sine:
  // C = -0.5 with τ = 0.25 gives an imaginary part of +0.5.
  const long double im = std::fabs(C * std::sin(angle));
  return {common::real6(C * std::cos(angle)), common::real6(im)};
}

std::size_t roots_with_conjugates(std::span<const common::complex> entries) {
  std::size_t n = 0;
  for (const common::complex& r : entries) n += weight(r);
  return n;
}

void accept_zeros_and_poles(ui::Toolkit& tk, tipo_ficha_filtro& r, long double K,
                            std::span<const common::complex> zeros, std::span<const common::complex> poles) {
  toolkit_system_steps steps(tk);
  make_root_system(steps, r, K, zeros, poles);
}

void edit_zeros_and_poles(system_context& ctx) {
  tipo_ficha_filtro& r = ctx.sys.current;
  // Changes the record itself and must come before the copies, or both members of a pair would
  // appear as rows.
  keep_upper_half(r);
  std::vector<common::complex> zeros = entries_of(r, true);
  std::vector<common::complex> poles = entries_of(r, false);
  long double K = r.K;
  root_list_entries zero_entries(zeros, 'C'), pole_entries(poles, 'D');
  const editor_titles titles{" Ceros : C·exp(±j·Θ) ; Θ=τ·2π "_cp, " Polos : D·exp(±j·Θ) ; Θ=τ·2π "_cp};
  if (!run_transfer_function_editor(ctx.tk, titles, zero_entries, pole_entries, K)) {
    // Undoes the reduction above, so that an abandoned edit leaves the record with complete pairs.
    restore_conjugates(r);
    return;
  }
  accept_zeros_and_poles(ctx.tk, r, K, zeros, poles);
  ctx.redraw_mode_screen();
}

}  // namespace systems
