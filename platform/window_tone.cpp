#include "platform/window_tone.h"

namespace platform {

std::vector<std::int16_t> square_wave(unsigned hz, unsigned ms, int sample_rate,
                                      std::int16_t amplitude) {
  if (sample_rate <= 0) return {};
  const std::uint64_t count = std::uint64_t{ms} * static_cast<std::uint64_t>(sample_rate) / 1000;
  std::vector<std::int16_t> samples(count, 0);
  if (hz == 0 || std::uint64_t{hz} * 2 > static_cast<std::uint64_t>(sample_rate)) return samples;
  // Half period n covers samples [n * rate / (2 hz), (n + 1) * rate / (2 hz)): exact on
  // average, whatever the ratio of the rates.
  const std::uint64_t half_periods_per_rate = std::uint64_t{hz} * 2;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t half = i * half_periods_per_rate / static_cast<std::uint64_t>(sample_rate);
    samples[i] = (half % 2 == 0) ? amplitude : static_cast<std::int16_t>(-amplitude);
  }
  return samples;
}

}  // namespace platform
