/*
 * Turns plotted values into short label texts, choosing fixed or exponent form by magnitude. Fixed
 * labels are formatted with four decimals and then cut, so they are truncated to their width.
 */
#include "graphics/system_plots/system_plot_text.h"

#include <cmath>

#include "ui/decimal_text.h"
#include "ui/numbers.h"

namespace graphics {
namespace {

constexpr long double fixed_limit = 10000;
constexpr long double delay_floor = 0.001L;

std::string cut(std::string text, std::size_t keep) {
  if (text.size() > keep) text.resize(keep);
  return text;
}

}  // namespace

// With one decimal, 0.12 gets width 7 and -350 gets 8, the extra place being for the sign.
std::string exponent_form(long double x, int decimals) {
  // format_real's exponent form keeps width - 6 decimals, one less for a negative value.
  return ui::format_real(x, decimals + 6 + (x < 0 ? 1 : 0), 1);
}

std::string fixed_form(long double x, int decimals) {
  if (!std::isfinite(x)) return ui::non_finite_text(x);
  return ui::fixed_text(x, decimals);
}

std::string scale_label(long double value) {
  // Written as a negated test so that a NaN also takes this branch.
  if (!(std::fabs(value) < fixed_limit)) return exponent_form(value, 1);
  const std::string text = fixed_form(value, 4);
  return cut(text, text.front() == '-' ? 6 : 5);
}

std::string delay_label(long double value) {
  const long double magnitude = std::fabs(value);
  // Zero is not above the floor, so it is written in exponent form.
  if (!(magnitude > delay_floor && magnitude < fixed_limit)) return exponent_form(value, 1);
  std::string text = fixed_form(value, 4);
  if (text.size() < 6) text.insert(0, 6 - text.size(), ' ');
  return cut(text, 7);
}

}  // namespace graphics
