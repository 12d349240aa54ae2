#include "platform/terminal_display.h"

#include <algorithm>
#include <cwchar>
#include <string_view>
#include <vector>

#include "common/cp437.h"
#include "platform/curses_api.h"
#include "platform/terminal_graphics.h"

namespace platform {
namespace {

constexpr wchar_t unprintable = L'?';

// DECSCUSR shapes: the PC cursor blinks, as a block in insert mode, as a line otherwise.
constexpr int blinking_block = 1;
constexpr int blinking_underline = 3;

// The terminal's colours; start_color is called here because the pairs belong to us.
// Pair 0 keeps the terminal's default colours, which curses returns to after every
// update: the cheapest state to leave the terminal in.
colour_depth start_colours() {
  if (!has_colors() || start_color() == ERR) return colour_depth::none;
  use_default_colors();
  if (COLORS >= 16) return colour_depth::sixteen;
  if (COLORS >= 8) return colour_depth::eight;
  return colour_depth::none;
}

void write_centred(int row, std::string_view text) {
  const int width = static_cast<int>(text.size());
  const int column = std::max(0, (COLS - width) / 2);
  mvaddnstr(row, column, text.data(), std::min(width, COLS - column));
}

}  // namespace

TerminalDisplay::TerminalDisplay(CursesSession& session)
    : session_(session), depth_(start_colours()) {
  cursor_shape_capability_ = session.capability("Ss");
  home_ = session.capability("home");
  if (home_.empty()) home_ = "\x1b[H";  // every terminal that draws sixel images knows it
  for (int b = 0; b < 256; ++b) {
    const char32_t code = b == 0 ? U' ' : common::cp437_to_unicode(static_cast<std::uint8_t>(b));
    const auto wide = static_cast<wchar_t>(code);
    // A glyph that the locale cannot show in one column would shift the rest of the row.
    glyphs_[b] = wcwidth(wide) == 1 ? wide : unprintable;
  }
}

void TerminalDisplay::invalidate() {
  repaint_ = true;
  cursor_.reset();
  clearok(curscr, TRUE);
  image_shown_ = {};  // the clear takes it away
}

void TerminalDisplay::use_sixel() {
  if (sixel_) return;
  sixel_ = true;
  repaint_ = true;
}

TerminalDisplay::view TerminalDisplay::view_for(const TextScreen& screen) {
  // The picture is scaled to any terminal; only the text screen needs 80 x 24.
  if (!screen.is_text_mode()) return view::graphics;
  if (LINES < TextScreen::rows - 1 || COLS < TextScreen::columns) return view::too_small;
  return view::text;
}

int TerminalDisplay::folded_top(const TextScreen& screen) {
  const std::uint8_t* top = screen.video();
  const std::size_t row_bytes = TextScreen::columns * 2;
  if (!title_row_) title_row_.emplace(top, top + row_bytes);
  if (LINES >= TextScreen::rows) return 0;
  return std::equal(title_row_->begin(), title_row_->end(), top) ? 1 : 0;
}

void TerminalDisplay::present(const TextScreen& screen, const common::Framebuffer* graphics,
                              present_reason reason, std::uint64_t now_ms) {
  const view wanted = view_for(screen);
  if (wanted == view::text) {
    const int top = folded_top(screen);
    if (top != top_row_) repaint_ = true;
    top_row_ = top;
  }
  bool changed = false;
  const std::uint64_t picture_changes = graphics != nullptr ? graphics->change_count() : 0;
  if (wanted == view::graphics && picture_changes != picture_changes_ &&
      !picture_must_wait(reason, now_ms))
    repaint_ = true;
  if (wanted != shown_ || repaint_) {
    if (wanted != view::graphics) forget_image();
    erase();
    shadow_.invalidate();
    shown_ = wanted;
    repaint_ = false;
    changed = true;
    if (wanted == view::too_small) draw_too_small_message();
    if (wanted == view::graphics) draw_picture(graphics, now_ms);
    picture_changes_ = picture_changes;
  }
  cursor_state cursor;  // hidden unless the text screen shows it
  if (wanted == view::text) {
    changed |= draw_damage(screen);
    cursor.visible = screen.cursor_visible();
    if (cursor.visible) {
      cursor.block = screen.cursor_is_block();
      cursor.column = std::clamp(screen.cursor_column, 0, TextScreen::columns - 1);
      cursor.row = std::clamp(screen.cursor_row, 0, TextScreen::rows - 1) - top_row_;
      // On a folded row the cursor has nowhere to be.
      if (cursor.row < 0 || cursor.row >= LINES) cursor = {};
    }
  }
  changed |= show_cursor(cursor);
  if (!changed) return;
  // Drawing moved curses' cursor; the terminal's cursor ends where the screen has it.
  if (cursor.visible) move(cursor.row, cursor.column);
  // An image starts at the cursor and leaves it under itself: it is sent from the top-left
  // corner, where curses believes the cursor to be, and the cursor is put back there.
  if (!pending_image_.empty()) move(0, 0);
  refresh();
  if (!pending_shape_.empty()) session_.send(pending_shape_);
  pending_shape_.clear();
  if (!pending_image_.empty()) session_.send(home_ + pending_image_ + home_);
  pending_image_.clear();
}

bool TerminalDisplay::picture_must_wait(present_reason reason, std::uint64_t now_ms) const {
  if (reason != present_reason::poll || shown_ != view::graphics || repaint_) return false;
  if (image_shown_ == pixel_size{}) return false;  // braille is cheap: it never waits
  return now_ms >= image_sent_ms_ && now_ms - image_sent_ms_ < sixel_poll_interval_ms;
}

void TerminalDisplay::forget_image() {
  if (image_shown_ == pixel_size{}) return;
  clearok(curscr, TRUE);
  image_shown_ = {};
}

void TerminalDisplay::draw_too_small_message() {
  const int middle = LINES / 2;
  write_centred(middle - 1, too_small_message);
  write_centred(middle + 1, "(ahora mide " + std::to_string(COLS) + " x " +
                                std::to_string(LINES) + ")");
}

void TerminalDisplay::draw_picture(const common::Framebuffer* graphics, std::uint64_t now_ms) {
  if (sixel_ && graphics != nullptr) {
    sixel_picture picture = encode_sixel(*graphics, sixel_room(terminal_pixels_, COLS, LINES));
    if (!picture.data.empty()) {
      // An image of the same size covers the last one wholly, so the frames of one plot
      // follow each other without a clear in between, which would flicker.
      if (picture.size != image_shown_) forget_image();
      pending_image_ = std::move(picture.data);
      image_shown_ = picture.size;
      image_sent_ms_ = now_ms;
      return;
    }
  }
  forget_image();  // nothing to show as an image: braille, as on any terminal
  draw_braille_picture(graphics);
}

void TerminalDisplay::draw_braille_picture(const common::Framebuffer* graphics) {
  if (graphics != nullptr) {
    const braille_picture picture = render_braille(*graphics, COLS, LINES - 1);
    const int left = (COLS - picture.columns) / 2;
    std::vector<cchar_t> cells(static_cast<std::size_t>(picture.columns));
    for (int row = 0; row < picture.rows; ++row) {
      for (int column = 0; column < picture.columns; ++column) {
        const braille_cell& cell = picture.at(column, row);
        // Ink on the PC's black background, in the terminal's colour pairs.
        const cell_style style = style_for_attribute(cell.colour, depth_, false);
        const attr_t renditions = style.bold ? A_BOLD : A_NORMAL;
        const wchar_t text[2] = {static_cast<wchar_t>(cell.glyph), L'\0'};
        setcchar(&cells[static_cast<std::size_t>(column)], text, renditions, pair_for(style),
                 nullptr);
      }
      mvadd_wchnstr(row, left, cells.data(), picture.columns);
    }
    draw_picture_texts(place_texts(*graphics, picture, left, COLS));
  }
  write_centred(LINES - 1, full_picture_notice);
}

void TerminalDisplay::draw_picture_texts(const std::vector<placed_text>& texts) {
  for (const placed_text& text : texts)
    for (int row = text.ink_top; row <= text.ink_bottom; ++row)
      mvhline(row, text.ink_left, ' ', text.ink_right - text.ink_left + 1);
  for (const placed_text& text : texts) {
    const cell_style style = style_for_attribute(text.colour, depth_, false);
    const attr_t renditions = style.bold ? A_BOLD : A_NORMAL;
    std::vector<cchar_t> cells(text.text.size());
    for (std::size_t i = 0; i < text.text.size(); ++i) {
      const wchar_t glyph[2] = {glyphs_[static_cast<std::uint8_t>(text.text[i])], L'\0'};
      setcchar(&cells[i], glyph, renditions, pair_for(style), nullptr);
    }
    mvadd_wchnstr(text.row, text.column, cells.data(), static_cast<int>(cells.size()));
  }
}

bool TerminalDisplay::draw_damage(const TextScreen& screen) {
  const std::uint8_t* video = screen.video();
  const screen_damage damage = shadow_.update(video);
  const bool monochrome = screen.video_mode == 7;
  bool drawn = false;
  std::array<cchar_t, TextScreen::columns> cells;
  for (int row = 0; row < TextScreen::rows; ++row) {
    const row_damage& d = damage[row];
    const int shown_row = row - top_row_;
    if (d.empty() || shown_row < 0 || shown_row >= LINES) continue;
    // Cells inside the range that did not change are handed over again; curses finds them
    // unchanged and sends nothing for them.
    for (int column = d.first; column <= d.last; ++column) {
      const std::uint8_t* cell = video + TextScreen::offset(column, row);
      const cell_style style = style_for_attribute(cell[1], depth_, monochrome);
      attr_t renditions = A_NORMAL;
      if (style.bold) renditions |= A_BOLD;
      if (style.underline) renditions |= A_UNDERLINE;
      if (style.reverse) renditions |= A_REVERSE;
      const wchar_t text[2] = {style.invisible ? L' ' : glyphs_[cell[0]], L'\0'};
      setcchar(&cells[column - d.first], text, renditions, pair_for(style), nullptr);
    }
    mvadd_wchnstr(shown_row, d.first, cells.data(), d.last - d.first + 1);
    drawn = true;
  }
  return drawn;
}

bool TerminalDisplay::show_cursor(const cursor_state& wanted) {
  if (cursor_ == wanted) return false;
  const bool was_visible = cursor_ && cursor_->visible;
  const bool shape_changed = !was_visible || cursor_->block != wanted.block;
  if (!wanted.visible) {
    curs_set(0);
  } else if (cursor_shape_capability_.empty()) {
    if (shape_changed) curs_set(wanted.block ? 2 : 1);
  } else {
    if (!was_visible) curs_set(1);
    if (shape_changed)
      pending_shape_ = tiparm(cursor_shape_capability_.c_str(),
                              wanted.block ? blinking_block : blinking_underline);
  }
  cursor_ = wanted;
  return true;
}

short TerminalDisplay::pair_for(const cell_style& style) {
  if (!style.coloured) return 0;
  short& pair = pairs_[style.foreground * 8 + style.background];
  if (pair == 0 && next_pair_ < COLOR_PAIRS) {
    if (init_pair(next_pair_, style.foreground, style.background) == OK) pair = next_pair_++;
  }
  return pair;  // still 0 when the terminal has run out of pairs: default colours
}

}  // namespace platform
