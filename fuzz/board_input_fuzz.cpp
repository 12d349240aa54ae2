// What the software board takes from its channel: a control request (with a sample block)
// and a filter frame. None may fault; what is accepted is what the board can play.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "evmsend/received_filter.h"
#include "fuzz/fuzz_support.h"
#include "softboard/board_requests.h"
#include "softboard/sample_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string reason;
  if (const auto request = softboard::decode_request(bytes)) {
    if (const auto program = softboard::read_sample_block(request->block, reason)) {
      fuzz_support::require(!program->samples.empty() && program->samples.size() <= 1024);
      fuzz_support::require(program->rate_hz > 0 && program->rate_hz <= 19200);
      for (const float s : program->samples) fuzz_support::require(std::fabs(s) <= 1.0f);
    }
  }
  std::array<std::uint16_t, evmsend::frame_words> frame{};
  std::memcpy(frame.data(), data, std::min(size, sizeof frame));
  if (const auto filter = evmsend::read_filter_frame(frame, reason)) {
    fuzz_support::require(!filter->num.empty() && filter->num.size() <= 33);
    fuzz_support::require(!filter->den.empty() && filter->den.size() <= 33 && filter->den[0] != 0.0f);
  }
  return 0;
}
