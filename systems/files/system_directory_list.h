// The entries of a directory file that match a mask, eight to a page in a full-width window:
// each entry on two rows (name and date, then comment), the page and the number of pages in
// the frame. Browsing only, or choosing one entry with a highlight moved by Up and Down.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "systems/design/system_record.h"
#include "ui/toolkit.h"

namespace systems {

inline constexpr int entries_per_page = 8;

enum class list_use { browse, choose };

// Shows entries[matching[k]] under the title " mask " until Esc (nothing chosen; in browse
// mode the only way out) or, when choosing, Enter on the highlighted entry: the index into
// entries of that entry. Pre: matching is not empty and holds indices into entries.
std::optional<std::size_t> show_directory_list(ui::Toolkit& tk, std::string_view mask,
                                               std::span<const system_directory_entry> entries,
                                               std::span<const std::size_t> matching, list_use use);

}  // namespace systems
