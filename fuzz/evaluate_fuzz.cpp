// Typed expressions: the evaluator must never trap, and its results must keep their
// contracts whatever bytes it is given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/real6.h"
#include "ui/numbers.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const ui::real_evaluation real = ui::evaluate(text);
  require(!real.eval_error || real.value == common::real6{});

  const ui::integer_evaluation integer = ui::evaluate_integer(text);
  require(!integer.eval_error || integer.value == 0);
  // The integer is the real, rounded; it fails only where the real fails or does not fit.
  const long double value = real.value;
  if (!real.eval_error && value > -2147483648.5L && value < 2147483647.5L)
    require(!integer.eval_error);
  if (real.eval_error) require(integer.eval_error);

  // Every 6-byte real has a two-digit exponent, so its exponent text has one length.
  require(ui::exponent_text(value).size() == 17);
  for (int form = 0; form <= 3; ++form)
    for (int width : {0, 6, 16, 40}) require(!ui::format_real(value, width, form).empty());
  require(ui::format_real(value, 16, 1).size() <= 16);
  return 0;
}
