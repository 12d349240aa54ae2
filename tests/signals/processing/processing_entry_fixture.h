// Shared by the tests of the sample-by-sample functions and the index operations: the five
// sequence records on a headless machine, the processing parameters at their start values,
// and the "Tratamiento" command run from a key script. <CtrlAlt> in a script catches the
// screen at the next key read.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/complex.h"
#include "signals/dsp/sequence_record.h"
#include "signals/generation/signal_generation_fixture.h"
#include "signals/processing/processing_command.h"
#include "signals/processing/processing_frame.h"
#include "signals/sequence_context.h"
#include "support/headless_machine.h"
#include "ui/forms.h"

namespace processing_entry_test {

using signal_generation_test::image_of;
using signal_generation_test::record_image;
using signal_generation_test::screen_image;

constexpr const char* incorrect = "Datos incorrectos o secuencia indefinida";
constexpr const char* undefined = "Hay datos necesarios indefinidos";
constexpr const char* provisional = "Secuencia que ha pasado por tratamiento (comentario provisional)";
inline const char* const f_keys[] = {"", "<F1>", "<F2>", "<F3>", "<F4>"};

// The keys that choose entry `entry` of a pop-up whose highlight is on the first entry.
inline std::string choose(int entry) {
  std::string keys;
  for (int k = 1; k < entry; ++k) keys += "<Down>";
  return keys + "<Enter>";
}

// The stored value nearest to x (what a sample holds after storing x).
inline long double stored(long double x) { return common::real6(x); }

// |got - want| within what a 6-byte real and a few roundings allow.
inline ::testing::AssertionResult near(long double got, long double want) {
  if (std::fabs(got - want) <= 1e-10L * std::fmax(1.0L, std::fabs(want))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " differs from " << want;
}

class ProcessingEntryFixture : public ::testing::Test {
 protected:
  ProcessingEntryFixture() {
    ui::init_forms(tk);
    signals::init_sequences(seq);
    signals::init_processing_parameters(params);
    hm.machine.keyboard.ctrl_alt_hook = [this] { screens.push_back(screen()); };
  }

  // Runs entry `item` of the command with the given keys; every key must be used.
  void run(int item, std::string_view keys) {
    hm.type(keys);
    signals::processing_command(ctx, params, filter, item);
    EXPECT_FALSE(hm.frontend->keys_left()) << keys;
  }

  // Slot k holds samples from index first on, the rest of its store zero; it becomes the
  // current sequence (copied into sequences[0] as the menu's F-key does).
  void set_current(int k, std::int32_t first, const std::vector<common::xcomplex>& samples) {
    signals::tipo_secuencia& s = slot(k);
    signals::clear_samples(s);
    s.inicial = first;
    s.nmuestras = static_cast<std::int32_t>(samples.size());
    s.comentario.assign("before");
    s.nombre_fichero.assign("FILE");
    for (std::size_t i = 0; i < samples.size(); ++i)
      signals::store_sample(s, first + static_cast<std::int32_t>(i), common::narrow(samples[i]));
    seq.current_slot = k;
    signals::copy_sequence(s, slot(0));
  }
  void set_current_real(int k, std::int32_t first, const std::vector<long double>& samples) {
    std::vector<common::xcomplex> z;
    for (long double r : samples) z.push_back({r, 0});
    set_current(k, first, z);
  }

  screen_image screen() const {
    screen_image image;
    for (int row = 1; row <= 25; ++row) image.rows.push_back(common::cp437_to_utf8(hm.row_text(row), true));
    return image;
  }

  signals::tipo_secuencia& slot(int k) { return seq.sequences[static_cast<std::size_t>(k)]; }
  long double re(int k, int n) { return signals::fetch_sample(slot(k), n).R; }
  long double im(int k, int n) { return signals::fetch_sample(slot(k), n).I; }

  // The result in slot k: stretch, limits, comment, file name, current slot, and the working
  // record holding the same samples.
  void expect_result_header(int k, std::int32_t first, std::int32_t count, const std::string& where) {
    const signals::tipo_secuencia& s = slot(k);
    EXPECT_EQ(seq.current_slot, k) << where;
    EXPECT_EQ(s.inicial, first) << where;
    EXPECT_EQ(s.nmuestras, count) << where;
    EXPECT_EQ(s.lim_ini, first) << where;
    EXPECT_EQ(s.lim_fin, first + count - 1) << where;
    EXPECT_EQ(common::cp437_to_utf8(s.comentario.str()), provisional) << where;
    EXPECT_EQ(s.nombre_fichero.str(), "NINGUNO") << where;
    // The working record keeps its own file name; the rest is the slot's.
    EXPECT_EQ(image_of(slot(0)).store, image_of(s).store) << where;
    EXPECT_EQ(slot(0).inicial, first) << where;
    EXPECT_EQ(slot(0).nmuestras, count) << where;
    EXPECT_TRUE(tk.menu.form_ext_exit_keys.none()) << where;
  }
  // Slot k holds `samples` from index first on and zero everywhere else in its store.
  void expect_samples(int k, std::int32_t first, const std::vector<common::xcomplex>& samples,
                      const std::string& where) {
    for (std::int32_t n = signals::first_index; n <= signals::last_index; ++n) {
      const std::int64_t at = std::int64_t{n} - first;
      const bool inside = at >= 0 && at < static_cast<std::int64_t>(samples.size());
      const common::xcomplex want = inside ? samples[static_cast<std::size_t>(at)] : common::xcomplex{};
      EXPECT_TRUE(near(re(k, n), want.R)) << where << " re n=" << n;
      EXPECT_TRUE(near(im(k, n), want.I)) << where << " im n=" << n;
    }
  }
  void expect_real_samples(int k, std::int32_t first, const std::vector<long double>& samples,
                           const std::string& where) {
    std::vector<common::xcomplex> z;
    for (long double r : samples) z.push_back({r, 0});
    expect_samples(k, first, z, where);
  }

  std::vector<record_image> images() {
    std::vector<record_image> all;
    for (int k = 0; k <= 4; ++k) all.push_back(image_of(slot(k)));
    return all;
  }

  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
  signals::sequence_state seq;
  signals::processing_parameters params;
  signals::system_filter filter;
  int redraws = 0;
  signals::sequence_context ctx{tk, seq, [this] { ++redraws; }};
  std::vector<screen_image> screens;
};

}  // namespace processing_entry_test
