// Shared by the tests of the impulse responses, windows and difference equation: the
// generation fixture with screen attributes caught as well (a <CtrlAlt> in the key script
// catches both at the next key read), a sample tolerance, and "nothing was built".
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "signals/generation/signal_generation_fixture.h"

namespace generator_checks {

// |got - want| within what storing as a 6-byte real and a few roundings allow, relative to
// the larger of |want| and scale (samples near zero are judged against the peak).
inline ::testing::AssertionResult near_sample(long double got, long double want, long double scale = 1) {
  const long double tolerance = 1e-11L * std::fmax(std::fabs(want), scale);
  if (std::fabs(got - want) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " differs from " << want;
}

class GeneratorFixture : public signal_generation_test::SignalGenerationFixture {
 protected:
  GeneratorFixture() {
    hm.machine.keyboard.ctrl_alt_hook = [this] {
      screens.push_back(screen());
      std::vector<std::uint8_t> attrs;
      for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) attrs.push_back(hm.attr(column, row));
      screen_attrs.push_back(attrs);
    };
  }

  // The attribute at 1-based (column, row) of caught screen k.
  std::uint8_t caught_attr(std::size_t k, int column, int row) const {
    return screen_attrs[k][static_cast<std::size_t>((row - 1) * 80 + column - 1)];
  }
  std::uint8_t highlight() const { return tk.colours[2]; }

  bool all_zero(int k) {
    for (std::int32_t n = signals::first_index; n <= signals::last_index; ++n)
      if (re(k, n) != 0 || im(k, n) != 0) return false;
    return true;
  }
  // Every record as init_sequences left it, slot 1 current and the screen not redrawn.
  bool untouched() {
    for (int k = 0; k <= 4; ++k)
      if (slot(k).nmuestras != 0 || !slot(k).comentario.str().empty() || !all_zero(k)) return false;
    return seq.current_slot == 1 && redraws == 0;
  }
  void restart() {
    signals::init_sequences(seq);
    seq.current_slot = 1;
    signals::init_generation_parameters(params);
    screens.clear();
    screen_attrs.clear();
    redraws = 0;
  }

  std::vector<std::vector<std::uint8_t>> screen_attrs;
};

}  // namespace generator_checks
