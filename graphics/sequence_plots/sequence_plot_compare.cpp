// "Comparar secuencias": up to four working sequences chosen with F1..F4 and drawn together.
#include <algorithm>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "graphics/kernel/video_cards.h"
#include "graphics/sequence_plots/sequence_plot.h"
#include "platform/bios_keys.h"
#include "ui/messages.h"
#include "ui/pop_up.h"
#include "ui/screen_text.h"
#include "ui/windows.h"

namespace graphics {
namespace {

using common::operator""_cp;

constexpr int menu_column = 31, menu_row = 4;
constexpr int list_column = 69, list_row = 25;
constexpr int exit_text_column = 31, exit_text_row = 24;
constexpr int leave_item = 7, limits_item = 8;
constexpr std::uint8_t normal_attr = 7;

// Built anew for each showing of the menu, because the card and the number of pins can change
// through settings_item. The order fixes the item numbers: 1 to 6 are the plots, 7 leaves, 8 is
// the limits form, 9 the card and 10 the printer.
std::string menu_items(const graphics_settings& settings) {
  return "Partes real e imaginaria\\Parte real\\Parte imaginaria\\Módulo y fase\\Módulo\\Fase\\Salir de comparar\\"
         "Límites\\Tarjeta "_cp +
         card_name(settings.graphics_card) + "\\Impresión"_cp + " " + std::to_string(settings.printer_pins) +
         " agujas";
}

void show_exit_text(ui::Toolkit& tk) { ui::write_screen(tk, exit_text_column, exit_text_row, " <ESC> para salir "); }

// Slot numbers go to columns 69, 71, 73 and 75 with commas at 70, 72 and 74. Places beyond the
// count are written as blanks, which is what wipes a number after <DEL>.
void show_list(ui::Toolkit& tk, const representation_state& plots) {
  for (int i = 0; i < static_cast<int>(plots.compared.size()); ++i) {
    const bool listed = i < plots.compared_count;
    if (i > 0) ui::write_screen(tk, list_column - 1 + 2 * i, list_row, listed ? "," : " ");
    ui::write_screen(tk, list_column + 2 * i, list_row,
                     listed ? std::to_string(plots.compared[static_cast<std::size_t>(i)]) : " ");
  }
}

// The working record's stretch covers the union of the listed sequences.
void cover_listed(graphics_context& ctx) {
  signals::tipo_secuencia& work = ctx.seq.sequences[0];
  const representation_state& plots = ctx.plots;
  // An empty list marks both limits as undefined and leaves their old values alone.
  work.lim_ini_indef = work.lim_fin_indef = plots.compared_count == 0;
  if (plots.compared_count == 0) return;
  // Starts with the ends reversed, so the first sequence replaces both. Sequences over -5..4 and
  // 0..20 give -5..20.
  std::int32_t first = signals::last_index, last = signals::first_index;
  for (int i = 0; i < plots.compared_count; ++i) {
    const signals::tipo_secuencia& seq = ctx.seq.sequences[static_cast<std::size_t>(plots.compared[static_cast<std::size_t>(i)])];
    first = std::min(first, seq.inicial);
    last = std::max(last, seq.inicial + seq.nmuestras - 1);
  }
  work.lim_ini = first;
  work.lim_fin = last;
}

// F1..F4 add a slot at the end; a full list, a slot already listed or an undefined sequence
// only beep.
void add_slot(graphics_context& ctx, int slot) {
  representation_state& plots = ctx.plots;
  // Only the first compared_count places count as listed; those after it may still hold slots
  // removed with <DEL>, which must stay available for adding again.
  const auto listed_end = plots.compared.begin() + plots.compared_count;
  if (plots.compared_count == static_cast<int>(plots.compared.size()) ||
      std::find(plots.compared.begin(), listed_end, slot) != listed_end ||
      ctx.seq.sequences[static_cast<std::size_t>(slot)].nmuestras <= 0) {
    ui::beep(ctx.tk);
    return;
  }
  plots.compared[static_cast<std::size_t>(plots.compared_count++)] = slot;
}

// Checks the limits against the list as a whole, since they may have been changed in the limits
// form after cover_listed set them. A refusal shows its message and leaves the list as it is.
void plot_listed(graphics_context& ctx, int item) {
  const representation_state& plots = ctx.plots;
  if (plots.compared_count == 0) {
    ui::show_message(ctx.tk, ui::message::nothing_to_compare);
    return;
  }
  const signals::tipo_secuencia& work = ctx.seq.sequences[0];
  std::vector<const signals::tipo_secuencia*> listed;
  bool one_starts = false, one_ends = false;
  for (int i = 0; i < plots.compared_count; ++i) {
    const signals::tipo_secuencia& seq = ctx.seq.sequences[static_cast<std::size_t>(plots.compared[static_cast<std::size_t>(i)])];
    listed.push_back(&seq);
    // One sequence may cover the start and another the end: with 0..9 and 5..20 listed, limits
    // 3..15 are accepted although neither sequence holds them all.
    one_starts = one_starts || seq.inicial <= work.lim_ini;
    one_ends = one_ends || seq.inicial + seq.nmuestras - 1 >= work.lim_fin;
  }
  if (work.lim_ini >= work.lim_fin || !one_starts || !one_ends) {
    ui::show_message(ctx.tk, ui::message::incorrect_limits);
    return;
  }
  clear_work_area(ctx.tk);
  // The order of listed is the order of choice, so it decides the colour, pattern and shift of
  // each curve.
  plot_sequences(ctx, static_cast<plot_kind>(item), listed);
  // The text stands on row 24, which clear_work_area blanked before the plot.
  show_exit_text(ctx.tk);
}

}  // namespace

// Each pass shows the list, runs the menu once and carries out one key or item. The list lives in
// the context's plots, but is emptied on entry, so every comparison starts afresh.
void compare_sequences(graphics_context& ctx) {
  ui::Toolkit& tk = ctx.tk;
  ui::write_screen(tk, 1, list_row, "  Escoger secuencias a comparar con <F1>..<F4> y borrar con <DEL> :             ");
  show_exit_text(tk);
  ctx.plots.compared_count = 0;
  cover_listed(ctx);

  int last_choice = 1;
  for (;;) {
    show_list(tk, ctx.plots);
    // The extra keys belong to the toolkit and are shared by other menus. They are saved, replaced
    // by F1..F4 and Del for this one call, and put back before any command runs.
    const ui::key_set extra = tk.menu.pop_up_extra_keys, extra_ext = tk.menu.pop_up_extra_ext_keys;
    tk.menu.pop_up_extra_keys.reset();
    tk.menu.pop_up_extra_ext_keys.reset();
    for (std::uint8_t key : {platform::scan::f1, platform::scan::f2, platform::scan::f3, platform::scan::f4,
                             platform::scan::del})
      tk.menu.pop_up_extra_ext_keys.set(key);
    const int item = ui::pop_up_menu(tk, menu_column, menu_row, menu_items(ctx.settings), last_choice, normal_attr,
                                     tk.colours[2]);
    tk.menu.pop_up_extra_keys = extra;
    tk.menu.pop_up_extra_ext_keys = extra_ext;
    // Copied before the flag is cleared, because commands run below may open menus that use the
    // same fields.
    const bool special = tk.menu.pop_up_special_exit;
    const std::uint8_t key = tk.menu.pop_up_key;
    tk.menu.pop_up_special_exit = false;
    // The list goes before the command runs: what lies beneath (the open pull-down, whose item
    // reads "Comparar secuencias") is what the settings commands write into.
    ui::close_window(tk);
    // The next menu opens on the item used last; 0 is no item and leaves the earlier choice.
    if (item != 0) last_choice = item;

    if (special) {
      if (key == platform::scan::del) {
        // Removes the slot added last; on an empty list the key does nothing.
        if (ctx.plots.compared_count > 0) --ctx.plots.compared_count;
      } else {
        // The scan codes of F1 to F4 follow one another, so F3 gives 2 + 1 = slot 3.
        add_slot(ctx, key - platform::scan::f1 + 1);
      }
      // Runs after each of these keys, even one that only beeped, so limits typed in the form are
      // replaced by the full stretch of the list.
      cover_listed(ctx);
      continue;
    }
    if (item == 0 || item == leave_item) break;
    // Items 1 to 6 share their numbers with plot_kind. What is left after the limits item is 9 and
    // 10, which do nothing when the shell gave no settings_item.
    if (item <= 6) plot_listed(ctx, item);
    else if (item == limits_item) limits_form(ctx, true);
    else if (ctx.settings_item) ctx.settings_item(item);
  }

  clear_work_area(tk);
  const std::string hint = "  Pulsar las teclas de <F1> a <F4> para seleccionar la secuencia de trabajo";
  // Padded to 80 columns so that nothing of the comparison's prompt and slot list remains on the
  // row.
  ui::write_screen(tk, 1, list_row, hint + ui::replicate(' ', 80 - static_cast<int>(hint.size())));
  ui::beep(tk);
}

}  // namespace graphics
