// The screen listing: a window over the work area with the specification and the data
// heading, and below it an inner window, sharing the outer frame's sides and bottom, through
// which the zeros and poles, the coefficients and the attenuation zeros pass page by page.
#include <string>
#include <vector>

#include "common/cp437.h"
#include "systems/files/system_dialog_windows.h"
#include "systems/files/system_listing.h"
#include "systems/files/system_print.h"
#include "ui/messages.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace systems {
namespace {

using common::operator""_cp;

constexpr int outer_x1 = 1, outer_y1 = 2, outer_x2 = 80, outer_y2 = 24;
constexpr std::uint8_t frame_attr = 7, bright_attr = 15;
constexpr std::uint8_t single_rule = 196;
constexpr int prompt_offset = 36;  // column 36 of the bottom frame
constexpr std::uint8_t escape_key = 27;

class screen_listing {
 public:
  screen_listing(ui::Toolkit& tk, const tipo_ficha_filtro& record)
      : tk_(tk), record_(record), pages_top_(is_standard_type(record.tipo) ? 14 : 10) {}

  void run(const iir_edge_marks& marks) {
    tk_.next_window_framed = true;
    ui::open_window(tk_, outer_x1, outer_y1, outer_x2, outer_y2);
    ui::draw_single_frame(tk_, frame_attr);
    int row = 1;
    for (const screen_line& line : screen_heading(record_, marks)) {
      ui::write_at(tk_, 1, row, line.text);
      if (line.bright_from > 0) ui::paint_row(tk_, line.bright_from, row, bright_attr, line.bright_length);
      ++row;
    }

    if (!page_through(screen_root_lines(record_), true)) return;
    const bool attenuation_zeros = record_.nceros_at > 0;
    ui::close_window(tk_);
    ui::write_at(tk_, 1, heading_row(), "    Numerador :                              Denominador :");
    if (!page_through(screen_coefficient_lines(record_), attenuation_zeros)) return;
    if (attenuation_zeros) {
      ui::close_window(tk_);
      ui::write_at(tk_, 1, heading_row(), std::string(75, ' '));
      ui::write_at(tk_, 1, heading_row(), "    Ceros de atenuación: "_cp + ui::int_text(record_.n));
      if (!page_through(screen_attenuation_zero_lines(record_), false)) return;
    }
    show_prompt(" Una tecla para acabar ... ");
    ui::read_key(tk_);
  }

 private:
  // The heading above the pages: the inner window's top row, counted in the rows of the
  // outer window's text area (which begins at screen row outer_y1 + 1).
  int heading_row() const { return pages_top_ - outer_y1; }
  int page_lines() const { return outer_y2 - 1 - pages_top_; }

  void show_prompt(std::string_view text) {
    ui::set_footer(tk_, prompt_offset, text, bright_attr);
    prompt_length_ = static_cast<int>(text.size());
  }

  // Waits for a key under the prompt, then puts the frame back. False for Escape.
  bool more_wanted() {
    show_prompt(" Una tecla para más, <ESC> para parar ... "_cp);
    const std::uint8_t key = ui::read_key(tk_);
    const bool escape = key == escape_key && !tk_.extended_key;
    ui::set_footer(tk_, prompt_offset, ui::replicate(single_rule, prompt_length_), frame_attr);
    return !escape;
  }

  // Opens the inner window and writes lines into it, a page at a time, with a prompt after
  // every full page that more lines follow, and after the last when prompt_after. False
  // when the user ended the listing with Escape. The inner window stays open.
  bool page_through(const std::vector<std::string>& lines, bool prompt_after) {
    tk_.next_window_framed = true;  // the text area inside the ring, which keeps what it shows
    ui::open_window(tk_, outer_x1, pages_top_, outer_x2, outer_y2);
    int row = 0;
    for (const std::string& line : lines) {
      if (row == page_lines()) {
        if (!more_wanted()) return false;
        ui::clear_window(tk_, ' ', tk_.text_attr);
        row = 0;
      }
      ui::write_at(tk_, 1, ++row, line);
    }
    return !prompt_after || more_wanted();
  }

  ui::Toolkit& tk_;
  const tipo_ficha_filtro& record_;
  const int pages_top_;  // screen row of the inner window's top
  int prompt_length_ = 0;
};

}  // namespace

void show_system_data(system_context& ctx) {
  const tipo_ficha_filtro& record = ctx.sys.current;
  if (!record.ok) {
    ui::show_message(ctx.tk, ui::message::no_system_data);
  } else if (!is_designed_filter(record.datos)) {
    print_system(ctx);  // a system given directly is listed on the printer
  } else {
    const ui::window_scope windows(ctx.tk);
    screen_listing(ctx.tk, record).run(ctx.marks);
  }
  ctx.redraw_mode_screen();
}

}  // namespace systems
