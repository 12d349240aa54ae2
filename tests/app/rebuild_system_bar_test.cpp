/*
 * Checks that switching the system bar to another kind of system adjusts the current record, the
 * menu and the drawn bar together. The fixture builds a complete headless application, and its
 * tests call the rebuild directly on that shared state. One test runs a table of kinds through the
 * same bar, one starts with a list open, and one confirms that sequence mode leaves the state it
 * checks alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "app/menu_bar.h"
#include "app/mode_screens.h"
#include "app/ondaria.h"
#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "signals/dsp/sequence_record.h"
#include "systems/design/system_record.h"

namespace {

// Equality here means every byte of the record, so a change in a field that no test names still
// counts as a difference.
bool same_record(const systems::tipo_ficha_filtro& a, const systems::tipo_ficha_filtro& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// A designed band-pass system in system mode, with a saved specification that differs from it
// in every field the rebuild touches.
class RebuildSystemBar : public ::testing::Test {
 protected:
  RebuildSystemBar() {
    // Throwing turns an unexpected program exit into a test failure instead of ending the whole
    // test process.
    app.machine.exit_handler = [](int code) { throw code; };
    frontend = std::make_unique<platform::HeadlessFrontend>(app.machine, platform::parse_key_script(""), dump);
    app.machine.attach(frontend.get());
    app::choose_colour_table(app);
    signals::init_sequences(app.seq);
    systems::init_systems(app.sys);
    systems::tipo_ficha_filtro& s = app.sys.current;
    s.tipo = systems::tipo_paso_banda;
    s.aproximacion = systems::aprox_chebychev_inverso;
    s.n = 6;
    s.npolos = 4;
    s.nceros = 4;
    s.num[0] = 0.5L;
    s.den[0] = 2.0L;
    s.K = 3.0L;
    app.sys.saved_spec.tipo = systems::tipo_elimina_banda;
    app.sys.saved_spec.n = 9;
    app.work_mode = 1;
    app::build_sequence_bar(app.sequence_bar, app.ui, app.graphics.graphics_card, app.graphics.printer_pins);
    app::build_system_bar(app.system_bar, app.ui, s.tipo, app.graphics.graphics_card, app.graphics.printer_pins);
    // Column 3 and item 4 are a starting position the rebuild has to move: it resets the item to
    // 1, so starting at 1 would prove nothing.
    app::set_column(app.ui, 3);
    app.ui.menu.item = 4;
    app.ui.menu.pull_down_closed = true;
  }

  app::Ondaria app;
  std::ostringstream dump;
  std::unique_ptr<platform::HeadlessFrontend> frontend;
};

TEST_F(RebuildSystemBar, AdaptsTheCurrentSystemToTheNewKind) {
  struct rebuild_case {
    const char* name;
    int new_tipo;
    bool keep;
    bool ok;
    bool replaced;  // by the saved specification; otherwise the fields below
    int tipo, aproximacion, n, npolos, nceros;
    long double num0, den0, K;
    bool tipo_list, aprox_list;  // columns 1 and 2 of the bar have lists
  };
  const rebuild_case cases[] = {
      {"kept as a transfer function", 7, true, true, false, 7, 5, 6, 4, 4, 0.5L, 2.0L, 3.0L, false, false},
      {"a valid system: only the order is dropped", 7, false, true, false, 1, 2, -1, 4, 4, 0.5L, 2.0L, 3.0L, false,
       false},
      {"no valid system: H(z) = 1", 7, false, false, false, 1, 2, -1, 0, 0, 1.0L, 1.0L, 1.0L, false, false},
      {"another type: back to the specification", 2, false, true, true, 0, 0, 0, 0, 0, 0, 0, 0, true, true},
      {"a FIR type kept", 4, true, true, false, 1, 2, 6, 4, 4, 0.5L, 2.0L, 3.0L, true, false},
  };
  // Each call changes the current system, so every row starts again from this copy. The bar itself
  // carries over from row to row: the third leaves both lists empty, so the fourth also shows that
  // they come back.
  const systems::tipo_ficha_filtro designed = app.sys.current;
  for (const rebuild_case& c : cases) {
    SCOPED_TRACE(c.name);
    app.sys.current = designed;
    app.sys.current.ok = c.ok ? 1 : 0;
    app.ui.menu.item = 4;
    app::rebuild_system_bar(app, c.new_tipo, c.keep);
    const systems::tipo_ficha_filtro& s = app.sys.current;
    EXPECT_EQ(app.ui.menu.item, 1);
    EXPECT_EQ(!app.system_bar.pull_downs[1].items.empty(), c.tipo_list);
    EXPECT_EQ(!app.system_bar.pull_downs[2].items.empty(), c.aprox_list);
    // A replaced record is compared whole with the saved specification, so the zeros in that row's
    // remaining columns are placeholders and are not checked.
    if (c.replaced) {
      EXPECT_TRUE(same_record(s, app.sys.saved_spec));
      continue;
    }
    EXPECT_EQ(s.tipo, c.tipo);
    EXPECT_EQ(s.aproximacion, c.aproximacion);
    EXPECT_EQ(s.n, c.n);
    EXPECT_EQ(s.npolos, c.npolos);
    EXPECT_EQ(s.nceros, c.nceros);
    // Exact comparison works because 0.5, 1, 2 and 3 have exact binary representations.
    EXPECT_EQ(static_cast<long double>(s.num[0]), c.num0);
    EXPECT_EQ(static_cast<long double>(s.den[0]), c.den0);
    EXPECT_EQ(static_cast<long double>(s.K), c.K);
  }
}

TEST_F(RebuildSystemBar, ClosesTheOldListAndDrawsTheBarAgain) {
  app::open_pull_down(app.ui, app.system_bar);  // "Datos", kept while its command runs
  ASSERT_EQ(app.ui.window_depth, 1);
  app::rebuild_system_bar(app, 7, true);
  // The list of the old kind is gone; the next run of the bar opens the new one.
  EXPECT_EQ(app.ui.window_depth, 0);
  EXPECT_TRUE(app.ui.menu.pull_down_closed);
  std::string row;
  // Characters alone are compared, not colours, and the match requires the bar text to fill
  // exactly these 72 cells.
  for (int column = 0; column < 72; ++column) row += static_cast<char>(app.machine.screen.char_at(column, 2));
  EXPECT_EQ(row, app.system_bar.bar_text);
}

TEST_F(RebuildSystemBar, DoesNothingInSequenceMode) {
  app.work_mode = 0;
  const systems::tipo_ficha_filtro before = app.sys.current;
  const std::string tipo_list = app.system_bar.pull_downs[1].items;
  // In system mode these same arguments would drop the order to -1 and move the item to 1, so
  // unchanged values show that the mode stopped the call.
  app::rebuild_system_bar(app, 7, false);
  EXPECT_TRUE(same_record(app.sys.current, before));
  EXPECT_EQ(app.system_bar.pull_downs[1].items, tipo_list);
  EXPECT_EQ(app.ui.menu.item, 4);
}

}  // namespace
