#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/cp437.h"
#include "signals/dsp/sequence_record.h"
#include "ui/form_fixture.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace {

using common::complex;

// A record with ten defined samples (0..9) shown in a window whose text area starts at
// screen column 5, row 3, so that window-relative positions are exercised.
class SampleDisplay : public form_test::FormFixture {
 protected:
  static constexpr int column = 4, row = 6;                          // window-relative
  static constexpr int screen_column = 8, screen_row = 8;            // the same cell on the screen

  SampleDisplay() {
    signals::new_sequence(seq);
    seq.inicial = 0;
    seq.nmuestras = 10;
    ui::open_window(tk, 5, 3, 76, 20);
    // Marks on the row show what was overwritten and what was not.
    ui::write_at(tk, 1, row, std::string(70, 'x'));
  }

  void set(std::int32_t n, long double r, long double i) {
    signals::store_sample(seq, n, {common::real6(r), common::real6(i)});
  }
  // The 37 cells of a shown sample and the cells on either side.
  std::string shown() const { return cells(screen_row, screen_column - 1, screen_column + 37); }
  // The same cells as a probe saw them during an edit.
  static std::string probed(const form_test::cursor_probe& probe) {
    const std::string line = common::utf8_to_cp437(probe.line).substr(screen_column - 2, 39);
    return common::cp437_to_utf8(line);
  }

  signals::tipo_secuencia seq;
};

TEST_F(SampleDisplay, ShowsBothPartsInExponentFormWithTheSignBetween) {
  const struct {
    long double r, i;
    const char* text;
  } cases[] = {
      {1.5L, -2.0L, "x1.5000000000E+00 -j· 2.0000000000E+00x"},
      {-0.25L, 3.0L, "x-2.500000000E-01 +j· 3.0000000000E+00x"},
      {0.0L, 0.0L, "x0.0000000000E+00 +j· 0.0000000000E+00x"},
      {1234.5L, -0.015L, "x1.2345000000E+03 -j· 1.5000000000E-02x"},
  };
  for (const auto& c : cases) {
    set(3, c.r, c.i);
    seq.fuera = true;
    signals::show_sample(tk, seq, 3, column, row);
    EXPECT_FALSE(seq.fuera);
    EXPECT_EQ(shown(), c.text) << c.text;
  }
  EXPECT_EQ(hm.ch(screen_column + 19, screen_row), 250);  // the middle dot of code page 437
}

TEST_F(SampleDisplay, ShowsOnePastTheLastSampleAndNothingBeyond) {
  signals::show_sample(tk, seq, 10, column, row);
  EXPECT_FALSE(seq.fuera);
  EXPECT_EQ(shown(), "x0.0000000000E+00 +j· 0.0000000000E+00x");

  const struct {
    std::int32_t n;
  } outside[] = {{11}, {-1}, {600}};
  for (const auto& c : outside) {
    ui::write_at(tk, 1, row, std::string(70, 'x'));
    seq.fuera = false;
    signals::show_sample(tk, seq, c.n, column, row);
    EXPECT_TRUE(seq.fuera) << c.n;
    EXPECT_EQ(shown(), std::string(39, 'x')) << c.n;
  }
}

struct edit_case {
  const char* keys;
  bool confirmed;
  long double r, i;
  const char* text;  // the row after the edit
};

TEST_F(SampleDisplay, EditsTheRealPartThenTheImaginaryPart) {
  const edit_case cases[] = {
      {"3<Enter>4<Enter>", true, 3.0L, 4.0L, "x3.0000000000E+00 +j· 4.0000000000E+00x"},
      {"<Enter><Enter>", true, 1.5L, -2.0L, "x1.5000000000E+00 -j· 2.0000000000E+00x"},
      {"-1/4<Enter>2^3<Enter>", true, -0.25L, 8.0L, "x-2.500000000E-01 +j· 8.0000000000E+00x"},
      // Escape in the real part: both parts stay as shown.
      {"<Esc>", false, 1.5L, -2.0L, "x1.5000000000E+00 -j· 2.0000000000E+00x"},
      {"77<Esc>", false, 1.5L, -2.0L, "x1.5000000000E+00 -j· 2.0000000000E+00x"},
      // Escape in the imaginary part: the confirmed real part stays.
      {"3<Enter><Esc>", false, 3.0L, -2.0L, "x3.0000000000E+00 -j· 2.0000000000E+00x"},
      {"3<Enter>9<Esc>", false, 3.0L, -2.0L, "x3.0000000000E+00 -j· 2.0000000000E+00x"},
      // A text that does not evaluate reopens the input.
      {"1/0<Enter>5<Enter>6<Enter>", true, 5.0L, 6.0L, "x5.0000000000E+00 +j· 6.0000000000E+00x"},
  };
  for (const auto& c : cases) {
    set(9, 1.5L, -2.0L);
    ui::write_at(tk, 1, row, std::string(70, 'x'));
    keys(c.keys);
    seq.fuera = true;
    EXPECT_EQ(signals::edit_sample(tk, seq, 9, column, row), c.confirmed) << c.keys;
    EXPECT_FALSE(seq.fuera) << c.keys;
    const complex z = signals::fetch_sample(seq, 9);
    EXPECT_EQ(static_cast<long double>(z.R), c.r) << c.keys;
    EXPECT_EQ(static_cast<long double>(z.I), c.i) << c.keys;
    EXPECT_EQ(shown(), c.text) << c.keys;
    EXPECT_NE(hm.machine.screen.cursor_start & 0x20, 0) << c.keys;  // cursor hidden
  }
}

TEST_F(SampleDisplay, EditBlanksTheRowThenEditsEachPartWhereItIsShown) {
  set(0, 1.5L, -2.0L);
  keys("<CtrlAlt>3<Enter><CtrlAlt>4<Enter>");
  EXPECT_TRUE(signals::edit_sample(tk, seq, 0, column, row));
  ASSERT_EQ(probes.size(), 2u);

  const std::string blanks_after_real = std::string(21, ' ');
  EXPECT_EQ(probed(probes[0]), "x1.5000000000E+00" + blanks_after_real + "x");
  EXPECT_EQ(probes[0].column, screen_column);
  EXPECT_EQ(probes[0].row, screen_row);

  // The imaginary part is edited with its own sign after a "+".
  EXPECT_EQ(probed(probes[1]), "x3.0000000000E+00 +j· -2.000000000E+00x");
  EXPECT_EQ(probes[1].column, screen_column + 21);
}

TEST_F(SampleDisplay, EditTakesAtMostSixteenCharacters) {
  tk.input_width = 5;
  set(2, 0.0L, 0.0L);
  keys("12345678901234567890<Enter><Enter>");
  EXPECT_TRUE(signals::edit_sample(tk, seq, 2, column, row));
  EXPECT_EQ(static_cast<long double>(signals::fetch_sample(seq, 2).R), common::round_to_real6(1234567890123456.0L));
}

TEST_F(SampleDisplay, EditRefusesIndicesOutsideTheDefinedSamplesWithoutReadingAKey) {
  const struct {
    std::int32_t inicial, nmuestras, n;
  } cases[] = {
      {0, 10, 10}, {0, 10, -1}, {0, 0, 0}, {-3, 2, -4}, {-3, 2, -1},
      {505, 10, 513},  // defined on paper, but beyond the store
  };
  for (const auto& c : cases) {
    seq.inicial = c.inicial;
    seq.nmuestras = c.nmuestras;
    seq.fuera = false;
    ui::write_at(tk, 1, row, std::string(70, 'x'));
    keys("");
    EXPECT_FALSE(signals::edit_sample(tk, seq, c.n, column, row)) << c.n;
    EXPECT_TRUE(seq.fuera) << c.n;
    EXPECT_EQ(shown(), std::string(39, 'x')) << c.n;
  }
}

}  // namespace
