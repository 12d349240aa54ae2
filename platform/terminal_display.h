// Presents the TextScreen on the current curses screen (ncursesw). Only the cells that
// changed since the last present are handed to curses, which in turn sends only what the
// terminal does not show yet.
//
// Characters are code page 437 drawn as Unicode (0 as a blank); colours follow
// terminal_cell_style.h. The screen sits in the top-left corner of a larger terminal; a
// smaller one shows a message instead. Graphics modes show the framebuffer in braille (see
// terminal_graphics.h), as large as the terminal allows, over a line that points to the
// window front-end.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/curses_session.h"
#include "platform/framebuffer.h"
#include "platform/terminal_cell_style.h"
#include "platform/terminal_shadow.h"
#include "platform/text_screen.h"

namespace platform {

class TerminalDisplay {
 public:
  // The text shown when the terminal is smaller than the screen.
  static constexpr const char* too_small_message = "La ventana debe medir al menos 80 x 25";

  // Pre: session's screen is current and outlives this display. Starts the colours when
  // the terminal has them.
  explicit TerminalDisplay(CursesSession& session);

  // Brings the terminal up to date with screen, or with graphics while the screen is in a
  // graphics mode (none: an empty picture). Sends nothing when nothing changed.
  void present(const TextScreen& screen, const Framebuffer* graphics = nullptr);

  // What the terminal shows is unknown (resized, or written by someone else): the next
  // present clears it and draws everything.
  void invalidate();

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
  void draw_too_small_message();
  void draw_picture(const Framebuffer* graphics);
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
  std::string cursor_shape_capability_;  // DECSCUSR when the terminal has it, else empty
  std::string pending_shape_;            // sent after the refresh that shows the cursor
  std::array<wchar_t, 256> glyphs_{};
  // Colour pair of every foreground x background (16 x 8), 0 until first used.
  std::array<short, 128> pairs_{};
  short next_pair_ = 1;
};

}  // namespace platform
