/*
 * Turns the flags of a read outcome into messages; both can appear, the format one first.
 */
#include "systems/files/system_file.h"
#include "ui/messages.h"

namespace systems {

void show_read_warnings(ui::Toolkit& tk, const read_outcome& outcome) {
  if (outcome.unrecognised_format) ui::show_message(tk, ui::message::unrecognised_file_format);
  if (outcome.risky_system) ui::show_message(tk, ui::message::risky_system);
}

}  // namespace systems
