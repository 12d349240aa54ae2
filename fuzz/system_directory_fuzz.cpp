// System directory files: any bytes parse into whole entries that write back unchanged; a
// name taken from them is a DOS name of the directory itself or nothing; and browsing them,
// reading from them and deleting the first match never faults and leaves every other entry.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "fuzz/fuzz_support.h"
#include "systems/files/system_directory.h"
#include "systems/files/system_file_commands.h"
#include "systems/files/system_file_names.h"
#include "ui/toolkit.h"

namespace {

using fuzz_support::file_text;
using fuzz_support::require;

const fuzz_support::work_directory& work() {
  static const fuzz_support::work_directory directory("SISTEMAS.DIR");
  return directory;
}

// Runs one "Archivo" item with a key script on a fresh headless machine.
void run_command(int item, std::string_view keys) {
  fuzz_support::headless_run run(keys);
  systems::system_state state;
  systems::init_systems(state);
  systems::iir_edge_marks marks;
  std::string mask = work().path() + "/*";
  fuzz_support::require_balanced_windows(run, [&](ui::Toolkit& tk) {
    systems::system_context ctx{tk, state, marks, mask, [] {}, [](int, bool) {}};
    systems::system_file_command(ctx, item);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto entries = systems::parse_system_directory(bytes);
  constexpr std::size_t entry_size = sizeof(systems::system_directory_entry);
  require(entries.size() == size / entry_size);
  const std::string image = systems::system_directory_bytes(entries);
  require(image.size() == entries.size() * entry_size && std::memcmp(image.data(), data, image.size()) == 0);

  for (const systems::system_directory_entry& entry : entries) {
    require(entry.name.size() <= 13 && entry.date.size() <= 20 && entry.comment.size() <= 50);
    if (const auto name = systems::listed_file_name(entry)) {
      require(!name->empty() && name->find_first_of("/\\:*?") == std::string::npos);
      require(*name != "." && *name != "..");
      require(systems::names_same_file(entry.name.view(), *name));
    }
    static_cast<void>(systems::entry_matches(entry.name.view(), entry));
  }

  const std::string path = work().file();
  fuzz_support::write_file(path, data, size);
  // "x" closes a message window and does nothing in a list, so each script goes as far as
  // the file lets it.
  run_command(2, "<Enter>x<PgDn><PgDn><PgUp><Esc>");
  run_command(1, "<Enter>x<Down><Up><Up><PgDn><Enter>xx");
  run_command(3, "<Enter>x<Down><Enter>x");

  // Whatever the delete did, every entry it kept is one of the file's, in the file's order.
  fuzz_support::require_kept_in_order(entries, systems::parse_system_directory(fuzz_support::bytes_of(file_text(path))));
  return 0;
}
