// Shared by the processing tests: the generation fixture's records, screens and helpers,
// with the processing parameters, a current system and the "Tratamiento" command run from a
// key script.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "signals/dsp/system_filter.h"
#include "signals/generation/signal_generation_fixture.h"
#include "signals/processing/processing_command.h"
#include "signals/processing/processing_frame.h"

namespace processing_test {

using signal_generation_test::image_of;
using signal_generation_test::record_image;

// Entries of the "Tratamiento" pull-down.
enum entry { combination = 1, product, convolution, filtering, median };

constexpr const char* incorrect = "Datos incorrectos o secuencia indefinida";
constexpr const char* undefined = "Hay datos necesarios indefinidos";

struct value {
  long double re, im;
};

class ProcessingFixture : public signal_generation_test::SignalGenerationFixture {
 protected:
  ProcessingFixture() { signals::init_processing_parameters(processing); }

  // Runs entry `item` with the given keys; every key must be used.
  void process(int item, std::string_view keys) {
    hm.type(keys);
    signals::processing_command(ctx, processing, filter, item);
    EXPECT_FALSE(hm.frontend->keys_left()) << keys;
  }

  // Slot k := the samples starting at `first`, with a name, a comment and shown limits of
  // its own; the store beyond them is zero. Slot k also becomes the working record when it
  // is the current one.
  void set_slot(int k, std::int32_t first, const std::vector<value>& samples) {
    signals::tipo_secuencia& s = slot(k);
    signals::clear_samples(s);
    s.inicial = first;
    s.nmuestras = static_cast<std::int32_t>(samples.size());
    s.lim_ini = first - 1;
    s.lim_fin = first + 1;
    s.lim_ini_indef = s.lim_fin_indef = false;
    s.comentario.assign("given " + std::to_string(k));
    s.nombre_fichero.assign("GIVEN" + std::to_string(k));
    for (std::size_t i = 0; i < samples.size(); ++i)
      signals::store_sample(s, first + static_cast<std::int32_t>(i),
                            {common::real6(samples[i].re), common::real6(samples[i].im)});
    if (k == seq.current_slot) signals::copy_sequence(s, slot(0));
  }
  void set_real_slot(int k, std::int32_t first, const std::vector<long double>& samples) {
    std::vector<value> values;
    for (long double v : samples) values.push_back({v, 0});
    set_slot(k, first, values);
  }

  void make_current(int k) {
    seq.current_slot = k;
    signals::copy_sequence(slot(k), slot(0));
  }

  // The stretch and the samples of slot k, with a relative tolerance.
  void expect_samples(int k, std::int32_t first, const std::vector<value>& samples,
                      const std::string& where) {
    EXPECT_EQ(slot(k).inicial, first) << where;
    EXPECT_EQ(slot(k).nmuestras, static_cast<std::int32_t>(samples.size())) << where;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const std::int32_t n = first + static_cast<std::int32_t>(i);
      const value& v = samples[i];
      EXPECT_NEAR(re(k, n), v.re, 1e-10L * std::fmax(1.0L, std::fabs(v.re))) << where << " re n=" << n;
      EXPECT_NEAR(im(k, n), v.im, 1e-10L * std::fmax(1.0L, std::fabs(v.im))) << where << " im n=" << n;
    }
  }
  void expect_real_samples(int k, std::int32_t first, const std::vector<long double>& samples,
                           const std::string& where) {
    std::vector<value> values;
    for (long double v : samples) values.push_back({v, 0});
    expect_samples(k, first, values, where);
  }

  // What the command leaves in a destination slot besides the samples.
  void expect_stored_result(int k, const std::string& where) {
    const signals::tipo_secuencia& s = slot(k);
    EXPECT_EQ(seq.current_slot, k) << where;
    EXPECT_EQ(comment(k), "Secuencia que ha pasado por tratamiento (comentario provisional)") << where;
    EXPECT_EQ(s.nombre_fichero.str(), "NINGUNO") << where;
    EXPECT_EQ(s.lim_ini, s.inicial) << where;
    EXPECT_EQ(s.lim_fin, s.inicial + s.nmuestras - 1) << where;
    EXPECT_FALSE(s.lim_ini_indef || s.lim_fin_indef) << where;
    // The working record holds the same sequence; its file name stays its own.
    const record_image work = image_of(slot(0)), stored = image_of(s);
    EXPECT_EQ(work.store, stored.store) << where;
    EXPECT_EQ(slot(0).comentario.str(), s.comentario.str()) << where;
    EXPECT_EQ(slot(0).inicial, s.inicial) << where;
    EXPECT_EQ(slot(0).nmuestras, s.nmuestras) << where;
    EXPECT_EQ(slot(0).lim_ini, s.lim_ini) << where;
    EXPECT_EQ(slot(0).lim_fin, s.lim_fin) << where;
    EXPECT_TRUE(tk.menu.form_ext_exit_keys.none()) << where;
  }

  std::vector<record_image> images() {
    std::vector<record_image> all;
    for (int k = 0; k <= 4; ++k) all.push_back(image_of(slot(k)));
    return all;
  }

  signals::processing_parameters processing;
  signals::system_filter filter;
};

// The keys that fill a field with text and go on to the next one, or leave it empty.
inline std::string typed(std::string_view text) { return std::string(text) + "<Enter>"; }
inline const std::string emptied = "<Enter><Tab><Enter>";

}  // namespace processing_test
