// The texts drawn on the graphics screen, remembered beside its pixels: a front-end that
// cannot show the pixels sharply (braille in a terminal) shows these texts as characters at
// their place instead, so that axis values and the cursor's read-outs stay readable.
//
// A text is known by the pixels it wrote. It counts as shown while most of them still hold
// what it left there (a cursor line crossing it does not hide it); a bar or clear over it, or
// another text drawn from the same corner, takes it away.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

struct text_label {
  std::string text;  // code page 437, without leading or trailing blanks
  std::uint8_t colour = 0;
  // The box of its ink, in pixels, edges included.
  int left = 0, top = 0, right = 0, bottom = 0;
};

class TextLabels {
 public:
  // Between begin and end every pixel written counts as the text's ink.
  void begin() {
    recording_ = true;
    ink_.clear();
  }
  bool recording() const { return recording_; }
  void record(std::size_t pixel) { ink_.push_back(pixel); }
  // Pre: begin was called. pixels is the screen after the text (width columns a row).
  void end(std::string_view text, std::uint8_t colour, const std::vector<std::uint8_t>& pixels, int width);

  // The texts still shown on that screen, oldest first.
  std::vector<text_label> shown(const std::vector<std::uint8_t>& pixels) const;
  void clear() { labels_.clear(); }

 private:
  struct entry {
    text_label label;
    std::vector<std::size_t> ink;
    std::vector<std::uint8_t> left_behind;  // what each ink pixel held after the text
  };
  bool stands(const entry& e, const std::vector<std::uint8_t>& pixels) const;

  // Texts kept before those no longer shown are pruned: a plot draws a few dozen.
  static constexpr std::size_t prune_above = 256;

  bool recording_ = false;
  std::vector<std::size_t> ink_;
  std::vector<entry> labels_;
};

}  // namespace common
