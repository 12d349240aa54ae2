#include "platform/terminal_frontend.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/curses_api.h"

namespace platform {
namespace {

constexpr int terminal_lost_exit_code = 1;

std::uint64_t monotonic_ms() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Cells are drawn as UTF-8 whatever the user's locale; only the character type category is
// touched, so number formatting elsewhere keeps the C locale.
void choose_utf8_characters() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// xterm sends Alt+letter as an 8-bit meta character unless asked to send ESC and the letter
// (modes 1036, meta, and 1039, Alt); the modes are saved first and given back at the end.
constexpr std::string_view escape_for_alt_save = "\x1b[?1036;1039s";
constexpr std::string_view escape_for_alt_on = "\x1b[?1036;1039h";
constexpr std::string_view escape_for_alt_back = "\x1b[?1036;1039r";

// The window-size request that xterm-like terminals answer by resizing (when allowed).
std::string window_size_request(int rows, int columns) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

bool xterm_like(const std::string& term) { return term.rfind("xterm", 0) == 0; }

// Bytes taken from the terminal per read.
constexpr std::size_t read_chunk = 256;

void deliver(const terminal_input& input, Keyboard& keyboard) {
  switch (input.what) {
    case terminal_input::kind::key: keyboard.push(input.word); break;
    case terminal_input::kind::ctrl_alt: keyboard.request_ctrl_alt(); break;
    case terminal_input::kind::print_screen: keyboard.request_print_screen(); break;
  }
}

// The text area in pixels; 0 x 0 when the terminal leaves those fields empty, as many do.
pixel_size terminal_pixels(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_xpixel, size.ws_ypixel};
}

}  // namespace

std::unique_ptr<TerminalFrontend> make_terminal_frontend(Machine& machine,
                                                         terminal_options options) {
  if (!isatty(options.input_fd) || !isatty(options.output_fd)) return nullptr;
  std::unique_ptr<TerminalFrontend> frontend(new TerminalFrontend(machine, std::move(options)));
  if (!frontend->start()) return nullptr;
  return frontend;
}

TerminalFrontend::TerminalFrontend(Machine& machine, terminal_options options)
    : machine_(machine), options_(std::move(options)), decoder_(options_.escape_timeout_ms) {
  if (!options_.now_ms) options_.now_ms = monotonic_ms;
}

TerminalFrontend::~TerminalFrontend() { shutdown(); }

bool TerminalFrontend::start() {
  // Our handlers go in first: curses then leaves these signals alone.
  restore_.emplace(options_.output_fd);
  if (!restore_->armed()) return false;
  resize_watch_.emplace();
  choose_utf8_characters();
  session_ = CursesSession::open(options_.term, options_.output_fd, options_.input_fd);
  if (!session_) {
    resize_watch_.reset();
    restore_.reset();
    return false;
  }

  raw();  // Ctrl+C, Ctrl+Z, Ctrl+S are keys like the others
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // Input is decoded from the descriptor, never by curses: these only make sure that a
  // stray getch could neither block nor decode keys of its own.
  keypad(stdscr, FALSE);
  nodelay(stdscr, TRUE);
  set_escdelay(static_cast<int>(options_.escape_timeout_ms));
  // All eight bits of every byte, for UTF-8 input.
  termios modes{};
  if (tcgetattr(options_.input_fd, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(ISTRIP);
    modes.c_cflag = (modes.c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS8;
    tcsetattr(options_.input_fd, TCSANOW, &modes);
    def_prog_mode();
  }

  cursor_reset_ = session_->capability("Se");
  ask_xterm_modes();
  restore_->set_reset_text(session_->capability("sgr0") + session_->capability("cnorm") +
                           cursor_reset_ + session_->capability("rmcup") + alt_modes_back_ +
                           size_back_);
  display_.emplace(*session_);
  display_->set_terminal_pixels(terminal_pixels(options_.output_fd));
  // Whether the terminal draws sixel images: the answer comes with the keys, whenever the
  // terminal sends it; one that never answers keeps the braille pictures.
  session_->send(device_attributes_request);
  return true;
}

void TerminalFrontend::ask_xterm_modes() {
  const char* environment = std::getenv("TERM");
  if (!xterm_like(!options_.term.empty() ? options_.term : environment != nullptr ? environment : "")) return;
  session_->send(std::string(escape_for_alt_save) + std::string(escape_for_alt_on));
  alt_modes_back_ = escape_for_alt_back;
  // Too small for the screen: ask the terminal to grow, and to shrink back at the end.
  winsize size{};
  if (ioctl(options_.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row < TextScreen::rows || size.ws_col < TextScreen::columns)) {
    session_->send(window_size_request(std::max<int>(size.ws_row, TextScreen::rows),
                                       std::max<int>(size.ws_col, TextScreen::columns)));
    size_back_ = window_size_request(size.ws_row, size.ws_col);
  }
}

void TerminalFrontend::shutdown() {
  if (!session_) return;
  display_.reset();
  session_->send(cursor_reset_ + alt_modes_back_ + size_back_);
  session_.reset();
  resize_watch_.reset();
  restore_.reset();
}

void TerminalFrontend::suspend() {
  if (!session_) return;
  session_->send(cursor_reset_ + alt_modes_back_);
  def_prog_mode();
  endwin();
}

void TerminalFrontend::resume() {
  if (!session_) return;
  reset_prog_mode();
  if (!alt_modes_back_.empty()) session_->send(std::string(escape_for_alt_save) + std::string(escape_for_alt_on));
  display_->invalidate();
}

void TerminalFrontend::present(TerminalDisplay::present_reason reason) {
  follow_resize();
  const std::uint64_t now = options_.now_ms();
  display_->present(machine_.screen, &machine_.framebuffer, reason, now);
  pacer_.presented(now);
}

void TerminalFrontend::wait_for_key(Keyboard& keyboard) {
  if (!session_) machine_.end_program(terminal_lost_exit_code);
  for (;;) {
    present(TerminalDisplay::present_reason::key_wait);
    const auto left = decoder_.time_left(options_.now_ms());
    if (deliver_input(keyboard, left ? static_cast<int>(*left) : -1)) {
      // The work the key starts gets a whole frame before anything is shown again.
      pacer_.presented(options_.now_ms());
      return;
    }
  }
}

void TerminalFrontend::poll_keys(Keyboard& keyboard) {
  if (!session_) return;
  if (pacer_.poll_may_present(options_.now_ms())) present(TerminalDisplay::present_reason::poll);
  deliver_input(keyboard, 0);
}

void TerminalFrontend::tone(unsigned hz, unsigned ms) {
  if (session_ && hz > 0 && ms > 0) beep();
}

bool TerminalFrontend::deliver_input(Keyboard& keyboard, int wait_ms) {
  pollfd watched[2] = {{options_.input_fd, POLLIN, 0}, {resize_watch_->fd(), POLLIN, 0}};
  // A resize only ends the wait: the next present follows it.
  const int ready = poll(watched, 2, wait_ms);
  if (ready < 0 && errno != EINTR) machine_.end_program(terminal_lost_exit_code);

  std::vector<decoded_input> inputs;
  if (ready > 0 && watched[0].revents != 0) {
    char bytes[read_chunk];
    const ssize_t got = read(options_.input_fd, bytes, sizeof bytes);
    if (got > 0)
      inputs = decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(got)),
                             options_.now_ms());
    else if (got == 0 || (errno != EINTR && errno != EAGAIN))
      machine_.end_program(terminal_lost_exit_code);
  }
  for (const decoded_input& late : decoder_.expire(options_.now_ms())) inputs.push_back(late);
  bool delivered = false;
  for (const decoded_input& input : inputs) {
    if (const auto* key = std::get_if<terminal_input>(&input)) {
      deliver(*key, keyboard);
      delivered = true;
    } else if (std::get<device_attributes>(input).sixel) {
      display_->use_sixel();  // the next present repaints
    }
  }
  return delivered;
}

void TerminalFrontend::follow_resize() {
  if (!resize_watch_->take()) return;
  winsize size{};
  if (ioctl(options_.output_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    session_->resize(size.ws_row, size.ws_col);
    display_->set_terminal_pixels({size.ws_xpixel, size.ws_ypixel});
  }
  display_->invalidate();
}

}  // namespace platform
