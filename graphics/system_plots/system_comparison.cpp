// The comparison's dialogue: the number of designs, their files, the menu of its plots and
// the way back to the system that was current before.
#include "graphics/system_plots/system_comparison.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/cp437.h"
#include "graphics/kernel/video_cards.h"
#include "graphics/system_plots/system_comparison_styles.h"
#include "graphics/system_plots/system_graphics.h"
#include "systems/design/iir_types.h"
#include "systems/design/system_combination.h"
#include "systems/files/system_file_commands.h"
#include "systems/system_context.h"
#include "ui/dialog_windows.h"
#include "ui/forms.h"
#include "ui/pop_up.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace graphics {
namespace {

using common::operator""_cp;
using systems::tipo_ficha_filtro;

constexpr int min_designs = 2;
constexpr int count_left = 32, count_top = 12, count_right = 63, count_bottom = 14;
// The "Gráficos" pull-down of the system bar: fourth column of 12, below the bar.
constexpr int menu_column = 37, menu_row = 4;
constexpr std::uint8_t menu_frame_attr = 15;
constexpr std::size_t menu_attr_entry = 10, highlight_attr_entry = 11;
constexpr int footer_offset = 3;
constexpr int leave_item = 7;

// " Número de diseños (2-4) : " until 2, 3 or 4 is typed; 0 after Esc.
int ask_design_count(ui::Toolkit& tk) {
  return ui::ask_count(tk, {count_left, count_top, count_right, count_bottom}, " Número de diseños (2-4) : "_cp,
                       min_designs, max_designs);
}

std::string menu_items(const graphics_settings& settings) {
  return "Atenuación α(w)\\Módulo │H(exp(jw))│\\Fase de H(exp(jw))\\Retardo de grupo -dφ/dw\\"
         "Respuesta impulsional\\Diagrama polos-ceros\\Salir de comparar\\Límites\\Tarjeta "_cp +
         card_name(settings.graphics_card) + "\\Impresión"_cp + " " + std::to_string(settings.printer_pins) +
         " agujas";
}

// The menu's box lies where the pull-down lies, so the pull-down's own window is taken over
// when it is on top (the shell draws it again over the real labels afterwards); otherwise a
// box of the same size is opened. Either way its frame shows the footer. True when opened.
bool prepare_menu_box(ui::Toolkit& tk, const std::string& items) {
  std::size_t longest = 0;
  for (const std::string_view label : ui::split_items(items)) longest = std::max(longest, label.size());
  const int x2 = menu_column + static_cast<int>(longest) + 3;
  const int y2 = menu_row + static_cast<int>(ui::split_items(items).size()) + 1;
  const ui::window_rect& top = tk.current;
  const bool pull_down_on_top =
      tk.window_depth > 0 && tk.framed && top.x1 == menu_column && top.y1 == menu_row && top.x2 == x2 && top.y2 == y2;
  if (!pull_down_on_top) {
    tk.next_window_framed = true;
    ui::open_window_keep(tk, menu_column, menu_row, x2, y2);
    ui::draw_single_frame(tk, menu_frame_attr);
  }
  ui::set_footer(tk, footer_offset, " <ESC> para salir ", menu_frame_attr);
  return !pull_down_on_top;
}

// Each design picked in turn; a failed pick is asked again. False after Esc.
bool pick_designs(system_plot_context& ctx, int count) {
  std::string own_mask = "*";
  systems::iir_edge_marks marks;
  systems::system_context files{ctx.tk,
                                ctx.sys,
                                marks,
                                ctx.directory_mask != nullptr ? *ctx.directory_mask : own_mask,
                                [&ctx] {
                                  if (ctx.redraw_mode_screen) ctx.redraw_mode_screen();
                                },
                                [](int, bool) {}};
  for (int s = 1; s <= count; ++s) {
    for (;;) {
      systems::system_pick picked = systems::pick_comparison_system(files, s);
      if (picked.cancelled) return false;
      if (picked.record.ok == 0) continue;
      // The picked system's limits are kept as read: the plots scale them as they do alone.
      ctx.sys.combination[static_cast<std::size_t>(s - 1)] = picked.record;
      break;
    }
  }
  return true;
}

void redraw(system_plot_context& ctx) {
  if (ctx.redraw_mode_screen) ctx.redraw_mode_screen();
}

void run_comparison_menu(system_plot_context& ctx, std::span<tipo_ficha_filtro> designs) {
  ui::Toolkit& tk = ctx.tk;
  int choice = 1;
  for (;;) {
    const std::string items = menu_items(ctx.settings);
    const bool opened = prepare_menu_box(tk, items);
    const std::uint8_t frame_attr = tk.menu.pop_up_frame_attr;
    tk.menu.pop_up_frame_attr = menu_frame_attr;
    const int item = ui::pop_up_menu(tk, menu_column, menu_row, items, choice, tk.colours[menu_attr_entry],
                                     tk.colours[highlight_attr_entry]);
    tk.menu.pop_up_frame_attr = frame_attr;
    // A box of its own goes before the command runs, so that the plots and the shell's
    // redraws find the screen as the shell left it.
    if (opened) ui::close_window(tk);
    if (item != 0) choice = item;
    if (item == 0 || item == leave_item) return;
    if (item <= item_pole_zero) {
      plot_designs(ctx, item, designs);
    } else if (item == item_limits) {
      system_limits_form(ctx);
      apply_comparison_limits(ctx.sys.current, designs);
    } else if (ctx.settings_item) {
      ctx.settings_item(item);
    }
  }
}

}  // namespace

void compare_systems(system_plot_context& ctx) {
  const int count = ask_design_count(ctx.tk);
  if (count == 0) return;
  const tipo_ficha_filtro saved = ctx.sys.current;
  ctx.comparing = true;
  const auto leave = [&] {
    ctx.comparing = false;
    ctx.sys.current = saved;
    redraw(ctx);
  };
  if (!pick_designs(ctx, count)) {
    leave();
    return;
  }
  const std::span<tipo_ficha_filtro> designs = std::span(ctx.sys.combination).first(static_cast<std::size_t>(count));
  // The last design stands for the comparison: its limits are the shared ones, its name the list.
  ctx.sys.current = designs.back();
  combine_design_limits(designs, ctx.sys.current);
  ctx.sys.current.nombre.assign(design_name_list(designs));
  redraw(ctx);

  run_comparison_menu(ctx, designs);
  ui::beep(ctx.tk);
  leave();
}

}  // namespace graphics
