/*
 * Turns the indexed-colour framebuffer into terminal cells in two separate passes. render_braille
 * scales the pixels onto a grid of dots, packs the dots into glyphs and gives each inked cell one
 * colour. place_texts then takes that picture's dimensions to map the framebuffer's text labels
 * onto the same cells and spreads them along their rows so they do not collide. Both reduce
 * palette colours through nearest_pc_colour, and neither keeps state between calls.
 */
#include "platform/terminal_graphics.h"

#include <algorithm>
#include <array>

#include "common/text_util.h"
#include "platform/picture_fit.h"

namespace platform {
namespace {

constexpr int dots_across = 2;
constexpr int dots_down = 4;
constexpr char32_t braille_blank = U'\u2800';

// Unicode numbers the dots of a cell column by column, the bottom row last.
constexpr std::array<std::array<std::uint8_t, dots_across>, dots_down> dot_bit = {{
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
}};

}  // namespace

// The row is not checked, so it must lie in 0..rows-1.
std::string braille_picture::row_text(int row) const {
  std::string text;
  for (int column = 0; column < columns; ++column) common::append_utf8(text, at(column, row).glyph);
  return text;
}

// Compares squared RGB distances to the default palette, not the current one. The strict
// comparison lets the lowest index win a tie.
std::uint8_t nearest_pc_colour(std::uint32_t rgb) {
  // Signed channels let a difference go below zero before it is squared.
  const auto channel = [](std::uint32_t value, int shift) {
    return static_cast<int>((value >> shift) & 0xFF);
  };
  std::uint8_t best = 0;
  int best_distance = -1;
  for (int colour = 0; colour < common::Framebuffer::palette_size; ++colour) {
    const std::uint32_t candidate = common::Framebuffer::ega_to_rgb(common::Framebuffer::default_palette[colour]);
    int distance = 0;
    for (int shift : {16, 8, 0}) {
      const int d = channel(rgb, shift) - channel(candidate, shift);
      distance += d * d;
    }
    if (best_distance < 0 || distance < best_distance) {
      best = static_cast<std::uint8_t>(colour);
      best_distance = distance;
    }
  }
  return best;
}

std::vector<placed_text> place_texts(const common::Framebuffer& framebuffer, const braille_picture& picture, int left,
                                     int terminal_columns) {
  std::vector<placed_text> placed;
  const int width = framebuffer.width(), height = framebuffer.height();
  // The mappings below divide by width and height.
  if (width <= 0 || height <= 0 || picture.columns <= 0 || picture.rows <= 0) return placed;
  // Multiplies in 64 bits before dividing, to keep precision: with left 10, 80 picture columns and
  // width 640, x = 320 gives column 50.
  const auto cell_column = [&](int x) { return left + static_cast<int>(std::int64_t{x} * picture.columns / width); };
  const auto cell_row = [&](int y) { return static_cast<int>(std::int64_t{y} * picture.rows / height); };
  for (const common::text_label& label : framebuffer.text_labels()) {
    placed_text text;
    text.row = cell_row((label.top + label.bottom) / 2);
    text.column = cell_column(label.left);
    // The ink box stays where the pixels are, even when the text itself is moved later.
    text.ink_left = text.column;
    text.ink_right = cell_column(label.right);
    text.ink_top = cell_row(label.top);
    text.ink_bottom = cell_row(label.bottom);
    text.text = label.text;
    text.colour = nearest_pc_colour(common::Framebuffer::ega_to_rgb(framebuffer.palette_entry(label.colour)));
    placed.push_back(std::move(text));
  }
  // Brings the texts of a row together for the loop below; labels on the same cell keep the
  // framebuffer's order.
  std::stable_sort(placed.begin(), placed.end(), [](const placed_text& a, const placed_text& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  // Row by row: pushed right past the text before, then pulled left into the terminal,
  // then cut where a row has more text than room.
  for (std::size_t first = 0; first < placed.size();) {
    std::size_t end = first;
    while (end < placed.size() && placed[end].row == placed[first].row) ++end;
    // One byte is one column in code page 437.
    const auto length = [](const placed_text& text) { return static_cast<int>(text.text.size()); };
    int free_from = 0;  // the first column no text before has taken
    for (std::size_t i = first; i < end; ++i) {
      placed[i].column = std::max(placed[i].column, free_from);
      free_from = placed[i].column + length(placed[i]) + 1;
    }
    int limit = terminal_columns;  // one past the last column the texts after leave free
    // With 20 columns, 8-character texts wanting columns 5 and 10 go to 5 and 14 in the first
    // pass, then to 3 and 12 here. An overfull row can give negative columns, which the next pass
    // brings back to 0.
    for (std::size_t i = end; i-- > first;) {
      placed[i].column = std::min(placed[i].column, limit - length(placed[i]));
      limit = placed[i].column - 1;
    }
    free_from = 0;
    for (std::size_t i = first; i < end; ++i) {
      placed[i].column = std::max(placed[i].column, free_from);
      const int room = std::max(0, terminal_columns - placed[i].column);
      if (length(placed[i]) > room) placed[i].text.resize(static_cast<std::size_t>(room));
      free_from = placed[i].column + length(placed[i]) + 1;
    }
    first = end;
  }
  std::erase_if(placed, [](const placed_text& text) { return text.text.empty(); });
  return placed;
}

braille_picture render_braille(const common::Framebuffer& framebuffer, int max_columns, int max_rows) {
  braille_picture picture;
  const int width = framebuffer.width();
  const int height = framebuffer.height();
  if (width <= 0 || height <= 0 || max_columns <= 0 || max_rows <= 0) return picture;

  const fitted_size dots = fit_picture(width, height, std::int64_t{max_columns} * dots_across,
                                       std::int64_t{max_rows} * dots_down);
  // Rounds up so a partly filled last cell is kept: 5 dots across need 3 columns.
  picture.columns = static_cast<int>((dots.width + dots_across - 1) / dots_across);
  picture.rows = static_cast<int>((dots.height + dots_down - 1) / dots_down);
  const auto cell_count = static_cast<std::size_t>(picture.columns) *
                          static_cast<std::size_t>(picture.rows);

  std::vector<std::uint8_t> patterns(cell_count, 0);
  // Pixels of every colour index per cell, for the cell's ink colour.
  std::vector<std::array<std::uint32_t, common::Framebuffer::palette_size>> ink(cell_count);
  const std::uint8_t* pixels = framebuffer.pixels();
  for (int y = 0; y < height; ++y) {
    const auto dot_y = static_cast<int>(std::int64_t{y} * dots.height / height);
    const std::size_t row_start = static_cast<std::size_t>(dot_y / dots_down) *
                                  static_cast<std::size_t>(picture.columns);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t colour = pixels[static_cast<std::size_t>(y) * width + x];
      // Skipping index 0 also leaves its count at zero, so the background can never become a
      // cell's ink colour.
      if (colour == 0) continue;
      const auto dot_x = static_cast<int>(std::int64_t{x} * dots.width / width);
      const std::size_t cell = row_start + static_cast<std::size_t>(dot_x / dots_across);
      // Pixels sharing a dot are ORed together. Dot (3, 5) falls in cell (1, 1) and sets bit 0x10.
      patterns[cell] |= dot_bit[dot_y % dots_down][dot_x % dots_across];
      ++ink[cell][colour];
    }
  }

  picture.cells.resize(cell_count);
  for (std::size_t cell = 0; cell < cell_count; ++cell) {
    // Cells without ink keep the default space glyph.
    if (patterns[cell] == 0) continue;
    // The first of equally frequent colours wins, so the choice does not flicker.
    const auto dominant = std::max_element(ink[cell].begin(), ink[cell].end()) - ink[cell].begin();
    // The pattern is the offset into the braille block: both top dots, 0x01 and 0x08, give U+2809.
    picture.cells[cell].glyph = braille_blank + patterns[cell];
    picture.cells[cell].colour =
        nearest_pc_colour(common::Framebuffer::ega_to_rgb(framebuffer.palette_entry(static_cast<int>(dominant))));
  }
  return picture;
}

}  // namespace platform
