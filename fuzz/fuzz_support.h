// What the fuzz targets of the file commands share: a work directory of their own, writing
// and reading a file, the check of what a delete kept, and a headless machine whose program end is an exception the target catches.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "platform/machine.h"
#include "ui/forms.h"
#include "ui/toolkit.h"

namespace fuzz_support {

inline void require(bool condition) {
  if (!condition) std::abort();
}

// Thrown when a command asks for more keys than its script holds.
struct keys_used_up {};

// A directory made once per process and removed at its end, holding one file of the given
// name. Commands are given its full path, so the fuzzer's own relative paths keep working.
class work_directory {
 public:
  explicit work_directory(const char* file_name) {
    require(mkdtemp(pattern_) != nullptr);
    std::snprintf(file_, sizeof file_, "%s/%s", pattern_, file_name);
    current() = this;
    std::atexit([] {
      unlink(current()->file_);
      rmdir(current()->pattern_);
    });
  }
  std::string path() const { return pattern_; }
  std::string file() const { return file_; }

 private:
  static work_directory*& current() {
    static work_directory* instance = nullptr;
    return instance;
  }
  char pattern_[40] = "/tmp/ondaria-fuzz-XXXXXX";
  char file_[64] = {};
};

inline std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Every record of after is one of before, in before's order: what a delete may leave.
template <class Record>
void require_kept_in_order(const std::vector<Record>& before, const std::vector<Record>& after) {
  std::size_t next = 0;
  for (const Record& record : after) {
    while (next < before.size() && std::memcmp(&before[next], &record, sizeof record) != 0) ++next;
    require(next < before.size());
    ++next;
  }
}

inline std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A machine on the headless front-end playing keys, with a toolkit ready for forms.
struct headless_run {
  explicit headless_run(std::string_view keys)
      : frontend(machine, platform::parse_key_script(keys), dump), tk(machine) {
    machine.exit_handler = [](int) { throw keys_used_up{}; };
    machine.attach(&frontend);
    ui::init_forms(tk);
  }
  platform::Machine machine;
  std::ostringstream dump;
  platform::HeadlessFrontend frontend;
  ui::Toolkit tk;
};

// Runs command on the run's toolkit; a command cut short by the end of the keys is fine,
// one that returns must have closed every window it opened.
template <class Command>
void require_balanced_windows(headless_run& run, Command&& command) {
  try {
    command(run.tk);
  } catch (const keys_used_up&) {
    return;  // the command wanted more keys than the script had
  }
  require(run.tk.window_depth == 0);
}

}  // namespace fuzz_support
