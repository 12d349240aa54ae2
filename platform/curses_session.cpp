/*
 * Runs a curses screen on private copies of two descriptors. open first asks refusal, which probes
 * terminfo and puts the current terminal back, and only then makes the streams and calls newterm.
 * Curses works on a global current screen, so capability and the destructor select their own
 * first. send goes past curses, straight to the output stream's descriptor.
 */
#include "platform/curses_session.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/curses_api.h"
// Last: its capability macros (columns, lines, ...) would clobber any name behind them.
#include <term.h>

namespace platform {
namespace {

// fclose closes the descriptor beneath a stream, so the stream gets a copy. If fdopen fails no
// stream owns that copy, and it is closed by hand.
std::FILE* stream_on_copy(int fd, const char* mode) {
  const int copy = dup(fd);
  if (copy < 0) return nullptr;
  std::FILE* stream = fdopen(copy, mode);
  if (stream == nullptr) close(copy);
  return stream;
}

void close_stream(std::FILE* stream) {
  if (stream != nullptr) std::fclose(stream);
}

}  // namespace

// newterm leaks its half-made screen when terminfo lacks the type; asking first does not.
std::string CursesSession::refusal(const std::string& term, int output_fd) {
  const char* environment = std::getenv("TERM");
  const std::string type = term.empty() ? (environment != nullptr ? environment : "") : term;
  if (type.empty()) return "TERM is not set: the terminal's type is unknown";
  // setupterm replaces cur_term; a screen already running needs its own back afterwards.
  TERMINAL* const current = cur_term;
  int status = 0;
  if (setupterm(type.c_str(), output_fd, &status) != OK)
    return "the terminal type '" + type + "' (TERM) is unknown to terminfo";
  const char* addressing = tigetstr(const_cast<char*>("cup"));
  // tigetstr returns null for a capability the terminal lacks and -1 for a name that is no string
  // capability.
  const bool addressable = addressing != nullptr && addressing != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  set_curterm(current);
  if (!addressable)
    return "the terminal type '" + type + "' (TERM) cannot move the cursor; the laboratory needs a "
           "screen terminal such as xterm, the Linux console, tmux or screen";
  return {};
}

std::unique_ptr<CursesSession> CursesSession::open(const std::string& term, int output_fd,
                                                   int input_fd) {
  if (!refusal(term, output_fd).empty()) return nullptr;
  std::FILE* out = stream_on_copy(output_fd, "w");
  std::FILE* in = stream_on_copy(input_fd, "r");
  ::screen* screen = nullptr;
  if (out != nullptr && in != nullptr)
    screen = newterm(term.empty() ? nullptr : term.c_str(), out, in);
  if (screen == nullptr) {
    close_stream(out);
    close_stream(in);
    return nullptr;
  }
  return std::unique_ptr<CursesSession>(new CursesSession(screen, out, in));
}

CursesSession::~CursesSession() {
  // endwin still writes through out_ and delscreen frees the screen using it, so the streams are
  // closed last.
  set_term(screen_);
  endwin();
  delscreen(screen_);
  close_stream(out_);
  close_stream(in_);
}

void CursesSession::resize(int height, int width) { resize_term(height, width); }

std::string CursesSession::capability(const char* name) const {
  set_term(screen_);
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return without_padding(value);
}

// Not putp: it writes to the standard output, which need not be this screen's terminal.
void CursesSession::send(std::string_view bytes) {
  std::fflush(out_);
  const int fd = fileno(out_);
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // Any other failure drops the remaining bytes; the caller is not told.
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string without_padding(std::string_view capability) {
  std::string text;
  for (std::size_t at = 0; at < capability.size(); ++at) {
    if (capability.compare(at, 2, "$<") == 0) {
      const std::size_t end = capability.find('>', at);
      if (end != std::string_view::npos) {
        // Stops on the '>' and lets the loop step past it: "a$<5>b" becomes "ab". Without a
        // closing '>' the "$<" is kept as text.
        at = end;
        continue;
      }
    }
    text += capability[at];
  }
  return text;
}

}  // namespace platform
