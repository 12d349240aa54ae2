// The five built-in speech recordings (8 kHz, peak magnitude exactly 1) that the voice
// segment generator cuts from. The data is constant; it is produced by
// tools/voice/make_voice_data.py into voice_data.cpp.
#pragma once

#include <string_view>

namespace signals {

constexpr int voice_recording_count = 5, voice_recording_length = 1024;

// Sample `sample` (1..voice_recording_length) of recording `recording`
// (1..voice_recording_count). Any other pair gives 0, so callers never read outside the data.
double voice_sample(int recording, int sample);

// The syllable spoken in the recording ("ca", "che", "cin", "Do", "su"); empty outside 1..5.
std::string_view voice_name(int recording);

}  // namespace signals
