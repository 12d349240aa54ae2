// Shared by the generation tests: the five sequence records on a headless machine, the
// generation parameters at their start values, and the command run from a key script.
// <CtrlAlt> in a script saves the screen as it is at the next key read.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/cp437.h"
#include "signals/dsp/sequence_record.h"
#include "signals/generation/generation_command.h"
#include "signals/generation/generation_parameters.h"
#include "signals/sequence_context.h"
#include "support/headless_machine.h"
#include "ui/forms.h"

namespace signal_generation_test {

// A visible screen: 25 rows of UTF-8 text.
struct screen_image {
  std::vector<std::string> rows;
  // Columns first..last (1-based) of row (1-based).
  std::string cells(int row, int first, int last) const {
    return slice(rows[static_cast<std::size_t>(row - 1)], first, last);
  }
  bool shows(std::string_view text) const {
    for (const std::string& row : rows)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }

 private:
  static std::string slice(const std::string& utf8, int first, int last) {
    const std::string cp = common::utf8_to_cp437(utf8);
    return common::cp437_to_utf8(cp.substr(static_cast<std::size_t>(first - 1),
                                           static_cast<std::size_t>(last - first + 1)));
  }
};

// Entries of the "Señales" pop-up.
enum signal_entry {
  impulse = 1, step, rectangular, triangular, ramp, sinusoid, exponential, pulse_train, voice,
  noise
};

// The keys that open entry `entry` of a generators' pop-up.
inline std::string choose(int entry) {
  std::string keys;
  for (int k = 1; k < entry; ++k) keys += "<Down>";
  return keys + "<Enter>";
}

class SignalGenerationFixture : public ::testing::Test {
 protected:
  SignalGenerationFixture() {
    ui::init_forms(tk);
    signals::init_sequences(seq);
    signals::init_generation_parameters(params);
    hm.machine.keyboard.ctrl_alt_hook = [this] { screens.push_back(screen()); };
  }

  // Runs item `item` of the command with the given keys; every key must be used.
  void run(int item, std::string_view keys) {
    hm.type(keys);
    signals::generation_command(ctx, params, item);
    EXPECT_FALSE(hm.frontend->keys_left()) << keys;
  }
  void signals_command(std::string_view keys) { run(1, keys); }

  screen_image screen() const {
    screen_image image;
    for (int row = 1; row <= 25; ++row) image.rows.push_back(common::cp437_to_utf8(hm.row_text(row), true));
    return image;
  }

  signals::tipo_secuencia& slot(int k) { return seq.sequences[static_cast<std::size_t>(k)]; }
  long double re(int k, int n) { return signals::fetch_sample(slot(k), n).R; }
  long double im(int k, int n) { return signals::fetch_sample(slot(k), n).I; }
  std::string comment(int k) { return common::cp437_to_utf8(slot(k).comentario.str()); }

  // Gives slot k a recognisable defined sequence and a file name.
  void fill_slot(int k) {
    signals::tipo_secuencia& s = slot(k);
    s.inicial = -3;
    s.nmuestras = 7;
    s.lim_ini = -3;
    s.lim_fin = 3;
    s.lim_ini_indef = s.lim_fin_indef = false;
    s.comentario.assign("previous " + std::to_string(k));
    s.nombre_fichero.assign("FILE" + std::to_string(k));
    for (int n = -3; n <= 3; ++n)
      signals::store_sample(s, n, {common::real6(n * 10.0L + k), common::real6(-k * 1.0L)});
  }

  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
  signals::sequence_state seq;
  signals::generation_parameters params;
  int redraws = 0;
  signals::sequence_context ctx{tk, seq, [this] { ++redraws; }};
  std::vector<screen_image> screens;
};

// Everything a command could change in a record, for before/after comparisons.
struct record_image {
  std::string header;
  std::vector<std::uint8_t> store;
  friend bool operator==(const record_image&, const record_image&) = default;
};

inline record_image image_of(const signals::tipo_secuencia& s) {
  record_image image;
  image.header = s.comentario.str() + "|" + s.nombre_fichero.str() + "|" + std::to_string(s.nmuestras) +
                 "|" + std::to_string(s.inicial) + "|" + std::to_string(s.lim_ini) + "|" +
                 std::to_string(s.lim_fin) + "|" + std::to_string(s.lim_ini_indef) +
                 std::to_string(s.lim_fin_indef);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(s.Muestras->data());
  image.store.assign(bytes, bytes + sizeof(signals::sample_store));
  return image;
}

}  // namespace signal_generation_test
