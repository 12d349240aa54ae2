/*
 * Shows the matching directory entries in a paged window and returns the position of the chosen
 * one. The class draws the entries and reads the keys, while ui::paged_list keeps the page and
 * highlight and calls back to draw each entry. It holds views of the caller's arrays, which must
 * outlive the call.
 */
#include "systems/files/system_directory_list.h"

#include <algorithm>
#include <string>

#include "ui/paged_list.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace systems {
namespace {


constexpr int list_x1 = 1, list_y1 = 6, list_x2 = 80;
constexpr std::uint8_t plain_attr = 7, bright_attr = 15;
constexpr int name_column = 2, date_column = 30, comment_column = 2;
// The cells between the frame sides of the 80-column window.
constexpr int row_cells = 78;
// The title may reach the right corner: offset 3 and two blanks leave 76 characters.
constexpr std::size_t longest_title_mask = 76;
constexpr std::uint8_t escape_key = 27, enter_key = 13;

// The drawing callback holds `this`, so an object must not be copied or moved once built. list_ is
// declared last so that the members the callback uses are set before it is constructed.
class directory_list {
 public:
  directory_list(ui::Toolkit& tk, std::span<const system_directory_entry> entries,
                 std::span<const std::size_t> matching, list_use use)
      : tk_(tk),
        entries_(entries),
        matching_(matching),
        use_(use),
        list_(tk, matching.size(), entries_per_page, use == list_use::choose,
              [this](std::size_t position, int row, bool highlighted) { draw_entry(position, row, highlighted); }) {}

  std::optional<std::size_t> run(std::string_view mask) {
    // A long path keeps its end, where the mask is.
    const std::string_view shown = mask.substr(mask.size() - std::min(mask.size(), longest_title_mask));
    list_.open(list_x1, list_y1, list_x2, " " + std::string(shown) + " ");
    std::optional<std::size_t> chosen;
    // The work is in the condition: each call handles one key, until one ends the list.
    while (!handle_key(chosen)) {
    }
    list_.close();
    return chosen;
  }

 private:
  void draw_entry(std::size_t position, int row, bool highlighted) {
    // Two steps: the list counts positions among the matches, and matching_ turns one into an
    // index of entries_.
    const system_directory_entry& entry = entries_[matching_[position]];
    const std::uint8_t row_attr = highlighted ? tk_.colours[1] : plain_attr;
    // An entry takes two rows, so a full page of eight fills 16, and both are painted so that the
    // highlight covers the comment too.
    ui::paint_row(tk_, 1, row, row_attr, row_cells);
    ui::paint_row(tk_, 1, row + 1, row_attr, row_cells);
    ui::write_at(tk_, name_column, row, entry.name.view());
    ui::write_at(tk_, date_column, row, entry.date.view());
    ui::write_at(tk_, comment_column, row + 1, entry.comment.view());
    // After the plain painting, which would otherwise cover it, name and date are brightened over
    // their own lengths. A highlighted entry keeps one colour across the row.
    if (!highlighted) {
      ui::paint_row(tk_, name_column, row, bright_attr, static_cast<int>(entry.name.size()));
      ui::paint_row(tk_, date_column, row, bright_attr, static_cast<int>(entry.date.size()));
    }
  }

  // True when the list ends; chosen is set by Enter.
  bool handle_key(std::optional<std::size_t>& chosen) {
    const std::uint8_t key = ui::read_key(tk_);
    // Extended keys go to the list for paging and moving and never end it, so their codes are not
    // compared with Escape or Enter.
    if (tk_.extended_key) {
      list_.navigate(key);
      return false;
    }
    if (key == escape_key) return true;
    // When browsing, Enter falls through and is ignored.
    if (key == enter_key && use_ == list_use::choose) {
      // Turned back into an index of the full list: with matches 2, 5, 9 and the second one
      // highlighted, the result is 5.
      chosen = matching_[list_.selected()];
      return true;
    }
    return false;
  }

  ui::Toolkit& tk_;
  std::span<const system_directory_entry> entries_;
  std::span<const std::size_t> matching_;
  const list_use use_;
  ui::paged_list list_;
};

}  // namespace

std::optional<std::size_t> show_directory_list(ui::Toolkit& tk, std::string_view mask,
                                               std::span<const system_directory_entry> entries,
                                               std::span<const std::size_t> matching, list_use use) {
  // The temporary lives until run returns, so the callback's `this` stays valid during the whole
  // showing.
  return directory_list(tk, entries, matching, use).run(mask);
}

}  // namespace systems
