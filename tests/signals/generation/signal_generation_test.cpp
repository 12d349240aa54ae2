// The "Señales" item of the generation command end to end: keys typed into the pop-up and
// the forms, the sequence read back from the destination slot.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "signals/dsp/voice_recordings.h"
#include "signals/generation/signal_generation_fixture.h"
#include "ui/numbers.h"

namespace {

using namespace signal_generation_test;

constexpr long double pi = std::numbers::pi_v<long double>;

// The tolerance is absolute up to 1 and relative beyond, so an expected 2 may be off by 2e-9; that
// leaves room for samples stored as common::real6.
void expect_near_sample(long double actual, long double expected, const std::string& where) {
  EXPECT_NEAR(actual, expected, 1e-9L * std::fmax(1.0L, std::fabs(expected))) << where;
}

const char* const f_keys[] = {"<F1>", "<F2>", "<F3>", "<F4>"};

// One filled form and what it must produce. re and im give the expected sample for n =
// 0..length-1; they may capture local vectors by reference because the table does not outlive
// them.
struct generated_case {
  int entry;
  std::string keys;  // the form's keys, before the destination key
  int length;
  std::function<long double(int)> re;
  std::function<long double(int)> im;
  std::string comment;
};

long double zero(int) { return 0; }

class SignalGeneration : public SignalGenerationFixture {};

TEST_F(SignalGeneration, EachSignalLandsInTheSlotOfItsKeyWithItsSamplesAndComment) {
  // A triangle of D samples rises in steps of 2/(D+1) towards a peak of 1 in its middle. D = 5
  // steps by 1/3 and reaches 1 on its third sample; D = 4 steps by 0.4 and has its middle between
  // two samples, so 0.8 is its highest value.
  const std::vector<long double> odd_triangle{1 / 3.0L, 2 / 3.0L, 1, 2 / 3.0L, 1 / 3.0L, 0, 0, 0};
  const std::vector<long double> even_triangle{0, 0.4L, 0.8L, 0.8L, 0.4L, 0};
  // The ramp starts at 1/D, not at 0, and ends on 1: D = 4 from m = 2 gives 0.25 at n = 2 and 1 at
  // n = 5.
  const std::vector<long double> ramp_samples{0, 0, 0.25L, 0.5L, 0.75L, 1, 0, 0};
  // Phases are typed in turns: 0.25 means π/2 and makes C = 2j, 0.5 means π and makes z = -0.5. In
  // the second sinusoid -0.25 is the -π/2 of the expected cosine; at n = 1 the sample is
  // -0.5·cos(-π/4), about -0.354.
  const generated_case cases[] = {
      {impulse, "10<Enter>9<Enter>", 10, [](int n) { return n == 9 ? 1.0L : 0.0L; }, zero,
       "Impulso unidad δ[n-m] con m=9"},
      {step, "6<Enter>2<Enter>", 6, [](int n) { return n >= 2 ? 1.0L : 0.0L; }, zero,
       "Escalón a partir de la posición m=2"},
      {rectangular, "10<Enter>5<Enter>5<Enter>", 10, [](int n) { return n >= 5 ? 1.0L : 0.0L; }, zero,
       "Pulso rectangular de 5 muestras a partir de la posición n=5"},
      {triangular, "8<Enter>0<Enter>5<Enter>", 8, [&](int n) { return odd_triangle[n]; }, zero,
       "Pulso triangular de 5 muestras a partir de la posición n=0"},
      {triangular, "6<Enter>1<Enter>4<Enter>", 6, [&](int n) { return even_triangle[n]; }, zero,
       "Pulso triangular de 4 muestras a partir de la posición n=1"},
      {ramp, "8<Enter>2<Enter>4<Enter>", 8, [&](int n) { return ramp_samples[n]; }, zero,
       "Pulso en rampa de 4 muestras a partir de la posición n=2"},
      // L, then the frequency typed as an expression, τ, A and r.
      {sinusoid, "8<Enter><Down>1/8<Enter>0<Enter>2<Enter>1<Enter>", 8,
       [](int n) { return 2 * std::cos(2 * pi * n / 8); }, zero,
       "Sinusoide x[n]=2.0000E+00·(1.0000E+00)ⁿ·cos(2π·1.2500E-01·n)"},
      // The pulsation typed instead; a negative phase and a damping below 1.
      {sinusoid, "6<Enter><Enter>PI/4<Enter><Down>-0.25<Enter>-1<Enter>0.5<Enter>", 6,
       [](int n) { return -std::pow(0.5L, n) * std::cos(pi * n / 4 - pi / 2); }, zero,
       "Sinusoide x[n]=-1.000E+00·(5.0000E-01)ⁿ·cos(2π·1.2500E-01·n +2π·-0.250)"},
      // C = 2j, z = -0.5.
      {exponential, "5<Enter>2<Enter>0.25<Enter>0.5<Enter>0.5<Enter>", 5,
       [](int) { return 0.0L; }, [](int n) { return 2 * std::pow(-0.5L, n); },
       "x[n]=C·zⁿ, C=2.0000E+00·exp(j·0.250·2π), z=5.0000E-01·exp(j·0.500·2π)"},
      // A negative phase of C: its fixed-point text gives one decimal to the sign.
      {exponential, "3<Enter>1<Enter>-0.25<Enter>1<Enter>0<Enter>", 3, zero,
       [](int) { return -1.0L; },
       "x[n]=C·zⁿ, C=1.0000E+00·exp(j·-0.25·2π), z=1.0000E+00·exp(j·0.000·2π)"},
      // The last start that still fits: samples 513 to 1024.
      {voice, "2<Enter>513<Enter>512<Enter>", 512,
       [](int n) { return signals::voice_sample(2, 513 + n); }, zero,
       "Fragmento de 512 muestras de voz muestreada a 8kHz, sonido \"che\""},
      {voice, "5<Enter>1<Enter>3<Enter>", 3, [](int n) { return signals::voice_sample(5, 1 + n); },
       zero, "Fragmento de 3 muestras de voz muestreada a 8kHz, sonido \"su\""},
  };
  int k = 0;
  for (const generated_case& c : cases) {
    // Destinations cycle through 1, 2, 3, 4. The records are not reset between cases, so from the
    // fifth case on the command writes over an earlier signal, which gives the check for leftovers
    // below something to find.
    const int destination = k++ % 4 + 1;
    const std::string where = c.comment + " into F" + std::to_string(destination);
    signals::init_generation_parameters(params);
    redraws = 0;
    signals_command(choose(c.entry) + c.keys + f_keys[destination - 1]);
    signals::tipo_secuencia& s = slot(destination);
    EXPECT_EQ(seq.current_slot, destination) << where;
    EXPECT_EQ(redraws, 1) << where;
    EXPECT_EQ(comment(destination), c.comment) << where;
    EXPECT_EQ(s.nombre_fichero.str(), "NINGUNO") << where;
    EXPECT_EQ(s.inicial, 0) << where;
    EXPECT_EQ(s.nmuestras, c.length) << where;
    EXPECT_EQ(s.lim_ini, 0) << where;
    EXPECT_EQ(s.lim_fin, c.length - 1) << where;
    EXPECT_FALSE(s.lim_ini_indef || s.lim_fin_indef) << where;
    for (int n = 0; n < c.length; ++n) {
      expect_near_sample(re(destination, n), c.re(n), where + " re n=" + std::to_string(n));
      expect_near_sample(im(destination, n), c.im(n), where + " im n=" + std::to_string(n));
    }
    // The store was cleared: nothing of an earlier signal survives around the new one.
    for (int n : {-512, -1, c.length, 512}) EXPECT_EQ(re(destination, n) + im(destination, n), 0) << where;
    // Slot 0 must end up as a byte-for-byte copy of the destination, header fields and sample
    // store alike.
    EXPECT_EQ(image_of(seq.sequences[0]), image_of(s)) << where;
    EXPECT_TRUE(tk.menu.form_ext_exit_keys.none()) << where;
  }
}

// Compares images taken before and after a build into slot 3. The last two checks prove that the
// command did build something; without them a run that did nothing would pass.
TEST_F(SignalGeneration, OtherSlotsKeepTheirSequences) {
  for (int k = 1; k <= 4; ++k) fill_slot(k);
  const record_image first = image_of(slot(1)), second = image_of(slot(2)), fourth = image_of(slot(4));
  signals_command(choose(impulse) + "4<Enter>1<Enter><F3>");
  EXPECT_EQ(image_of(slot(1)), first);
  EXPECT_EQ(image_of(slot(2)), second);
  EXPECT_EQ(image_of(slot(4)), fourth);
  EXPECT_EQ(slot(3).nmuestras, 4);
  EXPECT_EQ(seq.current_slot, 3);
}

struct refused_case {
  int entry;
  std::string keys;
  const char* message;
};

constexpr const char* incorrect = "Datos incorrectos o secuencia indefinida";
constexpr const char* undefined = "Hay datos necesarios indefinidos";

TEST_F(SignalGeneration, RefusedFormsShowTheirMessageAndChangeNoSequence) {
  // Fields a script leaves alone hold the start values, among them length 512, position 0 and
  // duration 10, because the parameters are reset before each case. Two bounds worked out: 5 + 6 =
  // 11 exceeds 10 samples, and a voice piece of 512 from 514 would end at 1025, past 1024.
  const refused_case cases[] = {
      {impulse, "10<Enter>10<Enter>", incorrect},              // m = L
      {impulse, "0<Enter>0<Enter>", incorrect},                // L = 0 leaves no room for m
      {step, "5<Enter>5<Enter>", incorrect},
      {rectangular, "10<Enter>5<Enter>6<Enter>", incorrect},   // D past the end
      {triangular, "10<Enter>0<Enter>0<Enter>", incorrect},    // D = 0
      {ramp, "0<Enter>", incorrect},
      {sinusoid, "<Down><Down><Down><Down><Down>0<Enter>", incorrect},  // r = 0
      {sinusoid, "<Down><Down>0.6<Enter>", incorrect},
      {sinusoid, "<Down><Down><Down>-0.6<Enter>", incorrect},
      {sinusoid, "513<Enter>", incorrect},
      {exponential, "<Down><Down><Down>0<Enter>", incorrect},  // |z| = 0
      {exponential, "<Down><Down>0.75<Enter>", incorrect},
      {exponential, "<Down><Down><Down><Down>-0.51<Enter>", incorrect},
      {pulse_train, "<Down>0<Enter>", incorrect},
      {voice, "<Down>514<Enter>512<Enter>", incorrect},        // one sample past the recording
      {voice, "<Down>0<Enter>", incorrect},
      {voice, "6<Enter>", incorrect},
      {voice, "0<Enter>", incorrect},
      {noise, "600<Enter>", incorrect},
      {impulse, "<Down><Enter><Tab><Enter>", undefined},       // m left empty
      {sinusoid, "<Down><Down><Enter><Tab><Enter>", undefined},
      {exponential, "<Down><Down><Enter><Tab><Enter>", undefined},
      {noise, "<Down><Enter><Tab><Enter>", undefined},
  };
  for (int k = 1; k <= 4; ++k) fill_slot(k);
  signals::copy_sequence(slot(1), slot(0));
  // Taken once for the whole table: no case may change a record, so damage done by one case also
  // fails the later ones.
  std::vector<record_image> before;
  for (int k = 0; k <= 4; ++k) before.push_back(image_of(slot(k)));
  for (const refused_case& c : cases) {
    const std::string where = choose(c.entry) + c.keys;
    signals::init_generation_parameters(params);
    screens.clear();
    // The message waits for a key; the menu then comes back and Escape leaves it.
    signals_command(where + "<F2><CtrlAlt>x<Esc>");
    ASSERT_EQ(screens.size(), 1u) << where;
    EXPECT_TRUE(screens[0].shows(c.message)) << where;
    for (int k = 0; k <= 4; ++k) EXPECT_EQ(image_of(slot(k)), before[static_cast<std::size_t>(k)]) << where << " slot " << k;
    // The script pressed F2, yet slot 1 has to stay current: a refused form must not select its
    // destination.
    EXPECT_EQ(seq.current_slot, 1) << where;
    EXPECT_EQ(redraws, 0) << where;
    EXPECT_TRUE(tk.menu.form_ext_exit_keys.none()) << where;
  }
}

TEST_F(SignalGeneration, ALengthOfZeroGivesAnUndefinedSequenceWhereNoPositionIsNeeded) {
  // These forms have no position that must lie inside the new sequence, unlike the impulse, which
  // refuses L = 0. Voice takes its length in the third field, hence the two Downs.
  const struct {
    int entry;
    std::string keys;
  } cases[] = {
      {sinusoid, "0<Enter>"},      {exponential, "0<Enter>"}, {pulse_train, "0<Enter>"},
      {voice, "<Down><Down>0<Enter>"}, {noise, "0<Enter>"},
  };
  for (const auto& c : cases) {
    // Puts seven samples at -3 to 3 with real parts n·10 + 2, none of them 0, so the zeros read
    // back below show that the command cleared the slot.
    fill_slot(2);
    signals_command(choose(c.entry) + c.keys + "<F2>");
    EXPECT_EQ(slot(2).nmuestras, 0) << c.entry;
    EXPECT_EQ(slot(2).inicial, 0) << c.entry;
    EXPECT_FALSE(signals::is_defined(slot(2))) << c.entry;
    for (int n = -3; n <= 3; ++n) EXPECT_EQ(re(2, n), 0) << c.entry;
    EXPECT_EQ(slot(2).nombre_fichero.str(), "NINGUNO") << c.entry;
  }
}

TEST_F(SignalGeneration, NegativeValuesCannotBeTypedIntoLengthsPositionsAndDurations) {
  // The editor refuses the value and stays open; Escape in it keeps the remembered one.
  const struct {
    int entry;
    std::string keys;
  } cases[] = {
      {impulse, "-5<Enter><Esc>"},
      {rectangular, "<Down>-1<Enter><Esc>"},
      {pulse_train, "<Down>-3<Enter><Esc>"},
      {voice, "<Down><Down>-512<Enter><Esc>"},
      {exponential, "<Down>-2<Enter><Esc>"},
  };
  for (const auto& c : cases) {
    signals::init_generation_parameters(params);
    // The Escape in the keys closes only the editor, so F1 still reaches the form and builds from
    // the remembered values. Had the number been accepted, the same Escape would have closed the
    // form instead.
    signals_command(choose(c.entry) + c.keys + "<F1>");
    EXPECT_EQ(slot(1).nmuestras, 512) << c.keys;
    EXPECT_EQ(params.length, 512) << c.keys;
    EXPECT_EQ(params.position, 0) << c.keys;
    EXPECT_EQ(params.duration, 10) << c.keys;
    EXPECT_EQ(params.c_modulus.value, common::real6(1.0L)) << c.keys;
  }
}

TEST_F(SignalGeneration, ARefusedValueIsOfferedAgainOnTheSameEntry) {
  // D = 6 does not fit after m = 5 in 10 samples; the menu comes back on the rectangular
  // pulse, whose form shows the refused values, and D is corrected.
  signals_command(choose(rectangular) + "10<Enter>5<Enter>6<Enter><F1>x" +
                  "<Enter><CtrlAlt><Down><Down>5<Enter><F2>");
  // The catch sits between the Enter that reopens the form and the correction, so it shows the
  // refused values: 5 + 6 = 11 samples do not fit in 10, whereas 5 + 5 fill them exactly. No Down
  // is needed before that Enter, since the menu is already on the rectangular pulse.
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(screens[0].shows("Muestra 5")) << "position";
  EXPECT_TRUE(screens[0].shows(" 6 muestras")) << "duration";
  EXPECT_EQ(comment(2), "Pulso rectangular de 5 muestras a partir de la posición n=5");
  EXPECT_EQ(seq.current_slot, 2);

  // Across commands too: the refused position is what the next form opens with.
  signals_command(choose(impulse) + "10<Enter>10<Enter><F1>x<Esc>");
  // m = 10 is refused because the last position of 10 samples is 9, but both numbers are kept as
  // typed.
  EXPECT_EQ(params.position, 10);
  EXPECT_EQ(params.length, 10);
  // The catch from the first command is still in the list and would be counted below.
  screens.clear();
  signals_command(choose(impulse) + "<CtrlAlt><Esc><Esc>");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(screens[0].shows("Muestra 10"));
}

TEST_F(SignalGeneration, EscapeLeavesEverySlotUnchangedButRemembersTheTypedValues) {
  // item selects the part of the generation command: 1 opens the signals, 2 the impulse responses.
  // Each open level takes its own Escape, so a script that ends inside a form needs two.
  const struct {
    int item;
    std::string keys;
  } cases[] = {
      {1, "<Esc>"},                          // the signals menu
      {1, choose(impulse) + "20<Enter><Enter><Tab><Enter><Esc><Esc>"},
      {1, choose(sinusoid) + "<Esc><Down><Enter><Esc><Esc>"},  // two forms, then the menu
      {2, "<Esc>"},
      {3, "<Esc>"},
      {4, "<Esc>"},
      {5, "<Esc>"},
  };
  for (int k = 1; k <= 4; ++k) fill_slot(k);
  // With a current slot other than 1, a cancelled command that fell back to the first slot would
  // be noticed. Slot 0 is then made a copy of the current one.
  seq.current_slot = 2;
  signals::copy_sequence(slot(2), slot(0));
  std::vector<record_image> before;
  for (int k = 0; k <= 4; ++k) before.push_back(image_of(slot(k)));
  for (const auto& c : cases) {
    signals::init_generation_parameters(params);
    // run also fails when keys are left over, which would mean that an Escape ended the command
    // too early.
    run(c.item, c.keys);
    for (int k = 0; k <= 4; ++k)
      EXPECT_EQ(image_of(slot(k)), before[static_cast<std::size_t>(k)]) << c.item << c.keys << " slot " << k;
    EXPECT_EQ(seq.current_slot, 2);
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(tk.menu.form_ext_exit_keys.none());
  }
  // What was typed into a cancelled form stays, an emptied field as undefined.
  signals::init_generation_parameters(params);
  // 20 goes into the length, then Enter, Tab and Enter empty the position before the two Escapes
  // close form and menu.
  signals_command(choose(impulse) + "20<Enter><Enter><Tab><Enter><Esc><Esc>");
  EXPECT_EQ(params.length, 20);
  // An emptied position needs a marker of its own, because 0 is a valid position.
  EXPECT_EQ(params.position, signals::undefined_count);
}

TEST_F(SignalGeneration, FormsOpenAtTheirPlaces) {
  // Column and row of the form's upper left corner. It lies at column 16 on row 7 + entry, so
  // entry 10 opens on row 17; the sinusoid is the exception, at column 30 and on row 12 instead of
  // 13.
  const struct {
    int entry, column, row;
    const char* title;
  } cases[] = {
      {impulse, 16, 8, nullptr},      {step, 16, 9, nullptr},        {rectangular, 16, 10, nullptr},
      {triangular, 16, 11, nullptr},  {ramp, 16, 12, nullptr},
      {sinusoid, 30, 12, "x[n]=A·rⁿ·cos(2πf·n+Θ)"},                {exponential, 16, 14, "x[n]=C·zⁿ"},
      {pulse_train, 16, 15, nullptr}, {voice, 16, 16, nullptr},      {noise, 16, 17, nullptr},
  };
  for (const auto& c : cases) {
    screens.clear();
    signals_command(choose(c.entry) + "<CtrlAlt><Esc><Esc>");
    ASSERT_EQ(screens.size(), 1u);
    const screen_image& s = screens[0];
    EXPECT_EQ(s.cells(6, 5, 5), "┌") << "the menu";
    EXPECT_EQ(s.cells(c.row, c.column, c.column), "┌") << c.entry;
    if (c.title) {
      // The title stands in the form's top border row, and both strings are UTF-8, so a plain byte
      // search finds it.
      EXPECT_NE(s.rows[static_cast<std::size_t>(c.row - 1)].find(c.title), std::string::npos) << c.entry;
    }
  }
}

}  // namespace
