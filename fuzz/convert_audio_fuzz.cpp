// Sound files brought to the converter: whatever libsndfile makes of the bytes, the samples
// handed over are a stretch of at most 1025 finite values within 1e38, or a refusal.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "convert/audio_file.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

void check(const convert::outcome<convert::audio_clip>& clip) {
  if (!clip.ok()) {
    require(!clip.error.empty());
    return;
  }
  const convert::audio_clip& c = *clip.value;
  require(c.samples.size() == static_cast<std::size_t>(c.taken.count) && c.taken.count <= 1025);
  require(c.taken.first >= 0 && c.taken.first + c.taken.count <= c.frames && c.channels >= 1);
  for (const long double s : c.samples) require(std::isfinite(s) && std::fabs(s) <= 1e38L);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  check(convert::read_audio_bytes(bytes, {}));
  // A stretch from the middle of a longer file, and one channel of it.
  check(convert::read_audio_bytes(bytes, {{{3}, {10}}, 1}));
  check(convert::read_audio_bytes(bytes, {{{}, {}}, 2}));
  return 0;
}
