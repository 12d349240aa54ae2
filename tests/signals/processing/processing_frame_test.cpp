// The pieces every processing entry shares: the remembered parameters, the destination
// prompt, the progress window and the command's bookkeeping around an entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "signals/processing/processing_fixture.h"
#include "ui/screen_text.h"

namespace {

using namespace processing_test;

// These tests drive the parts that processing entries share. The parameter reset, the destination
// prompt and the progress window are called directly; the last two tests go through process(),
// which also checks that the key script is used up. Screens and attributes have to be read while a
// window is still open, so they are taken from the <CtrlAlt> hook at a key read or inside the
// window object's scope.
class ProcessingFrame : public ProcessingFixture {};

TEST_F(ProcessingFrame, EveryParameterStartsUndefinedButTheChoices) {
  // One field of each kind is set beforehand, so the checks show that the reset overwrites old
  // values and does not rely on a fresh object.
  processing.s1 = 2;
  processing.a2.im = {3.0L, false};
  processing.delay = {-4, false};
  processing.quantiser_choice = "real";
  processing.fft_direction = "inversa";
  processing.dynamic_range.value = 2.0L;
  signals::init_processing_parameters(processing);
  const signals::processing_parameters& p = processing;
  EXPECT_EQ(p.s1, signals::undefined_slot);
  EXPECT_EQ(p.s2, signals::undefined_slot);
  for (const signals::flagged_real* part : {&p.a1.re, &p.a1.im, &p.a2.re, &p.a2.im, &p.cosine_phase})
    EXPECT_TRUE(part->undefined);
  EXPECT_TRUE(p.delay.undefined);
  EXPECT_TRUE(p.dynamic_range.undefined());
  // These counts carry no undefined flag; a negative value plays that part, so only the sign is
  // checked.
  for (std::int32_t count : {p.median_order, p.period, p.decimation_factor, p.decimation_offset, p.zero_count,
                             p.dft_length, p.fft_length, p.prediction_order})
    EXPECT_LT(count, 0);
  EXPECT_LT(p.quantiser_bits, 0);
  EXPECT_EQ(p.quantiser_choice, "compleja");
  EXPECT_EQ(p.dft_direction, "directa");
  EXPECT_EQ(p.fft_direction, "directa");
}

TEST_F(ProcessingFrame, TheDestinationPromptHasANarrowAndAWideWindow) {
  set_real_slot(1, 0, {1});
  const struct {
    int row;
    bool wide;
    int first_column;
    std::string keys;
    bool chosen;
    // Extended code of the function key, F1 = 59 up to F4 = 62; not compared when Escape ends the
    // prompt.
    int key;
  } cases[] = {
      {9, false, 18, "<CtrlAlt><F4>", true, 62},
      {13, true, 24, "<CtrlAlt>a<Down><F1>", true, 59},
      {23, true, 24, "<CtrlAlt><Esc>", false, 0},
  };
  for (const auto& c : cases) {
    const std::string where = c.keys;
    screens.clear();
    const std::uint8_t highlight = signals::processing_highlight_attr(tk);
    std::uint8_t text_attr = 0, frame_corner = 0;
    // Replaces the fixture's hook, because the colour and the corner must also be read before the
    // prompt closes. It is set again on each turn since it captures that turn's locals by
    // reference.
    hm.machine.keyboard.ctrl_alt_hook = [&] {
      screens.push_back(screen());
      text_attr = hm.attr(c.first_column + 1, c.row + 1);
      frame_corner = hm.ch(c.first_column, c.row);
    };
    hm.type(c.keys);
    // Starts at the opposite of the expected value, so the call must set the flag on Escape as
    // well as on a choice.
    tk.menu.form_key_exit = !c.chosen;
    EXPECT_EQ(signals::choose_destination(ctx, c.row, c.wide), c.chosen) << where;
    EXPECT_FALSE(hm.frontend->keys_left()) << where;
    EXPECT_EQ(tk.menu.form_key_exit, c.chosen) << where;
    if (c.chosen) {
      EXPECT_EQ(tk.menu.form_key, c.key) << where;
    }
    ASSERT_EQ(screens.size(), 1u) << where;
    EXPECT_EQ(screens[0].cells(c.row + 1, c.first_column + 1, c.first_column + 51),
              " Pulsar <F1> a <F4> para escoger secuencia destino ")
        << where;
    EXPECT_EQ(screens[0].cells(c.row + 1, c.first_column + 52, c.first_column + 52), "│") << where;
    EXPECT_EQ(text_attr, highlight) << where;
    EXPECT_EQ(frame_corner, 218) << where;  // ┌
    EXPECT_FALSE(screen().shows("Pulsar")) << where;
  }
}

TEST_F(ProcessingFrame, TheProgressWindowWritesOnItsFirstLineInBrightWhite) {
  // Row 9 is filled with a visible pattern so that the last check can tell restored cells from
  // blank ones.
  ui::write_screen(tk, 1, 9, std::string(80, '#'));
  {
    signals::progress_window progress(tk, 19, 8, 52, 10);
    progress.show_sample(-512);
    // The text area is columns 20 .. 51.
    const auto line = [](std::string text) { return text + std::string(32 - text.size(), ' '); };
    EXPECT_EQ(screen().cells(9, 20, 51), line(" Calculando la muestra -512 "));
    // The second text goes over the first without clearing the line: "7 " covers "-5" and leaves
    // the "12 " of -512.
    progress.show_sample(7);
    // The blank after the number wipes the end of a longer one.
    EXPECT_EQ(screen().cells(9, 20, 51), line(" Calculando la muestra 7 12 "));
    EXPECT_EQ(hm.attr(21, 9), signals::progress_text_attr);
    // The longer text has 28 characters and ends at column 47, so column 50 keeps the window's own
    // colour.
    EXPECT_EQ(hm.attr(50, 9), 7);  // painted, not written
    EXPECT_EQ(hm.ch(19, 8), 218);
  }
  // Closed with the object: what was under it comes back.
  EXPECT_EQ(screen().cells(9, 1, 80), std::string(80, '#'));
}

TEST_F(ProcessingFrame, AnUnknownItemChangesNothing) {
  fill_slot(1);
  signals::copy_sequence(slot(1), slot(0));
  const std::vector<record_image> before = images();
  // Numbers on both sides of the valid entries. The script is empty, so a form or prompt opened by
  // mistake would find no key.
  for (int item : {0, 17, -3}) {
    process(item, "");
    EXPECT_EQ(images(), before) << item;
    EXPECT_TRUE(tk.menu.form_ext_exit_keys.none()) << item;
    EXPECT_EQ(redraws, 0) << item;
  }
}

TEST_F(ProcessingFrame, TheDestinationKeysAreOfferedOnlyWhileTheEntryRuns) {
  set_real_slot(1, 0, {1, 2, 3});
  std::vector<bool> offered;
  hm.machine.keyboard.ctrl_alt_hook = [&] {
    offered.push_back(tk.menu.form_ext_exit_keys.count() == 4 && tk.menu.form_ext_exit_keys.test(59) &&
                      tk.menu.form_ext_exit_keys.test(62));
  };
  // With order 1 each median window holds a single sample, so the result must equal the input 1,
  // 2, 3.
  process(median, "<CtrlAlt>" + typed("1") + "<F2>");
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_TRUE(offered[0]);
  EXPECT_TRUE(tk.menu.form_ext_exit_keys.none());
  expect_real_samples(2, 0, {1, 2, 3}, "order 1");
  expect_stored_result(2, "order 1");
}

}  // namespace
