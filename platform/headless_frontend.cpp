#include "platform/headless_frontend.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "common/cp437.h"
#include "platform/png_writer.h"
#include "platform/screen_image.h"

namespace platform {

std::string screen_dump(const TextScreen& screen) {
  std::string out;
  for (int row = 0; row < TextScreen::rows; ++row) {
    std::string cells;
    for (int column = 0; column < TextScreen::columns; ++column)
      cells += static_cast<char>(screen.char_at(column, row));
    out += common::cp437_to_utf8(cells, true);
    out += '\n';
  }
  out += '\n';
  return out;
}

std::string attribute_dump(const TextScreen& screen) {
  std::string out;
  char hex[3];
  for (int row = 0; row < TextScreen::rows; ++row) {
    for (int column = 0; column < TextScreen::columns; ++column) {
      std::snprintf(hex, sizeof hex, "%02X", screen.attr_at(column, row));
      out += hex;
    }
    out += '\n';
  }
  out += '\n';
  return out;
}

HeadlessFrontend::HeadlessFrontend(Machine& machine, key_script script, std::ostream& dump,
                                   std::ostream& errors)
    : machine_(machine), script_(std::move(script)), dump_(dump), errors_(errors) {}

// Keys and requests are not carried out here: deliver_next hands them to the keyboard. A wait
// only holds the script back: whatever runs beside the program (the software board) goes on.
void HeadlessFrontend::carry_out(const script_event& event) {
  if (std::holds_alternative<script_dump_screen>(event))
    dump_ << screen_dump(machine_.screen);
  else if (std::holds_alternative<script_dump_attrs>(event))
    dump_ << attribute_dump(machine_.screen);
  else if (const auto* png = std::get_if<script_png>(&event))
    write_image(png->file);
  else if (const auto* wait = std::get_if<script_wait>(&event))
    std::this_thread::sleep_for(std::chrono::milliseconds(wait->milliseconds));
  dump_.flush();
}

void HeadlessFrontend::write_image(const std::string& file) {
  const png_status status = write_png(file, displayed_image(machine_));
  if (status.ok()) return;
  errors_ << "ondaria: <png=" << file << ">: " << describe(status) << '\n';
  errors_.flush();
}

bool HeadlessFrontend::deliver_next(Keyboard& keyboard) {
  while (next_ < script_.events.size()) {
    const script_event& event = script_.events[next_++];
    if (const auto* key = std::get_if<script_key>(&event)) {
      keyboard.push(key->word);
      return true;
    }
    if (std::holds_alternative<script_ctrl_alt>(event)) {
      keyboard.request_ctrl_alt();
      return true;
    }
    if (std::holds_alternative<script_print_screen>(event)) {
      keyboard.request_print_screen();
      return true;
    }
    carry_out(event);
  }
  return false;
}

void HeadlessFrontend::wait_for_key(Keyboard& keyboard) {
  if (deliver_next(keyboard)) return;
  dump_ << screen_dump(machine_.screen);
  dump_.flush();
  machine_.end_program(3);
}

// A look at the keyboard while the program draws or computes hands over a key typed ahead or
// a Ctrl+Alt (the about box may come up at any moment), but dumps show the screen, and Print
// Screen copies it, only when the program waits for a key, as a script means them.
void HeadlessFrontend::poll_keys(Keyboard& keyboard) {
  if (next_ >= script_.events.size()) return;
  const script_event& next = script_.events[next_];
  if (std::holds_alternative<script_key>(next) || std::holds_alternative<script_ctrl_alt>(next))
    deliver_next(keyboard);
}

void HeadlessFrontend::tone(unsigned, unsigned) { ++tones_; }

// Dumps asked for after the last key the program read still show the final screen.
void HeadlessFrontend::shutdown() {
  // Requests after the last key have no one to serve them; the dumps around them still count.
  while (next_ < script_.events.size() && !std::holds_alternative<script_key>(script_.events[next_]))
    carry_out(script_.events[next_++]);
  dump_.flush();
}

}  // namespace platform
