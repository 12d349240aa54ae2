// "FFT", "DFT", "Predicción lineal" and "Polímetro" end to end: keys typed into their forms
// through the "Tratamiento" command, the result read back from the destination slot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp437.h"
#include "common/real6.h"
#include "signals/dsp/sequence_record.h"
#include "signals/dsp/transform_reference.h"
#include "signals/generation/signal_generation_fixture.h"
#include "signals/processing/processing_command.h"
#include "signals/processing/processing_frame.h"
#include "signals/sequence_context.h"
#include "support/headless_machine.h"
#include "ui/forms.h"
#include "ui/screen_text.h"

namespace {

using signal_generation_test::image_of;
using signal_generation_test::record_image;
using signal_generation_test::screen_image;
using signals::transform_direction;
using transform_reference::cvector;
using transform_reference::reference_transform;

enum entry { fft = 11, dft = 12, prediction = 13, meter = 16 };

constexpr std::string_view incorrect = "Datos incorrectos o secuencia indefinida";
constexpr std::string_view undefined = "Hay datos necesarios indefinidos";

cvector reals(std::initializer_list<long double> values) {
  cvector x;
  for (long double v : values) x.push_back({v, 0});
  return x;
}

class TransformEntries : public ::testing::Test {
 protected:
  TransformEntries() {
    ui::init_forms(tk);
    signals::init_sequences(seq);
    signals::init_processing_parameters(params);
    hm.machine.keyboard.ctrl_alt_hook = [this] { screens.push_back(screen()); };
  }

  // Runs entry `item` with the given keys; every key must be used.
  void run(int item, std::string_view keys) {
    hm.type(keys);
    signals::processing_command(ctx, params, filter, item);
    EXPECT_FALSE(hm.frontend->keys_left()) << keys;
  }

  // Slot k holds samples from index `inicial` on (the current slot's copy in sequences[0]
  // follows, as after F1..F4 in the menu).
  void give(int k, std::int32_t inicial, const cvector& samples) {
    signals::tipo_secuencia& s = slot(k);
    signals::clear_samples(s);
    s.inicial = inicial;
    s.nmuestras = static_cast<std::int32_t>(samples.size());
    s.comentario.assign("given " + std::to_string(k));
    s.nombre_fichero.assign("FILE" + std::to_string(k));
    for (std::size_t n = 0; n < samples.size(); ++n)
      signals::store_sample(s, inicial + static_cast<std::int32_t>(n), common::narrow(samples[n]));
    if (k == seq.current_slot) signals::copy_sequence(s, slot(0));
  }

  cvector samples_of(int k) {
    cvector out;
    const signals::tipo_secuencia& s = slot(k);
    for (std::int32_t n = s.inicial; n < s.inicial + s.nmuestras; ++n)
      out.push_back(common::widen(signals::fetch_sample(s, n)));
    return out;
  }

  std::vector<record_image> all_slots() {
    std::vector<record_image> images;
    for (int k = 0; k <= 4; ++k) images.push_back(image_of(slot(k)));
    return images;
  }

  screen_image screen() const {
    screen_image image;
    for (int row = 1; row <= 25; ++row)
      image.rows.push_back(common::cp437_to_utf8(hm.row_text(row), true));
    return image;
  }

  // A result from index 0 in slot k, current, with the frame's header; tolerance is relative
  // to the larger of 1 and the expected part.
  void expect_result(int k, const cvector& expected, long double tolerance,
                     const std::string& where) {
    const signals::tipo_secuencia& s = slot(k);
    EXPECT_EQ(seq.current_slot, k) << where;
    EXPECT_EQ(s.inicial, 0) << where;
    EXPECT_EQ(s.lim_ini, 0) << where;
    EXPECT_EQ(s.lim_fin, static_cast<std::int32_t>(expected.size()) - 1) << where;
    EXPECT_EQ(common::cp437_to_utf8(s.comentario.str()),
              "Secuencia que ha pasado por tratamiento (comentario provisional)")
        << where;
    EXPECT_EQ(s.nombre_fichero.str(), "NINGUNO") << where;
    const cvector actual = samples_of(k);
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (std::size_t n = 0; n < expected.size(); ++n) {
      EXPECT_NEAR(actual[n].R, expected[n].R, tolerance * std::fmax(1, std::fabs(expected[n].R)))
          << where << " sample " << n;
      EXPECT_NEAR(actual[n].I, expected[n].I, tolerance * std::fmax(1, std::fabs(expected[n].I)))
          << where << " sample " << n;
    }
  }

  // The refusal shows its message and changes no record.
  void expect_refused(int item, const std::string& keys, std::string_view message) {
    const std::vector<record_image> before = all_slots();
    const int current = seq.current_slot;
    screens.clear();
    run(item, keys + "<CtrlAlt><Enter>");
    ASSERT_EQ(screens.size(), 1u) << keys;
    EXPECT_TRUE(screens[0].shows(message)) << keys;
    EXPECT_TRUE(all_slots() == before) << keys;
    EXPECT_EQ(seq.current_slot, current) << keys;
    EXPECT_FALSE(tk.menu.form_key_exit) << keys;
  }

  signals::tipo_secuencia& slot(int k) { return seq.sequences[static_cast<std::size_t>(k)]; }

  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
  signals::sequence_state seq;
  signals::processing_parameters params;
  signals::system_filter filter;
  int redraws = 0;
  // The shell's redraw marks every row, so that a test sees what lies under a window opened
  // after it.
  signals::sequence_context ctx{tk, seq, [this] {
                                  ++redraws;
                                  const std::string mark = "redrawn " + std::to_string(redraws);
                                  for (int row = 1; row <= 25; ++row)
                                    ui::write_screen(tk, 1, row,
                                                     mark + std::string(80 - mark.size(), '.'));
                                }};
  std::vector<screen_image> screens;
};

// 6-byte samples: about 12 significant digits.
constexpr long double stored = 1e-10L;

TEST_F(TransformEntries, FftOfKnownSequences) {
  const long double h = 1 / std::sqrt(2.0L);
  struct fft_case {
    std::string name;
    std::int32_t inicial;
    cvector input;
    std::string keys;
    int destination;
    cvector expected;
  };
  const fft_case cases[] = {
      {"impulse", 0, reals({1}), "8<Enter><F2>", 2, reals({1, 1, 1, 1, 1, 1, 1, 1})},
      {"constant", 0, reals({1, 1, 1, 1, 1, 1, 1, 1}), "8<Enter><F1>", 1,
       reals({8, 0, 0, 0, 0, 0, 0, 0})},
      {"one sample copies x[0]", 0, {{3, -2}, {5, 5}}, "1<Enter><F4>", 4, {{3, -2}}},
      // Only x[0] .. x[3] of the stretch -2 .. 3 take part; the rest is zero.
      {"stretch from -2", -2, reals({9, 9, 1, 2, 3, 4}), "8<Enter><F3>", 3,
       reference_transform(reals({1, 2, 3, 4, 0, 0, 0, 0}), transform_direction::direct)},
      {"delayed impulse", 0, reals({0, 1}), "4<Enter><F2>", 2, {{1, 0}, {0, -1}, {-1, 0}, {0, 1}}},
      {"inverse of ones", 0, reals({1, 1, 1, 1, 1, 1, 1, 1}), "8<Enter><Enter><F2>", 2,
       reals({1, 0, 0, 0, 0, 0, 0, 0})},
      {"inverse of a tone",
       0,
       {{0, 0}, {0, 0}, {4 * h, 4 * h}, {0, 0}},
       "4<Enter><Enter><F2>",
       2,
       {{h, h}, {-h, -h}, {h, h}, {-h, -h}}},
      // A sum beyond the 6-byte range is stored as its largest value.
      {"beyond the range",
       0,
       reals({1e38L, 1e38L}),
       "2<Enter><F2>",
       2,
       {{common::real6::largest(), 0}, {0, 0}}},
  };
  for (const fft_case& c : cases) {
    seq.current_slot = 1;
    give(1, c.inicial, c.input);
    signals::init_processing_parameters(params);
    run(fft, c.keys);
    expect_result(c.destination, c.expected, stored, c.name);
  }
  EXPECT_EQ(redraws, static_cast<int>(std::size(cases)));
}

TEST_F(TransformEntries, FftDirectThenInverseGivesTheInputBack) {
  std::mt19937 generator(5);
  std::uniform_real_distribution<double> value(-100, 100);
  cvector x(512);
  for (common::xcomplex& z : x)
    z = {common::round_to_real6(value(generator)), common::round_to_real6(value(generator))};
  give(1, 0, x);
  run(fft, "512<Enter><F2>");
  // The form opens with the remembered length; Down and Enter turn the direction over.
  run(fft, "<Down><Enter><F3>");
  EXPECT_EQ(params.fft_direction, "inversa");
  expect_result(3, x, 1e-8L, "round trip");
}

TEST_F(TransformEntries, FftPadsTheCurrentSlotWithZerosPastItsStretch) {
  give(1, 0, reals({1, 2, 3}));
  // Left behind by an edit that shortened the sequence.
  signals::store_sample(slot(1), 5, {7, 7});
  signals::store_sample(slot(1), 9, {7, 7});
  run(fft, "8<Enter><F2>");
  expect_result(2,
                reference_transform(reals({1, 2, 3, 0, 0, 0, 0, 0}), transform_direction::direct),
                stored, "padded");
  EXPECT_EQ(static_cast<long double>(signals::fetch_sample(slot(1), 5).R), 0.0L);
  // Beyond N - 1 nothing is touched; the stretch itself keeps its samples.
  EXPECT_EQ(static_cast<long double>(signals::fetch_sample(slot(1), 9).R), 7.0L);
  EXPECT_EQ(static_cast<long double>(signals::fetch_sample(slot(1), 2).R), 3.0L);
  EXPECT_EQ(slot(1).nmuestras, 3);
}

TEST_F(TransformEntries, DftOfLengthSixAndAgainstTheFft) {
  const long double r3 = std::sqrt(3.0L);
  const cvector spectrum{{21, 0}, {-3, 3 * r3}, {-3, r3}, {-3, 0}, {-3, -r3}, {-3, -3 * r3}};
  give(1, 0, reals({1, 2, 3, 4, 5, 6}));
  run(dft, "6<Enter><F2>");
  expect_result(2, spectrum, stored * 100, "length 6");
  // Its inverse, from the slot just made current.
  run(dft, "<Down><Enter><F3>");
  expect_result(3, reals({1, 2, 3, 4, 5, 6}), stored * 10, "inverse of length 6");

  std::mt19937 generator(3);
  std::uniform_real_distribution<double> value(-1, 1);
  cvector x(40);
  for (common::xcomplex& z : x) z = {value(generator), value(generator)};
  seq.current_slot = 1;
  give(1, -5, x);
  signals::init_processing_parameters(params);
  run(dft, "32<Enter><F2>");
  seq.current_slot = 1;
  signals::copy_sequence(slot(1), slot(0));
  run(fft, "32<Enter><F3>");
  expect_result(3, samples_of(2), stored * 100, "DFT against FFT");
}

TEST_F(TransformEntries, EscapeDuringADftLeavesEverySlotAsItWas) {
  give(1, 0, reals({1, 2, 3, 4, 5, 6}));
  give(2, 3, reals({8, 8}));
  const std::vector<record_image> before = all_slots();
  run(dft, "6<Enter><F2><CtrlAlt><Esc>");
  EXPECT_TRUE(all_slots() == before);
  EXPECT_EQ(seq.current_slot, 1);
  EXPECT_EQ(redraws, 0);
  EXPECT_FALSE(tk.menu.form_key_exit);
  // The progress window as the first check for Escape saw it, after sample 0.
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(screens[0].shows(" Calculando la muestra 0 "));
  EXPECT_FALSE(screen().shows("Calculando"));
}

TEST_F(TransformEntries, RefusedTransformsLeaveEveryRecord) {
  give(1, 0, reals({1, 2, 3, 4}));
  struct refusal {
    int item;
    std::string keys;
    std::string_view message;
  };
  const refusal cases[] = {
      {fft, "6<Enter><F2>", incorrect},   {fft, "1024<Enter><F2>", incorrect},
      {fft, "513<Enter><F2>", incorrect}, {fft, "0<Enter><F2>", incorrect},
      {fft, "<F2>", undefined},           {dft, "514<Enter><F2>", incorrect},
      {dft, "0<Enter><F2>", incorrect},   {dft, "<F2>", undefined},
      {prediction, "<F2>", undefined},
  };
  for (const refusal& c : cases) {
    signals::init_processing_parameters(params);
    expect_refused(c.item, c.keys, c.message);
  }
  // A refused value is offered again.
  signals::init_processing_parameters(params);
  expect_refused(fft, "6<Enter><F2>", incorrect);
  EXPECT_EQ(params.fft_length, 6);

  // No transform of an undefined current sequence.
  seq.current_slot = 3;
  signals::copy_sequence(slot(3), slot(0));
  for (int item : {fft, dft}) {
    signals::init_processing_parameters(params);
    expect_refused(item, "4<Enter><F2>", incorrect);
  }
}

TEST_F(TransformEntries, LinearPredictionOfAnAutocorrelation) {
  const long double largest = common::real6::largest();
  struct prediction_case {
    std::string name;
    std::int32_t inicial;
    cvector r;
    std::string keys;
    cvector expected;
  };
  const prediction_case cases[] = {
      {"order 1", 0, reals({1, 0.5L, 0.25L}), "1<Enter><F2>", reals({1, -0.5L})},
      {"order 2", 0, reals({1, 0.5L, 0.25L, 0.125L}), "2<Enter><F2>", reals({1, -0.5L, 0})},
      // r is read from index 0; the samples before it take no part.
      {"stretch from -2", -2, reals({9, 9, 1, 0.5L, 0.25L}), "1<Enter><F2>", reals({1, -0.5L})},
      {"order 0", 0, reals({4, 1}), "0<Enter><F2>", reals({1})},
      // The error vanishes after the first step: the infinite coefficients saturate.
      {"exhausted error", 0, reals({1, 1, 2, 0}), "2<Enter><F2>", reals({1, largest, -largest})},
  };
  for (const prediction_case& c : cases) {
    seq.current_slot = 1;
    give(1, c.inicial, c.r);
    signals::init_processing_parameters(params);
    run(prediction, c.keys);
    expect_result(2, c.expected, stored, c.name);
  }
}

TEST_F(TransformEntries, LinearPredictionRefusesWhatIsNoAutocorrelationOfThatOrder) {
  struct refusal {
    std::string name;
    std::int32_t inicial;
    cvector r;
    std::string keys;
  };
  const refusal cases[] = {
      // The last index, 2, is not above the order.
      {"too short", 0, reals({1, 0.5L, 0.25L}), "2<Enter><F2>"},
      {"starts after 0", 1, reals({1, 0.5L, 0.25L, 0.1L}), "1<Enter><F2>"},
      {"zero r[0]", 0, reals({0, 0.5L, 0.25L}), "1<Enter><F2>"},
  };
  for (const refusal& c : cases) {
    seq.current_slot = 1;
    give(1, c.inicial, c.r);
    signals::init_processing_parameters(params);
    expect_refused(prediction, c.keys, incorrect);
  }
  // r[0] with only an imaginary part is not zero.
  give(1, 0, {{0, 1}, {0.5L, 0}, {0, 0}});
  run(prediction, "1<Enter><F2>");
  expect_result(2, {{1, 0}, {0, 0.5L}}, stored, "imaginary r[0]");
}

TEST_F(TransformEntries, MeterShowsMeanEnergyAndPower) {
  struct meter_case {
    cvector samples;
    std::string mean, energy, power;
  };
  const meter_case cases[] = {
      {reals({1, -1}), "Media   : 0.0000E+00+j·0.0000E+00", "Energía : 2.00000000E+00",
       "Potencia: 1.00000000E+00"},
      // Two negative parts fill the row up to the frame.
      {{{-3, 0}, {-1, -4}},
       "Media   : -2.0000E+00+j·-2.0000E+00",
       "Energía : 2.60000000E+01",
       "Potencia: 1.30000000E+01"},
      // 2^126 twice: the energy 2^253 lies beyond any 6-byte real and is shown all the same.
      {reals({std::ldexp(1.0L, 126), std::ldexp(1.0L, 126)}), "Media   : 8.5070E+37+j·0.0000E+00",
       "Energía : 1.44740111E+76", "Potencia: 7.23700557E+75"},
  };
  for (const meter_case& c : cases) {
    give(1, 0, c.samples);
    const screen_image before = screen();
    const std::vector<record_image> slots = all_slots();
    screens.clear();
    run(meter, "<CtrlAlt><Esc>");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].cells(19, 31, 30 + static_cast<int>(common::utf8_to_cp437(c.mean).size())),
              c.mean);
    EXPECT_EQ(screens[0].cells(18, 29, 29), "┌");
    EXPECT_EQ(screens[0].cells(20, 31, 54), c.energy);
    EXPECT_EQ(screens[0].cells(21, 31, 54), c.power);
    EXPECT_EQ(screens[0].cells(22, 31, 43), " <ESC> Salir ");
    // Escape takes the window away and nothing else changes.
    EXPECT_EQ(screen().rows, before.rows);
    EXPECT_TRUE(all_slots() == slots);
    EXPECT_FALSE(tk.menu.form_key_exit);
  }
  EXPECT_EQ(redraws, 0);
}

TEST_F(TransformEntries, MeterFollowsTheSlotKeys) {
  give(1, 0, reals({1, -1}));
  give(2, 4, reals({2, 2, 2}));
  // F1 names the current slot and is ignored; F3 names an undefined slot; F2 switches.
  run(meter, "<F1><F3><CtrlAlt><Enter><F2><CtrlAlt><Esc>");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_TRUE(screens[0].shows(incorrect));
  EXPECT_EQ(seq.current_slot, 2);
  EXPECT_EQ(redraws, 1);
  EXPECT_TRUE(image_of(slot(0)) == image_of(slot(2)));
  // The meter of slot 2 over the redrawn mode screen.
  EXPECT_TRUE(screens[1].shows("Energía : 1.20000000E+01"));
  EXPECT_TRUE(screens[1].shows("Potencia: 4.00000000E+00"));
  EXPECT_EQ(screens[1].cells(1, 1, 9), "redrawn 1");
  // What lies under the meter is the redrawn screen, not the one it was first opened on.
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(screen().cells(row, 1, 80), "redrawn 1" + std::string(71, '.')) << row;
  EXPECT_FALSE(tk.menu.form_key_exit);
}

TEST_F(TransformEntries, MeterRefusesAnUndefinedSequence) {
  const screen_image before = screen();
  screens.clear();
  run(meter, "<CtrlAlt><Enter>");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(screens[0].shows(incorrect));
  EXPECT_EQ(screen().rows, before.rows);
}

}  // namespace
