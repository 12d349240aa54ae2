// A framed list of directory entries, two rows an entry, a page at a time: PgUp and PgDn turn
// the pages and, when the list lets the user choose, Up and Down move the highlight round the
// page. The caller paints the entries and acts on the other keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "ui/toolkit.h"

namespace ui {

class paged_list {
 public:
  // Paints the entry at position (0-based, in the whole list) on rows row and row + 1 of the
  // list's window.
  using entry_painter = std::function<void(std::size_t position, int row, bool highlighted)>;

  // Pre: count >= 1, per_page >= 1.
  paged_list(Toolkit& tk, std::size_t count, int per_page, bool choosing, entry_painter paint);

  // Opens the framed window from (x1, y1) to (x2, y1 + 2 * per_page + 1) with the title and
  // the keys footer, and shows the first page.
  void open(int x1, int y1, int x2, std::string_view title);
  void close();

  // Acts on PgUp, PgDn, Up and Down; false for any other scan code.
  bool navigate(std::uint8_t scan_code);

  // The position in the whole list of the highlighted entry.
  std::size_t selected() const { return first_on_page() + static_cast<std::size_t>(selected_); }

 private:
  int page_count() const;
  int on_page() const;
  std::size_t first_on_page() const { return static_cast<std::size_t>(page_) * static_cast<std::size_t>(per_page_); }
  void paint(int k, bool highlighted);
  void draw_page();
  void select(int k);

  Toolkit& tk_;
  const std::size_t count_;
  const int per_page_;
  const bool choosing_;
  const entry_painter paint_;
  int page_ = 0;
  int selected_ = 0;  // on the page
};

}  // namespace ui
