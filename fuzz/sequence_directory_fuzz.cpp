// Directory files: any bytes parse into whole records that write back unchanged; a name
// taken from them is a DOS name of the directory itself or nothing; and browsing them,
// paging through and deleting the first match, never faults and leaves every other record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "fuzz/fuzz_support.h"
#include "signals/files/sequence_directory.h"
#include "signals/files/sequence_file_command.h"
#include "ui/toolkit.h"

namespace {

using fuzz_support::file_text;
using fuzz_support::require;

const fuzz_support::work_directory& work() {
  static const fuzz_support::work_directory directory("SECUENS.DIR");
  return directory;
}

// Runs one file command with a key script on a fresh headless machine.
void run_command(int item, std::string_view keys) {
  fuzz_support::headless_run run(keys);
  signals::sequence_state state;
  signals::init_sequences(state);
  std::string mask = work().path() + "/*";
  signals::print_form_memory print;
  fuzz_support::require_balanced_windows(run, [&](ui::Toolkit& tk) {
    signals::sequence_context ctx{tk, state, {}};
    signals::sequence_file_command(ctx, mask, print, item);
  });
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

  const std::string path = work().file();
  fuzz_support::write_file(path, data, size);
  // "x" closes a message window and does nothing in a list, so each script goes as far as
  // the file lets it.
  run_command(2, "<Enter>x<PgDn><PgDn><PgUp><Esc>");
  run_command(1, "<Enter>x<Down><Up><Up><PgDn><Esc>");
  run_command(3, "<Enter>x<Down><Enter>x");

  // Whatever the delete did, every record it kept is one of the file's, in the file's order.
  fuzz_support::require_kept_in_order(records, signals::parse_directory(fuzz_support::bytes_of(file_text(path))));
  return 0;
}
