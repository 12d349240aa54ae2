#include "common/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/text_util.h"

namespace common {

namespace {

// What each byte shows on a PC screen. 0x20..0x7E are ASCII and are filled in below.
constexpr std::array<char32_t, 256> make_screen_glyphs() {
  std::array<char32_t, 256> glyphs{
      // 0x00..0x1F: the control range drawn as graphic glyphs.
      0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // ☺☻♥♦♣♠•
      0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // ◘○◙♂♀♪♫☼
      0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // ►◄↕‼¶§▬↨
      0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // ↑↓→←∟↔▲▼
  };
  for (char32_t c = 0x20; c < 0x7F; ++c) glyphs[c] = c;
  constexpr std::array<char32_t, 129> upper{
      0x2302,                                                          // 0x7F ⌂
      0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80 Çüéâäàåç
      0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //      êëèïîìÄÅ
      0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90 ÉæÆôöòûù
      0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //      ÿÖÜ¢£¥₧ƒ
      0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0 áíóúñÑªº
      0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //      ¿⌐¬½¼¡«»
      0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0 ░▒▓│┤╡╢╖
      0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //      ╕╣║╗╝╜╛┐
      0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0 └┴┬├─┼╞╟
      0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //      ╚╔╩╦╠═╬╧
      0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0 ╨╤╥╙╘╒╓╫
      0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //      ╪┘┌█▄▌▐▀
      0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0 αßΓπΣσµτ
      0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //      ΦΘΩδ∞φε∩
      0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0 ≡±≥≤⌠⌡÷≈
      0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //      °∙·√ⁿ²■ and no-break space
  };
  for (std::size_t i = 0; i < upper.size(); ++i) glyphs[0x7F + i] = upper[i];
  return glyphs;
}

constexpr std::array<char32_t, 256> screen_glyphs = make_screen_glyphs();

struct code_point_byte {
  char32_t code_point;
  std::uint8_t byte;
};

// Other spellings of characters the code page draws with one glyph: Greek beta and mu,
// the ohm, n-ary sum, element-of and empty-set signs.
constexpr std::array<code_point_byte, 6> aliases{{
    {0x03B2, 0xE1},
    {0x03BC, 0xE6},
    {0x2126, 0xEA},
    {0x2211, 0xE4},
    {0x2208, 0xEE},
    {0x2205, 0xED},
}};

// Every non-ASCII glyph (and the aliases), sorted by code point for a binary search.
constexpr std::size_t ascii_bytes = 0x7F;  // 0x00..0x7E stand for themselves
constexpr std::size_t glyph_entries = 31 + (256 - ascii_bytes) + aliases.size();

constexpr std::array<code_point_byte, glyph_entries> make_glyph_index() {
  std::array<code_point_byte, glyph_entries> index{};
  std::size_t n = 0;
  for (std::size_t b = 1; b < 0x20; ++b) index[n++] = {screen_glyphs[b], static_cast<std::uint8_t>(b)};
  for (std::size_t b = ascii_bytes; b < 256; ++b) {
    index[n++] = {screen_glyphs[b], static_cast<std::uint8_t>(b)};
  }
  for (const auto& alias : aliases) index[n++] = alias;
  std::sort(index.begin(), index.end(),
            [](const code_point_byte& a, const code_point_byte& b) { return a.code_point < b.code_point; });
  return index;
}

constexpr std::array<code_point_byte, glyph_entries> glyph_index = make_glyph_index();

constexpr bool glyph_index_has_no_duplicates() {
  for (std::size_t i = 1; i < glyph_index.size(); ++i) {
    if (glyph_index[i - 1].code_point == glyph_index[i].code_point) return false;
  }
  return true;
}
static_assert(glyph_index_has_no_duplicates());

constexpr std::uint8_t replacement = '?';

}  // namespace

char32_t cp437_to_unicode(std::uint8_t b) { return screen_glyphs[b]; }

std::optional<std::uint8_t> unicode_to_cp437(char32_t c) {
  if (c < 0x80) return static_cast<std::uint8_t>(c);  // ASCII, its controls and DEL too
  const auto* found = std::lower_bound(
      glyph_index.begin(), glyph_index.end(), c,
      [](const code_point_byte& entry, char32_t key) { return entry.code_point < key; });
  if (found != glyph_index.end() && found->code_point == c) return found->byte;
  return std::nullopt;
}

std::string utf8_to_cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto code = decode_utf8(utf8, pos);
    const auto byte = code ? unicode_to_cp437(*code) : std::nullopt;
    out.push_back(static_cast<char>(byte.value_or(replacement)));
  }
  return out;
}

std::string cp437_to_utf8(std::string_view cp437, bool nul_as_blank) {
  std::string out;
  out.reserve(cp437.size());
  for (const char ch : cp437) {
    const auto b = static_cast<std::uint8_t>(ch);
    append_utf8(out, b == 0 && nul_as_blank ? U' ' : cp437_to_unicode(b));
  }
  return out;
}

}  // namespace common
