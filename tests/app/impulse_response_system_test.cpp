/*
 * Runs the command that turns a stored sequence into a transfer function, from scripted keys to
 * the resulting system record. The fixture initialises sequences and systems in system mode; a
 * test fills a slot with set_sequence, types its keys and calls the command, then reads
 * app.sys.current and the screens caught at each <CtrlAlt>. One test follows an accepted sequence,
 * the other the ways of leaving the record as it was.
 */
#include "app/impulse_response_system.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/menu_bar.h"
#include "app/ondaria.h"
#include "common/cp437.h"
#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "signals/dsp/sequence_record.h"
#include "support/headless_machine.h"
#include "systems/design/system_record.h"

namespace {

class ImpulseResponseCommand : public ::testing::Test {
 protected:
  ImpulseResponseCommand() {
    app.machine.exit_handler = [](int code) { throw test_support::program_ended{code}; };
    // The screen is kept as one string of CP437 characters, row after row with no line ends, so
    // that seen_text can search it with a plain find.
    app.machine.keyboard.ctrl_alt_hook = [this] {
      std::string screen;
      for (int row = 1; row <= platform::TextScreen::rows; ++row) {
        for (int column = 0; column < platform::TextScreen::columns; ++column) {
          screen += static_cast<char>(app.machine.screen.char_at(column, row - 1));
        }
      }
      seen.push_back(screen);
    };
    signals::init_sequences(app.seq);
    systems::init_systems(app.sys);
    app.work_mode = 1;
    app::build_system_bar(app.system_bar, app.ui, app.sys.current.tipo, app.graphics.graphics_card,
                          app.graphics.printer_pins);
  }

  void type(const std::string& keys) {
    frontend = std::make_unique<platform::HeadlessFrontend>(app.machine,
                                                            platform::parse_key_script(keys), dump);
    app.machine.attach(frontend.get());
  }

  // The values are the real parts; each imaginary part is set to 7, so a command that used them
  // would give other coefficients.
  void set_sequence(int slot, std::int32_t inicial, const std::vector<long double>& values) {
    signals::tipo_secuencia& seq = app.seq.sequences[static_cast<std::size_t>(slot)];
    seq.inicial = inicial;
    seq.nmuestras = static_cast<std::int32_t>(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
      signals::store_sample(seq, inicial + static_cast<std::int32_t>(k),
                            {common::real6(values[k]), common::real6(7.0L)});
    }
  }

  // Compares bytes, so a change in any field shows without the test having to list the fields.
  bool system_unchanged(const systems::tipo_ficha_filtro& before) const {
    return std::memcmp(&before, &app.sys.current, sizeof before) == 0;
  }

  bool seen_text(std::size_t look, const char* utf8) const {
    return look < seen.size() && seen[look].find(common::utf8_to_cp437(utf8)) != std::string::npos;
  }

  app::Ondaria app;
  std::ostringstream dump;
  std::unique_ptr<platform::HeadlessFrontend> frontend;
  std::vector<std::string> seen;  // the screen at every <CtrlAlt> of the script
};

TEST_F(ImpulseResponseCommand, TheChosenSequenceBecomesATransferFunction) {
  set_sequence(2, -1, {0, 0, 2, 1, 0});  // imaginary parts are ignored
  type("<CtrlAlt>q<F2>");
  app::impulse_response_system(app);
  EXPECT_TRUE(seen_text(0, "  Pulsar <F1> a <F4> para escoger secuencia  "));
  const systems::tipo_ficha_filtro& r = app.sys.current;
  EXPECT_EQ(r.ok, 1);
  EXPECT_EQ(r.datos, systems::datos_respuesta_impulsional);
  EXPECT_EQ(r.tipo, systems::tipo_funcion_transferencia);
  ASSERT_EQ(r.nnum, 3);
  // The first non-zero value, 2, is taken out as K, which leaves the 1 after it as 1/2 = 0.5.
  EXPECT_EQ(static_cast<long double>(r.K), 2.0L);
  EXPECT_EQ(static_cast<long double>(r.num[3]), 0.5L);
  EXPECT_NE(
      app.system_bar.pull_downs[3].items.find(common::utf8_to_cp437("Volver a especificaciones")),
      std::string::npos);
}

TEST_F(ImpulseResponseCommand, EscapeAndRefusedSequencesLeaveTheSystem) {
  // 34 samples from index 0 reach index 33, one above the largest order of 32.
  std::vector<long double> long_response(34, 1);
  set_sequence(3, 0, long_response);
  const systems::tipo_ficha_filtro before = app.sys.current;
  struct row {
    std::string keys;
    const char* message;  // nullptr: none
  };
  for (const row& c : {row{"a<F5><Enter><Esc>", nullptr},
                       row{"<F1><CtrlAlt>x", "Datos incorrectos o secuencia indefinida"},
                       row{"<F3><CtrlAlt>x", "Orden del sistema excesivo (n≤32)"}}) {
    SCOPED_TRACE(c.keys);
    seen.clear();
    type(c.keys);
    app::impulse_response_system(app);
    EXPECT_TRUE(system_unchanged(before));
    if (c.message) {
      EXPECT_TRUE(seen_text(0, c.message));
    }
    // Keys left over would mean that the command ended early, for instance on the a or the <F5>
    // before <Esc>.
    EXPECT_FALSE(frontend->keys_left());
  }
}

}  // namespace
