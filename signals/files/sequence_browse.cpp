// "Leer secuencia", "Directorio" and "Borrar secuencia": a mask typed in a window, then the
// matching records of the directory file, eight to a page.
#include <algorithm>
#include <span>
#include <vector>

#include "common/cp437.h"
#include "platform/bios_keys.h"
#include "platform/dos_path.h"
#include "platform/dos_record_file.h"
#include "platform/dos_safe_replace.h"
#include "signals/files/sequence_directory.h"
#include "signals/files/sequence_file.h"
#include "signals/files/sequence_file_command.h"
#include "signals/files/sequence_file_names.h"
#include "ui/dialog_windows.h"
#include "ui/messages.h"
#include "ui/paged_list.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace signals {
namespace {


// The typed mask is cut to this length before it is remembered and used.
constexpr std::size_t mask_capacity = 75;
constexpr int mask_width = 76;
// Each record takes two rows, name and date above the comment, so a page fills 16 rows.
constexpr int records_per_page = 8;
constexpr std::uint8_t plain_attr = 7, bright_attr = 15;
constexpr int name_column = 2, date_column = 55, comment_column = 2;
constexpr int bar_cells = 78;
constexpr std::size_t longest_title_mask = 77;  // a title may reach one cell past the corner
// Set by browse_sequences itself when the directory file holds no whole record, so that this case
// goes through the same error window as a failed read.
constexpr platform::dos_code empty_directory_code = 255;
constexpr std::uint8_t escape_key = 27, enter_key = 13;

// The list may start on the same row as the name box because the box is closed before the list
// opens.
struct browse_layout {
  ui::window_box name_box;
  const char* title;  // UTF-8
  int list_top;
};

browse_layout layout_of(browse_mode mode) {
  switch (mode) {
    case browse_mode::read: return {{1, 6, 80, 8}, " Nombre del fichero ", 6};
    case browse_mode::list: return {{1, 7, 80, 9}, " Máscara ", 7};
    case browse_mode::remove: break;
  }
  return {{1, 8, 80, 10}, " Nombre del fichero ", 8};
}

// Only "*" counts: a name with "?" in it is taken as the name of one file.
bool has_wildcard(std::string_view text) { return text.find('*') != std::string_view::npos; }

// Reads path into the working record and, when that worked, into the current slot.
void read_into_current_slot(sequence_context& ctx, std::string_view path) {
  // The file goes into sequences[0] first, so a failed read leaves the current slot with the
  // sequence it had.
  tipo_secuencia& work = ctx.seq.sequences[0];
  if (read_sequence_file(ctx.tk, path, work) == platform::dos_ok)
    copy_sequence(work, ctx.seq.sequences[ctx.seq.current_slot]);
}

// The directory file rewritten without the chosen name, then the file itself deleted.
void delete_listed(ui::Toolkit& tk, const std::string& directory, std::span<const directory_record> all,
                   const directory_record& chosen) {
  // The steps go from the check of the name to the directory file and then to the sequence file.
  // If the rewrite fails, the sequence file is not deleted and stays available.
  const auto file_name = listed_file_name(chosen);
  if (!file_name) {
    ui::show_sequence_io_error(tk, platform::dos_file_not_found);
    return;
  }
  // The whole directory is passed, not just the records that matched the mask, because the others
  // have to be kept. Each record in it that names the chosen file is dropped, duplicates included.
  const platform::dos_code code = platform::rewrite_kept_records(
      directory_file_in(directory), all,
      [&chosen](const directory_record& record) { return !names_same_file(record.name.view(), chosen.name.view()); });
  if (code != platform::dos_ok) {
    ui::show_sequence_io_error(tk, code);
    return;
  }
  delete_sequence_file(tk, directory + *file_name);
}

// Shows the matching records and acts on the one selected. It needs at least one match, since
// record_at(list_.selected()) has no test for an empty list; browse_sequences returns before
// building it when there is none. The callback given to list_ captures this, so the object must
// stay where it was built.
class directory_browser {
 public:
  // The count comes from the member matching_, as the parameter has already been moved from when
  // list_ is built.
  directory_browser(sequence_context& ctx, browse_mode mode, std::string directory,
                    std::vector<directory_record> all, std::vector<std::size_t> matching)
      : ctx_(ctx),
        tk_(ctx.tk),
        mode_(mode),
        directory_(std::move(directory)),
        all_(std::move(all)),
        matching_(std::move(matching)),
        list_(tk_, matching_.size(), records_per_page, mode_ != browse_mode::list,
              [this](std::size_t position, int row, bool highlighted) { draw_record(position, row, highlighted); }) {}

  void run(std::string_view mask, int list_top) {
    // With its two blanks the longest title takes 79 cells.
    list_.open(1, list_top, 80, " " + std::string(mask.substr(0, std::min(mask.size(), longest_title_mask))) + " ");
    // A read or a deletion runs inside handle_key, so the list is still open while it works and
    // while its errors are shown.
    while (handle_key()) {
    }
    list_.close();
  }

 private:
  // Two steps: a list position gives an index into all_. With matching_ holding 2 and 5, position
  // 1 is record 5.
  const directory_record& record_at(std::size_t position) const { return all_[matching_[position]]; }

  void draw_record(std::size_t position, int row, bool highlighted) {
    const directory_record& record = record_at(position);
    ui::paint_row(tk_, 1, row, plain_attr, bar_cells);
    ui::paint_row(tk_, 1, row + 1, plain_attr, bar_cells);
    ui::write_at_attr(tk_, name_column, row, record.name.view(), bright_attr);
    ui::write_at_attr(tk_, date_column, row, record.date.view(), bright_attr);
    ui::write_at(tk_, comment_column, row + 1, record.comment.view());
    // The bar is painted after the texts, because the bright attribute of the name and date would
    // otherwise leave gaps in it.
    if (highlighted) {
      ui::paint_row(tk_, 1, row, tk_.colours[1], bar_cells);
      ui::paint_row(tk_, 1, row + 1, tk_.colours[1], bar_cells);
    }
  }

  // False when the browse ends.
  bool handle_key() {
    const std::uint8_t key = ui::read_key(tk_);
    // Characters and scan codes share the same numbers, so they are told apart first: 59 is F1 as
    // a scan code but ";" as a character.
    if (!tk_.extended_key) {
      if (key == escape_key) return false;
      if (key == enter_key && mode_ == browse_mode::remove) {
        delete_listed(tk_, directory_, all_, record_at(list_.selected()));
        // The browse ends after a deletion, as all_ and matching_ are fixed and would still show
        // the deleted record.
        return false;
      }
      return true;
    }
    namespace scan = platform::scan;
    if (!list_.navigate(key) && mode_ == browse_mode::read && key >= scan::f1 && key <= scan::f4) {
      // F1 to F4 choose slots 1 to 4: F3 is 61 - 59 + 1 = 3. The slot is set before the read
      // because read_into_current_slot copies to it, and it stays chosen even if the read fails.
      ctx_.seq.current_slot = key - scan::f1 + 1;
      read_listed(record_at(list_.selected()));
      return false;
    }
    return true;
  }

  void read_listed(const directory_record& record) {
    const auto file_name = listed_file_name(record);
    if (!file_name) {
      ui::show_sequence_io_error(tk_, platform::dos_file_not_found);
      return;
    }
    read_into_current_slot(ctx_, directory_ + *file_name);
  }

  sequence_context& ctx_;
  ui::Toolkit& tk_;
  const browse_mode mode_;
  const std::string directory_;
  const std::vector<directory_record> all_;  // every record of the file
  const std::vector<std::size_t> matching_;  // indices into all_ of the records shown
  // Declared last so that it is built after the members its arguments and callback use, and
  // destroyed before them.
  ui::paged_list list_;
};

}  // namespace

// directory_mask serves both ways: it is the text first offered and it keeps what the user
// confirmed, even if the browse then fails. Escaping the input leaves it unchanged, as the editing
// is done on a copy.
void browse_sequences(sequence_context& ctx, std::string& directory_mask, browse_mode mode) {
  ui::Toolkit& tk = ctx.tk;
  const browse_layout layout = layout_of(mode);
  ui::open_titled_window(tk, layout.name_box, common::utf8_to_cp437(layout.title));
  std::string typed = directory_mask;
  const bool confirmed = ui::edit_window_text(tk, typed, mask_width);
  ui::close_window(tk);
  if (!confirmed) return;
  directory_mask = typed.substr(0, std::min(typed.size(), mask_capacity));

  const auto target = browse_mask(directory_mask);
  if (!target.ok()) {
    ui::show_sequence_io_error(tk, target.code);
    return;
  }
  const platform::dos_path_parts parts = platform::split_path(target.value);
  const std::string name = parts.name + parts.extension;
  // A full name is read directly into the slot already current, without consulting the directory
  // file, so a sequence with no record there can be read too.
  if (mode == browse_mode::read && !has_wildcard(name)) {
    read_into_current_slot(ctx, parts.directory + padded_base(name) + std::string(sequence_extension));
    return;
  }

  const std::string mask = name + std::string(sequence_extension);
  directory_contents contents = load_directory(directory_file_in(parts.directory));
  if (contents.code == platform::dos_ok && contents.empty_file) contents.code = empty_directory_code;
  if (contents.code != platform::dos_ok) {
    ui::show_sequence_io_error(tk, contents.code);
    return;
  }
  // Only a notice: the browse goes on with the records that were loaded.
  if (contents.overfull) ui::show_message(tk, ui::message::directory_full);
  // Indices are collected instead of copies because a deletion needs the full set of records as
  // well.
  std::vector<std::size_t> matching;
  for (std::size_t i = 0; i < contents.records.size(); ++i)
    if (name_matches(mask, contents.records[i].name.view())) matching.push_back(i);
  if (matching.empty()) {
    ui::show_sequence_io_error(tk, platform::dos_file_not_found);
    return;
  }
  directory_browser(ctx, mode, parts.directory, std::move(contents.records), std::move(matching))
      .run(parts.directory + mask, layout.list_top);
}

}  // namespace signals
