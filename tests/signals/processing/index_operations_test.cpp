// The index operations of "Tratamiento" end to end (x[-n], delay, circular shift,
// periodicity, decimation, zero interleaving), and the periodicity's progress on its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "signals/dsp/periodic_extension.h"
#include "signals/processing/processing_entry_fixture.h"

namespace {

using namespace processing_entry_test;

enum item { reverse = 7, delay = 8, circular = 9, periodicity = 10, decimation = 14, interleaving = 15 };

// first, first + 1, ... as samples r + j·(-r), so that a misplaced or conjugated sample shows.
std::vector<common::xcomplex> ramp(long double first, int count) {
  std::vector<common::xcomplex> z;
  for (int k = 0; k < count; ++k) z.push_back({first + k, -(first + k)});
  return z;
}

std::vector<common::xcomplex> real(const std::vector<long double>& r) {
  std::vector<common::xcomplex> z;
  for (long double v : r) z.push_back({v, 0});
  return z;
}

struct index_case {
  int item;
  std::string keys;  // the form's keys, before the destination
  std::int32_t x_first;
  std::vector<common::xcomplex> x;
  std::int32_t y_first;
  std::vector<common::xcomplex> y;
};

class IndexOperations : public ProcessingEntryFixture {};

TEST_F(IndexOperations, EachOperationPutsTheSamplesAtTheirNewIndices) {
  const auto zeros = [](int n) { return std::vector<common::xcomplex>(static_cast<std::size_t>(n)); };
  const auto join = [](std::vector<common::xcomplex> a, const std::vector<common::xcomplex>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const index_case cases[] = {
      {reverse, "", 2, ramp(1, 4), -5, {{4, -4}, {3, -3}, {2, -2}, {1, -1}}},
      {reverse, "", -512, ramp(1, 2), 511, {{2, -2}, {1, -1}}},
      // Delays: the stretch holds both the sequence and its shifted copy.
      {delay, "3<Enter>", 0, ramp(1, 10), 0, join(zeros(3), ramp(1, 10))},
      {delay, "-3<Enter>", 0, ramp(1, 10), -3, join(ramp(1, 10), zeros(3))},
      {delay, "0<Enter>", 4, ramp(1, 3), 4, ramp(1, 3)},
      {delay, "20<Enter>", 500, ramp(1, 10), 500, zeros(12)},   // cut at 511
      {delay, "5<Enter>", 500, ramp(1, 10), 500, join(zeros(5), ramp(1, 7))},
      {delay, "-20<Enter>", -510, ramp(1, 10), -512, zeros(12)},  // cut at -512
      {delay, "-4<Enter>", -510, ramp(1, 10), -512, join(ramp(3, 8), zeros(4))},
      // Circular shifts keep the stretch; negative and long shifts wrap.
      {circular, "-1<Enter>", 0, real({1, 2, 3, 4}), 0, real({2, 3, 4, 1})},
      {circular, "5<Enter>", 0, real({1, 2, 3, 4}), 0, real({4, 1, 2, 3})},
      {circular, "-9<Enter>", 7, real({1, 2, 3, 4}), 7, real({2, 3, 4, 1})},
      {circular, "8<Enter>", -3, real({1, 2, 3, 4}), -3, real({1, 2, 3, 4})},
      // Periodicity: P, then the start S and the length L over what the form offers.
      {periodicity, "4<Enter>-8<Enter>16<Enter>", 0, real({1, 1}), -8,
       real({1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0})},
      {periodicity, "1<Enter>-8<Enter>16<Enter>", 0, real({1, 1}), -8, real(std::vector<long double>(16, 2))},
      {periodicity, "10<Enter>0<Enter>5<Enter>", 10, real({7}), 0, real({7, 0, 0, 0, 0})},
      // Overlapping copies add: x = 1, 2, 3, 4, 5 with P = 3.
      {periodicity, "3<Enter>0<Enter>6<Enter>", 0, real({1, 2, 3, 4, 5}), 0, real({5, 7, 3, 5, 7, 3})},
      {periodicity, "2<Enter>-512<Enter>2<Enter>", 0, real({1}), -512, real({1, 0})},
      {periodicity, "2<Enter>511<Enter>2<Enter>", 0, real({1}), 511, real({0, 1})},
      // S and L left as offered: the working record's own stretch.
      {periodicity, "2<Enter>", 3, real({1, 2, 3, 4, 5}), 3, real({9, 6, 9, 6, 9})},
      // Decimation: N, then M.
      {decimation, "2<Enter>1<Enter>", 0, ramp(0, 10), 0, {{1, -1}, {3, -3}, {5, -5}, {7, -7}, {9, -9}}},
      {decimation, "2<Enter>0<Enter>", -5, ramp(-5, 10), -2, {{-4, 4}, {-2, 2}, {0, 0}, {2, -2}, {4, -4}}},
      {decimation, "3<Enter>2<Enter>", -7, ramp(-7, 5), -3, {{-7, 7}, {-4, 4}}},
      {decimation, "1<Enter>0<Enter>", 6, ramp(1, 3), 6, ramp(1, 3)},
      {decimation, "4<Enter>3<Enter>", -9, ramp(-9, 9), -3, {{-9, 9}, {-5, 5}, {-1, 1}}},
      // Zero interleaving, anchored at the first sample.
      {interleaving, "2<Enter>", 0, real({1, 2, 3}), 0, real({1, 0, 0, 2, 0, 0, 3})},
      {interleaving, "1<Enter>", -4, real({1, 2}), -4, real({1, 0, 2})},
      {interleaving, "1<Enter>", 500, real({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), 500, real({1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0})},
      {interleaving, "3<Enter>", 5, real({9}), 5, real({9})},
  };
  int destination = 1;
  for (const index_case& c : cases) {
    const std::string where = "item " + std::to_string(c.item) + " keys " + c.keys + " from " +
                              std::to_string(c.x_first);
    destination = destination % 4 + 1;
    set_current(1, c.x_first, c.x);
    signals::init_processing_parameters(params);
    redraws = 0;
    run(c.item, c.keys + f_keys[destination]);
    expect_result_header(destination, c.y_first, static_cast<std::int32_t>(c.y.size()), where);
    expect_samples(destination, c.y_first, c.y, where);
    EXPECT_EQ(redraws, 1) << where;
  }
}

TEST_F(IndexOperations, NoSampleOutsideTheSourceStretchLeaksIntoTheResult) {
  // A value parked one past the end of the sequence (as the editor's insertion leaves one).
  const struct {
    int item;
    std::string keys;
    std::int32_t y_first;
    std::vector<long double> y;
  } cases[] = {
      {delay, "2<Enter>", 0, {0, 0, 1, 2, 3}},
      {decimation, "2<Enter>1<Enter>", 0, {2}},
      {periodicity, "5<Enter>0<Enter>5<Enter>", 0, {1, 2, 3, 0, 0}},
      {reverse, "", -2, {3, 2, 1}},
  };
  for (const auto& c : cases) {
    set_current_real(1, 0, {1, 2, 3, 99});
    slot(1).nmuestras = 3;
    signals::copy_sequence(slot(1), slot(0));
    signals::init_processing_parameters(params);
    run(c.item, c.keys + "<F2>");
    expect_result_header(2, c.y_first, static_cast<std::int32_t>(c.y.size()), c.keys);
    expect_real_samples(2, c.y_first, c.y, c.keys);
  }
}

TEST_F(IndexOperations, AStretchPastTheEndsGivesAnUndefinedOrEmptyResult) {
  const struct {
    int item;
    std::string keys;
    std::int32_t x_first;
    int x_count;
    std::int32_t y_first, y_count;
  } cases[] = {
      // No n has 3n + 2 in 0 .. 1: nothing is left.
      {decimation, "3<Enter>2<Enter>", 0, 2, 0, 0},
      {decimation, "5<Enter>4<Enter>", -3, 2, -1, 0},
      {delay, "1<Enter>", 512, 1, 512, 0},
      {periodicity, "3<Enter>0<Enter>0<Enter>", 0, 2, 0, 0},
  };
  for (const auto& c : cases) {
    set_current(1, c.x_first, ramp(1, c.x_count));
    signals::init_processing_parameters(params);
    run(c.item, c.keys + "<F4>");
    EXPECT_EQ(slot(4).inicial, c.y_first) << c.keys;
    EXPECT_EQ(slot(4).nmuestras, c.y_count) << c.keys;
    EXPECT_FALSE(signals::is_defined(slot(4))) << c.keys;
    EXPECT_TRUE(near(re(4, c.y_first), 0)) << c.keys;
  }
}

TEST_F(IndexOperations, ZeroInterleavingThatReachesIndex512KeepsTheLastSample) {
  set_current_real(1, 510, {4, 5});
  run(interleaving, "1<Enter><F3>");
  expect_result_header(3, 510, 3, "to 512");
  expect_real_samples(3, 510, {4, 0, 5}, "to 512");
}

TEST_F(IndexOperations, DecimationFactorAndNumberOfZerosFollowEachOther) {
  set_current_real(1, 0, {1, 2, 3});
  run(interleaving, "2<Enter><F2>");
  EXPECT_EQ(params.decimation_factor, 3);
  // The decimation form opens with N = 3: only M is typed, and the interleaving is undone.
  run(decimation, "<Down>0<Enter><F3>");
  expect_result_header(3, 0, 3, "undone");
  expect_real_samples(3, 0, {1, 2, 3}, "undone");
  EXPECT_EQ(params.zero_count, 2);

  run(decimation, "5<Enter><F1>");
  EXPECT_EQ(params.zero_count, 4);
  // The interleaving form opens with Z = 4.
  set_current_real(1, 0, {1, 2});
  run(interleaving, "<F4>");
  expect_real_samples(4, 0, {1, 0, 0, 0, 0, 2}, "Z from N");

  // Emptied fields leave both undefined; a cancelled form links them too.
  run(decimation, "<Enter><Tab><Enter><Esc>");
  EXPECT_LT(params.decimation_factor, 0);
  EXPECT_LT(params.zero_count, 0);
  run(interleaving, "7<Enter><Esc>");
  EXPECT_EQ(params.decimation_factor, 8);
}

TEST_F(IndexOperations, TheDelayIsSharedAndPeriodicityFieldsOpenOnTheWorkingRecord) {
  set_current_real(1, 0, {1, 2, 3, 4});
  run(delay, "-1<Enter><F2>");
  // The circular shift opens with d = -1.
  set_current_real(1, 0, {1, 2, 3, 4});
  run(circular, "<F3>");
  expect_real_samples(3, 0, {2, 3, 4, 1}, "shared d");

  // The period is remembered; S and L open as inicial and nmuestras of sequences[0].
  set_current_real(1, -2, {1, 2, 3});
  run(periodicity, "1<Enter><F1>");
  set_current_real(2, 5, {6, 7});
  run(periodicity, "<F4>");
  expect_result_header(4, 5, 2, "P remembered");
  expect_real_samples(4, 5, {13, 13}, "P remembered");
}

struct refused_case {
  int item;
  std::string keys;
  const char* message;
};

TEST_F(IndexOperations, RefusedFormsShowTheirMessageAndChangeNoSequence) {
  const refused_case cases[] = {
      // Fields that open empty are left so; the others are emptied with Tab in their editor.
      {delay, "", undefined},
      {circular, "", undefined},
      {periodicity, "", undefined},
      {periodicity, "2<Enter><Enter><Tab><Enter>", undefined},
      {periodicity, "2<Enter><Down><Enter><Tab><Enter>", undefined},
      {periodicity, "0<Enter>", incorrect},
      {periodicity, "2<Enter>-513<Enter>4<Enter>", incorrect},
      {periodicity, "2<Enter>510<Enter>4<Enter>", incorrect},  // ends at 513
      {decimation, "", undefined},
      {decimation, "2<Enter>", undefined},
      {decimation, "0<Enter>0<Enter>", incorrect},
      {decimation, "2<Enter>2<Enter>", incorrect},
      {interleaving, "", undefined},
      {interleaving, "0<Enter>", incorrect},
  };
  for (const refused_case& c : cases) {
    set_current_real(1, 0, {1, 2, 3});
    signals::init_processing_parameters(params);
    const std::vector<record_image> before = images();
    screens.clear();
    redraws = 0;
    run(c.item, c.keys + "<F2><CtrlAlt>x");
    ASSERT_EQ(screens.size(), 1u) << c.keys;
    EXPECT_TRUE(screens[0].shows(c.message)) << c.item << " " << c.keys;
    EXPECT_EQ(images(), before) << c.keys;
    EXPECT_EQ(redraws, 0) << c.keys;
    EXPECT_TRUE(tk.menu.form_ext_exit_keys.none()) << c.keys;
  }
}

TEST_F(IndexOperations, AnUndefinedSequenceOrEscapeGivesNoResult) {
  const struct {
    int item;
    std::string keys;
    bool message;
  } cases[] = {
      {reverse, "<CtrlAlt>x", true},
      {delay, "2<Enter><F2><CtrlAlt>x", true},
      {circular, "2<Enter><F2><CtrlAlt>x", true},
      {periodicity, "2<Enter>0<Enter>4<Enter><F2><CtrlAlt>x", true},
      {decimation, "2<Enter>0<Enter><F2><CtrlAlt>x", true},
      {interleaving, "2<Enter><F2><CtrlAlt>x", true},
      {reverse, "<Esc>", false},
      {delay, "2<Enter><Esc>", false},
      {periodicity, "2<Esc><Esc>", false},
  };
  for (const auto& c : cases) {
    if (c.message) set_current(1, 0, {});
    else set_current_real(1, 0, {1, 2});
    const std::vector<record_image> before = images();
    screens.clear();
    run(c.item, c.keys);
    EXPECT_EQ(images(), before) << c.item << c.keys;
    EXPECT_EQ(screens.size(), c.message ? 1u : 0u) << c.item << c.keys;
    if (c.message) {
      EXPECT_TRUE(screens[0].shows(incorrect)) << c.item << c.keys;
    }
  }
}

TEST_F(IndexOperations, TheReversalPromptIsTheNarrowOneAtRow12) {
  set_current_real(1, 0, {1});
  run(reverse, "<CtrlAlt>x<F1>");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0].cells(13, 19, 69), " Pulsar <F1> a <F4> para escoger secuencia destino ");
}

struct progress_case {
  std::int32_t x_first;
  int x_count;
  std::int32_t period, start, length;
  std::vector<std::int64_t> announced;
};

TEST(PeriodicExtension, ProgressCountsDownFromTheAnnouncedNumberOnceACopyStartsInside) {
  const progress_case cases[] = {
      // (2 + 16) div 4 + 1 = 5 first; copies start inside at -8, -4, 0, 4.
      {0, 2, 4, -8, 16, {5, 4, 3, 2}},
      // Copies at -1 and -4 reach in silently; then 2, 5, 8.
      {-4, 5, 3, 0, 10, {6, 5, 4}},
      // The copy at 0 is the only one inside: (1 + 5) div 10 + 1 = 1.
      {10, 1, 10, 0, 5, {1}},
      // No copy reaches the result at all.
      {0, 2, 10, 3, 5, {}},
      {0, 1, 1, 0, 3, {5, 4, 3}},
  };
  for (const progress_case& c : cases) {
    signals::tipo_secuencia x, y;
    signals::new_sequence(x);
    signals::new_sequence(y);
    x.inicial = c.x_first;
    x.nmuestras = c.x_count;
    std::vector<std::int64_t> announced;
    signals::periodic_extension(x, y, c.period, c.start, c.length,
                                [&](std::int64_t remaining) { announced.push_back(remaining); });
    EXPECT_EQ(announced, c.announced) << c.period << " " << c.start;
    EXPECT_EQ(y.inicial, c.start);
    EXPECT_EQ(y.nmuestras, c.length);
  }
}

}  // namespace
