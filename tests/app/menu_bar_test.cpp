/*
 * Exercises the menu bar: building and measuring its pull-down lists, drawing the bar line, and
 * the engine that moves the selection by keys. SetUp builds both bars on one shared toolkit, so
 * the selection, the open list and the exit key in tk.menu belong to whichever bar runs. run feeds
 * a key script to the engine; with an empty script the engine draws its state and stops while
 * waiting, which lets a test look at the screen in mid-course. Screen positions count from 1, with
 * item k of a list on row 4 + k.
 */
#include "app/menu_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/cp437.h"
#include "ui/pop_up.h"
#include "ui/toolkit_fixture.h"
#include "ui/windows.h"

namespace {

using common::operator""_cp;
using toolkit_test::fill_pattern;
using toolkit_test::snapshot;

// The default colour table: bar 23, selected column 113, hot letter 31; the sequence lists
// select with entry 2 (113), the system lists with entry 11 (113) on entry 10 (7).
constexpr std::uint8_t bar_attr = 23, selected_attr = 113, hot_attr = 31, list_attr = 7,
                       selected_line_attr = 113, frame_attr = 15;

std::string label(const app::menu_bar& bar, int column, int item) {
  const auto labels = ui::split_items(bar.pull_downs[static_cast<std::size_t>(column)].items);
  if (item < 1 || item > static_cast<int>(labels.size())) return "<none>";
  return std::string(labels[static_cast<std::size_t>(item - 1)]);
}

class MenuBar : public toolkit_test::ToolkitFixture {
 protected:
  // The builders come first: they measure the lists and switch keep_pull_down and pull_down_mode
  // on in the shared toolkit. Marking the pull-down as closed makes the engine draw a list before
  // it waits for a key.
  void SetUp() override {
    app::build_sequence_bar(sequence, tk, 1, 8);
    app::build_system_bar(system, tk, 0, 1, 8);
    // The state of start-up: "Archivo" selected, its list still to be drawn.
    app::set_column(tk, 4);
    tk.menu.item = 1;
    tk.menu.pull_down_closed = true;
  }

  // Runs the engine on a key script; false when the keys ran out before it returned, which
  // leaves the screen as the engine had drawn it while waiting.
  bool run(app::menu_bar& bar, std::string_view keys) {
    hm.type(keys);
    try {
      app::run_menu_bar(tk, bar);
      return true;
    } catch (const test_support::program_ended&) {
      return false;
    }
  }

  // The attributes of screen row `row` from `column` over `count` cells all equal attr.
  bool row_painted(int column, int row, int count, std::uint8_t attr) const {
    for (int c = column; c < column + count; ++c)
      if (hm.attr(c, row) != attr) return false;
    return true;
  }

  app::menu_bar sequence, system;
};

TEST_F(MenuBar, StartStateOpensArchivoAtLeerSecuencia) {
  ASSERT_FALSE(run(sequence, ""));
  EXPECT_EQ(tk.window_depth, 1);
  EXPECT_FALSE(tk.menu.pull_down_closed);
  // Bar column 4 starts at 3*15+1 = 46. Ten items plus two frame lines make rows 4 to 15, and the
  // 20 cells of a line plus the frame make columns 46 to 67.
  EXPECT_EQ(tk.current, (ui::window_rect{46, 4, 67, 15}));

  EXPECT_EQ(hm.ch(46, 4), static_cast<std::uint8_t>("┌"_cp[0]));
  EXPECT_EQ(hm.ch(67, 15), static_cast<std::uint8_t>("┘"_cp[0]));
  EXPECT_EQ(hm.attr(46, 4), frame_attr);
  EXPECT_EQ(hm.attr(67, 10), frame_attr);
  const std::vector<std::string> lines = {
      " Leer secuencia     ", " Directorio         ", " Borrar secuencia   ", " Guardar secuencia  ",
      " Editar comentario  ", " Actualizar dir     ", " Imprimir secuencia ", " Test D/A           ",
      " Conversión D/A     "_cp, " Salir              "};
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    // Index 46 of the row string is screen column 47, the first cell inside the frame.
    EXPECT_EQ(hm.row_text(4 + k).substr(46, 20), lines[static_cast<std::size_t>(k - 1)]);
    EXPECT_TRUE(row_painted(47, 4 + k, 20, k == 1 ? selected_line_attr : list_attr));
  }
  EXPECT_TRUE(row_painted(46, 3, 14, selected_attr));  // the "Archivo" slice
  EXPECT_EQ(hm.attr(45, 3), bar_attr);
  // The slice is 14 wide but the columns lie 15 apart, so column 60 is a gap that keeps the bar
  // colour.
  EXPECT_EQ(hm.attr(60, 3), bar_attr);
}

TEST_F(MenuBar, BarLineTextAndHotLetters) {
  // The hot letter follows a blank inside its slice: not the slice's first character.
  app::menu_bar odd;
  // The 12-character text is cut into two slices of six, laid 37 columns apart. The hot letter is
  // the one after the first blank: c at column 4, and g at 38 + 3 = 41.
  odd.column_count = 2;
  odd.bar_text = "ab cd ef gh ";
  odd.bar_attr = bar_attr;
  odd.hot_letter_attr = hot_attr;
  // Filled by hand rather than by a builder, the bar has to be measured before it is drawn.
  app::measure_pull_downs(tk, odd, 0);
  struct bar_case {
    const char* name;
    app::menu_bar* bar;
    std::vector<std::string> slices;  // at columns 1, 1 + step, ...
    int step;
    std::vector<int> hot_columns;
  };
  const bar_case cases[] = {
      {"sequence", &sequence,
       {" Generación   "_cp, " Tratamiento  ", " Representar  ", " Archivo      ", " Sistemas     "},
       15,
       {2, 17, 32, 47, 62}},
      {"system", &system,
       {" Tipo       ", " IIR:aprox  ", " Datos      ", " Gráficos   "_cp, " Archivo    ", " Secuencias "},
       12,
       {2, 14, 26, 38, 50, 62}},
      {"slices without a leading blank", &odd, {"ab cd ", "ef gh "}, 37, {4, 41}},
  };
  for (const bar_case& c : cases) {
    SCOPED_TRACE(c.name);
    app::draw_menu_bar(tk, *c.bar);
    const std::string row = hm.row_text(3);
    for (std::size_t g = 0; g < c.slices.size(); ++g)
      EXPECT_EQ(row.substr(g * static_cast<std::size_t>(c.step), c.slices[g].size()), c.slices[g]) << g;
    for (int column = 1; column <= 80; ++column) {
      bool hot = false;
      for (int h : c.hot_columns) hot = hot || h == column;
      EXPECT_EQ(hm.attr(column, 3), hot ? hot_attr : bar_attr) << column;
    }
    EXPECT_EQ(tk.window_depth, 0);
  }
}

// One run of the engine: the state it starts from, the keys, and the state it must leave.
// hot_key_exit tells an end by an exit key from a choice by <Enter>.
struct engine_case {
  const char* name;
  bool system_bar;
  int tipo;  // of the system bar
  int column, item;
  bool pull_down_mode;
  const char* keys;
  int column_after, item_after;
  bool hot_key_exit;
  int hot_key;
  bool extended;
  int windows_after;  // the list chosen from stays drawn
};

TEST_F(MenuBar, EngineEndsWithTheChoiceOrTheKey) {
  // Moving to another column resets the item to 1, while moving within a list wraps: in
  // Tratamiento, with 16 items, Up from 1 gives 16 and Down from 16 gives 1. On a column without a
  // list <Enter> returns at once with no window. An exit key leaves its code, 27 for <Esc> and the
  // extended 34 for <Alt+G>; a choice by <Enter> leaves code 0.
  const engine_case cases[] = {
      {"Enter at start takes Leer secuencia", false, 0, 4, 1, true, "<Enter>", 4, 1, false, 0, false, 1},
      {"Right on Sistemas selects Generacion", false, 0, 5, 1, false, "<Right><Esc>", 1, 1, true, 27, false, 0},
      {"Left on Generacion selects Sistemas", false, 0, 1, 2, false, "<Left><Esc>", 5, 1, true, 27, false, 0},
      {"Right from Generacion opens Tratamiento at item 1", false, 0, 1, 3, true, "<Right><Enter>", 2, 1, false, 0,
       false, 1},
      {"Up on Combinacion lineal selects Polimetro", false, 0, 2, 1, true, "<Up><Enter>", 2, 16, false, 0, false, 1},
      {"Down on Polimetro wraps to the first item", false, 0, 2, 16, true, "<Down><Enter>", 2, 1, false, 0, false, 1},
      {"Down twice then Up", false, 0, 4, 1, true, "<Down><Down><Up><Enter>", 4, 2, false, 0, false, 1},
      {"Enter on Sistemas switches, item untouched", false, 0, 5, 10, true, "<Enter>", 5, 10, false, 0, false, 0},
      {"Enter with the lists off opens one and reads on", false, 0, 1, 1, false, "<Enter><Down><Down><Enter>", 1, 3,
       false, 0, false, 1},
      {"Enter with the lists off on Sistemas ends", false, 0, 5, 1, false, "<Enter>", 5, 1, false, 0, false, 0},
      {"Up and Down do nothing on the bar", false, 0, 1, 2, false, "<Up><Down><Esc>", 1, 2, true, 27, false, 0},
      {"keys outside the sets are ignored", false, 0, 4, 1, true, "x<F5><Alt+I><Alt+D><Tab><Esc>", 4, 1, true, 27,
       false, 1},
      {"a hot key ends the list with the item moved", false, 0, 4, 1, true, "<Down><Alt+G>", 4, 2, true, 34, true, 1},
      {"Right on Secuencias wraps to Tipo", true, 0, 6, 1, false, "<Right><Esc>", 1, 1, true, 27, false, 0},
      {"Left on Tipo wraps to Secuencias", true, 0, 1, 1, true, "<Left><Enter>", 6, 1, false, 0, false, 0},
      {"tipo 5: IIR:aprox has no list and Enter ends", true, 5, 1, 1, true, "<Right><Enter>", 2, 1, false, 0, false,
       0},
      {"tipo 0: IIR:aprox opens its list", true, 0, 1, 1, true, "<Right><Down><Enter>", 2, 2, false, 0, false, 1},
      {"tipo 7: Tipo has no list", true, 7, 6, 1, true, "<Right><Enter>", 1, 1, false, 0, false, 0},
      {"tipo 7: Datos edits the system", true, 7, 3, 1, true, "<Up><Enter>", 3, 6, false, 0, false, 1},
      {"system bar: F1 is no exit key, Alt+I is", true, 0, 4, 1, true, "<F1><Alt+R><Alt+I>", 4, 1, true, 23, true, 1},
  };
  for (const engine_case& c : cases) {
    SCOPED_TRACE(c.name);
    while (tk.window_depth > 0) ui::close_window(tk);
    app::build_sequence_bar(sequence, tk, 1, 8);
    app::build_system_bar(system, tk, c.tipo, 1, 8);
    app::set_column(tk, c.column);
    tk.menu.item = c.item;
    tk.menu.pull_down_mode = c.pull_down_mode;
    tk.menu.pull_down_closed = true;
    // Both start with values the run must not end with, so the test sees that the engine writes
    // them even when no exit key was used.
    tk.menu.hot_key_exit = !c.hot_key_exit;
    tk.menu.hot_key = 99;
    ASSERT_TRUE(run(c.system_bar ? system : sequence, c.keys));
    EXPECT_EQ(tk.menu.column, c.column_after);
    EXPECT_EQ(tk.menu.item, c.item_after);
    EXPECT_EQ(tk.menu.hot_key_exit, c.hot_key_exit);
    EXPECT_EQ(tk.menu.hot_key, c.hot_key);
    EXPECT_EQ(tk.menu.hot_key_extended, c.extended);
    EXPECT_EQ(tk.menu.open_column, c.column_after);
    EXPECT_EQ(tk.window_depth, c.windows_after);
    EXPECT_EQ(tk.menu.pull_down_closed, c.windows_after == 0);
    // A choice always ends on an Enter, which switches the lists on.
    EXPECT_EQ(tk.menu.pull_down_mode, c.pull_down_mode || !c.hot_key_exit);
  }
}

TEST_F(MenuBar, EveryExitKeyOfTheSequenceBar) {
  struct exit_case {
    const char* keys;
    int code;
    bool extended;
  };
  // The extended keys give PC scan codes and <Esc> its ASCII code. The flag is needed to tell the
  // two sets apart: 59 is <F1> when extended but a semicolon when not.
  const exit_case cases[] = {{"<Esc>", 27, false},  {"<Alt+G>", 34, true}, {"<Alt+T>", 20, true},
                             {"<Alt+R>", 19, true}, {"<Alt+A>", 30, true}, {"<Alt+S>", 31, true},
                             {"<F1>", 59, true},    {"<F2>", 60, true},    {"<F3>", 61, true},
                             {"<F4>", 62, true}};
  for (const exit_case& c : cases) {
    SCOPED_TRACE(c.keys);
    // From the second key on, the run starts with the list kept from the one before, so the depth
    // stays at 1 rather than growing.
    ASSERT_TRUE(run(sequence, c.keys));
    EXPECT_TRUE(tk.menu.hot_key_exit);
    EXPECT_EQ(tk.menu.hot_key, c.code);
    EXPECT_EQ(tk.menu.hot_key_extended, c.extended);
    EXPECT_EQ(tk.menu.column, 4);
    // The list stays for the shell, which closes it; its line is no longer lit.
    EXPECT_EQ(tk.window_depth, 1);
    EXPECT_TRUE(row_painted(47, 5, 20, list_attr));
  }
}

TEST_F(MenuBar, UpFromTheFirstItemLightsTheLastLine) {
  app::set_column(tk, 2);
  ASSERT_FALSE(run(sequence, "<Up>"));
  // Column 2 starts at 16 and its list is 27 wide and 18 high; item 16 is on row 20, just above
  // the bottom frame on row 21.
  EXPECT_EQ(tk.current, (ui::window_rect{16, 4, 42, 21}));
  EXPECT_EQ(tk.menu.item, 16);
  EXPECT_EQ(hm.row_text(20).substr(16, 10), " Polímetro"_cp);
  EXPECT_TRUE(row_painted(17, 20, 25, selected_line_attr));
  EXPECT_TRUE(row_painted(17, 5, 25, list_attr));
}

TEST_F(MenuBar, ChosenLineStaysLitOnlyForEnter) {
  struct lit_case {
    const char* keys;
    std::uint8_t line_attr;
  };
  // The runs follow on from one another: the line left lit by <Enter> is the same one that <Esc>
  // then has to turn back.
  const lit_case cases[] = {{"<Enter>", selected_line_attr}, {"<Esc>", list_attr}, {"<F2>", list_attr}};
  for (const lit_case& c : cases) {
    SCOPED_TRACE(c.keys);
    ASSERT_TRUE(run(sequence, c.keys));
    EXPECT_EQ(tk.window_depth, 1);
    EXPECT_TRUE(row_painted(47, 5, 20, c.line_attr));
    EXPECT_TRUE(row_painted(46, 3, 14, selected_attr));  // the bar keeps its selection too
  }
}

TEST_F(MenuBar, MovingAlongTheBarRestoresTheScreenAndTheBarColours) {
  // A pattern under the list makes a badly restored cell visible, which a blank screen could hide.
  fill_pattern(hm.machine.screen.video());
  const auto before = snapshot(hm.machine.screen);
  ASSERT_FALSE(run(sequence, "<Right>"));
  EXPECT_EQ(tk.window_depth, 0);  // "Sistemas" has no list
  EXPECT_EQ(tk.menu.column, 5);
  const auto after = snapshot(hm.machine.screen);
  // The comparison begins below the bar, whose row 3 changes colour. offset gives the byte of the
  // character, and the attribute is the next one.
  for (int row = 4; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const int at = platform::TextScreen::offset(column - 1, row - 1);
      ASSERT_EQ(after[at], before[at]) << column << "," << row;
      ASSERT_EQ(after[at + 1], before[at + 1]) << column << "," << row;
    }
  // Archivo gives back its 14 cells: the blank at 46, the hot letter at 47 and twelve more from
  // 48. Sistemas starts at 4*15+1 = 61.
  EXPECT_EQ(hm.attr(46, 3), bar_attr);
  EXPECT_EQ(hm.attr(47, 3), hot_attr);
  EXPECT_TRUE(row_painted(48, 3, 12, bar_attr));
  EXPECT_TRUE(row_painted(61, 3, 14, selected_attr));
}

TEST_F(MenuBar, WithoutKeepTheChosenListCloses) {
  // Has to be changed after SetUp, as the builders switch it on.
  tk.menu.keep_pull_down = false;
  ASSERT_TRUE(run(sequence, "<Down><Enter>"));
  EXPECT_EQ(tk.menu.item, 2);
  EXPECT_EQ(tk.window_depth, 0);
  EXPECT_TRUE(tk.menu.pull_down_closed);
  EXPECT_EQ(hm.attr(46, 3), bar_attr);
  EXPECT_EQ(hm.attr(47, 3), hot_attr);
}

TEST_F(MenuBar, KeptListIsReusedAndAStaleOneReplaced) {
  ASSERT_TRUE(run(sequence, "<Down><Enter>"));  // "Directorio" runs with its list drawn
  ASSERT_FALSE(run(sequence, ""));
  EXPECT_EQ(tk.window_depth, 1);
  EXPECT_TRUE(row_painted(47, 6, 20, selected_line_attr));

  // The selection moved without the list following it: the old list goes, the new one comes.
  tk.menu.column = 1;
  tk.menu.item = 9;  // beyond "Generación"'s five items: its first line is taken
  ASSERT_FALSE(run(sequence, ""));
  EXPECT_EQ(tk.window_depth, 1);
  // Generación starts at column 1 and is 28 wide; five items and two frame lines end it on row 10.
  // The depth stays at 1 because one list replaces the other.
  EXPECT_EQ(tk.current, (ui::window_rect{1, 4, 28, 10}));
  EXPECT_EQ(tk.menu.open_column, 1);
  EXPECT_EQ(tk.menu.item, 1);
  EXPECT_TRUE(row_painted(2, 5, 26, selected_line_attr));

  // The shell opens lists itself after a hot key; a stale item is brought in range there too.
  ui::close_window(tk);
  tk.menu.pull_down_closed = true;
  app::set_column(tk, 1);
  tk.menu.item = 7;
  app::open_pull_down(tk, sequence);
  EXPECT_EQ(tk.menu.item, 1);
  EXPECT_TRUE(row_painted(2, 5, 26, selected_line_attr));
}

TEST_F(MenuBar, PullDownsAreMeasured) {
  struct measure_case {
    const char* name;
    app::menu_bar* bar;
    int column;
    int width, height, item_count;
  };
  // The height is the item count plus two frame lines. The width adds the frame and a blank on
  // each side to the longest text: "Imprimir secuencia" has 18 characters, so Archivo is 22 wide.
  const measure_case cases[] = {
      {"Generación", &sequence, 1, 28, 7, 5},          {"Tratamiento", &sequence, 2, 27, 18, 16},
      {"Representar", &sequence, 3, 28, 12, 10},       {"Archivo", &sequence, 4, 22, 12, 10},
      {"Tipo", &system, 1, 28, 9, 7},                  {"IIR:aprox", &system, 2, 21, 6, 4},
      {"Datos", &system, 3, 37, 8, 6},                 {"Gráficos", &system, 4, 27, 12, 10},
      {"Archivo (sistemas)", &system, 5, 22, 12, 10},
  };
  for (const measure_case& c : cases) {
    SCOPED_TRACE(c.name);
    const app::pull_down& list = c.bar->pull_downs[static_cast<std::size_t>(c.column)];
    EXPECT_EQ(list.width, c.width);
    EXPECT_EQ(list.height, c.height);
    EXPECT_EQ(list.item_count, c.item_count);
    EXPECT_LE(list.items.size(), 255u);
  }
  EXPECT_TRUE(sequence.pull_downs[5].items.empty());
  EXPECT_TRUE(system.pull_downs[6].items.empty());
  EXPECT_EQ(sequence.column_step, 15);
  EXPECT_EQ(sequence.column_width, 14);
  EXPECT_EQ(system.column_step, 12);
  EXPECT_EQ(system.column_width, 12);
}

TEST_F(MenuBar, MeasuringTheDrawnListClosesIt) {
  ASSERT_FALSE(run(sequence, ""));
  ASSERT_EQ(tk.window_depth, 1);
  // Column 4 is the drawn one: measuring column 2 leaves its window alone, measuring column 4
  // takes it down.
  app::measure_pull_downs(tk, sequence, 2);
  EXPECT_EQ(tk.window_depth, 1);
  app::measure_pull_downs(tk, sequence, 4);
  EXPECT_EQ(tk.window_depth, 0);
  EXPECT_TRUE(tk.menu.pull_down_closed);

  // Rebuilding a bar measures every column, the drawn one included.
  ASSERT_FALSE(run(sequence, ""));
  ASSERT_EQ(tk.window_depth, 1);
  app::build_sequence_bar(sequence, tk, 2, 8);
  EXPECT_EQ(tk.window_depth, 0);
  EXPECT_TRUE(tk.menu.pull_down_closed);
  // Nothing drawn: no other window is taken for the list.
  tk.next_window_framed = true;
  ui::open_window(tk, 10, 10, 20, 12);
  // With pull_down_closed set, neither call may close the top window, which here belongs to the
  // test.
  app::measure_pull_downs(tk, sequence, 0);
  app::close_pull_down(tk, sequence);
  EXPECT_EQ(tk.window_depth, 1);
}

TEST_F(MenuBar, SystemBarFollowsTheFilterType) {
  struct tipo_case {
    int tipo;
    const char* tipo_first, *aprox_first, *datos_first;
  };
  // The order of the rows matters: one bar is rebuilt throughout, and 9, -1 and 255 keep the lists
  // of the type before them. Types 4 and 6 have a Tipo list but none under IIR:aprox.
  const tipo_case cases[] = {
      {0, "Paso bajo", "Butterworth", "Mostrar especificaciones"},
      {3, "Paso bajo", "Butterworth", "Mostrar especificaciones"},
      {4, "Paso bajo", "<none>", "Mostrar especificaciones"},
      {6, "Paso bajo", "<none>", "Mostrar especificaciones"},
      {7, "<none>", "<none>", "Volver a especificaciones"},
      {9, "<none>", "<none>", "Volver a especificaciones"},    // kept from tipo 7
      {-1, "<none>", "<none>", "Volver a especificaciones"},   // kept from tipo 7
      {2, "Paso bajo", "Butterworth", "Mostrar especificaciones"},
      {255, "Paso bajo", "Butterworth", "Mostrar especificaciones"},  // kept from tipo 2
  };
  for (const tipo_case& c : cases) {
    SCOPED_TRACE(c.tipo);
    app::build_system_bar(system, tk, c.tipo, 1, 8);
    EXPECT_EQ(label(system, 1, 1), c.tipo_first);
    EXPECT_EQ(label(system, 2, 1), c.aprox_first);
    EXPECT_EQ(label(system, 3, 1), c.datos_first);
    EXPECT_EQ(label(system, 4, 1), "Atenuación α(w)"_cp);
    EXPECT_EQ(label(system, 5, 10), "Salir");
  }
  EXPECT_EQ(label(system, 1, 6), "Transformador de Hilbert");
  EXPECT_EQ(label(system, 3, 2), "Filtro IIR: Respuesta frecuencial");
}

TEST_F(MenuBar, BuildersSetTheSharedFlags) {
  tk.menu.keep_pull_down = false;
  tk.menu.pull_down_mode = false;
  app::build_sequence_bar(sequence, tk, 1, 8);
  EXPECT_TRUE(tk.menu.keep_pull_down);
  EXPECT_TRUE(tk.menu.pull_down_mode);
  // Cleared again so that the second builder is seen to set the flags itself.
  tk.menu.keep_pull_down = false;
  tk.menu.pull_down_mode = false;
  app::build_system_bar(system, tk, 0, 1, 8);
  EXPECT_TRUE(tk.menu.keep_pull_down);
  EXPECT_TRUE(tk.menu.pull_down_mode);
  EXPECT_TRUE(sequence.exit_keys.test(27));
  EXPECT_EQ(sequence.exit_keys.count(), 1u);
  // Five <Alt> letters and <F1> to <F4> make nine; <Esc> is the one plain key.
  EXPECT_EQ(sequence.exit_ext_keys.count(), 9u);
  EXPECT_EQ(system.exit_ext_keys.count(), 6u);
  EXPECT_EQ(sequence.pull_down_attr, 7);
  EXPECT_EQ(system.pull_down_attr, tk.colours[10]);
  EXPECT_EQ(system.selected_item_attr, tk.colours[11]);
}

TEST_F(MenuBar, CardAndPrinterItems) {
  // The names begin with a blank, so that joined to "Tarjeta " they give the two blanks of the
  // label; card n is entry n - 1.
  const char* names[] = {" CGA  640x200m", " EGA  640x200c", " EGA  640x350c", " VGA  640x480c",
                         " VGA  800x600c", " ATT  640x400m", " HERC 720x384m"};
  for (int card = 1; card <= 7; ++card) {
    SCOPED_TRACE(card);
    app::build_sequence_bar(sequence, tk, card, 8);
    app::build_system_bar(system, tk, 0, card, 8);
    const std::string item = std::string("Tarjeta ") + names[card - 1];
    EXPECT_EQ(label(sequence, 3, 9), item);
    EXPECT_EQ(label(system, 4, 9), item);
    EXPECT_EQ(label(sequence, 3, 10), "Impresión 8 agujas"_cp);
    EXPECT_EQ(label(system, 4, 10), "Impresión 8 agujas"_cp);
  }
  EXPECT_EQ(app::card_item(4), "Tarjeta  VGA  640x480c");
  EXPECT_EQ(app::printer_item(24), "Impresión 24 agujas"_cp);
}

TEST_F(MenuBar, CardRebuildKeepsTheOpenList) {
  app::set_column(tk, 3);
  ASSERT_FALSE(run(sequence, ""));
  ASSERT_EQ(tk.window_depth, 1);
  // Unlike the builders, this call gets no toolkit: it changes the texts of the two items, and the
  // window and menu state stay as they are. build_sequence_bar would have closed the drawn list.
  app::rebuild_card_items(sequence, system, 4, 24);
  EXPECT_EQ(tk.window_depth, 1);
  EXPECT_FALSE(tk.menu.pull_down_closed);
  for (const auto& [bar, column] : {std::pair{&sequence, 3}, std::pair{&system, 4}}) {
    EXPECT_EQ(label(*bar, column, 9), "Tarjeta  VGA  640x480c");
    EXPECT_EQ(label(*bar, column, 10), "Impresión 24 agujas"_cp);
    EXPECT_EQ(bar->pull_downs[static_cast<std::size_t>(column)].item_count, 10);
  }
  EXPECT_EQ(label(sequence, 3, 1), "Partes real e imaginaria");
  EXPECT_EQ(label(system, 4, 8), "Límites"_cp);
}

}  // namespace
