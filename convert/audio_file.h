// Sound files through libsndfile: a stretch of one channel (or of all channels mixed) read
// as real samples, and a sequence's real parts written as a .wav of 32-bit floats or of
// 16-bit PCM. A 16-bit file written here carries its scale (the value of one step) in its
// comment, so that reading it back gives the sequence's own values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "convert/outcome.h"
#include "convert/sample_stretch.h"

namespace convert {

struct audio_request {
  stretch_request samples;
  std::optional<int> channel;  // 1-based; nothing: the mean of all channels
};

struct audio_clip {
  std::vector<long double> samples;
  int rate = 0;
  int channels = 0;
  std::int64_t frames = 0;  // in the whole file
  stretch taken;
  bool scaled = false;      // the file's own scale was applied
  std::string title;        // the file's title, if it has one
};

// WAV and FLAC files (sound_container.h), read whole into memory. Every sample must be
// finite and within 1e38.
outcome<audio_clip> read_audio_file(const std::string& path, const audio_request& request);
// The same over a file's bytes in memory.
outcome<audio_clip> read_audio_bytes(std::span<const std::uint8_t> bytes, const audio_request& request);

struct wav_settings {
  int rate = 8000;
  bool pcm16 = false;
  std::string title;
};

// What was written: for 16-bit PCM the largest magnitude, which became 32767.
struct wav_written {
  long double largest_magnitude = 0;
};

outcome<wav_written> write_wav(const std::string& path, std::span<const long double> samples,
                               const wav_settings& settings);

}  // namespace convert
