// The PC text screen: 80 x 25 cells, each a code page 437 character byte followed by an
// attribute byte (a row is 160 bytes), with the BIOS cursor and video mode.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

class TextScreen {
 public:
  static constexpr int columns = 80;
  static constexpr int rows = 25;
  static constexpr int row_bytes = columns * 2;
  static constexpr int size_bytes = rows * row_bytes;  // 4000

  TextScreen() { video_.fill(0); base_ = video_.data(); }
  TextScreen(const TextScreen&) = delete;
  TextScreen& operator=(const TextScreen&) = delete;

  // The visible screen, as the front-ends present it.
  const std::uint8_t* video() const { return video_.data(); }
  std::uint8_t* video() { return video_.data(); }

  // Where the toolkit writes: the screen, or an off-screen copy while a redraw is composed.
  std::uint8_t* base() { return base_; }
  const std::uint8_t* base() const { return base_; }
  // Pre: buffer holds at least size_bytes bytes and outlives the redirection.
  void redirect(std::uint8_t* buffer) { base_ = buffer; }
  void restore_base() { base_ = video_.data(); }

  // Cells of the visible screen, 0-based.
  std::uint8_t char_at(int column, int row) const { return video_[offset(column, row)]; }
  std::uint8_t attr_at(int column, int row) const { return video_[offset(column, row) + 1]; }
  static constexpr int offset(int column, int row) { return row * row_bytes + column * 2; }

  // BIOS video mode: 3 colour text, 7 monochrome text; graphics modes while plotting.
  std::uint8_t video_mode = 3;
  bool is_text_mode() const { return video_mode == 3 || video_mode == 7; }

  // BIOS cursor: 0-based position and the start/end scan lines of its shape.
  int cursor_column = 0;
  int cursor_row = 0;
  std::uint8_t cursor_start = 6;
  std::uint8_t cursor_end = 7;
  // Bit 5 of the start line turns the BIOS cursor off (the toolkit hides it with 56).
  bool cursor_visible() const { return (cursor_start & 0x20) == 0 && cursor_start <= cursor_end; }
  // The insert-mode block (3..8) against the overwrite line (6..7).
  bool cursor_is_block() const { return cursor_end - cursor_start >= 3; }

 private:
  std::array<std::uint8_t, size_bytes> video_{};
  std::uint8_t* base_;
};

}  // namespace platform
