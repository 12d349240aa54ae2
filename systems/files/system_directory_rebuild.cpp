#include "systems/files/system_directory_rebuild.h"

#include <array>
#include <cstring>
#include <span>
#include <string>

#include "common/cp437.h"
#include "common/file_comment.h"
#include "platform/dos_directory.h"
#include "platform/dos_files.h"
#include "platform/dos_path.h"
#include "platform/dos_safe_replace.h"
#include "platform/dos_system.h"
#include "systems/files/system_dialog_windows.h"
#include "systems/files/system_directory.h"
#include "systems/files/system_file_names.h"
#include "ui/messages.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace systems {
namespace {

using common::operator""_cp;

constexpr int name_width = 54;

struct file_bytes {
  bool read = false;  // opened and read, and not empty
  tipo_ficha_filtro record;  // the bytes over a fresh record
};

file_bytes read_raw(const std::string& path) {
  file_bytes result;
  result.record = initial_system();
  platform::dos_file file;
  if (file.open(path) != platform::dos_ok) return result;
  std::array<std::uint8_t, full_image_size> buffer{};
  const auto got = file.read_up_to(buffer.data(), buffer.size());
  if (!got.ok() || got.value == 0) return result;
  std::memcpy(static_cast<void*>(&result.record), buffer.data(), got.value);
  result.read = true;
  return result;
}

// The directory of the typed name: the name itself when it is a directory, else the
// directory part of its path (a mask typed is taken for its directory).
platform::dos_result<std::string> directory_of(std::string_view typed) {
  auto expanded = platform::expand_path(platform::with_slashes(typed));
  if (!expanded.ok()) return expanded;
  if (platform::directory_exists(expanded.value)) {
    if (expanded.value.back() != '/') expanded.value += '/';
    return expanded;
  }
  expanded.value = platform::split_path(expanded.value).directory;
  return expanded;
}

// The entry of one system file found in directory (with its trailing "/"): the old entry of
// that name when the file reads, else a new one.
system_directory_entry rebuilt_entry(std::string_view directory, const platform::dos_found_file& found,
                                     std::span<const system_directory_entry> old_entries) {
  const std::string date = stamp_date_text(found.time);
  const std::string entry_name = padded_entry_name(found.name);
  const file_bytes file = read_raw(std::string(directory) + found.name);
  if (!file.read) return make_directory_entry(entry_name, date, "Error en lectura de fichero");
  for (const system_directory_entry& old : old_entries)
    if (names_same_file(old.name.view(), entry_name)) return old;
  const std::string comment = file.record.ncerosi == rescue_mark ? "Sistema que da error de ejecución"_cp
                                                                  : common::unwrapped_comment(file.record.comentario.view());
  return make_directory_entry(entry_name, date, comment);
}

// Writes the entries of the files found, showing each file on the window line; the first
// failure ends it and is given back.
platform::dos_code write_entries(ui::Toolkit& tk, const std::string& directory,
                                 std::span<const system_directory_entry> old_entries,
                                 platform::dos_replacement& rewrite) {
  platform::dos_directory_search search;
  platform::dos_code code = search.find_first(directory + "*" + std::string(system_extension));
  while (code == platform::dos_ok) {
    const platform::dos_found_file& found = search.found();
    ui::clear_window(tk, ' ', tk.text_attr);
    ui::write_at(tk, 1, 1, "   Tratando fichero " + found.name + " ...");
    const system_directory_entry entry = rebuilt_entry(directory, found, old_entries);
    code = rewrite.write(&entry, sizeof entry);
    if (code != platform::dos_ok) return code;
    code = search.find_next();
  }
  return code == platform::dos_no_more_files ? platform::dos_ok : code;
}

}  // namespace

void rebuild_system_directory(system_context& ctx) {
  ui::Toolkit& tk = ctx.tk;
  const ui::window_scope windows(tk);
  ui::open_titled_window(tk, name_box, " Directorio a actualizar ");
  std::string typed = ctx.directory_mask;
  if (!ui::edit_window_text(tk, typed, name_width)) return;
  ctx.directory_mask = typed;
  ui::retitle_window(tk, " Actualizando directorio ");

  const auto directory = directory_of(typed);
  if (!directory.ok()) {
    ui::show_io_error(tk, directory.code);
    return;
  }
  const std::string path = system_directory_path(directory.value);
  const system_directory_contents old = load_system_directory(path);
  if (old.code != platform::dos_ok && old.code != platform::dos_file_not_found) {
    ui::show_io_error(tk, old.code);
    return;
  }
  platform::dos_replacement rewrite;
  platform::dos_code code = rewrite.begin(path);
  if (code == platform::dos_ok) code = write_entries(tk, directory.value, old.entries, rewrite);
  if (code == platform::dos_ok) code = rewrite.commit();
  ui::show_io_error(tk, code);  // an uncommitted rewrite leaves the old directory file
}

}  // namespace systems
