/*
 * Checks the screens drawn into an 80 by 25 text memory by comparing characters and attributes
 * with expected rows written in UTF-8. The ModeScreens fixture builds a laboratory on a headless
 * machine. A test changes the state in app, calls app::redraw_mode_screen or another drawing
 * function, then reads the cells back through the fixture's helpers. Expected rows from screen_row
 * and actual rows from row_text pass through the same CP437 conversion, so they can be compared as
 * strings. SpecificationChart extends the fixture with a valid low-pass design for the filter
 * chart tests. Test coordinates count from 1 and the helpers turn them into the screen's 0-based
 * ones.
 */
#include "app/mode_screens.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/menu_bar.h"
#include "app/ondaria.h"
#include "common/cp437.h"
#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "signals/dsp/sequence_record.h"
#include "systems/design/system_record.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace {

using common::operator""_cp;
using screen_bytes = std::vector<std::uint8_t>;

// Column counts from 1. The text pointer is only borrowed, so the string behind it must live until
// screen_row returns; a temporary's c_str() inside the same expression is long enough.
struct placed_text {
  int column;
  const char* text;  // UTF-8
};

// An 80-column screen row (UTF-8) with texts placed at their columns on blanks.
std::string screen_row(std::initializer_list<placed_text> texts) {
  // One element per screen cell. Working in UTF-8 bytes would shift the columns, because a glyph
  // such as "│" takes three bytes there but one cell on the screen.
  std::u32string cells(80, U' ');
  for (const placed_text& t : texts) {
    const std::string cp = common::utf8_to_cp437(t.text);
    // Nothing is clipped: column - 1 plus the text's CP437 length must stay within 80, or the
    // write leaves the string. A later text overwrites an earlier one where they overlap.
    for (std::size_t k = 0; k < cp.size(); ++k)
      cells[static_cast<std::size_t>(t.column - 1) + k] = common::cp437_to_unicode(static_cast<std::uint8_t>(cp[k]));
  }
  std::string row;
  for (char32_t c : cells) {
    // Going back through CP437 gives the row the same final conversion, with the same flag, as
    // row_text uses. A character without a CP437 code would show as '?'.
    const auto byte = common::unicode_to_cp437(c);
    row += common::cp437_to_utf8(std::string(1, static_cast<char>(byte.value_or('?'))), true);
  }
  return row;
}

// The fill is repeated by appending, since a box glyph is several UTF-8 bytes and cannot be a
// char. Two corners and 78 fills make the 80 columns.
std::string frame_row(const char* left, const char* fill, const char* right) {
  std::string row = left;
  for (int k = 0; k < 78; ++k) row += fill;
  return row + right;
}

// The laboratory's state of a fresh start on a headless colour machine, with an empty screen.
class ModeScreens : public ::testing::Test {
 protected:
  // The order matters: init_systems has to run before build_system_bar, which is given the current
  // system's tipo.
  ModeScreens() {
    // Turns an exit requested through the machine into a thrown int, so that it surfaces in the
    // test instead of ending the whole test process.
    app.machine.exit_handler = [](int code) { throw code; };
    // Attaches a frontend with an empty key script, so tests that need no keys can draw at once.
    type("");
    app::choose_colour_table(app);
    signals::init_sequences(app.seq);
    systems::init_systems(app.sys);
    app::build_sequence_bar(app.sequence_bar, app.ui, app.graphics.graphics_card, app.graphics.printer_pins);
    app::build_system_bar(app.system_bar, app.ui, app.sys.current.tipo, app.graphics.graphics_card, app.graphics.printer_pins);
    app::set_column(app.ui, 4);
    app.ui.menu.item = 1;
    app.ui.menu.pull_down_closed = true;
  }

  // Replaces the frontend and its script. The assignment destroys the old frontend while the
  // machine may still point to it, so the attach has to follow immediately.
  void type(std::string_view keys) {
    frontend = std::make_unique<platform::HeadlessFrontend>(app.machine, platform::parse_key_script(keys), dump);
    app.machine.attach(frontend.get());
  }

  // Row counts from 1, as in the other helpers, while char_at takes 0-based coordinates:
  // row_text(25) reads screen row 24.
  std::string row_text(int row) const {
    std::string cells;
    for (int column = 0; column < 80; ++column) cells += static_cast<char>(app.machine.screen.char_at(column, row - 1));
    return common::cp437_to_utf8(cells, true);
  }
  // Columns first..last of a row, UTF-8.
  std::string text_at(int first, int last, int row) const {
    std::string cells;
    for (int column = first; column <= last; ++column)
      cells += static_cast<char>(app.machine.screen.char_at(column - 1, row - 1));
    return common::cp437_to_utf8(cells, true);
  }
  std::uint8_t attr(int column, int row) const { return app.machine.screen.attr_at(column - 1, row - 1); }
  std::uint8_t ch(int column, int row) const { return app.machine.screen.char_at(column - 1, row - 1); }
  // Whether every cell of columns first..last on a row has attribute a.
  bool painted(int first, int last, int row, std::uint8_t a) const {
    for (int column = first; column <= last; ++column)
      if (attr(column, row) != a) return false;
    return true;
  }
  // Copies the characters and attributes together, so comparing two snapshots also catches a cell
  // that differs only in colour.
  screen_bytes snapshot() const {
    return screen_bytes(app.machine.screen.video(), app.machine.screen.video() + platform::TextScreen::size_bytes);
  }

  // The member shares its name with the namespace. Expressions such as
  // app::redraw_mode_screen(app) still work because lookup before "::" ignores objects.
  app::Ondaria app;
  // Declared after app and before frontend: members are destroyed in reverse order, so the
  // frontend goes first, while the machine and the stream it was given still exist.
  std::ostringstream dump;
  std::unique_ptr<platform::HeadlessFrontend> frontend;
};

// Takes the first CP437 byte only, so the argument has to be a single, non-empty glyph.
std::uint8_t cp(const char* glyph) { return static_cast<std::uint8_t>(common::utf8_to_cp437(glyph)[0]); }

TEST_F(ModeScreens, FreshStartSequenceScreen) {
  app::redraw_mode_screen(app);
  const std::string top = frame_row("┌", "─", "┐");
  const std::string tee = frame_row("├", "─", "┤");
  const std::string bottom = frame_row("└", "─", "┘");
  // The four inner rows of one slot's panel: name, length with stretch, file, and an empty
  // comment. The frame row below is added by the loop, because it depends on the slot.
  auto panel = [](int slot) {
    const std::string name = "Secuencia " + std::to_string(slot) + " :";
    return std::vector<std::string>{
        screen_row({{1, "│"}, {3, name.c_str()}, {80, "│"}}),
        screen_row({{1, "│"}, {3, "Longitud indefinida"}, {36, "Representación indefinida"}, {80, "│"}}),
        screen_row({{1, "│"}, {3, "Nombre del fichero : NINGUNO.SEC"}, {80, "│"}}),
        screen_row({{1, "│"}, {80, "│"}})};
  };
  std::vector<std::string> expected = {
      screen_row({{3, "- ONDARIA - Ver 3.20f"}, {47, "(c) 1995  L.D.S."}}),
      screen_row({{19, "- GENERACION Y TRATAMIENTO DE SECUENCIAS -"}}),
      screen_row({}),
      top};
  for (int slot = 1; slot <= 4; ++slot) {
    for (const std::string& line : panel(slot)) expected.push_back(line);
    // Slot 1 is current: its own frame closes it with corners instead of the separator's
    // tees. Slot 4 ends on the big window's bottom edge.
    expected.push_back(slot == 1 || slot == 4 ? bottom : tee);
  }
  expected.push_back(
      screen_row({{1, "  Pulsar las teclas de <F1> a <F4> para seleccionar la secuencia de trabajo"}}));
  // An assertion that stops the test, because the loop below indexes expected by row. The sum is 4
  // heading rows, 4 panels of 5 rows, and the help line.
  ASSERT_EQ(expected.size(), 25u);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(row_text(row), expected[static_cast<std::size_t>(row - 1)]) << row;

  // An attribute is background times 16 plus foreground: 26 is 1 * 16 + 10 and 31 is 1 * 16 + 15.
  // Title and credit share row 1 but change colour at column 45.
  EXPECT_TRUE(painted(1, 44, 1, 26));
  EXPECT_TRUE(painted(45, 80, 1, 23));
  EXPECT_TRUE(painted(1, 80, 2, 31));
  EXPECT_TRUE(painted(1, 80, 4, 120));   // the current panel's frame
  EXPECT_TRUE(painted(2, 79, 5, 112));   // and its inside
  EXPECT_TRUE(painted(2, 79, 8, 112));
  // The side border takes the frame's attribute 120, unlike the 112 inside it, which is why the
  // ranges above cover columns 2 to 79 only.
  EXPECT_EQ(attr(1, 6), 120);
  EXPECT_TRUE(painted(1, 80, 9, 120));
  EXPECT_TRUE(painted(1, 80, 10, 31));
  EXPECT_TRUE(painted(1, 80, 24, 31));
  EXPECT_TRUE(painted(1, 80, 25, 23));
  EXPECT_EQ(app.ui.window_depth, 0);
  // After a redraw, drawing must again be directed at the video memory itself, with no window left
  // open.
  EXPECT_EQ(app.machine.screen.base(), app.machine.screen.video());
}

TEST_F(ModeScreens, OnlyTheCurrentSlotsPanelIsHighlighted) {
  // Redrawn one after the other, as F1..F4 do, so a highlight left behind would show.
  for (int slot : {2, 4, 1, 3, 2}) {
    // Slot 2 comes twice, the second time after the others have been current, so a redraw that
    // works only from a fresh state would fail.
    SCOPED_TRACE(slot);
    app.seq.current_slot = slot;
    app::redraw_mode_screen(app);
    for (int panel = 1; panel <= 4; ++panel) {
      // Panels are 5 rows apart and neighbours share a frame row. Panel 3 has its top at 5 * 3 - 1
      // = 14, its inside at 15 to 18 and its bottom at 19, which is also the top of panel 4.
      const int top = 5 * panel - 1;
      const std::uint8_t inside = panel == slot ? 112 : 31;
      for (int row = top + 1; row <= top + 4; ++row) EXPECT_TRUE(painted(2, 79, row, inside)) << panel << " " << row;
    }
    const int top = 5 * slot - 1;
    // Both shared frame rows belong to the current panel: for slot 2, rows 9 and 14 take its
    // colour although panels 1 and 3 also end or begin there.
    EXPECT_TRUE(painted(1, 80, top, 120));
    EXPECT_TRUE(painted(1, 80, top + 5, 120));
    EXPECT_EQ(attr(1, top + 2), 120);
    EXPECT_EQ(attr(80, top + 2), 120);
    EXPECT_EQ(ch(1, top), cp("┌"));
    EXPECT_EQ(ch(80, top + 5), cp("┘"));
    EXPECT_EQ(attr(1, 25), 23);
  }
}

// One state of a sequence record and the texts its panel must show for it. The inputs are UTF-8
// and are converted to CP437 before being stored.
struct panel_case {
  std::int32_t nmuestras, lim_ini, lim_fin;
  bool lim_ini_indef, lim_fin_indef;
  const char* nombre;
  const char* comentario;
  const char* length;   // row 2 from column 3
  const char* stretch;  // row 2 from column 36
  const char* file;     // row 3 from column 3
};

TEST_F(ModeScreens, PanelShowsLengthStretchFileAndComment) {
  // Length and stretch are judged separately: 0 samples give "Longitud indefinida" while limits 0
  // and 19 still print. The stretch is undefined if the start exceeds the end (5 and 3) or if
  // either flag is set, whereas equal limits (7 and 7) and negative ones are valid.
  const panel_case cases[] = {
      {20, 0, 19, false, false, "NINGUNO", "", "Longitud : 20", "Representación de muestra 0 a 19",
       "Nombre del fichero : NINGUNO.SEC"},
      {0, 0, 19, false, false, "PULSO", "Pulso rectangular", "Longitud indefinida",
       "Representación de muestra 0 a 19", "Nombre del fichero : PULSO.SEC"},
      {-3, 5, 3, false, false, "NINGUNO", "", "Longitud indefinida", "Representación indefinida",
       "Nombre del fichero : NINGUNO.SEC"},
      {1025, -512, 512, false, false, "LARGA", "Señal ñ", "Longitud : 1025",
       "Representación de muestra -512 a 512", "Nombre del fichero : LARGA.SEC"},
      {7, 7, 7, false, false, "UNA", "", "Longitud : 7", "Representación de muestra 7 a 7",
       "Nombre del fichero : UNA.SEC"},
      {7, 0, 6, true, false, "A", "", "Longitud : 7", "Representación indefinida", "Nombre del fichero : A.SEC"},
      {7, 0, 6, false, true, "A", "", "Longitud : 7", "Representación indefinida", "Nombre del fichero : A.SEC"},
  };
  // Keeps panel 3 away from the current one, so its lines are checked in the ordinary,
  // unhighlighted layout.
  app.seq.current_slot = 1;
  for (const panel_case& c : cases) {
    SCOPED_TRACE(c.length + std::string(" / ") + c.stretch);
    signals::tipo_secuencia& seq = app.seq.sequences[3];
    seq.nmuestras = c.nmuestras;
    seq.lim_ini = c.lim_ini;
    seq.lim_fin = c.lim_fin;
    seq.lim_ini_indef = c.lim_ini_indef;
    seq.lim_fin_indef = c.lim_fin_indef;
    seq.nombre_fichero.assign(common::utf8_to_cp437(c.nombre));
    seq.comentario.assign(common::utf8_to_cp437(c.comentario));
    // The screen is not cleared between cases, so a short text has to blank out a longer one from
    // the case before, as when "Señal ñ" is followed by an empty comment.
    app::redraw_mode_screen(app);
    // Panel 3 is rows 14..19; the whole of each line is compared, so nothing of an earlier,
    // longer text may remain.
    EXPECT_EQ(row_text(15), screen_row({{1, "│"}, {3, "Secuencia 3 :"}, {80, "│"}}));
    EXPECT_EQ(row_text(16), screen_row({{1, "│"}, {3, c.length}, {36, c.stretch}, {80, "│"}}));
    EXPECT_EQ(row_text(17), screen_row({{1, "│"}, {3, c.file}, {80, "│"}}));
    EXPECT_EQ(row_text(18), screen_row({{1, "│"}, {3, c.comentario}, {80, "│"}}));
  }
}

TEST_F(ModeScreens, LongCommentStaysInsideItsPanel) {
  // From column 3, 78 characters would end on the border at column 80, so exactly one must be cut
  // and 77 remain. Panel 2 begins at row 9, which puts its comment on row 13.
  app.seq.sequences[2].comentario.assign(std::string(78, 'x'));
  app::redraw_mode_screen(app);
  EXPECT_EQ(text_at(3, 79, 13), std::string(77, 'x'));
  EXPECT_EQ(ch(80, 13), cp("│"));
}

// A video mode and command line, with the table they must select. Mode 7 is the PC's monochrome
// text mode and needs no switch.
struct colour_case {
  std::uint8_t video_mode;
  const char* command_line;
  bool monochrome;
};

TEST_F(ModeScreens, ColourTableFollowsTheCardAndTheMonoSwitch) {
  // The order of the entries matters as much as the values: 23 stands at indexes 0 and 4, which
  // become 7 and 15 in the monochrome table, so swapping them would show only there.
  const std::array<std::uint8_t, 12> colour{23, 113, 113, 31, 23, 26, 2, 4, 7, 8, 7, 113};
  const std::array<std::uint8_t, 12> mono{7, 112, 112, 15, 15, 15, 7, 7, 15, 7, 7, 112};
  const colour_case cases[] = {
      {3, " ", false},
      {3, " MONO ", true},
      {3, " /DEBUG MONO /GRAB ", true},
      {3, " MONOCROMO ", false},  // not the switch, only a parameter that begins like it
      {7, " ", true},
      {7, " MONO ", true},
  };
  for (const colour_case& c : cases) {
    SCOPED_TRACE(std::string(c.command_line) + " mode " + std::to_string(c.video_mode));
    app.machine.screen.video_mode = c.video_mode;
    app.command_line_text = c.command_line;
    // Starts from the opposite answer, so a call that leaves the flag untouched cannot pass.
    app.ui.monochrome = !c.monochrome;
    app::choose_colour_table(app);
    EXPECT_EQ(app.ui.monochrome, c.monochrome);
    EXPECT_EQ(app.ui.colours, c.monochrome ? mono : colour);
  }
}

TEST_F(ModeScreens, MonochromeScreenUsesTheMonochromeEntries) {
  app.command_line_text = " MONO ";
  app::choose_colour_table(app);
  app::redraw_mode_screen(app);
  EXPECT_TRUE(painted(1, 44, 1, 15));
  // The credit and the help line on row 25 are both 23 in colour. Here they must be 7 and 15,
  // which proves that they use different table entries.
  EXPECT_TRUE(painted(45, 80, 1, 7));
  EXPECT_TRUE(painted(1, 80, 2, 15));
  EXPECT_TRUE(painted(1, 80, 14, 15));
  EXPECT_TRUE(painted(1, 80, 25, 15));
}

// Type and approximation codes with the names expected on row 24. A code outside the known names
// must leave the text after the label empty.
struct system_line_case {
  std::uint8_t tipo, aproximacion;
  const char* type_name;
  const char* approximation_name;
};

TEST_F(ModeScreens, SystemStatusLinesNameTypeApproximationAndFile) {
  const system_line_case cases[] = {
      {0, 0, "Paso bajo", "Butterworth"},
      {1, 1, "Paso banda", "Chebychev"},
      {2, 2, "Paso alto", "Inversa Chebychev"},
      {3, 3, "Elimina banda", "Elíptica"},
      {4, 4, "Multibanda", "Rizado constante (FIR)"},
      {5, 4, "Hilbert", "Rizado constante (FIR)"},
      {6, 4, "Derivador", "Rizado constante (FIR)"},
      {7, 5, "Ninguno", "Ninguna"},
      {200, 77, "", ""},  // codes of a damaged file name nothing
  };
  app::redraw_mode_screen(app);  // the sequence screen first: the system one must cover it
  // Selects the system screen; the redraw just above ran with the initial mode and drew the
  // sequence panels.
  app.work_mode = 1;
  for (const system_line_case& c : cases) {
    SCOPED_TRACE(c.type_name);
    app.sys.current.tipo = c.tipo;
    app.sys.current.aproximacion = c.aproximacion;
    app.sys.current.nombre.assign("C:/FILTROS/PB1.SIS");
    app::redraw_mode_screen(app);
    // Kept in named strings because placed_text stores only pointers and the row is built from
    // them in a later statement.
    const std::string type = std::string("Tipo de filtro : ") + c.type_name;
    const std::string approximation = std::string("Aproximación : ") + c.approximation_name;
    EXPECT_EQ(row_text(24), screen_row({{3, type.c_str()}, {40, approximation.c_str()}}));
    EXPECT_EQ(row_text(25), screen_row({{3, "Fichero : C:/FILTROS/PB1.SIS"}}));
    EXPECT_EQ(row_text(2), screen_row({{25, "- DISEÑO DE ONDARIA -"}}));
    EXPECT_TRUE(painted(1, 80, 24, 23));
    EXPECT_TRUE(painted(1, 80, 25, 23));
    EXPECT_EQ(row_text(1), screen_row({{3, "- ONDARIA - Ver 3.20f"}, {47, app::credit_line().c_str()}}));
  }
}

// Rows 4..23 of the chart, as text.
class SpecificationChart : public ModeScreens {
 protected:
  // A low-pass design, with passband up to 0.1 at 1 dB and stopband from 0.2 at 40 dB, on a chart
  // reaching 0.5 in frequency and 60 dB. The tests' column and row numbers follow from these
  // limits.
  SpecificationChart() {
    app.work_mode = 1;
    systems::tipo_ficha_filtro& r = app.sys.current;
    r.limf = 0.5L;
    r.limaa = 60.0L;
    r.fp1 = 0.1L;
    r.ap1 = 1.0L;
    r.fa1 = 0.2L;
    r.aa1 = 40.0L;
    r.ok = 1;
  }
  // Columns first..last of rows 4..21 all show ch in attribute a.
  ::testing::AssertionResult area(int first, int last, int top, int bottom, const char* glyph, std::uint8_t a) const {
    for (int row = top; row <= bottom; ++row)
      for (int column = first; column <= last; ++column)
        if (ch(column, row) != cp(glyph) || attr(column, row) != a)
          return ::testing::AssertionFailure() << "cell " << column << "," << row << " is " << int(ch(column, row))
                                               << "/" << int(attr(column, row));
    return ::testing::AssertionSuccess();
  }
  std::uint8_t plain = 7;
};

TEST_F(SpecificationChart, AxesTicksAndLabelsOfALowPass) {
  app::redraw_mode_screen(app);
  // The axis starts at column 6, so the ticks fall on columns 7, 20, 33, 46, 59 and 72. With a
  // range of 0 to 0.5, column = 7 + 65 * f / 0.5; for example f = 0.2 gives 33.
  std::string axis = "└┬";
  for (int k = 1; k <= 5; ++k) axis += "────────────┬";
  axis += "┘";
  // Each seven-character number is centred on its tick: "1.0E-01" fills columns 17 to 23 around
  // column 20.
  EXPECT_EQ(row_text(22), screen_row({{6, axis.c_str()}}));
  EXPECT_EQ(row_text(23), screen_row({{4, "0.0E+00"}, {17, "1.0E-01"}, {30, "2.0E-01"}, {43, "3.0E-01"},
                                      {56, "4.0E-01"}, {69, "5.0E-01"}, {78, "f"}}));
  // The 18 rows span 60 dB, so three rows are 10 dB and row = 21 - 3 * dB / 10. The 60 dB level
  // would fall on row 3, above the chart, and has no label.
  const std::pair<int, const char*> levels[] = {{21, "  0.0┤"}, {18, " 10.0┤"}, {15, " 20.0┤"},
                                                {12, " 30.0┤"}, {9, " 40.0┤"},  {6, " 50.0┤"}};
  for (const auto& [row, text] : levels) EXPECT_EQ(text_at(1, 6, row), text) << row;
  EXPECT_EQ(text_at(4, 6, 4), "dB│");
  EXPECT_EQ(attr(4, 4), 15);
  EXPECT_EQ(attr(78, 23), 15);
  for (int row = 4; row <= 21; ++row) {
    EXPECT_EQ(ch(73, row), cp("│")) << row;  // no modulus scale for a designed filter
    EXPECT_EQ(text_at(74, 80, row), "       ") << row;
  }
}

TEST_F(SpecificationChart, LowPassTemplateShadesTheForbiddenZones) {
  app::redraw_mode_screen(app);
  // Passband 0..0.1 (columns 7..20) at 1 dB of 60: everything above 0 dB is forbidden.
  EXPECT_TRUE(area(7, 19, 4, 21, "░", 2));
  // The edge column is shaded only to row 17, because the label and the line below it take rows 18
  // to 21.
  EXPECT_TRUE(area(20, 20, 4, 17, "░", 2));
  // Its upper edge is labelled; its lower edge at 0 is not.
  EXPECT_EQ(text_at(20, 20, 18) + text_at(20, 20, 19), "fs");
  EXPECT_EQ(ch(21, 18), cp("p"));
  EXPECT_TRUE(area(20, 20, 20, 21, "│", plain));
  // The transition band (columns 21..32) stays clear.
  for (int row = 4; row <= 21; ++row)
    for (int column = 22; column <= 32; ++column) EXPECT_EQ(ch(column, row), 0) << column << "," << row;
  // Stopband 0.2..0.5 (columns 33..72) at 40 dB: 12 rows above row 21, shaded down to row 21.
  EXPECT_TRUE(area(35, 72, 9, 21, "░", 4));
  // Cleared cells above the stopband hold spaces, while the transition band still holds character
  // 0, so a check for a clear cell has to know both.
  EXPECT_TRUE(area(33, 72, 4, 8, " ", plain));
  EXPECT_EQ(text_at(33, 34, 18), "fa");
  EXPECT_EQ(text_at(33, 33, 19), "i");
  EXPECT_TRUE(area(33, 33, 20, 21, "│", plain));
  EXPECT_TRUE(area(34, 34, 19, 21, "░", 4));
}

// Rows 4..21 of one chart column from the top: 'p' passband shade, 's' stopband shade, '.'
// clear, '?' anything else.
struct column_probe {
  int column;
  const char* profile;
};

// The setup runs on top of a low-pass baseline, so it states only what differs. It is a plain
// function pointer, so the lambdas cannot capture anything.
struct template_case {
  const char* name;
  void (*setup)(systems::tipo_ficha_filtro&);
  std::vector<column_probe> probes;
};

TEST_F(SpecificationChart, TemplateBoxesPerFilterType) {
  // The probes keep pointers into these strings, which therefore must be declared before the table
  // and live as long as it does.
  const std::string all_pass(18, 'p'), all_stop(18, 's'), clear(18, '.');
  const template_case cases[] = {
      {"low-pass", [](systems::tipo_ficha_filtro&) {},
       {{10, all_pass.c_str()}, {26, clear.c_str()}, {50, ".....sssssssssssss"}}},
      {"low-pass without its stopband", [](systems::tipo_ficha_filtro& r) {
         r.datos = 0;  // order and passband: the stopband fields stay undefined
         r.fa1 = -1.0L;
         r.aa1 = -1.0L;
       },
       {{10, all_pass.c_str()}, {50, clear.c_str()}, {72, clear.c_str()}}},
      {"band-pass Butterworth", [](systems::tipo_ficha_filtro& r) {
         // The two stopbands have their own levels: 30 dB is 9 rows, shading 12 to 21, and 50 dB
         // is 15 rows, shading 6 to 21. The 3 dB passband limit is 0.9 of a row and leaves row 21
         // clear.
         r.tipo = 1;
         r.fa1 = 0.1L, r.aa1 = 30.0L, r.fp1 = 0.15L, r.fp2 = 0.25L, r.ap1 = 3.0L, r.fa2 = 0.3L, r.aa2 = 50.0L;
       },
       {{10, "........ssssssssss"}, {30, "ppppppppppppppppp."}, {60, "..ssssssssssssssss"}}},
      {"band-pass inverse Chebychev: one stopband level", [](systems::tipo_ficha_filtro& r) {
         // The same numbers as the case before, but aa2 must be ignored: column 60, about 0.41,
         // shows 30 dB rather than 50.
         r.tipo = 1, r.aproximacion = 2;
         r.fa1 = 0.1L, r.aa1 = 30.0L, r.fp1 = 0.15L, r.fp2 = 0.25L, r.ap1 = 3.0L, r.fa2 = 0.3L, r.aa2 = 50.0L;
       },
       {{10, "........ssssssssss"}, {60, "........ssssssssss"}}},
      {"high-pass", [](systems::tipo_ficha_filtro& r) {
         // Column 40 is about 0.25, between the stopband's end at 0.2 and the passband's start at
         // 0.3, so nothing is shaded there.
         r.tipo = 2;
         r.fa1 = 0.2L, r.aa1 = 40.0L, r.fp1 = 0.3L, r.ap1 = 1.0L;
       },
       {{10, ".....sssssssssssss"}, {40, clear.c_str()}, {60, all_pass.c_str()}}},
      {"band-stop Chebychev: one passband level", [](systems::tipo_ficha_filtro& r) {
         // Column 65 is about 0.45, in the upper passband. It must follow ap1 = 1 dB and be fully
         // shaded although ap2 is 6.
         r.tipo = 3, r.aproximacion = 1;
         r.fp1 = 0.1L, r.ap1 = 1.0L, r.fa1 = 0.2L, r.fa2 = 0.3L, r.aa1 = 30.0L, r.fp2 = 0.4L, r.ap2 = 6.0L;
       },
       {{10, all_pass.c_str()}, {40, "........ssssssssss"}, {65, all_pass.c_str()}}},
      {"band-stop Butterworth: two passband levels", [](systems::tipo_ficha_filtro& r) {
         // Now ap2 counts: 6 dB is 1.8 rows, rounded to 2, so rows 20 and 21 stay clear in column
         // 65.
         r.tipo = 3, r.aproximacion = 0;
         r.fp1 = 0.1L, r.ap1 = 1.0L, r.fa1 = 0.2L, r.fa2 = 0.3L, r.aa1 = 30.0L, r.fp2 = 0.4L, r.ap2 = 6.0L;
       },
       {{10, all_pass.c_str()}, {65, "pppppppppppppppp.."}}},
      {"multiband from its band table", [](systems::tipo_ficha_filtro& r) {
         // The baseline's low-pass fields are still set. Their stopband would shade column 40 from
         // 0.2 on, so a clear column shows that only the band table is drawn.
         r.tipo = 4, r.aproximacion = 4, r.datos = 5;
         r.n_bandas = 2;
         r.bandesp[0] = {0, 0.0L, 0.0L, 0.2L, 0.0L, 3.0L};
         r.bandesp[1] = {1, 0.3L, 0.0L, 0.5L, 0.0L, 60.0L};  // at the chart's limit: shaded to the top
       },
       {{10, "ppppppppppppppppp."}, {40, clear.c_str()}, {60, all_stop.c_str()}}},
  };
  for (const template_case& c : cases) {
    SCOPED_TRACE(c.name);
    systems::tipo_ficha_filtro& r = app.sys.current;
    // Rebuilds the whole record for each case, so that fields set by an earlier one, such as datos
    // or the band table, do not carry over.
    r = systems::initial_system();
    r.limf = 0.5L, r.limaa = 60.0L, r.ok = 1;
    r.fp1 = 0.1L, r.ap1 = 1.0L, r.fa1 = 0.2L, r.aa1 = 40.0L;
    c.setup(r);
    // The bar is not drawn in this test, so a filler shows whether a chart redraw writes on row 3.
    ui::write_screen(app.ui, 1, 3, std::string(80, 'X'));  // the menu bar row
    app::redraw_mode_screen(app);
    for (const column_probe& probe : c.probes) {
      std::string profile;
      for (int row = 4; row <= 21; ++row) {
        const std::uint8_t glyph = ch(probe.column, row);
        const std::uint8_t a = attr(probe.column, row);
        // Both shades use the same glyph and differ only in attribute, 2 for passband and 4 for
        // stopband. A label or edge line gives '?', so the probes stay off the band edges.
        profile += glyph == cp("░") && a == 2 ? 'p' : glyph == cp("░") && a == 4 ? 's' : glyph == 0 || glyph == ' ' ? '.' : '?';
      }
      EXPECT_EQ(profile, probe.profile) << "column " << probe.column;
    }
    EXPECT_EQ(row_text(3), std::string(80, 'X'));
  }
}

TEST_F(SpecificationChart, NoTemplateWithoutAValidDesignOrWhileComparing) {
  struct no_template_case {
    const char* why;
    void (*change)(app::Ondaria&);
  };
  const no_template_case cases[] = {
      {"not valid", [](app::Ondaria& a) { a.sys.current.ok = 0; }},
      {"comparing", [](app::Ondaria& a) { a.comparing_systems = true; }},
      {"given by zeros and poles", [](app::Ondaria& a) { a.sys.current.datos = 3; }},
      {"given by an impulse response", [](app::Ondaria& a) { a.sys.current.datos = 6; }},
  };
  for (const no_template_case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case spoils a different field, so all three are put back first; otherwise a blank chart
    // could be due to the previous case.
    app.sys.current.ok = 1;
    app.sys.current.datos = 1;
    app.comparing_systems = false;
    c.change(app);
    app::redraw_mode_screen(app);
    for (int row = 4; row <= 21; ++row) EXPECT_EQ(text_at(7, 72, row), std::string(66, ' ')) << row;
    EXPECT_EQ(text_at(1, 6, 9), " 40.0┤");  // the axes and labels stay
  }
}

TEST_F(SpecificationChart, ModulusScaleOfAGivenSystem) {
  systems::tipo_ficha_filtro& r = app.sys.current;
  r.datos = 4;
  // The right-hand scale spreads 2.0 over the same 18 rows: row 12 is 9 rows up and gives 1.0, and
  // row 6 is 15 rows up and gives 1.67, shown as 1.7.
  r.limmp = 2.0L;
  app::redraw_mode_screen(app);
  EXPECT_EQ(text_at(73, 78, 21), "├  0.0");
  EXPECT_EQ(text_at(73, 78, 12), "├  1.0");
  EXPECT_EQ(text_at(73, 78, 6), "├  1.7");
  EXPECT_EQ(text_at(1, 6, 12), " 30.0┤");

  // limmp stays at 2.0, so a negative limaa alone must remove the labels and ticks on both sides.
  r.limaa = -1.0L;  // the plots choose: no scale on either side
  app::redraw_mode_screen(app);
  EXPECT_EQ(text_at(1, 6, 12), "     │");
  EXPECT_EQ(text_at(73, 78, 12), "│     ");
}

TEST_F(SpecificationChart, NoChartWithoutUsableFrequencyLimits) {
  // An empty range, a negative start and a negative end. With any of them even the axes and labels
  // must be missing, so the check runs down to row 23.
  const std::pair<long double, long double> limits[] = {{0.0L, 0.0L}, {-1.0L, 0.5L}, {0.0L, -1.0L}};
  for (const auto& [limf0, limf] : limits) {
    SCOPED_TRACE(static_cast<double>(limf0));
    app.sys.current.limf0 = limf0;
    app.sys.current.limf = limf;
    app::redraw_mode_screen(app);
    for (int row = 4; row <= 23; ++row) EXPECT_EQ(row_text(row), screen_row({})) << row;
  }
}

TEST_F(ModeScreens, OpenPullDownStaysOnTopOfTheNewScreen) {
  app::draw_menu_bar(app.ui, app.sequence_bar);
  app::redraw_mode_screen(app);
  app::open_pull_down(app.ui, app.sequence_bar);  // "Archivo": columns 46..67, rows 4..15
  // Taken before the redraw, as the reference for the list still being on top afterwards.
  const std::string list_line = text_at(46, 67, 5);

  signals::tipo_secuencia& first = app.seq.sequences[1];
  // Gives panel 1 a stretch to print. The new text fills columns 36 to 67 of row 6, and its part
  // from column 46 lies under the open list.
  first.lim_ini = 0, first.lim_fin = 19, first.lim_ini_indef = false, first.lim_fin_indef = false;
  app::redraw_mode_screen(app);
  EXPECT_EQ(app.ui.window_depth, 1);
  EXPECT_FALSE(app.ui.menu.pull_down_closed);
  EXPECT_EQ(text_at(46, 67, 5), list_line);
  EXPECT_EQ(ch(46, 4), cp("┌"));

  // What lies under the list is the new screen, not the one the list was opened over.
  app::close_pull_down(app.ui, app.sequence_bar);
  // Closing must bring back the text drawn while the list was open. Restoring what was saved at
  // opening would show the old "indefinida" instead.
  EXPECT_EQ(text_at(36, 67, 6), "Representación de muestra 0 a 19");
  EXPECT_TRUE(painted(2, 79, 6, 112));
}

TEST_F(ModeScreens, AboutBoxSeedsTheRandomGeneratorAndRestoresTheScreen) {
  platform::clock_instant at;
  // The expected generator state is these four numbers packed one per byte, the first one highest:
  // 10, 20, 30, 45 are 0A, 14, 1E, 2D in hexadecimal.
  at.time = {10, 20, 30, 45};
  app.machine.clock = platform::Clock(at);
  app::redraw_mode_screen(app);
  const screen_bytes before = snapshot();

  screen_bytes shown;
  std::vector<std::string> shown_rows;
  // The box is gone when show_about_box returns, so this hook copies the screen while it is open.
  // It must be set before the call, and the script triggers it ahead of the Enter that closes the
  // box.
  app.machine.keyboard.ctrl_alt_hook = [&] {
    shown = snapshot();
    for (int row = 1; row <= 25; ++row) shown_rows.push_back(row_text(row));
  };
  type("<CtrlAlt><Enter>");
  app::show_about_box(app);
  EXPECT_EQ(app.machine.random.state(), 0x0A141E2Du);
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(frontend->keys_left());
  EXPECT_EQ(app.ui.window_depth, 0);

  // Also proves that the hook ran exactly once: no run would leave the list and the copied bytes
  // empty, and a second would give 50 rows.
  ASSERT_EQ(shown_rows.size(), 25u);
  // Reads from the copy, as the live screen is already restored. A cell is two bytes, the
  // character at the offset and its attribute right after it.
  auto at_cell = [&](int column, int row) {
    return shown[static_cast<std::size_t>(platform::TextScreen::offset(column - 1, row - 1))];
  };
  auto attr_cell = [&](int column, int row) {
    return shown[static_cast<std::size_t>(platform::TextScreen::offset(column - 1, row - 1) + 1)];
  };
  // Compares CP437 bytes, so the length counted is in cells: the rule of 38 "─" is 114 bytes in
  // UTF-8 but 38 cells here.
  auto shown_text = [&](int first, int row, const std::string& utf8) {
    const std::string text = common::utf8_to_cp437(utf8);
    std::string cells;
    for (std::size_t k = 0; k < text.size(); ++k) cells += static_cast<char>(at_cell(first + static_cast<int>(k), row));
    return cells == text;
  };
  EXPECT_EQ(at_cell(17, 5), cp("╔"));
  EXPECT_EQ(at_cell(62, 22), cp("╝"));
  EXPECT_EQ(attr_cell(17, 5), 23);
  EXPECT_EQ(attr_cell(62, 14), 23);
  EXPECT_TRUE(shown_text(21, 7, "-  ONDARIA  -  Ver 3.20f  -"));
  EXPECT_EQ(attr_cell(21, 7), 26);
  EXPECT_EQ(attr_cell(47, 7), 26);
  std::string rule;
  for (int k = 0; k < 38; ++k) rule += "─";
  EXPECT_TRUE(shown_text(21, 8, rule));
  EXPECT_TRUE(shown_text(25, 20, "e-mail:"));
  EXPECT_EQ(attr_cell(25, 20), 31);
  EXPECT_TRUE(shown_text(33, 20, "contacto@ondaria.invalid"));
  EXPECT_EQ(attr_cell(33, 20), 23);
  EXPECT_TRUE(shown_text(30, 21, "Tel:"));
  EXPECT_EQ(attr_cell(30, 21), 31);
  EXPECT_TRUE(shown_text(35, 21, "000 000 000"));
  // The four lines kept scrambled come out as readable text inside the box.
  for (int row = 14; row <= 17; ++row) {
    int letters = 0;
    for (int column = 18; column <= 61; ++column) {
      const std::uint8_t c = at_cell(column, row);
      // Allows empty cells, printable ASCII and the CP437 codes of á, ó and ñ. Another accented
      // letter in these lines would need its code added here.
      EXPECT_TRUE(c == 0 || (c >= 32 && c < 127) || c == 0xA0 || c == 0xA2 || c == 0xA4) << column << "," << row;
      letters += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      EXPECT_EQ(attr_cell(column, row), 23);
    }
    // Without a minimum of letters, a blank line would pass the character check above.
    EXPECT_GT(letters, 5) << row;
  }
  // Column 16 is just outside the left border at 17, so the box must not have touched it. The
  // offset takes the same cell 0-based, as 15 and 9.
  EXPECT_EQ(at_cell(16, 10), before[static_cast<std::size_t>(platform::TextScreen::offset(15, 9))]);
}

}  // namespace
