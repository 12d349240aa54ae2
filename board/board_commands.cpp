/*
 * Runs the board commands of both menus. The four data commands share one path: ask for a and b,
 * check them, clear the work area, build an image, publish it and run the batch. The batch
 * argument depends on board_state, the program last requested, so a repeated command reuses it
 * instead of loading it again. Demonstrations need neither form nor image but also change
 * board_state, which makes the next data command load its program afresh. Every early return comes
 * before board_state changes.
 */
#include "board/board_commands.h"

#include <optional>

#include "board/block_publication.h"
#include "board/board_data.h"
#include "board/board_frequencies.h"
#include "board/parameter_form.h"
#include "graphics/sequence_plots/sequence_plot.h"
#include "ui/dialog_windows.h"
#include "ui/messages.h"
#include "ui/pop_up.h"
#include "ui/windows.h"

namespace board {
namespace {

constexpr int test_da_item = 8, convert_da_item = 9;
// Numbers 8 and 9 also occur in the sequence menu with other meanings, so each dispatcher compares
// only with its own set.
constexpr int test_filter_item = 7, analog_filter_item = 8, demonstrations_item = 9;
constexpr std::uint8_t demo_attr = 7;
// The number of entries must agree with the 1 to 6 check in demonstrations.
constexpr std::string_view demonstration_items = "Demo 1\\Demo 2\\Demo 3\\Demo 4\\Demo 5\\Demo 6";

// Top-left corners of the parameter windows, and of the demonstrations' list.
struct corner {
  int column, row;
};
constexpr corner test_da_window{49, 13}, convert_da_window{49, 14};
constexpr corner test_filter_window{52, 12}, analog_filter_window{52, 13};
constexpr corner demonstration_list{52, 14};

// A slot outside 1..4 falls back to element 0, so the index stays within 0..4.
const signals::tipo_secuencia& current_sequence(const board_context& ctx) {
  const int slot = ctx.seq.current_slot;
  return ctx.seq.sequences[slot >= 1 && slot <= 4 ? static_cast<std::size_t>(slot) : 0];
}

bool parameters_undefined(const board_settings& board) {
  return board.board_a == undefined_parameter || board.board_b == undefined_parameter;
}

// The checks of sequence mode; false after their message.
bool sequence_parameters_accepted(board_context& ctx, bool needs_sequence) {
  // Tested before validity, because -1 also fails parameters_valid and would otherwise get the
  // message for incorrect data.
  if (parameters_undefined(ctx.board)) {
    ui::show_message(ctx.tk, ui::message::undefined_data);
    return false;
  }
  // An empty sequence must stop here: fill_conversion_block requires nmuestras > 0. The D/A test
  // brings its own samples and skips this condition.
  if (!parameters_valid(ctx.board.board_a, ctx.board.board_b) ||
      (needs_sequence && current_sequence(ctx).nmuestras <= 0)) {
    ui::show_message(ctx.tk, ui::message::incorrect_data);
    return false;
  }
  return true;
}

// Undefined parameters need no test of their own here: -1 is out of range, so they share the one
// message.
bool system_parameters_accepted(board_context& ctx) {
  if (parameters_valid(ctx.board.board_a, ctx.board.board_b)) return true;
  ui::show_message(ctx.tk, ui::message::no_system_data);
  return false;
}

// The program the board keeps loaded decides between loading and reusing it. board_state
// changes before the attempt, so a batch that cannot start still leaves it changed.
std::string_view next_argument(board_settings& board, std::uint8_t program, std::string_view load,
                               std::string_view reuse) {
  // From no_program, the first D/A command returns load and sets the state to 1; a second one
  // returns reuse.
  if (board.board_state == program) return reuse;
  board.board_state = program;
  return load;
}

// Publishes the image, runs the batch and reports a start that failed.
void hand_off(board_context& ctx, std::span<const std::byte> image, std::string_view argument) {
  platform::dos_code code = platform::dos_ok;
  // The published block lives until the end of this if statement, so its path outlasts the batch
  // run. When nothing was published, the batch is not run.
  if (const std::optional<published_block> block = published_block::publish(image, code))
    code = run_batch(ctx.batch, argument, &block->path());
  if (code != platform::dos_ok) ui::show_board_unusable(ctx.tk, code);
}

void run_sample_batch(board_context& ctx) {
  const std::string_view argument = next_argument(ctx.board, sample_player, batch_gen, batch_seq);
  hand_off(ctx, image_bytes(ctx.board.block), argument);
}

void run_filter_batch(board_context& ctx, const systems::tipo_ficha_filtro& record) {
  const std::string_view argument = next_argument(ctx.board, filter_program, batch_fil, batch_coefs);
  hand_off(ctx, image_bytes(record), argument);
}

}  // namespace

void test_da(board_context& ctx) {
  // With defaults offered, undefined parameters start as 13 and 36, a valid pair giving about
  // 8.013 kHz.
  if (!ask_parameters(ctx.tk, ctx.board, test_da_window.column, test_da_window.row, true)) return;
  if (!sequence_parameters_accepted(ctx, false)) return;
  graphics::clear_work_area(ctx.tk);
  fill_test_block(ctx.board.block, ctx.board.board_a, ctx.board.board_b);
  run_sample_batch(ctx);
}

void convert_da(board_context& ctx) {
  // No defaults are offered here, so a field left empty reaches the check below as undefined.
  if (!ask_parameters(ctx.tk, ctx.board, convert_da_window.column, convert_da_window.row, false)) return;
  if (!sequence_parameters_accepted(ctx, true)) return;
  graphics::clear_work_area(ctx.tk);
  fill_conversion_block(ctx.board.block, current_sequence(ctx), ctx.board.board_a, ctx.board.board_b);
  run_sample_batch(ctx);
}

void test_filter(board_context& ctx) {
  if (!ask_parameters(ctx.tk, ctx.board, test_filter_window.column, test_filter_window.row, true)) return;
  if (!system_parameters_accepted(ctx)) return;
  graphics::clear_work_area(ctx.tk);
  run_filter_batch(ctx, pass_through_filter(ctx.board.board_a, ctx.board.board_b));
}

void analog_filter(board_context& ctx) {
  const systems::tipo_ficha_filtro& system = ctx.sys.current;
  // Tested before the form opens, so the user is not asked for parameters that no system could
  // use.
  if (system.ok == 0) {
    ui::show_message(ctx.tk, ui::message::no_system_data);
    return;
  }
  if (!ask_parameters(ctx.tk, ctx.board, analog_filter_window.column, analog_filter_window.row, false)) return;
  if (!system_parameters_accepted(ctx)) return;
  graphics::clear_work_area(ctx.tk);
  // The parameters travel over the comment's first bytes of the published copy; the current
  // system itself is never touched, so its comment reads as before.
  systems::tipo_ficha_filtro sent = system;
  stamp_parameters(sent, ctx.board.board_a, ctx.board.board_b);
  run_filter_batch(ctx, sent);
}

void demonstrations(board_context& ctx) {
  int choice = 0;
  {
    // The inner scope ends the menu's windows before the work area is cleared.
    const ui::window_scope windows(ctx.tk);
    choice = ui::pop_up_menu(ctx.tk, demonstration_list.column, demonstration_list.row, demonstration_items, 1,
                             demo_attr, ctx.tk.colours[2]);
  }
  if (choice < 1 || choice > 6) return;
  graphics::clear_work_area(ctx.tk);
  // Choice 1 stores 3 and choice 6 stores 8, distinct from both data programs' codes.
  ctx.board.board_state = static_cast<std::uint8_t>(choice + first_demonstration - 1);
  const platform::dos_code code = run_batch(ctx.batch, demonstration_argument(choice), nullptr);
  if (code != platform::dos_ok) ui::show_board_unusable(ctx.tk, code);
}

void sequence_board_command(board_context& ctx, int item) {
  if (item == test_da_item) test_da(ctx);
  if (item == convert_da_item) convert_da(ctx);
}

void system_board_command(board_context& ctx, int item) {
  if (item == test_filter_item) test_filter(ctx);
  if (item == analog_filter_item) analog_filter(ctx);
  if (item == demonstrations_item) demonstrations(ctx);
}

}  // namespace board
