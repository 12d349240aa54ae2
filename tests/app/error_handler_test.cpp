#include "app/error_handler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/mode_screens.h"
#include "common/cp437.h"
#include "graphics/graphics_mode.h"
#include "platform/headless_frontend.h"
#include "platform/key_script.h"
#include "signals/dsp/sequence_record.h"
#include "support/headless_machine.h"
#include "tests/platform/dos_test_directory.h"
#include "ui/forms.h"
#include "ui/windows.h"

namespace {

using common::operator""_cp;

// A laboratory in a folder of its own, with a short sequence in the working record and two
// windows open, as a command would have them when it fails.
class ErrorHandler : public platform::DosTestDirectory {
 protected:
  void SetUp() override {
    DosTestDirectory::SetUp();
    here.emplace(root_);
    app.machine.exit_handler = [](int code) { throw test_support::program_ended{code}; };
    ui::init_forms(app.ui);
    signals::init_sequences(app.seq);
    systems::init_systems(app.sys);
    app::choose_colour_table(app);
    app.command_line_text = " /DEBUG ";
    signals::tipo_secuencia& work = app.seq.sequences[0];
    signals::allocate_samples(work);
    work.inicial = 0;
    work.nmuestras = 2;
    signals::store_sample(work, 0, {1, 0});
    signals::store_sample(work, 1, {2, 0});
    ui::open_window(app.ui, 10, 10, 30, 15);
    ui::open_window(app.ui, 12, 11, 28, 14);
  }
  void TearDown() override {
    here.reset();
    DosTestDirectory::TearDown();
  }

  // Runs a body that fails with fault under the handler; returns the program's exit code.
  template <class Fault>
  int fail_with(const Fault& fault, std::string_view keys) {
    platform::key_script script = platform::parse_key_script(keys);
    if (!script.error.empty()) throw std::invalid_argument(script.error);
    frontend = std::make_unique<platform::HeadlessFrontend>(app.machine, std::move(script), dump);
    app.machine.attach(frontend.get());
    try {
      app::run_with_error_handler(app, [&] { throw fault; });
    } catch (const test_support::program_ended& end) {
      return end.code;
    }
    ADD_FAILURE() << "the handler returned";
    return -1;
  }

  // Screen columns first..last (1-based) of a row, as UTF-8.
  std::string cells(int row, int first = 1, int last = 80) const {
    std::string text;
    for (int column = first; column <= last; ++column)
      text += static_cast<char>(app.machine.screen.char_at(column - 1, row - 1));
    return common::cp437_to_utf8(text, true);
  }

  std::optional<platform::working_directory> here;
  app::Ondaria app;
  std::ostringstream dump;
  std::unique_ptr<platform::HeadlessFrontend> frontend;
};

TEST_F(ErrorHandler, TheFaultWindowShowsTheCodeAndAddressAndNIgnoresTheOtherKeys) {
  EXPECT_EQ(fail_with(std::bad_alloc(), "x<F1>n"), 0);
  EXPECT_EQ(cells(3, 1, 2), "┌─");
  EXPECT_EQ(cells(3, 79, 80), "─┐");
  EXPECT_EQ(cells(4, 15, 59), "Se ha producido un error en ejecución. (#203)");
  EXPECT_EQ(cells(5, 15, 63), "La dirección donde se ha producido es 0000h:0000h");
  EXPECT_EQ(cells(7, 4, 72), "   ¿Quiere salvar la secuencia con la que estaba trabajando?   (S/N)N");
  EXPECT_EQ(cells(8, 1, 2), "└─");
  // The windows the command had open are gone, and so is what they covered: the screen was
  // cleared behind the fault window.
  for (int row = 9; row <= 25; ++row) EXPECT_EQ(cells(row), std::string(80, ' ')) << row;
  EXPECT_EQ(app.ui.window_depth, 0);
  EXPECT_EQ(app.machine.screen.cursor_column, 1);
  EXPECT_EQ(app.machine.screen.cursor_row, 10);
  EXPECT_EQ(frontend->tones_sounded(), 5u);  // three beeps and the two gaps between them
  EXPECT_TRUE(std::filesystem::is_empty(root_));
}

TEST_F(ErrorHandler, AnswerSSavesTheWorkOfTheCurrentModeInItsRescueForm) {
  const std::string sequence_comment = "Secuencia que da error en ejecución"_cp;
  EXPECT_EQ(fail_with(std::runtime_error("fault"), "srescate<Enter><Enter>"), 0);
  EXPECT_EQ(cells(4, 54, 59), "(#255)");
  EXPECT_EQ(contents_of("RESCATE.SEC").substr(1, sequence_comment.size() + 2),
            "\x08" + sequence_comment + "\x1A");

  app.work_mode = 1;
  app.sys.current.ok = 1;
  EXPECT_EQ(fail_with(std::bad_alloc(), "Srescate<Enter><Enter>"), 0);
  EXPECT_EQ(cells(7, 6, 72), "   ¿Quiere salvar el sistema con el que estaba trabajando?   (S/N)S");
  EXPECT_EQ(static_cast<std::uint8_t>(contents_of("RESCATE.SIS").at(221)), systems::rescue_mark);
}

// As when a comparison of systems fails while drawing: the text screen comes back first.
TEST_F(ErrorHandler, WhileComparingSystemsNoQuestionIsAsked) {
  app.work_mode = 1;
  app.comparing_systems = true;
  graphics::Kernel(app.machine, app.drawing).open_graphics(4);
  EXPECT_EQ(fail_with(std::bad_alloc(), ""), 0);  // no key is read
  EXPECT_TRUE(app.machine.screen.is_text_mode());
  EXPECT_EQ(cells(4, 54, 59), "(#203)");
  EXPECT_EQ(cells(7), "│" + std::string(78, ' ') + "│");
}

// Without the switch the handler runs all the same, with the wording meant for the user: the
// work can still be saved.
TEST_F(ErrorHandler, WithoutTheDebugSwitchThePlainWordingStillOffersTheRescue) {
  const struct {
    const char* command_line;
    int code;
  } cases[] = {{" ", 203}, {" MONO /DEBUGX ", 255}};
  for (const auto& c : cases) {
    app.command_line_text = c.command_line;
    if (c.code == 203)
      EXPECT_EQ(fail_with(std::bad_alloc(), "ssalvado<Enter><Enter>"), 0);
    else
      EXPECT_EQ(fail_with(42, "ssalvado<Enter><Enter>s"), 0);  // not even a std::exception
    const std::string code = std::to_string(c.code);
    const std::string notice = "*** ERROR FATAL (" + code + ") EN EJECUCION DEL PROGRAMA ***";
    EXPECT_EQ(cells(4, 15, 14 + static_cast<int>(notice.size())), notice) << c.command_line;
    EXPECT_EQ(app.machine.screen.attr_at(14, 3), 15);
    EXPECT_EQ(cells(5, 7, 66), "       NO ES POSIBLE SEGUIR ADELANTE, PROGRAMA INTERRUMPIDO.");
    EXPECT_EQ(app.machine.screen.attr_at(6, 4), 7);
    EXPECT_EQ(cells(5, 67, 79), std::string(13, ' '));
    EXPECT_EQ(cells(7, 4, 72), "   ¿Quiere salvar la secuencia con la que estaba trabajando?   (S/N)S");
    EXPECT_FALSE(contents_of("SALVADO.SEC").empty());
  }
}

}  // namespace
