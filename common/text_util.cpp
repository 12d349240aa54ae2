/*
 * Compares names without case, converts between UTF-8 and code points, and matches "*" patterns,
 * all byte by byte and without a locale. decode_utf8 moves the caller's position along, so a text
 * is read by calling it while that position is below the size.
 */
#include "common/text_util.h"

namespace common {
namespace {
bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The lead byte is consumed before anything is checked, so even a failed call moves on. E2 82 AC
// builds 2, then 0x82, then 0x20AC.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;

  std::size_t length = 0;
  char32_t code = 0;
  // The allowed range of the second byte excludes overlong forms, surrogates and code
  // points beyond U+10FFFF.
  unsigned char second_min = 0x80;
  unsigned char second_max = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0) second_min = 0xA0;
    if (lead == 0xED) second_max = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0) second_min = 0x90;
    if (lead == 0xF4) second_max = 0x8F;
  } else {
    return std::nullopt;  // a stray continuation byte or a lead that is never valid
  }

  for (std::size_t i = 1; i < length; ++i) {
    if (pos >= text.size()) return std::nullopt;
    const auto b = static_cast<unsigned char>(text[pos]);
    const bool fits = i == 1 ? (b >= second_min && b <= second_max) : is_continuation(b);
    // pos stays on the byte that did not fit, which may itself start the next character.
    if (!fits) return std::nullopt;
    code = (code << 6) | (b & 0x3F);
    ++pos;
  }
  return code;
}

// The lead byte holds the bits above the six-bit groups: U+20AC becomes E2 82 AC.
void append_utf8(std::string& out, char32_t c) {
  auto put = [&out](unsigned v) { out.push_back(static_cast<char>(v)); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

bool glob_matches(std::string_view pattern, std::string_view text) {
  std::size_t p = 0, t = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      // On a mismatch the latest star takes one more character and matching restarts behind it.
      // "*ab" on "aab" fails at the second a, resumes at index 1 and then matches.
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace common
