/*
 * Maps a function name to a small routine through one table, which apply_function searches in
 * order. The routines share one signature and answer nothing when the argument is outside their
 * domain or the result is not finite, so a failure reaches the evaluator as an empty optional. The
 * evaluator passes the name already in upper case.
 */
#include "ui/expression_functions.h"

#include <array>
#include <cmath>
#include <numbers>

#include "ui/arithmetic_fault.h"

namespace ui {

namespace {

using function = std::optional<long double> (*)(long double);

std::optional<long double> identity(long double x) { return x; }
std::optional<long double> sine(long double x) { return unless_faulted(std::sin(x)); }
std::optional<long double> cosine(long double x) { return unless_faulted(std::cos(x)); }

std::optional<long double> tangent(long double x) {
  const long double c = std::cos(x);
  // Tested before the division; only an exact zero is refused, so close to a pole the result is
  // just very large.
  if (c == 0) return std::nullopt;
  return unless_faulted(std::sin(x) / c);
}

std::optional<long double> exponential(long double x) { return unless_faulted(std::exp(x)); }

std::optional<long double> natural_log(long double x) {
  if (x <= 0) return std::nullopt;
  return unless_faulted(std::log(x));
}

// Divides natural logarithms: for 100, 4.605 / 2.303 gives 2. The domain check is the one in
// natural_log.
std::optional<long double> log10_by_ratio(long double x) {
  const auto ln = natural_log(x);
  if (!ln) return std::nullopt;
  return unless_faulted(*ln / std::log(10.0L));
}

std::optional<long double> square_root(long double x) {
  if (x < 0) return std::nullopt;
  return unless_faulted(std::sqrt(x));
}

std::optional<long double> arc_tangent(long double x) { return unless_faulted(std::atan(x)); }

// Built on the arc tangent, as the run-time library has no arc cosine: 0..pi.
std::optional<long double> arc_cosine(long double x) {
  constexpr long double full_pi = std::numbers::pi_v<long double>;
  // Zero is answered here because root / x below would divide by it.
  if (x == 0) return full_pi / 2;
  const auto root = square_root(1 - x * x);  // fails for |x| > 1
  if (!root) return std::nullopt;
  const long double angle = std::atan(*root / x);
  // The arc tangent is negative for a negative x, so pi moves it to the second quadrant: x = -0.5
  // gives root 0.866, angle -1.047 and result 2.094.
  return x > 0 ? angle : angle + full_pi;
}

std::optional<long double> sign(long double x) {
  // Without this case zero would give 0 / 0, a NaN.
  if (x == 0) return 0.0L;
  return x / std::fabs(x);
}

// INT cuts towards zero and ROUND takes halves away from zero: -2.5 gives -2 and -3, and FRAC
// gives -0.5.
std::optional<long double> integer_part(long double x) { return std::trunc(x); }
std::optional<long double> nearest_integer(long double x) { return std::round(x); }
std::optional<long double> fraction_part(long double x) { return x - std::trunc(x); }

struct named_function {
  std::string_view name;
  function apply;
};

constexpr std::array<named_function, 16> functions{{
    {"", identity},
    {"SIN", sine},
    {"SEN", sine},
    {"COS", cosine},
    {"TG", tangent},
    {"TAN", tangent},
    {"EXP", exponential},
    {"LN", natural_log},
    {"LOG", log10_by_ratio},
    {"SQRT", square_root},
    {"ATAN", arc_tangent},
    {"ACOS", arc_cosine},
    {"SGN", sign},
    {"INT", integer_part},
    {"ROUND", nearest_integer},
    {"FRAC", fraction_part},
}};

}  // namespace

std::optional<long double> apply_function(std::string_view name, long double x) {
  for (const auto& f : functions)
    if (f.name == name) return f.apply(x);
  return std::nullopt;
}

}  // namespace ui
