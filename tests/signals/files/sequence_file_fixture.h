// Shared by the sequence file tests: a toolkit on a headless machine whose clock reads
// Wednesday 3 July 2024, the five sequence records, and a fresh temporary directory that is
// the current directory while a test runs. Screens are caught with <CtrlAlt> in a key script:
// the screen as it is when the next key is read.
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
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp437.h"
#include "platform/clock.h"
#include "signals/files/sequence_directory.h"
#include "signals/files/sequence_file_command.h"
#include "signals/files/sequence_file_image.h"
#include "signals/sequence_context.h"
#include "support/exact_key_run.h"
#include "support/headless_machine.h"
#include "ui/forms.h"
#include "ui/toolkit.h"

namespace sequence_file_test {

using common::operator""_cp;

using bytes = std::vector<std::uint8_t>;

inline bytes to_bytes(std::string_view text) { return bytes(text.begin(), text.end()); }

// The record bytes of a directory entry, written here field by field (not through the
// struct under test): length byte and characters, the rest zero.
inline std::string entry_bytes(std::string_view name, std::string_view date, std::string_view comment) {
  const auto field = [](std::string_view text, std::size_t capacity) {
    std::string out(1 + capacity, '\0');
    out[0] = static_cast<char>(text.size());
    out.replace(1, text.size(), text);
    return out;
  };
  return field(name, 13) + field(date, 20) + field(comment, 78);
}

// A directory record for a base name, through the code under test.
inline signals::directory_record entry(std::string_view base, std::string_view comment,
                                       std::string_view date = "Lunes 1-7-2024") {
  return signals::make_directory_record(signals::directory_entry_name(base), date, comment);
}

class SequenceFileFixture : public ::testing::Test {
 protected:
  SequenceFileFixture() {
    char pattern[] = "/tmp/ondaria-secfiles-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    root = pattern;
    previous_directory = std::filesystem::current_path();
    std::filesystem::current_path(root);

    ui::init_forms(tk);
    signals::init_sequences(state);
    hm.machine.clock = platform::Clock(*platform::parse_clock("2024-07-03T10:20:30"));
    hm.machine.keyboard.ctrl_alt_hook = [this] {
      shots.push_back(screen());
      attribute_shots.push_back(attributes());
    };
    directory_mask = root + "/*";
  }

  ~SequenceFileFixture() override {
    std::filesystem::current_path(previous_directory);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  // Runs one "Archivo" item with a key script, which must be used up exactly.
  void run(int item, std::string_view keys) {
    test_support::run_on_exact_keys(hm, tk, keys, [&] {
      signals::sequence_file_command(ctx, directory_mask, print_memory, item);
    });
  }

  std::string screen() const { return hm.screen_text(); }
  std::vector<std::uint8_t> attributes() const { return hm.attributes(); }
  static std::uint8_t attribute(const std::vector<std::uint8_t>& shot, int column, int row) {
    return test_support::attribute_at(shot, column, row);
  }
  static std::string cells(const std::string& shot, int row, int first, int last) {
    return test_support::cells_of(shot, row, first, last);
  }


  // A defined sequence in slot (and in the working record, as after F1..F4): samples n + j/2
  // for n = inicial .. inicial + nmuestras - 1.
  void make_sequence(int slot, std::int32_t inicial, std::int32_t nmuestras, std::string_view comment) {
    signals::tipo_secuencia& seq = state.sequences[slot];
    signals::clear_samples(seq);
    seq.inicial = inicial;
    seq.nmuestras = nmuestras;
    seq.comentario = comment;
    for (std::int32_t n = inicial; n < inicial + nmuestras; ++n)
      signals::store_sample(seq, n, {common::real6(n), common::real6(n / 2.0L)});
    state.current_slot = slot;
    signals::copy_sequence(seq, state.sequences[0]);
  }

  // A sequence file of a record of its own with the comment, n samples from 0.
  void put_sequence(std::string_view name, std::string_view comment, std::int32_t n = 3) const {
    signals::tipo_secuencia seq;
    signals::new_sequence(seq);
    seq.comentario = comment;
    seq.nmuestras = n;
    for (std::int32_t k = 0; k < n; ++k)
      signals::store_sample(seq, k, {common::real6(k + 1), common::real6(-k)});
    const bytes image = signals::sequence_file_image(seq);
    put(name, std::string(image.begin(), image.end()));
  }

  std::string at(std::string_view name) const { return root + "/" + std::string(name); }
  void put(std::string_view name, std::string_view contents) const {
    std::ofstream out(at(name), std::ios::binary);
    out << contents;
  }
  std::string contents_of(std::string_view name) const {
    std::ifstream in(at(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool exists(std::string_view name) const { return std::filesystem::exists(at(name)); }
  void make_directory(std::string_view name) const { std::filesystem::create_directory(at(name)); }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  // A directory file of the records, through the code under test's own image.
  void put_directory(std::string_view folder, const std::vector<signals::directory_record>& records) const {
    put(std::string(folder) + "SECUENS.DIR", signals::directory_bytes(records));
  }
  std::vector<signals::directory_record> directory_in(std::string_view folder = "") const {
    const std::string text = contents_of(std::string(folder) + "SECUENS.DIR");
    return signals::parse_directory(to_bytes(text));
  }
  static std::vector<std::string> names_of(const std::vector<signals::directory_record>& records) {
    std::vector<std::string> names;
    for (const auto& record : records) names.push_back(record.name.str());
    return names;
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
  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
  signals::sequence_state state;
  int redraws = 0;
  signals::sequence_context ctx{tk, state, [this] { ++redraws; }};
  std::string directory_mask;
  signals::print_form_memory print_memory;
  std::vector<std::string> shots;
  std::vector<std::vector<std::uint8_t>> attribute_shots;
};

}  // namespace sequence_file_test
