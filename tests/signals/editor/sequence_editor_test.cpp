/*
 * Drives signals::edit_sequence with scripted keys and checks both the list it paints and the
 * record it leaves. A test calls make_current to fill slot 2 and copy it to the working record,
 * then edit to queue a script and run the editor. Each <CtrlAlt> in a script fires a hook that
 * adds a picture of the screen to screens, which is how a test sees the list or a message while
 * the editor is still running. A script ends with Escape, which gives false and discards the
 * edits, or with one of F1 to F4, which gives true and keeps them.
 */
#include "signals/editor/sequence_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "platform/bios_keys.h"
#include "signals/dsp/sequence_record.h"
#include "signals/generation/generation_parameters.h"
#include "ui/form_fixture.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"

namespace {

using common::complex;

// The editor's window: text area from screen column 23, row 8; the list's 16 rows.
constexpr int list_rows = 16;
constexpr int list_top_row = 8;
constexpr int list_left = 23;
constexpr int index_last = list_left + 11;   // the index in 12 columns
constexpr int border_column = list_left + 13;
// With the list starting at column 23, the index takes columns 23 to 34, the border 36 and the
// sample 38 to 74. The bar ends at 75, one column after the sample.
constexpr int sample_first = list_left + 15;
constexpr int sample_last = sample_first + 36;
constexpr int bar_last = list_left + 52;     // the cursor bar is 53 columns wide

std::string repeat(std::string_view keys, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += keys;
  return out;
}

// The list as a <CtrlAlt> in the key script found it.
struct list_screen {
  std::vector<std::string> indices;  // per list row, the index column as shown (trimmed)
  std::vector<std::string> samples;  // per list row, the 37 sample cells
  // Holds every row that looks like a bar, so a missing bar or a second one shows up as a size
  // other than 1.
  std::vector<int> highlighted;      // list rows painted as the cursor bar
  std::string borders;               // per list row, the border cell
  std::vector<int> border_attrs, plain_attrs;  // the border's attribute, the first cell's
  std::string whole;                 // every screen row, for message texts
};

class SequenceEditor : public form_test::FormFixture {
 protected:
  SequenceEditor() {
    signals::init_sequences(state);
    // Several tests depend on this number: the title must read "Secuencia 2", and slots 1, 3 and 4
    // must stay undefined after Escape.
    state.current_slot = 2;
    // The generation command lets F1..F4 accept its forms while its items run.
    for (std::uint8_t key = platform::scan::f1; key <= platform::scan::f4; ++key)
      tk.menu.form_ext_exit_keys.set(key);
    // Runs inside edit_sequence when the script reaches <CtrlAlt>, so the picture shows what the
    // keys before it produced.
    hm.machine.keyboard.ctrl_alt_hook = [this] { screens.push_back(capture()); };
  }

  // Slot 2 (current) and the working record hold inicial .. inicial + count - 1 with sample n
  // = (100 + n) + j·n; the rest of the store is zero.
  void make_current(std::int32_t inicial, std::int32_t count) {
    signals::tipo_secuencia& slot = state.sequences[2];
    slot.inicial = inicial;
    slot.nmuestras = count;
    slot.lim_ini = inicial;
    // The end is inclusive: 5 samples from -3 end at 1. With a count of 0 it falls one below
    // inicial, and the redefine test expects just that as count - 1.
    slot.lim_fin = inicial + count - 1;
    slot.lim_ini_indef = slot.lim_fin_indef = false;
    slot.comentario.assign("original");
    slot.nombre_fichero.assign("PRUEBA");
    for (std::int64_t n = inicial; n < std::int64_t{inicial} + count; ++n)
      signals::store_sample(slot, static_cast<std::int32_t>(n), original(static_cast<std::int32_t>(n)));
    signals::copy_sequence(slot, work());
  }
  static complex original(std::int32_t n) { return {common::real6(100.0L + n), common::real6(n)}; }

  // The whole script is queued before the editor starts, because the call returns only once a key
  // in the script closes the editor. A script therefore needs its own closing key after any
  // message or form it opens.
  bool edit(std::string_view script) {
    keys(script);
    return signals::edit_sequence(ctx, params);
  }

  signals::tipo_secuencia& work() { return state.sequences[0]; }
  long double real_at(std::int32_t n) { return signals::fetch_sample(work(), n).R; }
  long double imag_at(std::int32_t n) { return signals::fetch_sample(work(), n).I; }

  list_screen capture() const {
    list_screen s;
    for (int r = 1; r <= list_rows; ++r) {
      const int row = list_top_row + r - 1;
      std::string index = cells(row, list_left, index_last);
      // On an empty row find_first_not_of gives npos, and erasing npos characters from 0 leaves an
      // empty string. Tests rely on "" meaning a row without a sample.
      index.erase(0, index.find_first_not_of(' '));
      s.indices.push_back(index);
      s.samples.push_back(cells(row, sample_first, sample_last));
      s.borders += cells(row, border_column, border_column);
      s.border_attrs.push_back(hm.attr(border_column, row));
      s.plain_attrs.push_back(hm.attr(list_left, row));
      // Both ends of the bar must carry its colour and the cell just right of it must not, so a
      // bar that is too short or too long is not counted as one.
      if (hm.attr(list_left, row) == tk.colours[2] && hm.attr(bar_last, row) == tk.colours[2] &&
          hm.attr(bar_last + 1, row) != tk.colours[2])
        s.highlighted.push_back(r);
    }
    // The line break keeps the end of one row from joining the start of the next, so a searched
    // text has to lie within a single screen row.
    for (int row = 1; row <= 25; ++row) s.whole += row_utf8(row) + "\n";
    return s;
  }
  // Looks only at captured screens. A script that expects a message must have <CtrlAlt> while the
  // message is up, before the <Enter> that dismisses it.
  bool message_seen(std::string_view text) const {
    for (const list_screen& s : screens)
      if (s.whole.find(text) != std::string::npos) return true;
    return false;
  }
  // Tones since the last script was typed.
  unsigned tones() const { return hm.frontend->tones_sounded(); }

  signals::sequence_state state;
  signals::generation_parameters params;
  int redraws = 0;
  signals::sequence_context ctx{tk, state, [this] { ++redraws; }};
  // Pictures pile up over all scripts of a test, so a loop that counts them or searches them for a
  // message has to clear this before each case.
  std::vector<list_screen> screens;
};

// --- the list -----------------------------------------------------------------------------

TEST_F(SequenceEditor, ShowsIndicesSamplesAndEmptyRowsInItsTitledWindow) {
  make_current(-3, 5);
  const toolkit_test::screen_bytes before = toolkit_test::snapshot(hm.machine.screen);
  EXPECT_FALSE(edit("<CtrlAlt><Esc>"));
  ASSERT_EQ(screens.size(), 1u);
  const list_screen& s = screens[0];

  // Sample -3 is (100 - 3) - j·3, so the real part shows as 97 and the sign of the imaginary part
  // moves in front of the j. Row 5 holds sample 1, the last of the five.
  EXPECT_EQ(s.indices[0], "-3");
  EXPECT_EQ(s.samples[0], "9.7000000000E+01 -j· 3.0000000000E+00");
  EXPECT_EQ(s.indices[4], "1");
  EXPECT_EQ(s.samples[4], "1.0100000000E+02 +j· 1.0000000000E+00");
  for (int r = 6; r <= 16; ++r) {
    EXPECT_EQ(s.indices[r - 1], "") << r;
    EXPECT_EQ(s.samples[r - 1], std::string(37, ' ')) << r;
  }
  EXPECT_EQ(s.borders, repeat("│", list_rows));
  // Row 1 is left out because the cursor bar covers it and gives it other colours.
  for (int r = 2; r <= list_rows; ++r) {
    EXPECT_EQ(s.border_attrs[r - 1], 15) << r;
    EXPECT_EQ(s.plain_attrs[r - 1], 7) << r;
  }
  EXPECT_EQ(s.highlighted, std::vector<int>{1});

  // Thirteen cells are the 11 characters of the title and one blank on each side, hence the step
  // back by 1 from where the text is found.
  const std::string title = s.whole.substr(s.whole.find("Secuencia 2") - 1, 13);
  EXPECT_EQ(title, " Secuencia 2 ");
  EXPECT_NE(s.whole.find(" <INS>, <DEL>, <L> Longitud, <R> Rellenar, <M> Muestra "), std::string::npos);

  // Escape takes the window away and the screen comes back as it was.
  EXPECT_EQ(toolkit_test::snapshot(hm.machine.screen), before);
  EXPECT_EQ(tk.window_depth, 0);
}

struct move_case {
  std::int32_t inicial, count;
  std::string keys;
  // The index in list row 1 after the last key. The row below counts from 1 down the list, not
  // down the screen.
  std::int32_t top;
  int row;
  unsigned beeps;
};

// Every key of a case is followed by a look at the list; each look must show a consistent
// page (indices top, top + 1, ... up to the last sample, blank rows after it, one bar).
TEST_F(SequenceEditor, NavigationKeysMoveTheCursorAndPageWithinTheSamples) {
  // A page stops when the last sample reaches row 16: for 0..511 <End> gives top 511 - 15 = 496,
  // and for 0..39 a second <PgDn> stops at 24 instead of 32. Sixteen <Down> from row 1 use 15 to
  // reach row 16 and one to scroll. Going to sample 100 puts it on row 9 with top 100 - 8 = 92;
  // sample 3 would need top -5, so the top stays at 0 and the bar goes to row 4. Sample 511 still
  // goes to row 9, with blank rows below it. An index outside the samples beeps and moves nothing.
  const move_case cases[] = {
      {-3, 5, "<End>", -3, 5, 0},
      {-3, 5, "<End><End>", -3, 5, 0},
      {0, 512, "<End>", 496, 16, 0},
      {0, 512, "<End><Down>", 496, 16, 0},
      {0, 512, "<End><Up>", 496, 15, 0},
      {0, 512, "<End><Home>", 0, 1, 0},
      {0, 512, "<Down><Down><Down>", 0, 4, 0},
      {0, 512, "<Up>", 0, 1, 0},
      {0, 3, "<Down><Down><Down><Down>", 0, 3, 0},
      {0, 512, repeat("<Down>", 16), 1, 16, 0},
      {0, 512, repeat("<Down>", 16) + "<Up>", 1, 15, 0},
      {0, 512, "<PgDn><Up>", 15, 1, 0},
      {0, 512, "<Down><Down><PgDn>", 16, 3, 0},
      {0, 40, "<PgDn><PgDn>", 24, 1, 0},
      {0, 40, "<PgDn><PgDn><PgDn>", 24, 1, 0},
      {0, 40, "<Down><PgDn><PgDn><PgUp>", 8, 2, 0},
      {0, 40, "<PgDn><PgDn><PgUp><PgUp><PgUp>", 0, 1, 0},
      {0, 10, "<PgDn>", 0, 1, 0},
      {0, 16, "<PgDn>", 0, 1, 0},
      {0, 17, "<PgDn>", 1, 1, 0},
      // An undefined sequence shows empty rows and nothing moves.
      {0, 0, "<End><Down><PgDn><Home><Up>", 0, 1, 0},
      // The whole store.
      {-512, 1025, "<End>", 497, 16, 0},
      {-512, 1025, "<End>m-512<Enter>", -512, 1, 0},
      // Go to sample: the sample on row 9 when it can be.
      {0, 512, "m100<Enter>", 92, 9, 0},
      {0, 512, "m3<Enter>", 0, 4, 0},
      {0, 512, "m2*50+11<Enter>", 103, 9, 0},
      {0, 512, "m511<Enter>", 503, 9, 0},
      {0, 512, "<Down>m512<Enter>", 0, 2, 1},
      {0, 512, "<Down>M-1<Enter>", 0, 2, 1},
      {0, 512, "<Down>m77<Esc>", 0, 2, 0},
      {0, 512, "m<Esc>", 0, 1, 0},
  };
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.inicial) + "/" + std::to_string(c.count) + " " + c.keys;
    SCOPED_TRACE(what);
    make_current(c.inicial, c.count);
    screens.clear();
    // A look after each navigation key, then the final one.
    std::string looked;
    for (std::size_t at = 0; at < c.keys.size();) {
      // A key is either a name in angle brackets or one plain character, so "<End>m3" splits into
      // <End>, m and 3.
      const std::size_t end = c.keys[at] == '<' ? c.keys.find('>', at) + 1 : at + 1;
      const std::string key = c.keys.substr(at, end - at);
      looked += key;
      // Plain characters, <Enter> and <Esc> belong to the go-to prompt here, so no look is put
      // between them. "<End>m3<Enter>" becomes "<End><CtrlAlt>m3<Enter>", and the look added after
      // the loop covers the result.
      if (key.front() == '<' && key != "<Enter>" && key != "<Esc>") looked += "<CtrlAlt>";
      at = end;
    }
    EXPECT_FALSE(edit(looked + "<CtrlAlt><Esc>"));
    ASSERT_FALSE(screens.empty());
    const list_screen& last = screens.back();
    // An undefined sequence has no index to show, so its row 1 must be empty and the top given in
    // the case goes unused.
    EXPECT_EQ(last.indices[0], c.count > 0 ? std::to_string(c.top) : "");
    EXPECT_EQ(last.highlighted, std::vector<int>{c.row});
    EXPECT_EQ(tones(), c.beeps);  // each script starts a fresh count

    for (const list_screen& s : screens) {
      ASSERT_EQ(s.highlighted.size(), 1u);
      if (c.count <= 0) continue;
      const std::int32_t top = std::stoi(s.indices[0]);
      for (int r = 1; r <= list_rows; ++r) {
        const std::int64_t n = std::int64_t{top} + r - 1;
        const bool defined = n < std::int64_t{c.inicial} + c.count;
        EXPECT_EQ(s.indices[r - 1], defined ? std::to_string(n) : "") << "row " << r;
        if (!defined) continue;
        // The real part takes the first 16 of the 37 sample cells.
        const std::string real = ui::format_real(100.0L + n, 16, 1);
        EXPECT_EQ(s.samples[r - 1].substr(0, 16), real) << "row " << r;
      }
    }
  }
}

// --- editing samples ----------------------------------------------------------------------

struct sample_edit_case {
  const char* keys;  // from the first sample of 0..4; the editor then ends with F1
  std::int32_t n;    // the sample to look at
  long double r, i;
  int row;           // the cursor's row afterwards
};

TEST_F(SequenceEditor, TypingOrEnterEditsTheSampleAndAConfirmedEditMovesDown) {
  // Taken from the evaluator that also reads typed formulas, so the exact comparison does not hang
  // on how a literal was rounded.
  const long double pi = ui::evaluate("PI").value;
  // A typed character both opens the edit and becomes the first character of the real part, while
  // <Enter> opens it with the present value. That is why three <Enter> confirm a sample unchanged:
  // one to open it and one for each part.
  const sample_edit_case cases[] = {
      {"5<Enter>2<Enter>", 0, 5.0L, 2.0L, 2},
      {"(1+1)*3<Enter>-1/2<Enter>", 0, 6.0L, -0.5L, 2},
      {".25<Enter>0<Enter>", 0, 0.25L, 0.0L, 2},
      {"<Enter>PI<Enter>SQRT(9)<Enter>", 0, pi, 3.0L, 2},
      {"<Enter><Enter><Enter>", 0, 100.0L, 0.0L, 2},
      // Escape in the real part: the sample stays, the cursor too, and the next key acts.
      {"7<Esc>", 0, 100.0L, 0.0L, 1},
      {"7<Esc><Down>", 0, 100.0L, 0.0L, 2},
      // Escape in the imaginary part keeps the new real part; the cursor stays.
      {"3<Enter><Esc>", 0, 3.0L, 0.0L, 1},
      {"<Down><Down>-8<Enter>1<Enter>", 2, -8.0L, 1.0L, 4},
      // On the last sample a confirmed edit leaves the cursor there.
      {"<End>9<Enter>9<Enter>", 4, 9.0L, 9.0L, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    make_current(0, 5);
    screens.clear();
    // F1 closes the editor because Escape would put the old samples back before they could be
    // checked. The look just before it records where the cursor ended.
    EXPECT_TRUE(edit(std::string(c.keys) + "<CtrlAlt><F1>"));
    EXPECT_EQ(real_at(c.n), c.r);
    EXPECT_EQ(imag_at(c.n), c.i);
    // The neighbours must keep their real parts, which catches an edit stored under the wrong
    // index.
    for (std::int32_t n = 0; n < 5; ++n)
      if (n != c.n) {
        EXPECT_EQ(real_at(n), 100.0L + n) << n;
      }
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].highlighted, std::vector<int>{c.row});
  }
}

TEST_F(SequenceEditor, AnUndefinedSequenceCannotBeEditedAndDropsTheTypedKey) {
  make_current(0, 0);
  // With no samples, neither a digit, <Ins>, <Del> nor S may change anything, and each key must be
  // used up without opening an input. Otherwise the later keys would land in that input and <F2>
  // would not close the editor as expected.
  EXPECT_TRUE(edit("7<Enter><Ins>3<Del>S<CtrlAlt><F2>"));
  EXPECT_EQ(work().nmuestras, 0);
  // Includes indices on both sides of the start, since a stray edit could write next to it as well
  // as on it.
  for (std::int32_t n = -2; n <= 2; ++n) {
    EXPECT_EQ(real_at(n), 0.0L) << n;
    EXPECT_EQ(imag_at(n), 0.0L) << n;
  }
  ASSERT_EQ(screens.size(), 1u);
  for (int r = 1; r <= list_rows; ++r) EXPECT_EQ(screens[0].indices[r - 1], "") << r;
}

// --- Ins and Del --------------------------------------------------------------------------

struct shift_case {
  const char* keys;           // on 0..4 holding 100..104
  long double after[6];       // real parts of indices 0..5 afterwards (5 lies outside)
};

TEST_F(SequenceEditor, InsPushesSamplesUpAndDelPullsThemDownWithinTheLength) {
  // <Ins> copies everything from the cursor up by one, including the last sample, which lands just
  // past the end: 104 moves from index 4 to 5. The cursor's sample keeps its old value until the
  // edit that follows is confirmed, so Escape leaves 100 twice. <Del> moves the later samples down
  // and puts zero in the last defined place, without drawing in what lies past the end. That is
  // why <Ins> then <Del> at index 1 gives 0 at index 4 while 104 stays at 5. A capital S acts as
  // <Del>; a small s does nothing.
  const shift_case cases[] = {
      {"<Ins>9<Enter>0<Enter>", {9, 100, 101, 102, 103, 104}},
      {"<Ins><Esc>", {100, 100, 101, 102, 103, 104}},
      {"<Down><Down><Ins>-1<Enter><Enter>", {100, 101, -1, 102, 103, 104}},
      {"<End><Ins><Esc>", {100, 101, 102, 103, 104, 104}},
      {"<Del>", {101, 102, 103, 104, 0, 0}},
      {"<Down><Down><Del>", {100, 101, 103, 104, 0, 0}},
      {"<End><Del>", {100, 101, 102, 103, 0, 0}},
      {"S", {101, 102, 103, 104, 0, 0}},
      {"s", {100, 101, 102, 103, 104, 0}},
      // Del after Ins brings the samples back but not the one pushed out of the sequence.
      {"<Down><Ins><Esc><Del>", {100, 101, 102, 103, 0, 104}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    make_current(0, 5);
    EXPECT_TRUE(edit(std::string(c.keys) + "<F3>"));
    EXPECT_EQ(work().nmuestras, 5);
    EXPECT_EQ(work().inicial, 0);
    for (std::int32_t n = 0; n < 6; ++n) EXPECT_EQ(real_at(n), c.after[n]) << n;
    EXPECT_EQ(real_at(-1), 0.0L);
    EXPECT_EQ(real_at(6), 0.0L);
  }
}

TEST_F(SequenceEditor, InsOnTheLastSampleThenALongerLengthShowsThePushedOutSample) {
  make_current(0, 5);
  // The <Esc> only cancels the edit opened by <Ins>. Then l opens the form, <Down> skips the
  // start, 6 goes into the length and the blank accepts. Index 5 becomes defined and shows the 104
  // + j·4 that <Ins> had pushed there.
  EXPECT_TRUE(edit("<End><Ins><Esc>l<Down>6<Enter> <CtrlAlt><F1>"));
  EXPECT_EQ(work().nmuestras, 6);
  ASSERT_EQ(screens.size(), 1u);
  const list_screen& s = screens[0];
  EXPECT_EQ(s.highlighted, std::vector<int>{1});  // the cursor goes back to the first sample
  EXPECT_EQ(s.indices[5], "5");
  EXPECT_EQ(s.samples[5], "1.0400000000E+02 +j· 4.0000000000E+00");
  EXPECT_EQ(s.indices[6], "");
}

TEST_F(SequenceEditor, InsAndDelAtTheEndsOfTheStoreStayInsideIt) {
  // These 1025 samples fill the store from -512 to 512, so there is no room past the last one for
  // <Ins> to push it into, nor a sample after it for <Del> to pull down.
  make_current(-512, 1025);
  EXPECT_TRUE(edit("<End><Ins><Esc><Home><Del><F4>"));
  EXPECT_EQ(real_at(-512), 100.0L - 511);
  EXPECT_EQ(real_at(510), 100.0L + 511);  // 511 moved down, then 512 copied up onto 513: dropped
  EXPECT_EQ(real_at(511), 100.0L + 512);
  EXPECT_EQ(real_at(512), 0.0L);

  // The sequence ends on the last index of the store, 512. The inserted 7 replaces the sample
  // there, and its neighbour at 511 must not move.
  make_current(500, 13);
  EXPECT_TRUE(edit("<End><Ins>7<Enter>0<Enter><F4>"));
  EXPECT_EQ(real_at(511), 100.0L + 511);
  EXPECT_EQ(real_at(512), 7.0L);
}

// --- redefine -----------------------------------------------------------------------------

struct redefine_case {
  std::int32_t count;  // of the sequence 0 .. count - 1 the editor starts on
  const char* keys;    // after "l"
  std::int32_t inicial, nmuestras;
  const char* message;  // nullptr: none
};

TEST_F(SequenceEditor, RedefineSetsStartLengthAndShownStretchWithinTheStore) {
  const char* incorrect = "Datos incorrectos o secuencia indefinida";
  const char* undefined = "Hay datos necesarios indefinidos";
  // The last index, start + length - 1, may not pass 512: 500 with 13 ends at 512 and is taken,
  // while 14 would end at 513 and is refused. In the same way -512 with 1025 just fits. A refused
  // form shows its message, <Enter> dismisses it, and the record keeps its old start and length.
  // The blank at the end of the field keys is what accepts the form.
  const redefine_case cases[] = {
      {10, "500<Enter>13<Enter> ", 500, 13, nullptr},
      {10, "500<Enter>14<Enter> <CtrlAlt><Enter>", 0, 10, incorrect},
      {10, "-512<Enter>1025<Enter> ", -512, 1025, nullptr},
      {10, "-512<Enter>1026<Enter> <CtrlAlt><Enter>", 0, 10, incorrect},
      {10, "-513<Enter>1<Enter> <CtrlAlt><Enter>", 0, 10, incorrect},
      {10, "512<Enter>1<Enter> ", 512, 1, nullptr},
      {10, "-5<Enter> ", -5, 10, nullptr},
      {10, "<Down>0<Enter> <CtrlAlt><Enter>", 0, 10, incorrect},
      {10, "<Down>-1<Enter><Esc><Esc>", 0, 10, nullptr},  // the length field refuses negative values
      {10, "<Down><Enter><Tab><Enter> <CtrlAlt><Enter>", 0, 10, undefined},
      {10, "<Enter><Tab><Enter> <CtrlAlt><Enter>", 0, 10, undefined},
      {0, " <CtrlAlt><Enter>", 0, 0, undefined},  // the length of an undefined sequence opens empty
      {0, "<Down>7<Enter> ", 0, 7, nullptr},
      // Escape, and the function keys, do not accept the form.
      {10, "3<Enter><Esc>", 0, 10, nullptr},
      {10, "3<Enter><F2><F1><Esc>", 0, 10, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    make_current(0, c.count);
    screens.clear();
    EXPECT_TRUE(edit("l" + std::string(c.keys) + "<F1>"));
    EXPECT_EQ(work().inicial, c.inicial);
    EXPECT_EQ(work().nmuestras, c.nmuestras);
    // A case without a message may be an accepted form or a cancelled one; a changed start or
    // length tells them apart. Were a form accepted with its old values, both branches below would
    // expect the same limits.
    const bool accepted = c.message == nullptr && (c.inicial != 0 || c.nmuestras != c.count);
    EXPECT_EQ(work().lim_ini, accepted ? c.inicial : 0);
    EXPECT_EQ(work().lim_fin, accepted ? c.inicial + c.nmuestras - 1 : c.count - 1);
    EXPECT_EQ(work().lim_ini_indef, false);
    EXPECT_EQ(work().lim_fin_indef, false);
    if (c.message != nullptr) {
      EXPECT_TRUE(message_seen(c.message));
    }
    // The form must not end on the function keys, yet the four the fixture allowed have to be in
    // place again afterwards. Losing them would keep later forms of the command from closing with
    // F1 to F4.
    EXPECT_TRUE(tk.menu.form_exit_keys.none());
    EXPECT_EQ(tk.menu.form_ext_exit_keys.count(), 4u);
  }
}

TEST_F(SequenceEditor, RedefineDoesNotMoveTheSamplesAndRestartsTheListAtTheNewStart) {
  make_current(0, 40);
  // The new stretch is -2..17. Samples stay at their own indices, so sample 0 with its 100 now
  // stands on row 3, below two that were never set and show zero.
  EXPECT_TRUE(edit("<PgDn><Down>l-2<Enter>20<Enter> <CtrlAlt><F1>"));
  ASSERT_EQ(screens.size(), 1u);
  const list_screen& s = screens[0];
  EXPECT_EQ(s.highlighted, std::vector<int>{1});
  EXPECT_EQ(s.indices[0], "-2");
  EXPECT_EQ(s.samples[0], "0.0000000000E+00 +j· 0.0000000000E+00");
  EXPECT_EQ(s.indices[2], "0");
  EXPECT_EQ(s.samples[2].substr(0, 16), "1.0000000000E+02");
  EXPECT_EQ(real_at(25), 125.0L);  // beyond the new length but still in the store
}

// --- fill ---------------------------------------------------------------------------------

struct fill_case {
  const char* keys;  // after "r", on 0..9 holding 100..109
  std::int32_t first, last;  // the stretch expected to take the value; first > last: none
  long double r, i;
  const char* message;
};

TEST_F(SequenceEditor, FillGivesAStretchOfDefinedSamplesOneValue) {
  const char* incorrect = "Datos incorrectos o secuencia indefinida";
  const char* undefined = "Hay datos necesarios indefinidos";
  const long double pi = ui::evaluate("PI").value;
  // Both ends must lie within 0..9 and the last must be greater than the first, so 3..3 is refused
  // just like 5..4. Every field has to be filled in: three values out of four give the message
  // about undefined data. Escape drops a complete form, and <F2> does not accept one.
  const fill_case cases[] = {
      {"2<Enter>5<Enter>1.5<Enter>-2<Enter> ", 2, 5, 1.5L, -2.0L, nullptr},
      {"0<Enter>9<Enter>0<Enter>0<Enter> ", 0, 9, 0.0L, 0.0L, nullptr},
      {"8<Enter>9<Enter><Enter>SQRT(4)<Enter><Enter>PI<Enter> ", 8, 9, 2.0L, pi, nullptr},
      {"3<Enter>3<Enter>1<Enter>1<Enter> <CtrlAlt><Enter>", 1, 0, 0, 0, incorrect},
      {"5<Enter>4<Enter>1<Enter>1<Enter> <CtrlAlt><Enter>", 1, 0, 0, 0, incorrect},
      {"-1<Enter>4<Enter>1<Enter>1<Enter> <CtrlAlt><Enter>", 1, 0, 0, 0, incorrect},
      {"5<Enter>10<Enter>1<Enter>1<Enter> <CtrlAlt><Enter>", 1, 0, 0, 0, incorrect},
      {"2<Enter>5<Enter>1<Enter> <CtrlAlt><Enter>", 1, 0, 0, 0, undefined},
      {" <CtrlAlt><Enter>", 1, 0, 0, 0, undefined},
      {"2<Enter>5<Enter>1<Enter>1<Enter><Esc>", 1, 0, 0, 0, nullptr},
      {"2<Enter>5<Enter>1<Enter>1<Enter><F2><Esc>", 1, 0, 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    make_current(0, 10);
    screens.clear();
    EXPECT_TRUE(edit("r" + std::string(c.keys) + "<F1>"));
    for (std::int32_t n = 0; n < 10; ++n) {
      // For the refused and cancelled cases the stretch is 1..0, which holds no index, so every
      // sample is expected to keep its original value.
      const bool filled = n >= c.first && n <= c.last;
      EXPECT_EQ(real_at(n), filled ? c.r : 100.0L + n) << n;
      EXPECT_EQ(imag_at(n), filled ? c.i : static_cast<long double>(n)) << n;
    }
    EXPECT_EQ(real_at(10), 0.0L);
    EXPECT_EQ(work().nmuestras, 10);
    if (c.message != nullptr) {
      EXPECT_TRUE(message_seen(c.message));
    } else {
      // Cases without a message have no <CtrlAlt> in their script, so no picture may have been
      // taken.
      EXPECT_TRUE(screens.empty());
    }
  }
}

TEST_F(SequenceEditor, FillKeepsThePageAndTheCursor) {
  make_current(-512, 1025);
  // <PgDn> moves the top from -512 to -496 and <Down> puts the bar on row 2. The fill starts at
  // that top index, so row 1 shows the new value while -497, just above the page, must be
  // untouched.
  EXPECT_TRUE(edit("<PgDn><Down>r-496<Enter>512<Enter>7<Enter>0<Enter> <CtrlAlt><F1>"));
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0].indices[0], "-496");
  EXPECT_EQ(screens[0].highlighted, std::vector<int>{2});
  EXPECT_EQ(screens[0].samples[0].substr(0, 16), "7.0000000000E+00");
  EXPECT_EQ(real_at(-497), 100.0L - 497);
  EXPECT_EQ(real_at(512), 7.0L);
}

// --- leaving ------------------------------------------------------------------------------

bool same_sequence(const signals::tipo_secuencia& a, const signals::tipo_secuencia& b) {
  // The byte comparison takes in the whole store, so samples outside the defined stretch count as
  // well. Both records need their samples allocated before they are passed in.
  return a.comentario.view() == b.comentario.view() && a.nmuestras == b.nmuestras && a.inicial == b.inicial &&
         a.lim_ini == b.lim_ini && a.lim_fin == b.lim_fin && a.lim_ini_indef == b.lim_ini_indef &&
         a.lim_fin_indef == b.lim_fin_indef && a.nombre_fichero.view() == b.nombre_fichero.view() &&
         std::memcmp(a.Muestras->data(), b.Muestras->data(), sizeof(signals::sample_store)) == 0;
}

TEST_F(SequenceEditor, EscapeAfterEditsPutsTheCurrentSlotBackInTheWorkingRecord) {
  // Only the last <Esc> of a script leaves the editor; an earlier one cancels the sample edit that
  // <Ins> opened. The third script redefines the sequence to -100..99 and fills all of it, so
  // going back has to restore the start, length, limits and comment as well as the samples.
  const char* scripts[] = {
      "5<Enter>5<Enter><Esc>",
      "<Ins>1<Enter>2<Enter><Down><Del>S<Esc>",
      "l-100<Enter>200<Enter> r-100<Enter>99<Enter>1<Enter>1<Enter> <Esc>",
      "<End><Ins><Esc><PgUp>m3<Enter>4<Enter>4<Enter><Esc>",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    make_current(0, 20);
    signals::tipo_secuencia before;
    signals::allocate_samples(before);
    signals::copy_sequence(state.sequences[2], before);
    const toolkit_test::screen_bytes screen = toolkit_test::snapshot(hm.machine.screen);

    EXPECT_FALSE(edit(script));
    EXPECT_FALSE(tk.menu.form_key_exit);
    EXPECT_TRUE(same_sequence(work(), before));
    // The slot is compared as well as the working record, because a session that had written to
    // the slot could leave the two equal and both changed.
    EXPECT_TRUE(same_sequence(state.sequences[2], before));
    for (int slot : {1, 3, 4}) EXPECT_EQ(state.sequences[slot].nmuestras, 0) << slot;
    EXPECT_EQ(state.current_slot, 2);
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(toolkit_test::snapshot(hm.machine.screen), screen);
    EXPECT_EQ(tk.window_depth, 0);
  }
}

TEST_F(SequenceEditor, AFunctionKeyHandsTheEditedSequenceToTheCommandWithItsKey) {
  const struct {
    const char* key;
    // The extended scan code that the command should find in form_key, which form_key_extended
    // marks as a scan code and not a character.
    std::uint8_t scan;
  } cases[] = {{"<F1>", 59}, {"<F2>", 60}, {"<F3>", 61}, {"<F4>", 62}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    make_current(3, 4);
    const toolkit_test::screen_bytes screen = toolkit_test::snapshot(hm.machine.screen);
    // The 8 and 0 replace sample 3, the first one, before the function key closes the editor. The
    // window must be gone by then, with the screen as it was before.
    EXPECT_TRUE(edit(std::string("8<Enter>0<Enter>") + c.key));
    EXPECT_TRUE(tk.menu.form_key_exit);
    EXPECT_TRUE(tk.menu.form_key_extended);
    EXPECT_EQ(tk.menu.form_key, c.scan);
    EXPECT_EQ(work().comentario.view(), "Secuencia que ha sido editada (comentario provisional)");
    EXPECT_EQ(real_at(3), 8.0L);
    // The editor keeps its own plot stretch and stores nothing itself.
    EXPECT_EQ(work().lim_ini, 3);
    // 3 + 4 - 1: the limits still span the four samples the sequence started with.
    EXPECT_EQ(work().lim_fin, 6);
    // The slot still holds 100 + 3 although the working record has 8 there. Storing the result is
    // left to the caller, so the slot's comment and the current slot number stay as they were too.
    EXPECT_EQ(static_cast<long double>(signals::fetch_sample(state.sequences[2], 3).R), 103.0L);
    EXPECT_EQ(state.sequences[2].comentario.view(), "original");
    EXPECT_EQ(state.current_slot, 2);
    EXPECT_EQ(toolkit_test::snapshot(hm.machine.screen), screen);
    EXPECT_EQ(tk.window_depth, 0);
  }
}

}  // namespace

