/*
 * Shows a long list one page at a time in a framed window. open builds the frame and draws a page;
 * navigate then turns scan codes into page turns, which redraw the whole window through draw_page,
 * or highlight moves, which repaint only the old and the new entry through select. Both work on
 * page_ and selected_, from which the entry's position in the whole list is computed.
 */
#include "ui/paged_list.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/cp437.h"
#include "platform/bios_keys.h"
#include "ui/numbers.h"
#include "ui/windows.h"

namespace ui {
namespace {

using common::operator""_cp;

constexpr std::uint8_t plain_attr = 7, bright_attr = 15;
constexpr int title_offset = 3, keys_footer_offset = 45, page_footer_offset = 5;

}  // namespace

paged_list::paged_list(Toolkit& tk, std::size_t count, int per_page, bool choosing, entry_painter paint)
    : tk_(tk), count_(count), per_page_(per_page), choosing_(choosing), paint_(std::move(paint)) {}

void paged_list::open(int x1, int y1, int x2, std::string_view title) {
  tk_.next_window_framed = true;
  // Two rows an entry plus the two frame rows: 5 entries from y1 = 3 end at y2 = 14.
  open_window(tk_, x1, y1, x2, y1 + 2 * per_page_ + 1);
  draw_single_frame(tk_, bright_attr);
  set_title(tk_, title_offset, title, bright_attr);
  set_footer(tk_, keys_footer_offset, " <PgUp,PgDwn> Más, <ESC> Salir "_cp, bright_attr);
  draw_page();
}

void paged_list::close() { close_window(tk_); }

bool paged_list::navigate(std::uint8_t scan_code) {
  namespace scan = platform::scan;
  switch (scan_code) {
    case scan::page_up:
      if (page_ > 0) {
        --page_;
        draw_page();
      }
      // True even on the first page, where nothing moves: the key still counts as handled.
      return true;
    case scan::page_down:
      if (page_ + 1 < page_count()) {
        ++page_;
        draw_page();
      }
      return true;
    case scan::up:
      if (choosing_) select(selected_ - 1);
      return true;
    case scan::down:
      if (choosing_) select(selected_ + 1);
      return true;
    default: return false;
  }
}

int paged_list::page_count() const {
  // Rounds up, so a partly filled last page counts: 11 entries at 5 a page give 15 / 5 = 3.
  return static_cast<int>((count_ + static_cast<std::size_t>(per_page_) - 1) / static_cast<std::size_t>(per_page_));
}

int paged_list::on_page() const {
  return static_cast<int>(std::min(static_cast<std::size_t>(per_page_), count_ - first_on_page()));
}

void paged_list::paint(int k, bool highlighted) {
  paint_(first_on_page() + static_cast<std::size_t>(k), 2 * k + 1, highlighted);
}

void paged_list::draw_page() {
  clear_window(tk_, ' ', plain_attr);
  const std::string footer = " " + int_text(page_ + 1) + "/" + int_text(page_count()) + " ";
  set_footer(tk_, page_footer_offset, footer, plain_attr);
  // Wipes what a longer page footer left.
  set_footer(tk_, page_footer_offset + static_cast<int>(footer.size()), "──"_cp, bright_attr);
  // Reset before the loop, which compares k with it to highlight the top entry.
  selected_ = 0;
  for (int k = 0; k < on_page(); ++k) paint(k, choosing_ && k == selected_);
}

void paged_list::select(int k) {
  paint(selected_, false);
  // Adding on_page() first keeps the remainder from going negative: on a page of 5, -1 becomes 4
  // and 5 becomes 0.
  selected_ = (k + on_page()) % on_page();
  paint(selected_, true);
}

}  // namespace ui
