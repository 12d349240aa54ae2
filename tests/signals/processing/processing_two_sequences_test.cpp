// "Combinación lineal", "Producto" and "Convolución lineal" end to end: the slots named in
// the form, the result read back from the destination slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/real6.h"
#include "signals/processing/processing_fixture.h"

namespace {

using namespace processing_test;

class TwoSequences : public ProcessingFixture {
 protected:
  TwoSequences() { set_operands(); }

  void set_operands() {
    set_real_slot(1, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});  // 0 .. 9
    set_slot(2, 5, std::vector<value>(15, value{0, 1}));   // 5 .. 19, all j
    set_slot(3, -2, {{1, 2}, {-3, 0.5L}, {0, -1}});         // -2 .. 0
    signals::new_sequence(slot(4));                         // undefined
    make_current(1);
  }

  // Runs the entry into slot `destination` and checks the result against `first`/`samples`.
  void expect_result(int item, const std::string& keys, int destination, std::int32_t first,
                     const std::vector<value>& samples) {
    const std::string where = std::to_string(item) + " " + keys;
    redraws = 0;
    const std::vector<record_image> before = images();
    process(item, keys + "<F" + std::to_string(destination) + ">");
    expect_samples(destination, first, samples, where);
    expect_stored_result(destination, where);
    EXPECT_EQ(redraws, 1) << where;
    for (int other = 1; other <= 4; ++other)
      if (other != destination) {
        EXPECT_EQ(image_of(slot(other)), before[static_cast<std::size_t>(other)]) << where << " slot " << other;
      }
  }
};

struct computed_case {
  int item;
  std::string keys;  // the form's keys, before the destination key
  int destination;
  std::int32_t first;
  std::vector<value> samples;
};

TEST_F(TwoSequences, TheResultLandsInTheNamedSlotOverItsStretch) {
  std::vector<value> union_samples;  // (2 - j)·x1 + 3j·x2 over 0 .. 19
  for (int n = 0; n <= 19; ++n) {
    const long double x1 = n <= 9 ? n + 1 : 0, x2 = n >= 5 ? 1 : 0;
    union_samples.push_back({2 * x1 - 3 * x2, -x1});
  }
  const computed_case cases[] = {
      // x1 on 0 .. 9 and x2 on 5 .. 19: the union 0 .. 19.
      {combination, typed("1") + typed("2") + typed("2") + typed("-1") + typed("0") + typed("3"), 4, 0,
       union_samples},
      // Only the second operand: a2 = 2 doubles slot 3.
      {combination, "<Down>" + typed("3") + "<Down><Down>" + typed("2") + typed("0"), 2, -2,
       {{2, 4}, {-6, 1}, {0, -2}}},
      // Only the first, with a complex coefficient: j·x3, into its own slot.
      {combination, typed("3") + "<Down>" + typed("0") + typed("1"), 3, -2, {{-2, 1}, {-0.5L, -3}, {1, 0}}},
      // The overlap of 0 .. 9 and -2 .. 0 is the sample at 0: 1·(0 - j).
      {product, typed("1") + typed("3"), 1, 0, {{0, -1}}},
      // (1 + 2j)^2 = -3 + 4j, (-3 + 0.5j)^2 = 8.75 - 3j, (-j)^2 = -1.
      {product, typed("3") + typed("3"), 4, -2, {{-3, 4}, {8.75L, -3}, {-1, 0}}},
      {product, typed("2") + typed("1"), 3, 5, {{0, 6}, {0, 7}, {0, 8}, {0, 9}, {0, 10}}},
      // x3 * x3: five samples from -4.
      {convolution, typed("3") + typed("3"), 2, -4, {{-3, 4}, {-8, -11}, {12.75L, -5}, {1, 6}, {-1, 0}}},
  };
  for (const computed_case& c : cases) {
    signals::init_processing_parameters(processing);
    set_operands();
    expect_result(c.item, c.keys, c.destination, c.first, c.samples);
  }
}

TEST_F(TwoSequences, ConvolutionLengthsAndStartsFollowTheOperands) {
  const struct {
    std::int32_t first1;
    std::vector<long double> x1;
    std::int32_t first2;
    std::vector<long double> x2;
    std::int32_t first;
    std::vector<long double> y;
  } cases[] = {
      // Lengths 3 and 4 from 0: 6 samples from 0.
      {0, {1, 2, 3}, 0, {1, 1, 1, 1}, 0, {1, 3, 6, 6, 5, 3}},
      // Starts -2 and 5: the result starts at 3.
      {-2, {1, 2}, 5, {1, -1}, 3, {1, 1, -2}},
      {7, {4}, -3, {0.5L}, 4, {2}},
      // Starts summing past 512 end at 512, where the terms fall outside both stretches.
      {300, {1, 1}, 300, {1, 1}, 512, {0}},
      // The last sample is held at 512: 500 + 10 + 3 + 4 - 2 = 515.
      {500, {1, 1, 1}, 10, {1, 1, 1, 1}, 510, {1, 2, 3}},
      // Starts summing below -512: the result begins at -512 with the samples that fall there
      // (12 ones * 6 ones from -517 is 1, 2, 3, 4, 5, then seven 6, then 5, 4, 3, 2, 1).
      {-512, std::vector<long double>(12, 1), -5, std::vector<long double>(6, 1), -512,
       {6, 6, 6, 6, 6, 6, 6, 5, 4, 3, 2, 1}},
      // Entirely below -512: one zero sample at -512.
      {-512, {1, 1}, -20, {1}, -512, {0}},
  };
  for (const auto& c : cases) {
    set_real_slot(1, c.first1, c.x1);
    set_real_slot(2, c.first2, c.x2);
    make_current(1);
    const std::string where = "starts " + std::to_string(c.first1) + ", " + std::to_string(c.first2);
    process(convolution, typed("1") + typed("2") + "<F3>");
    expect_real_samples(3, c.first, c.y, where);
    expect_stored_result(3, where);
    EXPECT_GE(slot(3).lim_ini, signals::first_index) << where;
    EXPECT_LE(slot(3).lim_fin, signals::last_index) << where;
  }
}

TEST_F(TwoSequences, ProductOfStretchesThatDoNotOverlapIsUndefined) {
  set_real_slot(1, 0, std::vector<long double>(10, 1));   // 0 .. 9
  set_real_slot(2, 20, std::vector<long double>(10, 1));  // 20 .. 29
  fill_slot(3);
  process(product, typed("1") + typed("2") + "<F3>");
  EXPECT_EQ(slot(3).inicial, 20);
  EXPECT_EQ(slot(3).nmuestras, -10);
  EXPECT_FALSE(signals::is_defined(slot(3)));
  // Nothing was written: the store was cleared.
  for (int n = -3; n <= 29; ++n) EXPECT_EQ(re(3, n), 0) << n;
  expect_stored_result(3, "no overlap");
}

TEST_F(TwoSequences, ASaturatedSampleStaysInfiniteInAProduct) {
  const long double inf = common::round_to_real6(1e38L);
  set_slot(1, 0, {{1e38L, 0}, {1e38L, 0}, {-1e38L, 2}, {3, 4}, {0, 5}, {1, 2}, {1e38L, 1}});
  set_slot(2, 0, {{0, 0}, {-2, 0}, {5, 9}, {1e38L, 0}, {-1e38L, 1}, {3, -1}, {1e38L, 3}});
  process(product, typed("1") + typed("2") + "<F4>");
  expect_samples(4, 0,
                 {
                     {1, 0},       // 10^38 · 0 = 1
                     {-inf, 0},    // 10^38 · -2 = -10^38
                     {-inf, 2},    // the imaginary part is the first operand's
                     {inf, 4},     // 3 · 10^38
                     {-1, 5},      // 0 · -10^38 = sign(-10^38)
                     {5, 5},       // an ordinary complex product
                     {inf, 1},     // both infinite
                 },
                 "saturated");
}

struct refused_case {
  int item;
  std::string keys;
  const char* message;
};

TEST_F(TwoSequences, RefusedFormsShowTheirMessageAndChangeNoSequence) {
  const refused_case cases[] = {
      // s1 without the parts of a1.
      {combination, typed("1"), undefined},
      {combination, typed("1") + "<Down>" + typed("1"), undefined},
      {combination, "<Down>" + typed("2") + "<Down><Down>" + typed("1"), undefined},
      // No operand at all, even with every coefficient given.
      {combination, "<Down><Down>" + typed("1") + typed("1") + typed("1") + typed("1"), undefined},
      {combination, typed("5") + "<Down>" + typed("1") + typed("0"), incorrect},
      {combination, typed("0") + "<Down>" + typed("1") + typed("0"), incorrect},
      // Slot 4 holds no sequence.
      {combination, typed("1") + typed("4") + typed("1") + typed("0") + typed("1") + typed("0"), incorrect},
      {product, typed("1"), undefined},
      {product, "<Down>" + typed("2"), undefined},
      {product, typed("1") + typed("4"), incorrect},
      {product, typed("9") + typed("1"), incorrect},
      {convolution, typed("2"), undefined},
      {convolution, typed("4") + typed("2"), incorrect},
      {convolution, typed("1") + typed("0"), incorrect},
  };
  const std::vector<record_image> before = images();
  for (const refused_case& c : cases) {
    const std::string where = std::to_string(c.item) + " " + c.keys;
    signals::init_processing_parameters(processing);
    screens.clear();
    redraws = 0;
    // The message waits for a key.
    process(c.item, c.keys + "<F2><CtrlAlt>x");
    ASSERT_EQ(screens.size(), 1u) << where;
    EXPECT_TRUE(screens[0].shows(c.message)) << where;
    EXPECT_EQ(images(), before) << where;
    EXPECT_EQ(seq.current_slot, 1) << where;
    EXPECT_EQ(redraws, 0) << where;
    EXPECT_FALSE(tk.menu.form_key_exit) << where;
    EXPECT_TRUE(tk.menu.form_ext_exit_keys.none()) << where;
  }
}

TEST_F(TwoSequences, EscapeDuringAConvolutionLeavesEverySlotAsItWas) {
  set_real_slot(3, -100, std::vector<long double>(200, 1));
  // images() holds the working record too: it must be the current slot again.
  const std::vector<record_image> before = images();
  // The Escape waits in the keyboard while the first output sample is computed.
  process(convolution, typed("3") + typed("1") + "<F2><Esc>");
  EXPECT_EQ(images(), before);
  EXPECT_EQ(seq.current_slot, 1);
  EXPECT_EQ(redraws, 0);
  EXPECT_FALSE(tk.menu.form_key_exit);

  // Without the Escape the same convolution runs to the end.
  process(convolution, typed("3") + typed("1") + "<F2>");
  EXPECT_EQ(slot(2).inicial, -100);
  EXPECT_EQ(slot(2).nmuestras, 209);
  EXPECT_EQ(re(2, -100), 1);
  EXPECT_EQ(re(2, -91), 55);  // the sum of x1
}

TEST_F(TwoSequences, EscapeInTheFormChangesNothingButRemembersTheTypedValues) {
  const std::vector<record_image> before = images();
  process(combination, typed("3") + typed("1") + typed("0.5") + "<Esc>");
  EXPECT_EQ(images(), before);
  EXPECT_EQ(processing.s1, 3);
  EXPECT_EQ(processing.s2, 1);
  EXPECT_EQ(static_cast<long double>(processing.a1.re.value), 0.5L);
  EXPECT_FALSE(processing.a1.re.undefined);
  EXPECT_TRUE(processing.a1.im.undefined);

  // The product form opens with the same slots: F1 alone accepts them.
  process(product, "<F1>");
  expect_samples(1, 0, {{0, -1}}, "remembered slots 3 and 1");

  // A field left empty makes its slot undefined again.
  process(convolution, emptied + "<Esc>");
  EXPECT_EQ(processing.s1, signals::undefined_slot);
  EXPECT_EQ(processing.s2, 1);
}

}  // namespace
