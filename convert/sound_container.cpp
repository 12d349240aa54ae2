/*
 * Decides from the leading bytes whether the input is FLAC or WAV and, for WAV, walks the chunk
 * headers before accepting it. FLAC is accepted on its four-byte mark alone. The walk descends
 * from the top level into each LIST chunk once, with the same routine.
 */
#include "convert/sound_container.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace convert {
namespace {

using result = outcome<sound_container>;

bool starts_with(std::span<const std::uint8_t> bytes, std::size_t at, const char* text) {
  // The length test comes first, so input too short for the text gives false instead of a read
  // past the end.
  const std::size_t n = std::strlen(text);
  return bytes.size() >= at + n && std::memcmp(bytes.data() + at, text, n) == 0;
}

// Reads four bytes, lowest first, without a bounds check; the caller must have made sure they
// exist.
std::uint32_t le32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

bool printable_name(std::span<const std::uint8_t> bytes, std::size_t at) {
  for (std::size_t i = at; i < at + 4; ++i)
    if (bytes[i] < 0x20 || bytes[i] > 0x7e) return false;
  return true;
}

// Chunks back to back in [from, to): name, 32-bit size, contents padded to an even length.
// Only a top-level data chunk may end past `to`; it is then the last one.
problem check_chunks(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t to, bool in_list) {
  std::size_t pos = from;
  // Fewer than 8 bytes left cannot hold a header, so such a tail ends the walk without an error.
  while (pos + 8 <= to) {
    const std::string where = "a WAV chunk at byte " + std::to_string(pos);
    if (!printable_name(bytes, pos)) return where + " has no name";
    // Held in 64 bits so that adding the position and header to a size near 4 GiB does not wrap on
    // any platform.
    const std::uint64_t size = le32(bytes, pos + 4);
    // An odd size is followed by a pad byte: size 5 moves on by 8 + 5 + 1 = 14 bytes.
    const std::uint64_t end = pos + 8 + size + (size & 1);
    const bool data = !in_list && starts_with(bytes, pos, "data");
    if (pos + 8 + size > to) {
      if (data) return std::nullopt;  // a cut recording: libsndfile reads what there is
      return where + " runs past " + (in_list ? "its list" : "the end of the file");
    }
    if (!in_list && starts_with(bytes, pos, "LIST")) {
      if (size < 4 || !printable_name(bytes, pos + 8)) return where + " is a list without a type";
      // The entries start after the 4-byte list type. Inside a list nothing is descended into
      // again, so the recursion is one level deep.
      if (const problem p = check_chunks(bytes, pos + 12, pos + 8 + size, true)) return p;
    }
    // A missing final pad byte is tolerated by stopping at the limit.
    pos = static_cast<std::size_t>(std::min<std::uint64_t>(end, to));
  }
  return std::nullopt;
}

}  // namespace

outcome<sound_container> check_sound_container(std::span<const std::uint8_t> bytes) {
  if (starts_with(bytes, 0, "fLaC")) return sound_container::flac;
  if (!starts_with(bytes, 0, "RIFF") || !starts_with(bytes, 8, "WAVE"))
    return result::failed("not a WAV or FLAC file");
  if (const problem p = check_chunks(bytes, 12, bytes.size(), false)) return result::failed(*p);
  return sound_container::wav;
}

}  // namespace convert
