// System directory files: any bytes parse into whole entries that write back unchanged; a
// name taken from them is a DOS name of the directory itself or nothing; and browsing them,
// reading from them and deleting the first match never faults and leaves every other entry.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>

#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "platform/machine.h"
#include "systems/system_directory.h"
#include "systems/system_file_commands.h"
#include "systems/system_file_names.h"
#include "ui/forms.h"
#include "ui/toolkit.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

struct keys_used_up {};

// A directory of its own, made once and removed at the end: every input is written there as
// the directory file. The commands are given its full path, so the fuzzer's own relative
// paths keep working.
char work_pattern[] = "/tmp/ondaria-sysdir-fuzz-XXXXXX";
char work_file[sizeof work_pattern + 16];

void remove_work_directory() {
  unlink(work_file);
  rmdir(work_pattern);
}

std::string work_directory() {
  static const bool made = [] {
    require(mkdtemp(work_pattern) != nullptr);
    std::snprintf(work_file, sizeof work_file, "%s/SISTEMAS.DIR", work_pattern);
    std::atexit(remove_work_directory);
    return true;
  }();
  static_cast<void>(made);
  return work_pattern;
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs one "Archivo" item with a key script on a fresh headless machine.
void run_command(int item, std::string_view keys) {
  platform::Machine machine;
  machine.exit_handler = [](int) { throw keys_used_up{}; };
  std::ostringstream dump;
  platform::HeadlessFrontend frontend(machine, platform::parse_key_script(keys), dump);
  machine.attach(&frontend);
  ui::Toolkit tk(machine);
  ui::init_forms(tk);
  systems::system_state state;
  systems::init_systems(state);
  systems::iir_edge_marks marks;
  std::string mask = work_directory() + "/*";
  systems::system_context ctx{tk, state, marks, mask, [] {}, [](int, bool) {}};
  try {
    systems::system_file_command(ctx, item);
  } catch (const keys_used_up&) {
    return;  // the command wanted more keys than the script had
  }
  require(tk.window_depth == 0);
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

  const std::string path = work_directory() + "/SISTEMAS.DIR";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // "x" closes a message window and does nothing in a list, so each script goes as far as
  // the file lets it.
  run_command(2, "<Enter>x<PgDn><PgDn><PgUp><Esc>");
  run_command(1, "<Enter>x<Down><Up><Up><PgDn><Enter>xx");
  run_command(3, "<Enter>x<Down><Enter>x");

  // Whatever the delete did, every entry it kept is one of the file's, in the file's order.
  const std::string after = file_text(path);
  const auto left = systems::parse_system_directory(
      std::span(reinterpret_cast<const std::uint8_t*>(after.data()), after.size()));
  std::size_t next = 0;
  for (const systems::system_directory_entry& entry : left) {
    while (next < entries.size() && std::memcmp(&entries[next], &entry, sizeof entry) != 0) ++next;
    require(next < entries.size());
    ++next;
  }
  return 0;
}
