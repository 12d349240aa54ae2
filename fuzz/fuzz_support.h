// What the fuzz targets of the file commands share: a work directory of their own, reading a
// file back, and a headless machine whose program end is an exception the target catches.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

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

}  // namespace fuzz_support
