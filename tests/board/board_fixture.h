// Board commands on a headless machine, with a command interpreter of the test's own that
// records every run: its argument vector, ONDARIA_BOARD_BLOCK, and a copy of the block with
// the permissions it was found with.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/board_commands.h"
#include "common/cp437.h"
#include "signals/dsp/sequence_record.h"
#include "support/headless_machine.h"
#include "systems/design/system_record.h"
#include "ui/forms.h"
#include "ui/toolkit.h"

namespace board_test {

using namespace board;

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The build puts ondaria, APL.BAT, evmsend and softboard in app/, beside the test programs'
// folder.
inline std::filesystem::path program_folder() {
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "app";
}

inline void write_script(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

struct child_run {
  std::vector<std::string> arguments;
  std::string variable;     // ONDARIA_BOARD_BLOCK, "unset" when absent
  std::string block;        // the published bytes
  std::string file_mode;    // octal, as stat shows it
  std::string directory_mode;
};

class BoardFixture : public ::testing::Test {
 protected:
  BoardFixture() {
    char pattern[] = "/tmp/ondaria-board-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    root = pattern;
    std::filesystem::create_directory(root / "runs");
    write_script(root / "interpreter",
                 "#!/bin/sh\n"
                 "d=\"" + (root / "runs").string() + "/$(ls \"" + (root / "runs").string() + "\" | wc -l)\"\n"
                 "mkdir \"$d\"\n"
                 "printf '%s\\n' \"$0\" \"$@\" > \"$d/args\"\n"
                 "printf '%s' \"${ONDARIA_BOARD_BLOCK-unset}\" > \"$d/variable\"\n"
                 "if [ -n \"${ONDARIA_BOARD_BLOCK:-}\" ]; then\n"
                 "  cp \"$ONDARIA_BOARD_BLOCK\" \"$d/block\"\n"
                 "  stat -c %a \"$ONDARIA_BOARD_BLOCK\" > \"$d/mode\"\n"
                 "  stat -c %a \"$(dirname \"$ONDARIA_BOARD_BLOCK\")\" > \"$d/dirmode\"\n"
                 "fi\n");
    batch.comspec = (root / "interpreter").string();
    batch.batch_file = "/opt/ondaria/APL.BAT";
    batch.environment = std::vector<std::string>{"PATH=/usr/bin:/bin", "ONDARIA_BOARD_BLOCK=/stale/block", "LANG=C"};
    ui::init_forms(tk);
    signals::init_sequences(seq);
    systems::init_systems(sys);
    hm.machine.keyboard.ctrl_alt_hook = [this] {
      shots.push_back(hm.screen_text());
      attribute_shots.push_back(hm.attributes());
    };
  }
  ~BoardFixture() override {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  // Runs command with the keys; a program end (keys ran out) fails the test.
  template <class Command>
  void run(Command command, std::string_view keys) {
    hm.type(keys);
    board_context ctx{tk, settings, seq, sys, batch};
    try {
      command(ctx);
    } catch (const test_support::program_ended& ended) {
      ADD_FAILURE() << "the command asked for more keys (exit " << ended.code << ")\n" << hm.screen_text();
    }
  }

  std::vector<child_run> runs() const {
    std::vector<child_run> found;
    for (int k = 0; std::filesystem::exists(root / "runs" / std::to_string(k)); ++k) {
      const std::filesystem::path d = root / "runs" / std::to_string(k);
      child_run r;
      std::istringstream args(read_file(d / "args"));
      for (std::string line; std::getline(args, line);) r.arguments.push_back(line);
      r.variable = read_file(d / "variable");
      r.block = read_file(d / "block");
      r.file_mode = read_file(d / "mode");
      r.directory_mode = read_file(d / "dirmode");
      found.push_back(r);
    }
    return found;
  }
  std::vector<std::string> arguments_run() const {
    std::vector<std::string> arguments;
    for (const child_run& r : runs()) arguments.push_back(r.arguments.at(2));
    return arguments;
  }

  // A sequence in the current slot with the given real parts from index `first`; the
  // imaginary parts are 5, which the board never sees.
  void make_sequence(std::int32_t first, const std::vector<long double>& reals) {
    signals::tipo_secuencia& s = seq.sequences[static_cast<std::size_t>(seq.current_slot)];
    s.inicial = first;
    s.nmuestras = static_cast<std::int32_t>(reals.size());
    for (std::size_t k = 0; k < reals.size(); ++k)
      signals::store_sample(s, first + static_cast<std::int32_t>(k), common::complex{reals[k], 5.0L});
  }

  std::filesystem::path root;
  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
  board_settings settings;
  signals::sequence_state seq;
  systems::system_state sys;
  batch_setup batch;
  std::vector<std::string> shots;
  std::vector<std::vector<std::uint8_t>> attribute_shots;
};

}  // namespace board_test
