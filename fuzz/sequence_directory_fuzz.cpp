// Directory files: any bytes parse into whole records that write back unchanged; a name
// taken from them is a DOS name of the directory itself or nothing; and browsing them,
// paging through and deleting the first match, never faults and leaves every other record.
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
#include "signals/sequence_directory.h"
#include "signals/sequence_file_command.h"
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
char work_pattern[] = "/tmp/ondaria-directory-fuzz-XXXXXX";
char work_file[sizeof work_pattern + 16];

void remove_work_directory() {
  unlink(work_file);
  rmdir(work_pattern);
}

std::string work_directory() {
  static const bool made = [] {
    require(mkdtemp(work_pattern) != nullptr);
    std::snprintf(work_file, sizeof work_file, "%s/SECUENS.DIR", work_pattern);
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

// Runs one file command with a key script on a fresh headless machine.
void run_command(int item, std::string_view keys) {
  platform::Machine machine;
  machine.exit_handler = [](int) { throw keys_used_up{}; };
  std::ostringstream dump;
  platform::HeadlessFrontend frontend(machine, platform::parse_key_script(keys), dump);
  machine.attach(&frontend);
  ui::Toolkit tk(machine);
  ui::init_forms(tk);
  signals::sequence_state state;
  signals::init_sequences(state);
  signals::sequence_context ctx{tk, state, {}};
  std::string mask = work_directory() + "/*";
  signals::print_form_memory print;
  try {
    signals::sequence_file_command(ctx, mask, print, item);
  } catch (const keys_used_up&) {
    return;  // the command wanted more keys than the script had
  }
  require(tk.window_depth == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto records = signals::parse_directory(bytes);
  require(records.size() == size / 114);
  const std::string image = signals::directory_bytes(records);
  require(image.size() == records.size() * 114 && std::memcmp(image.data(), data, image.size()) == 0);

  for (const signals::directory_record& record : records) {
    require(record.name.size() <= 13 && record.date.size() <= 20 && record.comment.size() <= 78);
    if (const auto name = signals::listed_file_name(record)) {
      require(!name->empty() && name->find_first_of("/\\:*?") == std::string::npos);
      require(*name != "." && *name != "..");
      require(signals::names_same_file(record.name.view(), *name));
    }
    static_cast<void>(signals::name_matches(record.name.view(), record.name.view()));
  }

  const std::string path = work_directory() + "/SECUENS.DIR";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // "x" closes a message window and does nothing in a list, so each script goes as far as
  // the file lets it.
  run_command(2, "<Enter>x<PgDn><PgDn><PgUp><Esc>");
  run_command(1, "<Enter>x<Down><Up><Up><PgDn><Esc>");
  run_command(3, "<Enter>x<Down><Enter>x");

  // Whatever the delete did, every record it kept is one of the file's, in the file's order.
  const std::string after = file_text(path);
  const auto left =
      signals::parse_directory(std::span(reinterpret_cast<const std::uint8_t*>(after.data()), after.size()));
  std::size_t next = 0;
  for (const signals::directory_record& record : left) {
    while (next < records.size() && std::memcmp(&records[next], &record, sizeof record) != 0) ++next;
    require(next < records.size());
    ++next;
  }
  return 0;
}
