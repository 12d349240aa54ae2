/*
 * Shows one-line messages in a window on rows 20 to 22, then beeps, waits for a key and closes the
 * window. Fixed messages come from a table indexed by the enumerator, while messages with a number
 * build their text first; both go through show_boxed_text. I/O errors take a separate path with a
 * framed window, whose text row is therefore 1 and not 2. Texts reach the screen in CP437, one
 * byte to a cell, and the column arithmetic depends on that.
 */
#include "ui/messages.h"

#include <array>
#include <string>
#include <string_view>

#include "common/cp437.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace ui {
namespace {

using common::operator""_cp;

constexpr int first_row = 20, last_row = 22;
constexpr std::uint8_t title_attr = 15, text_attr = 7;
// An index into tk.colours, not an attribute like the two above; it is looked up each time a frame
// is drawn.
constexpr int frame_entry = 7;

constexpr const char* error_title = " Error ";
constexpr const char* warning_title = " Aviso ";

// Columns are window-relative: column 1 is the window's left edge, which carries the frame.
struct message_layout {
  const char* title;
  int x1, x2;
  int title_column, text_column;
};

// The box is 59 - 17 + 1 = 43 columns wide, and each message gives its own column to look centred.
// "El sistema es inestable" has 23 characters and starts at 11, so it ends at 33 with 10 cells
// free on either side.
constexpr message_layout error_box(int text_column) { return {error_title, 17, 59, 18, text_column}; }
constexpr message_layout warning_box(int text_column) { return {warning_title, 17, 59, 18, text_column}; }

struct message_entry {
  message which;
  message_layout layout;
  const char* text;  // UTF-8
};

// Indexed by the enumerator: every entry names its own message, checked below.
constexpr std::array<message_entry, 22> messages{{
    {message::incorrect_data, {error_title, 17, 60, 19, 3}, "Datos incorrectos o secuencia indefinida"},
    {message::undefined_data, error_box(6), "Hay datos necesarios indefinidos"},
    {message::incorrect_limits, {error_title, 16, 61, 19, 3}, "Límites incorrectos o secuencia indefinida"},
    {message::directory_full, error_box(9), "Directorio demasiado grande"},
    {message::nothing_to_compare, error_box(7), "No hay secuencias que comparar"},
    {message::no_system, warning_box(5), "No hay sistema válido para filtrar"},
    {message::order_too_high, error_box(7), "Orden del sistema excesivo (n≤32)"},
    {message::bad_specification, error_box(3), "Especificaciones del filtro incorrectas"},
    {message::unstable, error_box(11), "El sistema es inestable"},
    {message::unstable_inverse, error_box(7), "El sistema inverso es inestable"},
    {message::null_numerator, error_box(7), "El numerador no puede ser nulo"},
    {message::null_denominator, error_box(6), "El denominador no puede ser nulo"},
    {message::not_causal, error_box(8), "El sistema dado no es causal"},
    {message::no_system_data, error_box(4), "Datos incorrectos o no existe sistema"},
    {message::cascade_impossible, error_box(8), "Conexión en cascada imposible"},
    {message::parallel_impossible, error_box(8), "Conexión en paralelo imposible"},
    {message::printer_not_ready, error_box(3), "Impresora no preparada para el listado"},
    {message::unrecognised_file_format, warning_box(6), "Formato de fichero no reconocido"},
    {message::risky_system, warning_box(3), "El sistema cargado puede provocar error"},
    {message::divergent, warning_box(2), "Cálculo divergente. Compruebe el filtro."},
    {message::fir_impossible, error_box(5), "No se puede calcular filtro FIR."},
    {message::multiband_iir_impossible, error_box(5), "No se puede calcular IIR multibanda"},
}};

// show_message indexes the table without a search, so an entry out of order would show the wrong
// text. Entries left out at the end are zero-filled and name message 0, so they fail this check
// too.
constexpr bool table_in_enum_order() {
  for (std::size_t i = 0; i < messages.size(); ++i)
    if (static_cast<std::size_t>(messages[i].which) != i) return false;
  return true;
}
static_assert(table_in_enum_order());
// This line must name the last enumerator, so it changes when one is added at the end.
static_assert(messages.size() == static_cast<std::size_t>(message::multiband_iir_impossible) + 1);

// Beeps, waits for one key (an extended key reads as one) and closes the top window.
void await_key_and_close(Toolkit& tk) {
  beep(tk);
  read_key(tk);
  close_window(tk);
}

// The box is unframed so that the title and text columns count from its left edge; the
// frame is drawn on its outer ring and the title sits on the frame line.
void show_boxed_text(Toolkit& tk, const message_layout& layout, std::string_view text) {
  open_window(tk, layout.x1, first_row, layout.x2, last_row);
  draw_single_frame(tk, tk.colours[frame_entry]);
  // Written after the frame, because the title lies over its top line.
  write_at_attr(tk, layout.title_column, 1, layout.title, title_attr);
  write_at_attr(tk, layout.text_column, 2, text, text_attr);
  await_key_and_close(tk);
}

// With a two-digit count the text has 40 characters and fills columns 3 to 42, just inside the
// frame at 43. A longer text would overwrite the frame.
constexpr message_layout roots_failed_layout = error_box(3);
constexpr message_layout board_unusable_layout = error_box(3);

constexpr int illegal_name_code = 200;
constexpr std::uint8_t illegal_name_attr = 71;
constexpr int illegal_name_column = 10;
constexpr int io_title_offset = 16;
constexpr int io_centre_width = 42;

// Codes without a text of their own show their number. The result is in CP437, so its size is also
// its width on the screen.
std::string io_error_text(int code) {
  switch (code) {
    case 0: return "Fichero encontrado"_cp;
    case 2: return "Fichero desconocido o no encontrado"_cp;
    case 3: return "Directorio inválido"_cp;
    case 5: return "Acceso a fichero denegado"_cp;
    case 18: return "No hay más ficheros de ese tipo"_cp;
    default: return "Operación I/O imposible ("_cp + int_text(code) + ")";
  }
}

void show_io_window(Toolkit& tk, int code, std::uint8_t frame_attr) {
  // Leaves before a window is opened, so a caller can pass a result code without testing it first.
  if (code == 0) return;
  // The flag applies to the next window, so it is set before open_window. set_title raises a fatal
  // error on a window that is not framed.
  tk.next_window_framed = true;
  open_window(tk, 17, first_row, 59, last_row);
  draw_single_frame(tk, frame_attr);
  // Offset 16 puts the 11 characters of the title at screen columns 32 to 42.
  set_title(tk, io_title_offset, " Error I/O ", title_attr);
  if (code == illegal_name_code) {
    write_at_attr(tk, illegal_name_column, 1, "Carácter ilegal en nombre"_cp, illegal_name_attr);
  } else {
    const std::string text = io_error_text(code);
    // Centres by length: "Acceso a fichero denegado" has 25 characters, and (42 - 25) / 2 gives
    // column 8.
    write_at_attr(tk, (io_centre_width - static_cast<int>(text.size())) / 2, 1, text, text_attr);
  }
  await_key_and_close(tk);
}

}  // namespace

void show_message(Toolkit& tk, message which) {
  // The compile-time checks on the table's order and size make this index valid for every
  // enumerator.
  const message_entry& entry = messages[static_cast<std::size_t>(which)];
  show_boxed_text(tk, entry.layout, common::utf8_to_cp437(entry.text));
}

void show_roots_failed(Toolkit& tk, bool zeros, int count) {
  tk.machine.keyboard.flush();
  const std::string text = (zeros ? "No se han podido calcular los ceros ("
                                  : "No se han podido calcular los polos (") +
                           int_text(count) + ")";
  show_boxed_text(tk, roots_failed_layout, text);
}

void show_board_unusable(Toolkit& tk, int code) {
  // The text has no accented letters, so it needs no conversion to CP437.
  show_boxed_text(tk, board_unusable_layout, "No se puede usar la placa " + int_text(code));
}

void show_io_error(Toolkit& tk, int code) { show_io_window(tk, code, tk.colours[frame_entry]); }

void show_sequence_io_error(Toolkit& tk, int code) {
  constexpr std::uint8_t red = 4, plain = 7;
  // This frame uses fixed attributes and does not follow tk.colours as show_io_error does.
  show_io_window(tk, code, is_colour_card(tk) ? red : plain);
}

}  // namespace ui
