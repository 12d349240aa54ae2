/*
 * Checks the message boxes while they are on the screen and after they have gone. A message call
 * returns only once its key is read, so the box is seen through a hook that copies the screen
 * during that wait. Assertions on frame, title and text use the copy, and those on clean-up use
 * the live screen. SetUp makes the reference picture, and show() queues the keys before it runs
 * the message. Loops over cases call SetUp again for each one, because the copies and the look
 * counter are shared by the fixture.
 */
#include "ui/messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/cp437.h"
#include "platform/bios_keys.h"
#include "ui/screen_text.h"
#include "ui/toolkit_fixture.h"

namespace {

using common::operator""_cp;
using toolkit_test::fill_pattern;
using toolkit_test::screen_bytes;
using toolkit_test::snapshot;

constexpr std::uint8_t top_left = 218, top_right = 191, bottom_left = 192, bottom_right = 217;
constexpr std::uint8_t horizontal = 196, vertical = 179;

// A message is looked at while it waits for its key: the script's Ctrl+Alt runs a hook at
// that key read, which takes a copy of the screen.
class MessageWindow : public toolkit_test::ToolkitFixture {
 protected:
  // The pattern must be in place before the snapshot, since before is what the screen has to
  // return to. looks restarts at 0 so that the check for one wait per message holds in each round
  // of a loop.
  void SetUp() override {
    fill_pattern(hm.machine.screen.video());
    before = snapshot(hm.machine.screen);
    looks = 0;
    hm.machine.keyboard.ctrl_alt_hook = [this] {
      waiting = snapshot(hm.machine.screen);
      ++looks;
    };
  }

  // The keys are queued first because the action reads them before it returns. With the default
  // script the hook takes its copy at <CtrlAlt>, and x then closes the window.
  void show(const std::function<void(ui::Toolkit&)>& action, std::string_view keys = "<CtrlAlt>x") {
    hm.type(keys);
    action(tk);
  }

  // Screen cells of the copy taken during the wait, 1-based.
  std::uint8_t ch(int column, int row) const {
    return waiting[static_cast<std::size_t>(platform::TextScreen::offset(column - 1, row - 1))];
  }
  std::uint8_t attr(int column, int row) const {
    return waiting[static_cast<std::size_t>(platform::TextScreen::offset(column - 1, row - 1) + 1)];
  }
  std::uint8_t before_ch(int column, int row) const {
    return before[static_cast<std::size_t>(platform::TextScreen::offset(column - 1, row - 1))];
  }

  // The text at a screen position of the copy, and whether all of it has attribute a.
  ::testing::AssertionResult shows(int column, int row, const std::string& text, std::uint8_t a) const {
    for (std::size_t k = 0; k < text.size(); ++k) {
      const int c = column + static_cast<int>(k);
      // Both sides are compared as unsigned bytes: CP437 letters such as ñ (164) lie above 127 and
      // would be negative in a signed char.
      if (ch(c, row) != static_cast<std::uint8_t>(text[k]) || attr(c, row) != a)
        return ::testing::AssertionFailure()
               << "cell " << c << "," << row << " holds " << int(ch(c, row)) << "/" << int(attr(c, row))
               << ", expected " << int(static_cast<std::uint8_t>(text[k])) << "/" << int(a);
    }
    return ::testing::AssertionSuccess();
  }

  // A single frame in attribute a on the ring x1..x2 x y1..y2 of the copy.
  void expect_frame(int x1, int y1, int x2, int y2, std::uint8_t a) const {
    // Of the top edge only the corners are compared, because the title is written into that row.
    // In a box of rows 20..22 the loop over the sides covers row 21 alone.
    EXPECT_EQ(ch(x1, y1), top_left);
    EXPECT_EQ(ch(x2, y1), top_right);
    EXPECT_EQ(ch(x1, y2), bottom_left);
    EXPECT_EQ(ch(x2, y2), bottom_right);
    EXPECT_EQ(ch(x1 + 1, y2), horizontal);
    EXPECT_EQ(ch(x2 - 1, y2), horizontal);
    for (int row = y1 + 1; row < y2; ++row) {
      EXPECT_EQ(ch(x1, row), vertical);
      EXPECT_EQ(ch(x2, row), vertical);
    }
    for (int column : {x1, x2}) EXPECT_EQ(attr(column, y2), a) << column;
    EXPECT_EQ(attr(x1 + 1, y2), a);
    EXPECT_EQ(attr(x1, y1), a);
  }

  // Closed by the one key of the script, the screen as it was, one beep.
  void expect_closed_after_one_key() const {
    EXPECT_EQ(looks, 1) << "the window did not wait for a key";
    EXPECT_FALSE(hm.frontend->keys_left());
    EXPECT_EQ(snapshot(hm.machine.screen), before);
    EXPECT_EQ(hm.frontend->tones_sounded(), 1u);
    EXPECT_EQ(tk.window_depth, 0);
  }

  screen_bytes before, waiting;
  int looks = 0;
};

struct message_case {
  std::function<void(ui::Toolkit&)> show;
  const char* title;
  int x1, x2;              // screen columns of the box, rows 20..22
  int title_column;        // screen column of the title on row 20
  int text_column;         // screen column of the text on row 21
  const char* text;        // UTF-8
};

message_case box(ui::message which, const char* title, int x1, int x2, int title_column,
                 int text_column, const char* text) {
  // The message is captured by value, since the stored function runs after box() has returned.
  return {[which](ui::Toolkit& tk) { ui::show_message(tk, which); }, title, x1, x2, title_column,
          text_column, text};
}

TEST_F(MessageWindow, EveryMessageShowsItsTitleAndTextInItsBoxAndGoesAwayAfterOneKey) {
  using m = ui::message;
  // The 23 characters of "El sistema es inestable" start at 27 because the inside of the box,
  // 18..58, has 41 cells: 18 are left over, 9 on each side. Both roots texts start at 19, so the
  // 40 characters of the one with (17) end at 58, the last column inside the frame.
  const message_case cases[] = {
      box(m::incorrect_data, " Error ", 17, 60, 35, 19, "Datos incorrectos o secuencia indefinida"),
      box(m::undefined_data, " Error ", 17, 59, 34, 22, "Hay datos necesarios indefinidos"),
      box(m::incorrect_limits, " Error ", 16, 61, 34, 18, "Límites incorrectos o secuencia indefinida"),
      box(m::directory_full, " Error ", 17, 59, 34, 25, "Directorio demasiado grande"),
      box(m::nothing_to_compare, " Error ", 17, 59, 34, 23, "No hay secuencias que comparar"),
      box(m::no_system, " Aviso ", 17, 59, 34, 21, "No hay sistema válido para filtrar"),
      box(m::order_too_high, " Error ", 17, 59, 34, 23, "Orden del sistema excesivo (n≤32)"),
      box(m::bad_specification, " Error ", 17, 59, 34, 19, "Especificaciones del filtro incorrectas"),
      box(m::unstable, " Error ", 17, 59, 34, 27, "El sistema es inestable"),
      box(m::unstable_inverse, " Error ", 17, 59, 34, 23, "El sistema inverso es inestable"),
      box(m::null_numerator, " Error ", 17, 59, 34, 23, "El numerador no puede ser nulo"),
      box(m::null_denominator, " Error ", 17, 59, 34, 22, "El denominador no puede ser nulo"),
      box(m::not_causal, " Error ", 17, 59, 34, 24, "El sistema dado no es causal"),
      box(m::no_system_data, " Error ", 17, 59, 34, 20, "Datos incorrectos o no existe sistema"),
      box(m::cascade_impossible, " Error ", 17, 59, 34, 24, "Conexión en cascada imposible"),
      box(m::parallel_impossible, " Error ", 17, 59, 34, 24, "Conexión en paralelo imposible"),
      box(m::printer_not_ready, " Error ", 17, 59, 34, 19, "Impresora no preparada para el listado"),
      box(m::unrecognised_file_format, " Aviso ", 17, 59, 34, 22, "Formato de fichero no reconocido"),
      box(m::risky_system, " Aviso ", 17, 59, 34, 19, "El sistema cargado puede provocar error"),
      box(m::divergent, " Aviso ", 17, 59, 34, 18, "Cálculo divergente. Compruebe el filtro."),
      box(m::fir_impossible, " Error ", 17, 59, 34, 21, "No se puede calcular filtro FIR."),
      box(m::multiband_iir_impossible, " Error ", 17, 59, 34, 21, "No se puede calcular IIR multibanda"),
      {[](ui::Toolkit& t) { ui::show_roots_failed(t, true, 3); }, " Error ", 17, 59, 34, 19,
       "No se han podido calcular los ceros (3)"},
      {[](ui::Toolkit& t) { ui::show_roots_failed(t, false, 17); }, " Error ", 17, 59, 34, 19,
       "No se han podido calcular los polos (17)"},
      {[](ui::Toolkit& t) { ui::show_board_unusable(t, 2); }, " Error ", 17, 59, 34, 19,
       "No se puede usar la placa 2"},
  };
  tk.colours[7] = 0x4C;  // a frame attribute no other cell has
  for (const message_case& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    show(c.show);
    // Converted before text_end is derived: í is two bytes in UTF-8 but one cell on the screen, so
    // the UTF-8 length would put the end of the text too far right.
    const std::string text = common::utf8_to_cp437(c.text);
    EXPECT_TRUE(shows(c.title_column, 20, c.title, 15));
    EXPECT_TRUE(shows(c.text_column, 21, text, 7));
    expect_frame(c.x1, 20, c.x2, 22, 0x4C);
    // The inside is cleared around the text, and nothing outside the box is touched.
    const int text_end = c.text_column + static_cast<int>(text.size());
    // Cleared cells hold character 0, not a space. For 23 characters at column 27 text_end is 50,
    // so columns 18..26 and 50..58 are checked.
    for (int column = c.x1 + 1; column < c.x2; ++column)
      if (column < c.text_column || column >= text_end) {
        EXPECT_EQ(ch(column, 21), 0) << column;
      }
    for (int row = 20; row <= 22; ++row) {
      EXPECT_EQ(ch(c.x1 - 1, row), before_ch(c.x1 - 1, row));
      EXPECT_EQ(ch(c.x2 + 1, row), before_ch(c.x2 + 1, row));
    }
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(ch(column, 19), before_ch(column, 19));
      EXPECT_EQ(ch(column, 23), before_ch(column, 23));
    }
    expect_closed_after_one_key();
  }
}

// The q read afterwards shows that closing took F3 whole; a part of it left behind would be the
// next key instead.
TEST_F(MessageWindow, AnExtendedKeyClosesTheWindowAsOneKey) {
  show([](ui::Toolkit& t) { ui::show_message(t, ui::message::unstable); }, "<CtrlAlt><F3>q");
  EXPECT_EQ(looks, 1);
  EXPECT_EQ(snapshot(hm.machine.screen), before);
  EXPECT_EQ(ui::read_key(tk), 'q');
  EXPECT_FALSE(tk.extended_key);
}

TEST_F(MessageWindow, RootsFailedDiscardsKeysTypedDuringTheComputation) {
  hm.type("a<CtrlAlt>b");
  // The computation looked at the keyboard, so 'a' reached the type-ahead buffer.
  ASSERT_EQ(platform::key_char(ui::peek_key(tk)), 'a');
  // The a must be dropped before the wait begins. The script then reaches <CtrlAlt>, the hook runs
  // once and b closes the box. Had a closed it, looks would still be 0 and b would be left over.
  ui::show_roots_failed(tk, true, 3);
  EXPECT_EQ(looks, 1) << "the key typed ahead closed the message";
  EXPECT_TRUE(shows(19, 21, "No se han podido calcular los ceros (3)"_cp, 7));
  EXPECT_FALSE(hm.frontend->keys_left());
  EXPECT_TRUE(hm.machine.keyboard.buffer_empty());
}

// The counterpart of the test above: the waiting a closes the message at once and b is still there
// to be read.
TEST_F(MessageWindow, OtherMessagesTakeAKeyTypedAhead) {
  hm.type("ab");
  ASSERT_EQ(platform::key_char(ui::peek_key(tk)), 'a');
  ui::show_message(tk, ui::message::divergent);
  EXPECT_EQ(ui::read_key(tk), 'b');
}

struct io_case {
  int code;
  const char* text;
  int column;  // screen column on row 21
  std::uint8_t attr;
};

TEST_F(MessageWindow, IoErrorShowsTheTextOfItsCodeCentredUnderTheTitle) {
  // The title covers columns 32..42, middle 37, and the 19 characters of code 3 at 28..46 share
  // that middle. Codes 150 and -1 get the general text with the number in it. Code 200 has its own
  // column and attribute: its 25 characters start at 27, where the 25 of code 5 start at 25.
  const io_case cases[] = {
      {2, "Fichero desconocido o no encontrado", 20, 7},
      {3, "Directorio inválido", 28, 7},
      {5, "Acceso a fichero denegado", 25, 7},
      {18, "No hay más ficheros de ese tipo", 22, 7},
      {150, "Operación I/O imposible (150)", 23, 7},
      {-1, "Operación I/O imposible (-1)", 24, 7},
      {200, "Carácter ilegal en nombre", 27, 71},
  };
  tk.colours[7] = 0x4C;
  for (const io_case& c : cases) {
    SCOPED_TRACE(c.code);
    SetUp();
    show([&c](ui::Toolkit& t) { ui::show_io_error(t, c.code); });
    EXPECT_TRUE(shows(c.column, 21, common::utf8_to_cp437(c.text), c.attr));
    EXPECT_TRUE(shows(32, 20, " Error I/O ", 15));
    expect_frame(17, 20, 59, 22, 0x4C);
    EXPECT_EQ(ch(c.column - 1, 21), 0);
    expect_closed_after_one_key();
  }
}

// Zero means no error to both functions, so a caller may pass a result code on without testing it
// first: no box, no beep, and x stays unread.
TEST_F(MessageWindow, IoErrorCodeZeroShowsNothingAndReadsNoKey) {
  hm.type("x");
  ui::show_io_error(tk, 0);
  ui::show_sequence_io_error(tk, 0);
  EXPECT_EQ(snapshot(hm.machine.screen), before);
  EXPECT_EQ(hm.frontend->tones_sounded(), 0u);
  EXPECT_TRUE(hm.frontend->keys_left());
}

TEST_F(MessageWindow, SequenceFileIoErrorFrameIsRedOnAColourCardWhateverTheColourTable) {
  struct card_case {
    std::uint8_t video_mode;
    std::uint8_t frame;
  };
  // The table entry 0x1F differs from both expected attributes, 4 and 7, so a frame coloured from
  // the table would fail in either mode.
  const card_case cases[] = {{3, 4}, {7, 7}};
  tk.colours[7] = 0x1F;
  for (const card_case& c : cases) {
    SCOPED_TRACE(int(c.video_mode));
    SetUp();
    hm.machine.screen.video_mode = c.video_mode;
    show([](ui::Toolkit& t) { ui::show_sequence_io_error(t, 3); });
    expect_frame(17, 20, 59, 22, c.frame);
    EXPECT_TRUE(shows(32, 20, " Error I/O ", 15));
    EXPECT_TRUE(shows(28, 21, "Directorio inválido"_cp, 7));
    expect_closed_after_one_key();
  }
}

}  // namespace
