// The PC speaker's sound: a square wave, as the timer drove it.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// ms milliseconds of a square wave of hz at sample_rate, alternating +amplitude and
// -amplitude, starting high. hz 0 or above half the sample rate gives silence of that length.
std::vector<std::int16_t> square_wave(unsigned hz, unsigned ms, int sample_rate,
                                      std::int16_t amplitude);

}  // namespace platform
