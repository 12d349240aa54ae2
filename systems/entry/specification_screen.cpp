/*
 * Shows a filter record's specification rows in a window and, when editing, writes typed values
 * straight into the caller's record. edit_specification keeps a copy of the record, settles datos
 * and aproximacion, then builds the screen, opens it, runs its key loop and closes it; Escape puts
 * the copy back. show_specification runs the same screen on a copy, with a loop that only waits
 * for Escape. Undefined values are held as -1 throughout, and an FIR order is turned into its
 * length before the screen is built and back after acceptance.
 */
#include "systems/entry/specification_screen.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/bios_keys.h"
#include "systems/entry/specification_rows.h"
#include "ui/line_editor.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace systems {
namespace {

constexpr int left_column = 38, right_column = 62;
// Columns between the two frame sides: 62 - 38 - 1 = 23.
constexpr int inner_width = right_column - left_column - 1;
constexpr int fir_top_row = 8;
constexpr std::uint8_t enter_key = 13, escape_key = 27, space_key = 32;
// Values at or beyond this are refused, as are negative ones.
constexpr long double value_limit = 1e10L;

constexpr std::array<const char*, 4> type_titles{" Paso bajo ", " Paso banda ", " Paso alto ",
                                                 " Elimina banda "};

// Ways 2, 3 and 4 start at rows 9, 10 and 11. The window ends 14 rows lower, so the last of them
// reaches row 25; the FIR way would get 12 and end at 26, hence its own top row.
int top_row(specification_way way) {
  return way == specification_way::fir ? fir_top_row : static_cast<int>(way) + 7;
}

std::uint8_t datos_of(specification_way way) {
  switch (way) {
    case specification_way::passband_and_stopband: return datos_paso_y_atenuada;
    case specification_way::order_and_passband: return datos_orden_y_paso;
    case specification_way::order_and_stopband: return datos_orden_y_atenuada;
    case specification_way::fir: break;
  }
  return datos_fir;
}

// Where the screen of a record's datos stands when it is only shown.
specification_way way_of(std::uint8_t datos) {
  switch (datos) {
    case datos_orden_y_paso: return specification_way::order_and_passband;
    case datos_orden_y_atenuada: return specification_way::order_and_stopband;
    case datos_fir: return specification_way::fir;
    default: return specification_way::passband_and_stopband;
  }
}

// Cuts off the fraction and caps at 32767: 4.7 gives 4, 40000 gives 32767. There is no lower cap,
// so callers pass values that are not negative.
std::int16_t saturated_order(long double value) {
  return static_cast<std::int16_t>(std::min<long double>(value, INT16_MAX));
}

long double two_pi() { return 2 * common::real6_pi(); }

// One showing of the window. The set of usable rows is computed once in the constructor, so datos,
// tipo and aproximacion must be final before the object is made.
class specification_screen {
 public:
  specification_screen(ui::Toolkit& tk, tipo_ficha_filtro& record, bool viewing, int top)
      : tk_(tk), record_(record), top_(top), enabled_(enabled_rows(record, viewing)) {}

  void open(std::string_view title, std::string_view footer) {
    tk_.next_window_framed = true;
    // The 13 rows plus the two frame lines make the bottom top_ + 14, and window rows 1 to 13 are
    // then the row numbers themselves.
    ui::open_window(tk_, left_column, top_, right_column, top_ + specification_row_count + 1);
    ui::paint_window(tk_, normal_attr());
    ui::draw_single_frame(tk_, normal_attr());
    if (!title.empty()) ui::set_title(tk_, 3, title, tk_.colours[5]);
    ui::set_footer(tk_, 2, footer, tk_.colours[5]);
    ui::hide_cursor(tk_);
    for (int row = 1; row <= specification_row_count; ++row) draw_row(row);
  }

  void close() {
    ui::close_window(tk_);
    ui::restore_cursor(tk_);
  }

  // Returns true on Space, false on Escape.
  bool run_edit() {
    // Starting from 0 makes row 1 the first candidate. In the viewing loop current_ stays 0, so no
    // row is highlighted there.
    current_ = next_enabled(0, 1);
    for (;;) {
      paint_rows();
      const std::uint8_t key = ui::read_key(tk_);
      // The extended flag is tested first because a scan code may equal a character code; an
      // extended key other than Up and Down does nothing.
      if (tk_.extended_key) {
        if (key == platform::scan::up) current_ = next_enabled(current_, -1);
        if (key == platform::scan::down) current_ = next_enabled(current_, 1);
      } else if (key == space_key) {
        return true;
      } else if (key == escape_key) {
        return false;
      } else if (current_ != 0 && key == enter_key) {
        // Enter opens the editor on the row's present text, while a plain key that can begin a
        // value is handed on as the editor's first key.
        edit_row(std::nullopt);
      } else if (current_ != 0 && row_edit_begins_with(current_, key)) {
        edit_row(ui::editor_key{key, false});
      }
    }
  }

  void run_view() {
    paint_rows();
    for (;;) {
      const std::uint8_t key = ui::read_key(tk_);
      if (!tk_.extended_key && key == escape_key) return;
    }
  }

 private:
  std::uint8_t normal_attr() const { return tk_.colours[3]; }
  std::uint8_t dimmed_attr() const { return tk_.colours[0]; }
  std::uint8_t highlight_attr() const { return tk_.colours[2]; }

  // The enabled row after (step 1) or before (step -1) `from`, wrapping over the 13 rows; 0
  // when no row is enabled.
  int next_enabled(int from, int step) const {
    for (int i = 1; i <= specification_row_count; ++i) {
      // The added 13 keeps the remainder from going negative: from row 1 with step -1, -1 becomes
      // 12 and the row is 13; from row 13 with step 1, the row is 1. The last of the 13 tries is
      // `from` itself, so a single enabled row stays current.
      const int row = ((from - 1 + i * step) % specification_row_count + specification_row_count) %
                          specification_row_count + 1;
      if (contains(enabled_, row)) return row;
    }
    return 0;
  }

  void draw_row(int row) {
    // A dash in the first column marks a row the specification does not use, besides its dimmed
    // colour.
    const char marker = contains(enabled_, row) ? ' ' : '-';
    ui::write_at(tk_, 1, row, ui::pad_text(marker + row_text(record_, row), ' ', -inner_width));
  }

  // Colours only; the text comes from draw_row. Repainting before each key gives rows rewritten by
  // an edit their colours again and moves the highlight.
  void paint_rows() {
    for (int row = 1; row <= specification_row_count; ++row) {
      const std::uint8_t attr = row == current_        ? highlight_attr()
                                : contains(enabled_, row) ? normal_attr()
                                                          : dimmed_attr();
      ui::paint_row(tk_, 1, row, attr, inner_width);
    }
  }

  // The typed value, or nothing when the text was emptied or the edit escaped.
  std::optional<long double> typed_value(int row, std::optional<ui::editor_key> first_key) {
    const std::string head = " " + row_label(record_, row) + " = ";
    ui::write_at(tk_, 1, row, ui::pad_text(head, ' ', -inner_width));
    std::string text = row_value_text(record_, row);
    tk_.input_width = row_edit_width(row);
    for (;;) {
      // The editor starts right after the label: " wp1 = " has 7 characters, so the text begins in
      // column 8. Labels are in code page 437, one byte a character, which lets size() count
      // columns.
      ui::edit_line(tk_, static_cast<int>(head.size()) + 1, row, text, row_allowed_chars(row), first_key);
      // The key that opened the edit counts once; when a value is refused, the editor comes back
      // with the text as typed.
      first_key.reset();
      if (tk_.line_escaped || text.empty()) return std::nullopt;
      const ui::real_evaluation result = ui::evaluate(ui::fold_upper(text));
      const long double value = result.value;
      // A NaN fails the first comparison and is refused like a negative or too large value; the
      // loop then asks again.
      if (!result.eval_error && value >= 0 && value < value_limit) return value;
    }
  }

  void edit_row(std::optional<ui::editor_key> first_key) {
    const int row = current_;
    const std::optional<long double> value = typed_value(row, first_key);
    if (row == order_row) {
      // A typed order goes through the cut to a whole number, so an expression worth 4.7 is stored
      // as 4.
      record_.n = value ? saturated_order(*value) : std::int16_t{-1};
    } else {
      // Frequency rows come in pairs, and typing one rewrites the other so that both always
      // describe the same edge.
      common::real6& field = row_field(record_, row);
      field = value ? *value : -1.0L;
      if (const int partner = partner_row(row); partner != 0) {
        // Read back from the field, so the partner follows the value as real6 holds it and not the
        // longer one typed.
        const long double stored = field;
        // The pulsation row stands just before its frequency row. Typing PI in wp1 (row 1, partner
        // 2) gives fp1 = 0.5; typing 0.25 in fp1 gives wp1 = 1.5708. An undefined edge makes both
        // -1, with no conversion.
        const bool pulsation = partner > row;
        row_field(record_, partner) = !value ? -1.0L : pulsation ? stored / two_pi() : stored * two_pi();
        draw_row(partner);
      }
    }
    draw_row(row);
    current_ = next_enabled(row, 1);
  }

  ui::Toolkit& tk_;
  tipo_ficha_filtro& record_;
  const int top_;
  const row_set enabled_;
  int current_ = 0;  // 0: no row is current
};

}  // namespace

bool edit_specification(ui::Toolkit& tk, tipo_ficha_filtro& record, specification_way way) {
  // Taken before the first change, so that Escape also undoes datos, aproximacion and the step
  // from n to L.
  const tipo_ficha_filtro before = record;
  record.datos = datos_of(way);
  if (way == specification_way::fir) record.aproximacion = aprox_fir;
  // An FIR design is typed as its length L = n + 1.
  const bool fir = record.datos == datos_fir;
  // n = 20 is edited as 21. A negative n means undefined and must not be raised, or -1 would turn
  // into a length of 0.
  if (fir && record.n >= 0) record.n = saturated_order(record.n + 1.0L);

  specification_screen screen(tk, record, false, top_row(way));
  // A tipo beyond the four titles leaves the window without a title instead of reading past the
  // table.
  const std::string title = record.tipo < type_titles.size() ? type_titles[record.tipo] : "";
  screen.open(title, " <SPACE> Para aceptar ");
  const bool accepted = screen.run_edit();
  screen.close();
  if (!accepted) {
    record = before;
    return false;
  }
  // Back from length to order, on acceptance only: 21 becomes 20, and a typed length of 0 becomes
  // -1, the undefined order.
  if (fir && record.n >= 0) record.n = static_cast<std::int16_t>(record.n - 1);
  return true;
}

void show_specification(ui::Toolkit& tk, const tipo_ficha_filtro& record) {
  // The length is put into a copy, so the caller's n remains an order.
  tipo_ficha_filtro shown = record;
  if (shown.datos == datos_fir && shown.n >= 0) shown.n = saturated_order(shown.n + 1.0L);
  specification_screen screen(tk, shown, true, top_row(way_of(record.datos)));
  screen.open(" Datos actuales ", " <ESC> Salir ");
  screen.run_view();
  screen.close();
}

}  // namespace systems
