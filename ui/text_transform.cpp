/*
 * Builds filled, padded and upper-cased strings for the screen and input code, byte by byte, so
 * each code page 437 character counts as one column and folding never changes a text's length.
 */
#include <string>

#include "ui/screen_text.h"

namespace ui {
namespace {

// Code page 437 letters that fold_upper changes besides ASCII a..z.
constexpr std::uint8_t e_acute = 130, c_cedilla = 135, capital_c_cedilla = 128, a_acute = 160,
                       i_acute = 161, o_acute = 162, u_acute = 163, n_tilde = 164,
                       capital_n_tilde = 165;

char fold_char(char c) {
  // Where char is signed, codes from 128 up would be negative and match none of the cases below.
  const auto b = static_cast<std::uint8_t>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 'a' + 'A');
  switch (b) {
    case e_acute: return 'E';
    case c_cedilla: return static_cast<char>(capital_c_cedilla);
    case a_acute: return 'A';
    case i_acute: return 'I';
    case o_acute: return 'O';
    case u_acute: return 'U';
    case n_tilde: return static_cast<char>(capital_n_tilde);
    default: return c;
  }
}

}  // namespace

std::string replicate(std::uint8_t ch, int n) {
  // The test also keeps a negative n from turning into a huge size_t.
  return n > 0 ? std::string(static_cast<std::size_t>(n), static_cast<char>(ch)) : std::string();
}

std::string pad_text(std::string_view text, std::uint8_t ch, int width) {
  const int length = static_cast<int>(text.size());
  // The sign of width picks the side: "ab" gets three fill characters in front for 5 and three
  // behind for -5.
  if (width > length) return replicate(ch, width - length) + std::string(text);
  if (-width > length) return std::string(text) + replicate(ch, -width - length);
  return std::string(text);
}

std::string fold_upper(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = fold_char(c);
  return folded;
}

}  // namespace ui
