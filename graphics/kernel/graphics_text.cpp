/*
 * Measures and draws a line of text, with the open card choosing the font for both, so
 * justification agrees with the pixels drawn. draw_text first moves the given point to the
 * top-left corner, then hands it to the bitmap or the stroke routine. Both draw through the canvas
 * and its shared state, so each saves the fields it changes and puts them back before returning.
 */
#include "graphics/kernel/graphics_text.h"

#include "fonts/bitmap_font.h"
#include "fonts/stroke_font.h"

namespace graphics {

namespace {

constexpr int bitmap_card = 5;
constexpr int bitmap_rows = 14;
constexpr int bitmap_raise = 3;  // the glyph's top row lies this far above the text's y

bool uses_bitmap_font(const graphics_state& state) { return state.open_card == bitmap_card; }

void draw_bitmap_text(Canvas& kernel, int x, int y, std::string_view text) {
  graphics_state& state = kernel.state();
  const clip_rectangle kept_clip = state.clip;
  const std::uint8_t kept_mode = state.write_mode;
  // Assigned directly because set_clip would overwrite saved_clip, which the caller may still need
  // for restore_clip.
  state.clip = {0, 0, static_cast<std::uint16_t>(state.screen_width - 1),
                static_cast<std::uint16_t>(state.screen_height - 1)};
  state.write_mode = write_replace;
  int left = x;
  for (const char c : text) {
    // The cast keeps character codes above 127 from becoming negative where char is signed.
    const std::uint8_t* rows = fonts::glyph_8x14(static_cast<std::uint8_t>(c));
    for (int row = 0; row < bitmap_rows; ++row)
      for (int column = 0; column < fonts::glyph_width; ++column)
        if (rows[row] & (0x80 >> column)) kernel.put_pixel(left + column, y - bitmap_raise + row, state.drawing_colour);
    left += fonts::glyph_width;
  }
  state.clip = kept_clip;
  state.write_mode = kept_mode;
}

void draw_stroked_text(Canvas& kernel, int x, int y, std::string_view text) {
  graphics_state& state = kernel.state();
  const std::uint16_t kept_pattern = state.line_pattern;
  const std::int16_t kept_x = state.current_x;
  const std::int16_t kept_y = state.current_y;
  const std::uint8_t colour = state.drawing_colour;
  // Each stroke arrives as separate end points, and draw_line moves the current position and turns
  // the pattern, hence the copies kept above.
  fonts::draw_stroke_text(text, x, y, stroke_text_scale, [&](int x1, int y1, int x2, int y2) {
    state.line_pattern = solid_line;
    kernel.draw_line(x1, y1, x2, y2, colour);
  });
  state.line_pattern = kept_pattern;
  state.current_x = kept_x;
  state.current_y = kept_y;
}

}  // namespace

int text_width(const graphics_state& state, std::string_view text) {
  if (uses_bitmap_font(state)) return fonts::glyph_width * static_cast<int>(text.size());
  return fonts::stroke_text_width(text, stroke_text_scale);
}

int text_height(const graphics_state& state) {
  if (uses_bitmap_font(state)) return bitmap_rows;
  // Adding 0.5 before the cast rounds a positive height to the nearest row instead of cutting it
  // off.
  return static_cast<int>(fonts::stroke_height() * stroke_text_scale + 0.5);
}

void draw_text(Canvas& kernel, int x, int y, std::string_view text, horizontal_justify horizontal,
               vertical_justify vertical) {
  const graphics_state& state = kernel.state();
  // Integer division drops the odd pixel: a text 25 wide moves left by 12.
  if (horizontal == horizontal_justify::centre) x -= text_width(state, text) / 2;
  if (horizontal == horizontal_justify::right) x -= text_width(state, text);
  if (vertical == vertical_justify::centre) y -= text_height(state) / 2;
  if (vertical == vertical_justify::bottom) y -= text_height(state);
  // The framebuffer remembers the text with its pixels, for front-ends that show it as text.
  common::Framebuffer& screen = kernel.framebuffer();
  // Must enclose all drawing of the text, and end_text must follow on either path.
  screen.begin_text();
  if (uses_bitmap_font(state)) {
    draw_bitmap_text(kernel, x, y, text);
  } else {
    draw_stroked_text(kernel, x, y, text);
  }
  screen.end_text(text, state.drawing_colour);
}

}  // namespace graphics
