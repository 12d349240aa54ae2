// The command line of ondaria-convert: IN OUT with options, or --info FILE.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "convert/outcome.h"

namespace convert {

// What a system's .csv holds.
enum class system_layout { ba, zpk, sos };

struct convert_options {
  std::string input;
  std::string output;                   // empty with --info
  bool info = false;                    // --info FILE: input is FILE
  bool help = false;
  int rate = 8000;                      // --rate=HZ, of a written .wav
  bool pcm16 = false;                   // --pcm16: a .wav of 16-bit PCM instead of 32-bit float
  std::optional<std::int64_t> start;    // --start=N: first sample taken (0-based)
  std::optional<std::int64_t> length;   // --length=N: samples taken
  std::optional<int> channel;           // --channel=K: 1-based; channels mixed without it
  std::optional<std::int32_t> initial;  // --initial=N: index of the first sample
  std::optional<std::string> comment;   // --comment=TEXT (UTF-8)
  system_layout as = system_layout::ba;
  bool force = false;                   // --force: an existing output may be replaced
};

outcome<convert_options> parse_options(std::span<const std::string_view> args);

extern const char* const usage_text;

}  // namespace convert
