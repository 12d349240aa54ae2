/*
 * Shows directory entries page by page in a framed window and, when choosing, returns the one
 * picked with Enter. run draws the first page and then leaves the work to handle_key until it
 * returns true; page_ and selected_ are the state between keys, and selected_ counts within the
 * page. Entries are reached through the list of matching indices, so the result is an index into
 * the full entry list, not into the matches.
 */
#include "systems/system_directory_list.h"

#include <algorithm>
#include <string>

#include "common/cp437.h"
#include "platform/bios_keys.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace systems {
namespace {

using common::operator""_cp;

constexpr int list_x1 = 1, list_y1 = 6, list_x2 = 80;
// Two rows per entry plus the frame's top and bottom: 8 entries a page, say, would need 16 rows
// inside and end at row 23.
constexpr int list_y2 = list_y1 + 2 * entries_per_page + 1;
constexpr std::uint8_t plain_attr = 7, bright_attr = 15;
constexpr int name_column = 2, date_column = 30, comment_column = 2;
constexpr int row_cells = 78;
constexpr int title_offset = 3, keys_footer_offset = 45, page_footer_offset = 5;
// The title may reach the right corner: offset 3 and two blanks leave 76 characters.
constexpr std::size_t longest_title_mask = 76;
constexpr std::uint8_t escape_key = 27, enter_key = 13;

class directory_list {
 public:
  directory_list(ui::Toolkit& tk, std::span<const system_directory_entry> entries,
                 std::span<const std::size_t> matching, list_use use)
      : tk_(tk), entries_(entries), matching_(matching), use_(use) {}

  std::optional<std::size_t> run(std::string_view mask) {
    tk_.next_window_framed = true;
    ui::open_window(tk_, list_x1, list_y1, list_x2, list_y2);
    ui::draw_single_frame(tk_, bright_attr);
    // A long path keeps its end, where the mask is.
    const std::string_view shown = mask.substr(mask.size() - std::min(mask.size(), longest_title_mask));
    ui::set_title(tk_, title_offset, " " + std::string(shown) + " ", bright_attr);
    ui::set_footer(tk_, keys_footer_offset, " <PgUp,PgDwn> Más, <ESC> Salir "_cp, bright_attr);
    draw_page();
    std::optional<std::size_t> chosen;
    while (!handle_key(chosen)) {
    }
    ui::close_window(tk_);
    return chosen;
  }

 private:
  bool choosing() const { return use_ == list_use::choose; }
  int page_count() const {
    // Rounds up: 9 matches at 4 a page give (9 + 3) / 4 = 3 pages.
    return (static_cast<int>(matching_.size()) + entries_per_page - 1) / entries_per_page;
  }
  int on_page() const {
    // Smaller on a last page that is not full: in the same case page_ 2 has 9 - 8 = 1 entry.
    return std::min(entries_per_page, static_cast<int>(matching_.size()) - page_ * entries_per_page);
  }
  std::size_t index_of(int k) const { return matching_[static_cast<std::size_t>(page_ * entries_per_page + k)]; }

  void draw_entry(int k, bool highlighted) {
    const system_directory_entry& entry = entries_[index_of(k)];
    // Entry 0 takes rows 1 and 2, entry 1 rows 3 and 4.
    const int row = 2 * k + 1;
    const std::uint8_t row_attr = highlighted ? tk_.colours[1] : plain_attr;
    ui::paint_row(tk_, 1, row, row_attr, row_cells);
    ui::paint_row(tk_, 1, row + 1, row_attr, row_cells);
    ui::write_at(tk_, name_column, row, entry.name.view());
    ui::write_at(tk_, date_column, row, entry.date.view());
    ui::write_at(tk_, comment_column, row + 1, entry.comment.view());
    // A highlighted entry keeps one colour across both rows; otherwise name and date stand out
    // from the comment.
    if (!highlighted) {
      ui::paint_row(tk_, name_column, row, bright_attr, static_cast<int>(entry.name.size()));
      ui::paint_row(tk_, date_column, row, bright_attr, static_cast<int>(entry.date.size()));
    }
  }

  void draw_page() {
    ui::clear_window(tk_, ' ', plain_attr);
    const std::string footer = " " + ui::int_text(page_ + 1) + "/" + ui::int_text(page_count()) + " ";
    ui::set_footer(tk_, page_footer_offset, footer, plain_attr);
    // Wipes what a longer page footer left.
    ui::set_footer(tk_, page_footer_offset + static_cast<int>(footer.size()), "──"_cp, bright_attr);
    // A new page starts from its first entry, since the old position may not exist on a shorter
    // one.
    selected_ = 0;
    for (int k = 0; k < on_page(); ++k) draw_entry(k, choosing() && k == selected_);
  }

  void select(int k) {
    draw_entry(selected_, false);
    // Wraps within the page: on 5 entries, -1 gives (-1 + 5) % 5 = 4 and 5 gives 0. Without the
    // added count the remainder of -1 would stay negative.
    selected_ = (k + on_page()) % on_page();
    draw_entry(selected_, true);
  }

  // True when the list ends; chosen is set by Enter.
  bool handle_key(std::optional<std::size_t>& chosen) {
    const std::uint8_t key = ui::read_key(tk_);
    // Extended keys report scan codes that coincide with letters: Up is 72, as is 'H'. Hence the
    // split before any comparison.
    if (!tk_.extended_key) {
      if (key == escape_key) return true;
      if (key == enter_key && choosing()) {
        chosen = index_of(selected_);
        return true;
      }
      return false;
    }
    namespace scan = platform::scan;
    if (key == scan::page_up && page_ > 0) {
      --page_;
      draw_page();
    } else if (key == scan::page_down && page_ + 1 < page_count()) {
      ++page_;
      draw_page();
    } else if (choosing() && key == scan::up) {
      select(selected_ - 1);
    } else if (choosing() && key == scan::down) {
      select(selected_ + 1);
    }
    return false;
  }

  ui::Toolkit& tk_;
  std::span<const system_directory_entry> entries_;
  std::span<const std::size_t> matching_;
  const list_use use_;
  int page_ = 0;
  int selected_ = 0;
};

}  // namespace

std::optional<std::size_t> show_directory_list(ui::Toolkit& tk, std::string_view mask,
                                               std::span<const system_directory_entry> entries,
                                               std::span<const std::size_t> matching, list_use use) {
  return directory_list(tk, entries, matching, use).run(mask);
}

}  // namespace systems
