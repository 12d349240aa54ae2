/*
 * Turns the top screen row into terminal text: title_line_text splits it into runs of equal
 * attribute, and sgr_of builds the escape sequence put before each run when coloured.
 */
#include "app/title_line.h"

#include "common/cp437.h"
#include "platform/terminal_cell_style.h"

namespace app {
namespace {

constexpr int monochrome_mode = 7;
constexpr const char* reset = "\x1b[0m";

std::string sgr_of(std::uint8_t attribute, bool monochrome) {
  const platform::cell_style style =
      platform::style_for_attribute(attribute, platform::colour_depth::sixteen, monochrome);
  // The leading 0 clears what the previous run set, so its bold or reverse cannot carry over.
  std::string codes = "0";
  if (style.bold) codes += ";1";
  if (style.underline) codes += ";4";
  if (style.reverse) codes += ";7";
  if (style.coloured) {
    const int fg = style.foreground;
    // Foregrounds 8 to 15 use the bright codes: 7 gives 37, 8 gives 90, 15 gives 97.
    codes += ";" + std::to_string(fg < 8 ? 30 + fg : 90 + fg - 8);
    codes += ";" + std::to_string(40 + style.background);
  }
  return "\x1b[" + codes + "m";
}

}  // namespace

std::string title_line_text(const platform::TextScreen& screen, bool coloured) {
  // Zero cells count as blanks; an entirely blank row gives an empty string, without even the
  // reset.
  int length = platform::TextScreen::columns;
  while (length > 0 && (screen.char_at(length - 1, 0) == ' ' || screen.char_at(length - 1, 0) == 0)) --length;
  const bool monochrome = screen.video_mode == monochrome_mode;
  std::string text;
  for (int column = 0; column < length;) {
    const std::uint8_t attribute = screen.attr_at(column, 0);
    // Invisible cells become spaces, as sgr_of emits no code for hiding text.
    const bool invisible = platform::style_for_attribute(attribute, platform::colour_depth::sixteen, monochrome).invisible;
    std::string cells;
    for (; column < length && screen.attr_at(column, 0) == attribute; ++column)
      cells += invisible ? ' ' : static_cast<char>(screen.char_at(column, 0));
    if (coloured) text += sgr_of(attribute, monochrome);
    text += common::cp437_to_utf8(cells, true);
  }
  if (coloured && length > 0) text += reset;
  return text;
}

}  // namespace app
