// The sound files the converter hands to libsndfile: WAV (RIFF/WAVE) and FLAC, told by their
// first bytes, so that no other of the library's many decoders ever sees outside input. The
// chunk layout of a WAV file is checked before it is opened: libsndfile 1.2 can loop for ever
// in sf_open on an INFO list whose sizes run past their chunk, and a check of the chunk
// headers (not of the sound) keeps such a file out.
#pragma once

#include <cstdint>
#include <span>

#include "convert/outcome.h"

namespace convert {

enum class sound_container { wav, flac };

// The container of the bytes, or why they are no WAV or FLAC file fit to open: every chunk
// (and every entry of a LIST chunk) must have a printable name and fit inside what holds it;
// only the data chunk may be cut short.
outcome<sound_container> check_sound_container(std::span<const std::uint8_t> bytes);

}  // namespace convert
