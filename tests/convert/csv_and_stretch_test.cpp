// The table reader and the choice of a stretch: what outside text and outside lengths may be.
#include <gtest/gtest.h>

#include <string>

#include "convert/csv_table.h"
#include "convert/sample_stretch.h"

namespace {

using convert::parse_csv;

// Literal tables, cells and stretch requests go to the parser, the number reader and
// choose_stretch, and either the exact result or a fragment of the error text is checked. Most
// cases stand in arrays walked by one loop, so a new rule is usually one more row there.
TEST(CsvTable, ReadsQuotedCellsLineEndsAndMark) {
  const auto t = parse_csv("\xEF\xBB\xBF N , Re\r\n\"1\",\" 2,5 \"\r\n\n3 ,\"a \"\"b\"\"\"\n");
  ASSERT_TRUE(t.ok()) << t.error;
  ASSERT_EQ(t.value->header, (std::vector<std::string>{"n", "re"}));
  ASSERT_EQ(t.value->rows.size(), 2u);
  EXPECT_EQ(t.value->rows[0], (std::vector<std::string>{"1", " 2,5 "}));
  EXPECT_EQ(t.value->rows[1], (std::vector<std::string>{"3", "a \"b\""}));
  EXPECT_EQ(t.value->lines[1], 4u);
}

TEST(CsvTable, RefusesMalformedTables) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "empty"},
      {"\n\n", "empty"},
      {"a,b\n1\n", "line 2: 1 cells where the header has 2"},
      {"a,b\n1,2,3\n", "line 2: 3 cells"},
      {"a\n\"open\n", "not closed"},
      {"a\n\"x\"y\n", "text after a quoted cell"},
  };
  for (const auto& c : cases) {
    const auto t = parse_csv(c.text);
    ASSERT_FALSE(t.ok()) << c.text;
    EXPECT_NE(t.error.find(c.says), std::string::npos) << t.error;
  }
  // The explicit length 5 carries the zero byte into the string; without it the text would end at
  // "1" and be a good table.
  EXPECT_FALSE(parse_csv(std::string("a\n1\0\n", 5)).ok());
}

// Underflow and overflow differ: 1e-5000 is accepted as 0, while 1e5000 has no finite value and is
// refused.
TEST(CsvTable, NumbersAreWholeCellsOfFiniteDecimals) {
  const struct {
    const char* cell;
    bool valid;
    long double value;
  } cases[] = {
      {"1.5", true, 1.5L},        {" -2e3 ", true, -2000.0L}, {"+.25", true, 0.25L}, {"1e-5000", true, 0.0L},
      {"", false, 0},             {"1e5000", false, 0},       {"nan", false, 0},     {"inf", false, 0},
      {"0x10", false, 0},         {"1.5abc", false, 0},       {"1,5", false, 0},     {"--1", false, 0},
  };
  for (const auto& c : cases) {
    const auto v = convert::csv_number(c.cell);
    EXPECT_EQ(v.has_value(), c.valid) << c.cell;
    if (v && c.valid) {
      EXPECT_EQ(*v, c.value) << c.cell;
    }
  }
}

// The comparison is exact, so csv_value must write enough digits to tell neighbouring long doubles
// apart, even for 0.1 and -1/3, which have no finite binary form.
TEST(CsvTable, WrittenValuesReadBackExactly) {
  for (const long double x : {0.1L, -1.0L / 3, 1e-300L, 123456789.123456789L, 1e38L}) {
    const auto back = convert::csv_number(convert::csv_value(x));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, x);
  }
}

// A start without a length takes the rest if it fits: 44100 - 43075 = 1025 passes, 44100 - 1000 =
// 43100 does not. Start 90 with length 20 would end at 110 of 100.
TEST(SampleStretch, ChoosesOrRefusesNamingTheLength) {
  const struct {
    std::int64_t total;
    std::optional<std::int64_t> start, length;
    std::int64_t first, count;  // count 0: refused
    const char* says;
  } cases[] = {
      {1025, {}, {}, 0, 1025, ""},
      {1026, {}, {}, 0, 0, "the input has 1026 samples, more than the 1025"},
      {44100, {}, {}, 0, 0, "44100"},
      {44100, 1000, 1025, 1000, 1025, ""},
      {44100, 43075, {}, 43075, 1025, ""},
      {44100, 1000, {}, 0, 0, "give --length"},
      {44100, {}, 1026, 0, 0, "--length=1026 is more"},
      {100, 90, 20, 0, 0, "reaches past its end"},
      {100, 100, {}, 0, 0, "past its end"},
      {0, {}, {}, 0, 0, "no samples"},
  };
  for (const auto& c : cases) {
    const auto s = convert::choose_stretch(c.total, {c.start, c.length});
    if (c.count == 0) {
      ASSERT_FALSE(s.ok()) << c.total;
      EXPECT_NE(s.error.find(c.says), std::string::npos) << s.error;
    } else {
      ASSERT_TRUE(s.ok()) << s.error;
      EXPECT_EQ(s.value->first, c.first);
      EXPECT_EQ(s.value->count, c.count);
    }
  }
}

}  // namespace
