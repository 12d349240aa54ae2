// "Muestra a muestra" end to end: the entry chosen in its pop-up, the destination named with
// F1..F4, the result read back from the slot.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/random.h"
#include "platform/clock.h"
#include "signals/processing/processing_entry_fixture.h"

namespace {

using namespace processing_entry_test;
using common::xcomplex;

// Drives the thirteen sample-by-sample entries with scripted keys and compares what lands in the
// destination slot with worked values. Each test fills a slot, picks an entry with choose, answers
// its prompts and then reads back samples, parameters, or the screens captured at <CtrlAlt>x. Form
// values stay in params from one run to the next, so tests that count on a fresh form call
// init_processing_parameters first.
constexpr int sample_by_sample = 6;
constexpr long double pi = std::numbers::pi_v<long double>;
// Expected magnitude of any part that overflows; the tables give it the sign of the true result.
constexpr long double bound = 1e38L;

// The values are menu positions and also fix the prompt's screen row. Cosine and quantisation must
// stay last: the prompt test loops up to square_root because those two ask for values before the
// destination.
enum entry {
  exponential = 1, logarithm, real_part, imaginary_part, modulus, phase, conjugate, reciprocal,
  sign, square, square_root, cosine, quantisation
};

class SampleFunctions : public ProcessingEntryFixture {
 protected:
  // The keys after the choice must answer the entry's prompts in order.
  void run_entry(int e, const std::string& keys) { run(sample_by_sample, choose(e) + keys); }
};

struct function_case {
  int entry;
  std::vector<xcomplex> x;
  std::vector<xcomplex> y;
};

TEST_F(SampleFunctions, EachFunctionMapsEverySampleOverTheSameStretch) {
  const long double e = std::exp(1.0L);
  const function_case cases[] = {
      // Beyond ln 10^38 only the quadrant of cos, sin of the imaginary part survives.
      {exponential, {{100, 0}, {100, 3}, {100, -3}, {0, 0}, {1, pi / 2}, {-800, 0}},
       {{bound, 0}, {-bound, bound}, {-bound, -bound}, {1, 0}, {0, e}, {0, 0}}},
      {logarithm, {{0, 0}, {-1, 0}, {e, 0}, {0, -2}}, {{0, 0}, {0, pi}, {1, 0}, {std::log(2.0L), -pi / 2}}},
      {real_part, {{3, -4}, {-2, 7}}, {{3, 0}, {-2, 0}}},
      {imaginary_part, {{3, -4}, {-2, 7}}, {{-4, 0}, {7, 0}}},
      {modulus, {{3, -4}, {-5, 0}, {0, 0}}, {{5, 0}, {5, 0}, {0, 0}}},
      {phase, {{-1, 0}, {0, -1}, {0, 1}, {0, 0}, {-1, -1}, {1, 1}},
       {{pi, 0}, {-pi / 2, 0}, {pi / 2, 0}, {0, 0}, {-3 * pi / 4, 0}, {pi / 4, 0}}},
      {conjugate, {{3, -4}, {0, 2}}, {{3, 4}, {0, -2}}},
      // Zeros have no reciprocal and stay 0.
      {reciprocal, {{0, 0}, {0, 2}, {1, 1}, {0, 0}, {-4, 0}}, {{0, 0}, {0, -0.5L}, {0.5L, -0.5L}, {0, 0}, {-0.25L, 0}}},
      {sign, {{-3, 0}, {2, -5}, {0, 0}, {0, 0.1L}}, {{-1, 0}, {1, -1}, {0, 0}, {0, 1}}},
      // A square beyond the 6-byte range stops at the saturation value.
      {square, {{1, 2}, {-3, 0}, {1e20L, 0}, {0, 1e20L}}, {{-3, 4}, {9, 0}, {bound, 0}, {-bound, 0}}},
      {square_root, {{-4, 0}, {3, 4}, {-3, -4}, {-3, 4}, {0, 0}, {0, 2}}, {{0, 2}, {2, 1}, {1, -2}, {1, 2}, {0, 0}, {1, 1}}},
  };
  int destination = 1;
  for (const function_case& c : cases) {
    const std::string where = "entry " + std::to_string(c.entry);
    // Runs 2, 3, 4, 1 and round again, so the fourth and eighth cases (imaginary part, reciprocal)
    // write over their own source, slot 1.
    destination = destination % 4 + 1;
    // Filled anew on each pass, as a result may have replaced slot 1. Starting at -2 shows that
    // the stretch keeps its first index.
    set_current(1, -2, c.x);
    redraws = 0;
    run_entry(c.entry, f_keys[destination]);
    expect_result_header(destination, -2, static_cast<std::int32_t>(c.x.size()), where);
    expect_samples(destination, -2, c.y, where);
    EXPECT_EQ(redraws, 1) << where;
  }
}

// The true values all pass 1e38: exp(100) is about 2.7e43, the reciprocal of 2^-128 is 2^128,
// about 3.4e38, and the square of 1.5e38 + 1e30j has parts near 2.25e76 and 3e68. With imaginary
// part 3 the cosine is negative and the sine positive, hence -bound and +bound.
TEST_F(SampleFunctions, SaturatedResultsHoldExactlyTheValueThatStandsForInfinity) {
  const struct {
    int entry;
    xcomplex x;
    xcomplex y;
  } cases[] = {
      {exponential, {100, 0}, {bound, 0}},
      {exponential, {1000, 3}, {-bound, bound}},
      {square, {1.5e38L, 1e30L}, {bound, bound}},
      {reciprocal, {std::ldexp(1.0L, -128), 0}, {bound, 0}},
  };
  for (const auto& c : cases) {
    set_current(2, 0, {c.x});
    run_entry(c.entry, "<F3>");
    EXPECT_EQ(re(3, 0), stored(c.y.R)) << c.entry;
    EXPECT_EQ(im(3, 0), stored(c.y.I)) << c.entry;
  }
}

TEST_F(SampleFunctions, TheDestinationPromptOfEachEntryOpensWideAtTheEntrysRow) {
  set_current_real(1, 0, {1});
  for (int e = exponential; e <= square_root; ++e) {
    screens.clear();
    // The screen is taken while the prompt is still open; F1 then answers it so that the run can
    // end.
    run_entry(e, "<CtrlAlt>x<F1>");
    ASSERT_EQ(screens.size(), 1u) << e;
    // The frame's top row is 12 + entry; the text starts inside it at column 25.
    EXPECT_EQ(screens[0].cells(13 + e, 25, 75), " Pulsar <F1> a <F4> para escoger secuencia destino ") << e;
    EXPECT_EQ(screens[0].cells(12 + e, 24, 24), "┌") << e;
  }
}

// The menu must reopen on the entry just left, so a single Enter is enough to pick it again.
TEST_F(SampleFunctions, ACancelledOrRefusedEntryShowsTheMenuAgainOnThatEntry) {
  set_current_real(1, 0, {4, -9});
  // Escape in the prompt of "Parte imaginaria", then Enter picks it again.
  run(sample_by_sample, choose(imaginary_part) + "<Esc><Enter><F2>");
  expect_result_header(2, 0, 2, "after Escape");
  expect_real_samples(2, 0, {0, 0}, "after Escape");

  // The cosine refused (|τ| > ½), then the same entry accepted.
  set_current_real(1, 0, {0});
  screens.clear();
  // The x closes the message, Enter reopens the form and 0.5 replaces the refused 0.6. The sample
  // 0 then gives cos(2π·0.5) = -1.
  run(sample_by_sample, choose(cosine) + "0.6<Enter><F1><CtrlAlt>x<Enter>0.5<Enter><F4>");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(screens[0].shows(incorrect));
  expect_real_samples(4, 0, {-1}, "cosine after refusal");
}

// With an undefined sequence, exponential and sign are refused as soon as they are chosen, before
// any F key, while cosine and quantisation are refused only after their forms are filled in. Tab
// passes over an empty field, which gives the other message. The last Esc leaves the menu.
TEST_F(SampleFunctions, EscapeInTheMenuOrAnUndefinedSequenceLeavesEverySlot) {
  const struct {
    bool defined;
    std::string keys;
    const char* message;
  } cases[] = {
      {true, "<Esc>", nullptr},
      {true, choose(cosine) + "<Esc><Esc>", nullptr},
      {true, choose(cosine) + "<Tab><F2><CtrlAlt>x<Esc>", undefined},
      {true, choose(quantisation) + "4<Enter><Tab><F2><CtrlAlt>x<Esc>", undefined},
      {false, choose(exponential) + "<CtrlAlt>x<Esc>", incorrect},
      {false, choose(sign) + "<CtrlAlt>x<Esc>", incorrect},
      {false, choose(cosine) + "0<Enter><F2><CtrlAlt>x<Esc>", incorrect},
      {false, choose(quantisation) + "2<Enter>1<Enter><F2><CtrlAlt>x<Esc>", incorrect},
  };
  for (const auto& c : cases) {
    if (c.defined) set_current_real(1, 3, {1, 2, 3});
    else set_current(1, 0, {});
    signals::init_processing_parameters(params);
    // Taken after the slot is set up, so that only changes made by the run count.
    const std::vector<record_image> before = images();
    screens.clear();
    redraws = 0;
    run(sample_by_sample, c.keys);
    EXPECT_EQ(images(), before) << c.keys;
    EXPECT_EQ(seq.current_slot, 1) << c.keys;
    EXPECT_EQ(redraws, 0) << c.keys;
    EXPECT_TRUE(tk.menu.form_ext_exit_keys.none()) << c.keys;
    // Rows with a null message capture no screen.
    if (c.message) {
      ASSERT_EQ(screens.size(), 1u) << c.keys;
      EXPECT_TRUE(screens[0].shows(c.message)) << c.keys;
    }
  }
}

// The result is cos(x + 2πτ) for complex x, so cos(1 + 2j) is cos 1·cosh 2 - j·sin 1·sinh 2. A
// phase of -0.5 is still accepted.
TEST_F(SampleFunctions, CosineAddsThePhaseInTurnsToTheRealPart) {
  const struct {
    std::string tau;
    xcomplex x;
    xcomplex y;
  } cases[] = {
      {"0.25", {0.3L, 0}, {-std::sin(0.3L), 0}},  // cos(x + π/2) = -sin x
      {"-0.5", {1, 0}, {-std::cos(1.0L), 0}},
      {"0", {1, 2}, {std::cos(1.0L) * std::cosh(2.0L), -std::sin(1.0L) * std::sinh(2.0L)}},
      {"0", {0.5L, 1000}, {bound, -bound}},  // cosh and sinh pass the 6-byte range
  };
  for (const auto& c : cases) {
    // The second sample, 0, shows the phase alone: 0.25 turns give 0 and -0.5 gives -1.
    set_current(1, 7, {c.x, {0, 0}});
    run_entry(cosine, c.tau + "<Enter><F2>");
    expect_result_header(2, 7, 2, c.tau);
    expect_samples(2, 7, {c.y, {std::cos(2 * pi * std::stold(c.tau)), 0}}, c.tau);
    EXPECT_TRUE(near(params.cosine_phase.value, std::stold(c.tau)));
  }
}

struct quantiser_case {
  std::string bits, range;
  std::vector<long double> x, y;
};

// The step is 2·range / 2^bits, so 2 bits over 1 give 0.5, and 1.7 is held at the top level 0.75.
// On a boundary the level nearer zero wins: 0.5 becomes 0.25 and -0.5 becomes -0.25.
TEST_F(SampleFunctions, TheQuantiserPutsEverySampleOnAMidRiseLevel) {
  const quantiser_case cases[] = {
      // Δ = 0.5: levels ±0.25, ±0.75; a boundary and the range limit go to the level below.
      {"2", "1", {0.6L, 0.5L, 1.7L, -0.1L, 1, -1, -0.5L, 0.25L}, {0.75L, 0.25L, 0.75L, -0.25L, 0.75L, -0.75L, -0.25L, 0.25L}},
      // Δ = 1/128: 0.5 lies exactly on a boundary, which needs 2^8 formed exactly.
      {"8", "1", {0.5L, 0.5L + 1.0L / 512, -1}, {63.5L / 128, 64.5L / 128, -127.5L / 128}},
      {"16", "2", {2, 1}, {2 - 1.0L / 32768, 1 - 1.0L / 32768}},
      {"1", "3", {0.1L, -7}, {1.5L, -1.5L}},
  };
  for (const quantiser_case& c : cases) {
    const std::string where = c.bits + " bits over " + c.range;
    // No table holds a sample of 0, since zero is settled by a random draw.
    set_current_real(1, -1, c.x);
    signals::init_processing_parameters(params);
    // "real" chosen: the zero imaginary parts are left alone.
    run_entry(quantisation, c.bits + "<Enter>" + c.range + "<Enter><Enter><F3>");
    expect_result_header(3, -1, static_cast<std::int32_t>(c.x.size()), where);
    expect_real_samples(3, -1, c.y, where);
  }
}

TEST_F(SampleFunctions, TheChoiceSaysWhetherImaginaryPartsAreQuantisedToo) {
  const struct {
    std::string choice_keys;
    long double im;
  } cases[] = {
      {"", -0.75L},             // "compleja" at start
      {"<Enter>", -0.6L},       // toggled to "real": the imaginary part stays as it was
  };
  for (const auto& c : cases) {
    set_current(1, 0, {{0.6L, -0.6L}});
    signals::init_processing_parameters(params);
    run_entry(quantisation, "2<Enter>1<Enter>" + c.choice_keys + "<F2>");
    EXPECT_EQ(re(2, 0), 0.75L) << c.choice_keys;
    // -0.6 has no exact binary form, so the expectation is rounded as the slot rounds it.
    EXPECT_EQ(im(2, 0), stored(c.im)) << c.choice_keys;
  }
  EXPECT_EQ(params.quantiser_choice, "real");
}

TEST_F(SampleFunctions, ZeroGoesToEitherMiddleLevelByTheGeneratorSeededFromTheTime) {
  const int times[][2] = {{10, 0}, {10, 1}, {10, 2}, {10, 3}, {23, 59}, {0, 0}};
  bool seen_up = false, seen_down = false;
  for (const auto& t : times) {
    platform::clock_instant instant;
    // Seconds and hundredths must match the seed_from_time call below, or the expected draws
    // differ.
    instant.time = {t[0], t[1], 30, 0};
    hm.machine.clock = platform::Clock(instant);
    hm.machine.random.seed(12345);  // whatever came before is replaced by the time's seed
    set_current(1, 0, {{0, 0}, {0.6L, 0.1L}, {0, 0}});
    signals::init_processing_parameters(params);
    run_entry(quantisation, "2<Enter>1<Enter><F2>");
    // One draw for every zero part, real part before imaginary part, sample after sample.
    common::Random draws;
    draws.seed_from_time(t[0], t[1], 30, 0);
    std::vector<long double> levels;
    // A draw of 0 or 1 gives -0.25 or 0.25, the two middle levels for a step of 0.5.
    for (int k = 0; k < 4; ++k) levels.push_back(0.5L * (static_cast<long double>(draws.next_below(2)) - 0.5L));
    const std::string where = std::to_string(t[0]) + ":" + std::to_string(t[1]);
    EXPECT_EQ(re(2, 0), levels[0]) << where;
    EXPECT_EQ(im(2, 0), levels[1]) << where;
    // The middle sample has no zero part and must use up no draw; otherwise the levels of sample 2
    // would shift.
    EXPECT_EQ(re(2, 1), 0.75L) << where;
    EXPECT_EQ(im(2, 1), 0.25L) << where;
    EXPECT_EQ(re(2, 2), levels[2]) << where;
    EXPECT_EQ(im(2, 2), levels[3]) << where;
    const long double first = levels[0];
    (first > 0 ? seen_up : seen_down) = true;
  }
  // Guards against a generator stuck on one side: the first draws over the six times must include
  // both signs.
  EXPECT_TRUE(seen_up && seen_down);
}

// Bits run from 1 to 16, both accepted in the mid-rise test, so 0 and 17 are the nearest refusals.
TEST_F(SampleFunctions, QuantiserValuesOutsideItsLimitsAreRefused) {
  const std::vector<std::string> refused = {
      "0<Enter>1<Enter>", "17<Enter>1<Enter>", "-2<Enter>1<Enter>", "4<Enter>0<Enter>",
  };
  for (const std::string& keys : refused) {
    set_current_real(1, 0, {0.3L});
    const std::vector<record_image> before = images();
    screens.clear();
    run(sample_by_sample, choose(quantisation) + keys + "<F2><CtrlAlt>x<Esc>");
    ASSERT_EQ(screens.size(), 1u) << keys;
    EXPECT_TRUE(screens[0].shows(incorrect)) << keys;
    EXPECT_EQ(images(), before) << keys;
  }
  // The refused values are offered again by the next form.
  EXPECT_EQ(params.quantiser_bits, 4);
  // Depends on the order of the list: its last row typed 4 bits and range 0.
  EXPECT_EQ(static_cast<long double>(params.dynamic_range.value), 0);
}

}  // namespace
