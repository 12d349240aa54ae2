/*
 * Routes the menu items to the file dialogs and lends the choice of a file to commands that
 * combine or compare systems. The three pick functions differ only in their title; they share one
 * helper that runs the dialog, redraws the mode screen and hands the result back.
 */
#include "systems/files/system_file_commands.h"

#include <string>

#include "common/cp437.h"
#include "systems/files/system_dialog.h"
#include "systems/files/system_directory_rebuild.h"
#include "systems/files/system_print.h"
#include "systems/files/system_save.h"
#include "ui/numbers.h"

namespace systems {
namespace {

using common::operator""_cp;

system_pick pick_and_redraw(system_context& ctx, const std::string& title_start, int slot) {
  // The slot number ends the title: slot 2 adds "2 " to the text given.
  system_pick pick = pick_system_file(ctx, title_start + ui::int_text(slot) + " ");
  ctx.redraw_mode_screen();
  return pick;
}

}  // namespace

void system_file_command(system_context& ctx, int item) {
  switch (item) {
    case 1: read_system_dialog(ctx); break;
    case 2: list_system_directory(ctx); break;
    case 3: delete_system_dialog(ctx); break;
    case 4: save_system_dialog(ctx, save_form::normal); break;
    case 5: rebuild_system_directory(ctx); break;
    case 6: print_system(ctx); break;
    // Returning here skips the redraw below, so an unknown item leaves the screen untouched.
    default: return;
  }
  ctx.redraw_mode_screen();
}

system_pick pick_cascade_system(system_context& ctx, int slot) {
  return pick_and_redraw(ctx, " Conexión en cascada: "_cp, slot);
}

system_pick pick_parallel_system(system_context& ctx, int slot) {
  return pick_and_redraw(ctx, " Conexión en paralelo: "_cp, slot);
}

system_pick pick_comparison_system(system_context& ctx, int slot) {
  return pick_and_redraw(ctx, " Sistema a comparar: ", slot);
}

void rescue_save_system(system_context& ctx) { save_system_dialog(ctx, save_form::rescue); }

}  // namespace systems
