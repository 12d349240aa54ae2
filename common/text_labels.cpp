/*
 * Turns the pixels recorded between begin and end into a label with its box, and later judges
 * against a screen whether that label still stands. end moves ink_ into a new entry beside the
 * value each pixel held, and stands compares those values with the pixels it is given. shown
 * filters the list and drops nothing.
 */
#include "common/text_labels.h"

#include <algorithm>
#include <limits>

namespace common {

void TextLabels::end(std::string_view text, std::uint8_t colour, const std::vector<std::uint8_t>& pixels,
                     int width) {
  // Recording stops even for a blank text that makes no label; begin empties the ink left over.
  recording_ = false;
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos || ink_.empty() || width <= 0) return;
  const std::size_t last = text.find_last_not_of(' ');
  entry e;
  e.label.text = std::string(text.substr(first, last - first + 1));
  e.label.colour = colour;
  // The box starts inside out, so the first pixel sets all four edges.
  e.label.left = e.label.top = std::numeric_limits<int>::max();
  e.label.right = e.label.bottom = -1;
  // A pixel written twice would weigh double in stands, and unique removes only neighbours.
  std::sort(ink_.begin(), ink_.end());
  ink_.erase(std::unique(ink_.begin(), ink_.end()), ink_.end());
  for (const std::size_t pixel : ink_) {
    const int x = static_cast<int>(pixel % static_cast<std::size_t>(width));
    const int y = static_cast<int>(pixel / static_cast<std::size_t>(width));
    e.label.left = std::min(e.label.left, x);
    e.label.right = std::max(e.label.right, x);
    e.label.top = std::min(e.label.top, y);
    e.label.bottom = std::max(e.label.bottom, y);
    e.left_behind.push_back(pixels[pixel]);
  }
  e.ink = std::move(ink_);
  ink_.clear();
  // A text drawn again from the same corner replaces the one before it.
  std::erase_if(labels_, [&](const entry& old) {
    return old.label.left == e.label.left && old.label.top == e.label.top;
  });
  // Pruning comes before the push, so the new text is not judged.
  if (labels_.size() >= prune_above)
    std::erase_if(labels_, [&](const entry& old) { return !stands(old, pixels); });
  labels_.push_back(std::move(e));
}

bool TextLabels::stands(const entry& e, const std::vector<std::uint8_t>& pixels) const {
  // An ink of 8 pixels needs 6 kept; an index beyond a smaller screen counts as lost.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < e.ink.size(); ++i)
    if (e.ink[i] < pixels.size() && pixels[e.ink[i]] == e.left_behind[i]) ++kept;
  // Three quarters: a line through a text leaves it readable, a clear does not.
  return kept * 4 >= e.ink.size() * 3;
}

std::vector<text_label> TextLabels::shown(const std::vector<std::uint8_t>& pixels) const {
  std::vector<text_label> labels;
  for (const entry& e : labels_)
    if (stands(e, pixels)) labels.push_back(e.label);
  return labels;
}

}  // namespace common
