// Presents the TextScreen on the current curses screen (ncursesw). Only the cells that
// changed since the last present are handed to curses, which in turn sends only what the
// terminal does not show yet.
//
// Characters are code page 437 drawn as Unicode (0 as a blank); colours follow
// terminal_cell_style.h. The screen sits in the top-left corner of a larger terminal. On a
// terminal of 24 rows one row is folded away: the top row while it still holds what it held
// at the first present (the program's title line), the bottom row once anything else covers
// the top row (a window that reaches it). A smaller terminal shows a message instead. Graphics modes show the framebuffer in braille (see
// terminal_graphics.h), as large as the terminal allows, with the texts of the picture as
// characters at their place, over a line that points to the window front-end; on a terminal that draws sixel images, as a sixel image in its
// top-left corner instead (see sixel_picture.h), without that line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/framebuffer.h"
#include "platform/curses_session.h"
#include "platform/sixel_picture.h"
#include "platform/terminal_cell_style.h"
#include "platform/terminal_graphics.h"
#include "platform/terminal_shadow.h"
#include "platform/text_screen.h"

namespace platform {

class TerminalDisplay {
 public:
  // The text shown when the terminal is smaller than the screen.
  static constexpr const char* too_small_message = "La ventana debe medir al menos 80 x 24";

  // Pre: session's screen is current and outlives this display. Starts the colours when
  // the terminal has them.
  explicit TerminalDisplay(CursesSession& session);

  // A changed sixel picture is sent from keyboard polls at most this often: a plot polls
  // the keyboard many times while it draws, and every image is tens of kilobytes.
  static constexpr std::uint64_t sixel_poll_interval_ms = 200;

  // Why the screen is presented: the program waits for a key (everything is shown at
  // once), or it looks at the keyboard in passing.
  enum class present_reason : std::uint8_t { key_wait, poll };

  // Brings the terminal up to date with screen, or with graphics while the screen is in a
  // graphics mode (none: an empty picture). Sends nothing when nothing changed. now_ms
  // (any steady clock) times the sixel pictures sent from polls.
  void present(const TextScreen& screen, const common::Framebuffer* graphics = nullptr,
               present_reason reason = present_reason::key_wait, std::uint64_t now_ms = 0);

  // What the terminal shows is unknown (resized, or written by someone else): the next
  // present clears it and draws everything.
  void invalidate();

  // The terminal draws sixel images: graphics views show them from the next present on.
  void use_sixel();
  bool uses_sixel() const { return sixel_; }
  // The size of the terminal's text area in pixels (a zero side: it does not tell), for
  // the room a sixel picture takes. Takes effect at the next repaint.
  void set_terminal_pixels(pixel_size pixels) { terminal_pixels_ = pixels; }

  colour_depth depth() const { return depth_; }

 private:
  enum class view : std::uint8_t { none, text, too_small, graphics };
  struct cursor_state {
    int column = 0;
    int row = 0;
    bool visible = false;
    bool block = false;
    friend bool operator==(const cursor_state&, const cursor_state&) = default;
  };

  static view view_for(const TextScreen& screen);
  // The screen row shown on the terminal's top row: 1 while the title row is folded away.
  int folded_top(const TextScreen& screen);
  void draw_too_small_message();
  void draw_picture(const common::Framebuffer* graphics, std::uint64_t now_ms);
  void draw_braille_picture(const common::Framebuffer* graphics);
  void draw_picture_texts(const std::vector<placed_text>& texts);
  bool picture_must_wait(present_reason reason, std::uint64_t now_ms) const;
  void forget_image();
  bool draw_damage(const TextScreen& screen);
  bool show_cursor(const cursor_state& wanted);
  short pair_for(const cell_style& style);

  CursesSession& session_;
  colour_depth depth_ = colour_depth::none;
  ShadowScreen shadow_;
  view shown_ = view::none;
  bool repaint_ = true;
  std::uint64_t picture_changes_ = 0;  // the framebuffer's change count when last drawn
  std::optional<cursor_state> cursor_;  // nothing: the terminal's cursor is unknown
  int top_row_ = 0;
  std::optional<std::vector<std::uint8_t>> title_row_;  // the top row's cells at the first present
  std::string cursor_shape_capability_;  // DECSCUSR when the terminal has it, else empty
  std::string pending_shape_;            // sent after the refresh that shows the cursor
  bool sixel_ = false;
  pixel_size terminal_pixels_;
  std::string home_;           // the cursor to the top-left corner
  std::string pending_image_;  // sent after the refresh that clears the terminal for it
  // Invariant: the size of the sixel image the terminal shows, 0 x 0 when none. Curses
  // does not know about it: only a real clear of the terminal takes it away.
  pixel_size image_shown_;
  std::uint64_t image_sent_ms_ = 0;
  std::array<wchar_t, 256> glyphs_{};
  // Colour pair of every foreground x background (16 x 8), 0 until first used.
  std::array<short, 128> pairs_{};
  short next_pair_ = 1;
};

}  // namespace platform
