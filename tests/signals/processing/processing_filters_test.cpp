// "Filtrado" and "Mediana" end to end over the current sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "signals/processing/processing_fixture.h"

namespace {

using namespace processing_test;

class Filters : public ProcessingFixture {};

signals::system_filter system_of(long double K, std::vector<long double> num, std::vector<long double> den) {
  return {true, K, std::move(num), std::move(den)};
}

TEST_F(Filters, TheCurrentSequenceGoesThroughTheDifferenceEquation) {
  const struct {
    const char* name;
    signals::system_filter system;
    std::int32_t first;
    std::vector<value> x;
    std::vector<value> y;
  } cases[] = {
      // nnum = 1, num = (0.5, 0.5): the first output is half the first input.
      {"two-point average", system_of(1, {0.5L, 0.5L}, {1}), 0, {{2, 0}, {4, 0}, {6, 0}, {8, 0}},
       {{1, 0}, {3, 0}, {5, 0}, {7, 0}}},
      // y[n] = 2·x[n] + 0.5·y[n-1] on an impulse at -3; den[0] is not read.
      {"recursive", system_of(2, {1}, {7, -0.5L}), -3, {{1, 0}, {0, 0}, {0, 0}, {0, 0}},
       {{2, 0}, {1, 0}, {0.5L, 0}, {0.25L, 0}}},
      // Real coefficients scale both parts; the tail beyond the input is dropped.
      {"complex input", system_of(1, {1, -1}, {1}), 5, {{1, 2}, {3, -1}}, {{1, 2}, {2, -3}}},
      // A second-order recursion over a step: y[n] = x[n] + y[n-1] - 0.25·y[n-2].
      {"second order", system_of(1, {1}, {1, -1, 0.25L}), 0, {{1, 0}, {1, 0}, {1, 0}, {1, 0}},
       {{1, 0}, {2, 0}, {2.75L, 0}, {3.25L, 0}}},
  };
  int destination = 1;
  for (const auto& c : cases) {
    filter = c.system;
    set_slot(2, c.first, c.x);
    make_current(2);
    destination = destination % 4 + 1;
    process(filtering, "<F" + std::to_string(destination) + ">");
    expect_samples(destination, c.first, c.y, c.name);
    expect_stored_result(destination, c.name);
  }
}

TEST_F(Filters, FilteringWithoutAValidSystemIsAWarning) {
  set_real_slot(1, 0, {1, 2, 3});
  filter = system_of(1, {1}, {1});
  filter.valid = false;
  const std::vector<record_image> before = images();
  process(filtering, "<CtrlAlt>x");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(screens[0].shows(" Aviso "));
  EXPECT_TRUE(screens[0].shows("No hay sistema válido para filtrar"));
  EXPECT_EQ(images(), before);
  EXPECT_EQ(redraws, 0);
}

TEST_F(Filters, TheDestinationPromptWaitsForAFunctionKeyOrEscape) {
  filter = system_of(3, {1}, {1});
  set_real_slot(1, 0, {1, 2});
  const std::vector<record_image> before = images();
  process(filtering, "<CtrlAlt><Esc>");
  ASSERT_EQ(screens.size(), 1u);
  // A narrow window from column 18 at row 9, the text inside its frame.
  EXPECT_EQ(screens[0].cells(10, 19, 69), " Pulsar <F1> a <F4> para escoger secuencia destino ");
  EXPECT_EQ(images(), before);
  EXPECT_EQ(redraws, 0);

  // Other keys are ignored, F5 too; the prompt is gone afterwards.
  process(filtering, "x<Enter><F5><Alt+G><F3>");
  expect_real_samples(3, 0, {3, 6}, "after ignored keys");
  EXPECT_FALSE(screen().shows("Pulsar <F1>"));

  // An undefined current sequence is refused before the prompt.
  signals::new_sequence(slot(1));
  make_current(1);
  screens.clear();
  process(filtering, "<CtrlAlt>x");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(screens[0].shows(incorrect));
  EXPECT_FALSE(screens[0].shows("Pulsar <F1>"));
}

TEST_F(Filters, MedianTakesTheRealAndImaginaryPartsSeparately) {
  const struct {
    const char* order;
    std::int32_t first;
    std::vector<value> x;
    std::vector<value> y;
  } cases[] = {
      // The zeros before the start take part.
      {"3", 0, {{1, 0}, {5, 0}, {2, 0}, {8, 0}, {3, 0}}, {{0, 0}, {1, 0}, {2, 0}, {5, 0}, {3, 0}}},
      {"3", -4, {{1, 5}, {3, 1}, {2, 3}}, {{0, 0}, {1, 1}, {2, 3}}},
      // Negative samples sort below the zeros of the window.
      {"5", 10, {{-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}, {-5, 0}}, {{0, 0}, {0, 0}, {-1, 0}, {-2, 0}, {-3, 0}}},
      {"5", 0, {{-2, 0}, {-1, 0}, {4, 0}}, {{0, 0}, {0, 0}, {0, 0}}},
      {"1", 0, {{4, -4}, {-7, 2}}, {{4, -4}, {-7, 2}}},
      // An order far beyond the sequence: every window is mostly zeros.
      {"999999999", 0, {{1, 1}, {2, 2}}, {{0, 0}, {0, 0}}},
      // Equal samples leave the window one at a time.
      {"3", 0, {{2, 0}, {2, 0}, {2, 0}, {-1, 0}, {-1, 0}, {5, 0}}, {{0, 0}, {2, 0}, {2, 0}, {2, 0}, {-1, 0}, {-1, 0}}},
  };
  for (const auto& c : cases) {
    set_slot(1, c.first, c.x);
    make_current(1);
    const std::string where = std::string("order ") + c.order;
    process(median, typed(c.order) + "<F4>");
    expect_samples(4, c.first, c.y, where);
    expect_stored_result(4, where);
    EXPECT_EQ(processing.median_order, std::stoi(c.order)) << where;
  }
}

TEST_F(Filters, MedianRefusesEvenOrdersEmptyOrdersAndUndefinedSequences) {
  set_real_slot(1, 0, {1, 2, 3});
  const std::vector<record_image> before = images();
  const struct {
    std::string keys;
    const char* message;
  } cases[] = {
      {typed("2"), incorrect},
      {typed("0"), incorrect},
      {emptied, undefined},
  };
  for (const auto& c : cases) {
    screens.clear();
    process(median, c.keys + "<F1><CtrlAlt>x");
    ASSERT_EQ(screens.size(), 1u) << c.keys;
    EXPECT_TRUE(screens[0].shows(c.message)) << c.keys;
    EXPECT_EQ(images(), before) << c.keys;
  }
  signals::new_sequence(slot(1));
  make_current(1);
  screens.clear();
  process(median, typed("3") + "<F1><CtrlAlt>x");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(screens[0].shows(incorrect));
}

}  // namespace
