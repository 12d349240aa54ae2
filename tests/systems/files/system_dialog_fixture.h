// Shared by the system file dialog and listing tests: a toolkit on a headless machine whose
// clock reads Wednesday 3 July 2024, the current system and the saved specification, and a
// fresh temporary directory that is the current directory while a test runs, with the
// printer device a file in it. Screens are caught with <CtrlAlt> in a key script: the screen
// as it is when the next key is read.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/cp437.h"
#include "platform/clock.h"
#include "support/exact_key_run.h"
#include "support/headless_machine.h"
#include "systems/design/iir_types.h"
#include "systems/design/system_record.h"
#include "systems/files/system_file.h"
#include "systems/system_context.h"
#include "ui/forms.h"
#include "ui/toolkit.h"

namespace system_dialog_test {

using common::operator""_cp;

// The record bytes of a directory entry, written here field by field (not through the
// struct under test): length byte and characters, the rest zero.
inline std::string entry_bytes(std::string_view name, std::string_view date, std::string_view comment) {
  const auto field = [](std::string_view text, std::size_t capacity) {
    std::string out(1 + capacity, '\0');
    out[0] = static_cast<char>(text.size());
    out.replace(1, text.size(), text);
    return out;
  };
  return field(name, 13) + field(date, 20) + field(comment, 50);
}

// An entry read back from directory file bytes, field by field.
struct listed_entry {
  std::string name, date, comment;
  friend bool operator==(const listed_entry&, const listed_entry&) = default;
};
inline std::vector<listed_entry> entries_of(const std::string& bytes) {
  const auto field = [&bytes](std::size_t at, std::size_t capacity) {
    const std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(bytes[at]), capacity);
    return bytes.substr(at + 1, length);
  };
  std::vector<listed_entry> entries;
  for (std::size_t at = 0; at + 86 <= bytes.size(); at += 86)
    entries.push_back({field(at, 13), field(at + 14, 20), field(at + 35, 50)});
  return entries;
}
inline std::vector<std::string> names_of(const std::vector<listed_entry>& entries) {
  std::vector<std::string> names;
  for (const listed_entry& e : entries) names.push_back(e.name);
  return names;
}

// A designed low-pass Butterworth of order 2 with round numbers everywhere.
inline systems::tipo_ficha_filtro designed_low_pass() {
  systems::tipo_ficha_filtro r = systems::initial_system();
  r.tipo = systems::tipo_paso_bajo;
  r.aproximacion = systems::aprox_butterworth;
  r.datos = systems::datos_paso_y_atenuada;
  r.wp1 = 0.5L;
  r.fp1 = 0.5L / 6.283185307179586477L;
  r.ap1 = 3;
  r.wa1 = 1.5L;
  r.fa1 = 1.5L / 6.283185307179586477L;
  r.aa1 = 40;
  r.K = 0.0625L;
  r.n = 2;
  r.nceros = 2;
  r.ceros[0] = {common::real6(-1.0L), common::real6(0.0L)};
  r.ceros[1] = {common::real6(-1.0L), common::real6(0.0L)};
  r.npolos = 2;
  r.polos[0] = {common::real6(0.5L), common::real6(0.25L)};
  r.polos[1] = {common::real6(0.5L), common::real6(-0.25L)};
  r.nnum = 2;
  r.num[0] = 1;
  r.num[1] = 2;
  r.num[2] = 1;
  r.nden = 2;
  r.den[0] = 1;
  r.den[1] = -1;
  r.den[2] = 0.3125L;
  r.ok = 1;
  return r;
}

class SystemDialogFixture : public ::testing::Test {
 protected:
  SystemDialogFixture() {
    char pattern[] = "/tmp/ondaria-sysfiles-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    root = pattern;
    previous_directory = std::filesystem::current_path();
    std::filesystem::current_path(root);
    if (const char* prn = std::getenv("ONDARIA_PRN")) previous_printer = prn;
    setenv("ONDARIA_PRN", at("printer.out").c_str(), 1);

    ui::init_forms(tk);
    systems::init_systems(state);
    hm.machine.clock = platform::Clock(*platform::parse_clock("2024-07-03T10:20:30"));
    hm.machine.keyboard.ctrl_alt_hook = [this] {
      shots.push_back(screen());
      attribute_shots.push_back(attributes());
    };
    directory_mask = root + "/*";
  }

  ~SystemDialogFixture() override {
    if (previous_printer) setenv("ONDARIA_PRN", previous_printer->c_str(), 1);
    else unsetenv("ONDARIA_PRN");
    std::filesystem::current_path(previous_directory);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  // Runs a command with a key script, which must be used up exactly, and checks that it
  // leaves no window open.
  template <class Command>
  void run_keys(std::string_view keys, Command command) {
    test_support::run_on_exact_keys(hm, tk, keys, command);
  }

  std::string screen() const { return hm.screen_text(); }
  std::vector<std::uint8_t> attributes() const { return hm.attributes(); }
  static std::uint8_t attribute(const std::vector<std::uint8_t>& shot, int column, int row) {
    return test_support::attribute_at(shot, column, row);
  }
  static std::string cells(const std::string& shot, int row, int first, int last) {
    return test_support::cells_of(shot, row, first, last);
  }

  static bool shows(const std::string& shot, std::string_view utf8) { return shot.find(utf8) != std::string::npos; }
  bool any_shot_shows(std::string_view utf8) const {
    return std::any_of(shots.begin(), shots.end(), [&](const std::string& s) { return shows(s, utf8); });
  }

  std::string at(std::string_view name) const { return root + "/" + std::string(name); }
  void put(std::string_view name, std::string_view contents) const {
    std::ofstream out(at(name), std::ios::binary);
    out << contents;
  }
  void put_system(std::string_view name, const systems::tipo_ficha_filtro& record, std::string_view comment) const {
    const std::vector<std::uint8_t> image = systems::system_file_image(record, comment);
    put(name, std::string(image.begin(), image.end()));
  }
  std::string contents_of(std::string_view name) const {
    std::ifstream in(at(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool exists(std::string_view name) const { return std::filesystem::exists(at(name)); }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<listed_entry> directory_entries(std::string_view folder = "") const {
    return entries_of(contents_of(std::string(folder) + "SISTEMAS.DIR"));
  }

  // Runs action with files limited to limit bytes, as a full disk would refuse them.
  template <class Action>
  static void with_file_size_limit(rlim_t limit, Action action) {
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tight = saved;
    tight.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &tight);
    action();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);
  }

  std::string root;
  std::filesystem::path previous_directory;
  std::optional<std::string> previous_printer;
  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
  systems::system_state state;
  systems::iir_edge_marks marks;
  std::string directory_mask;
  int redraws = 0;
  std::vector<std::pair<int, bool>> bar_rebuilds;
  systems::system_context ctx{tk,
                              state,
                              marks,
                              directory_mask,
                              [this] { ++redraws; },
                              [this](int tipo, bool keep) { bar_rebuilds.emplace_back(tipo, keep); }};
  std::vector<std::string> shots;
  std::vector<std::vector<std::uint8_t>> attribute_shots;
};

}  // namespace system_dialog_test
