/*
 * Starts the program as a child process and judges it by what comes out of a file descriptor and
 * when. A TerminalSession forks it on a pseudo-terminal; its methods write keys or bytes to the
 * user's side and then read through drain(), which collects the output, notes the time of the last
 * byte and answers the program's question about the terminal. The session owns the child and the
 * descriptor until end_with() has seen the child end or the destructor kills it.
 * headless_work_ms() needs no session: it writes a key script to a temporary file, runs the
 * program on a pipe and times the arrival of two screen dumps.
 */
#include "support/program_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace test_support {
namespace {

// The steady clock does not jump when the system time is set; its values only make sense as
// differences.
std::int64_t now_ns() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// Names are in lower case because terminal_keys() folds a name before it looks it up.
const std::map<std::string, std::string, std::less<>>& key_names() {
  static const std::map<std::string, std::string, std::less<>> names = {
      {"enter", "\r"},       {"up", "\x1b[A"},     {"down", "\x1b[B"},   {"right", "\x1b[C"},
      {"left", "\x1b[D"},    {"f1", "\x1bOP"},     {"f2", "\x1bOQ"},     {"f3", "\x1bOR"},
      {"f4", "\x1bOS"},      {"space", " "},
  };
  return names;
}

std::string lower(std::string_view text) {
  std::string folded(text);
  // Through unsigned char, since std::tolower is undefined for the negative values a char above
  // 127 may have.
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

void stop_child(pid_t child) {
  // kill() takes 0 for the caller's whole process group and -1 for every process it may signal, so
  // the "no child" values must not get through.
  if (child <= 0) return;
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}

}  // namespace

std::vector<std::string> terminal_keys(std::string_view keys) {
  std::vector<std::string> typed;
  for (std::size_t at = 0; at < keys.size(); ++at) {
    // A '<' that no '>' follows is an ordinary character. In "a<Enter>" the bracket is at 1 and
    // close at 7, so the name is "enter" and the result is "a" and a carriage return.
    const std::size_t close = keys[at] == '<' ? keys.find('>', at) : std::string_view::npos;
    if (close == std::string_view::npos) {
      typed.emplace_back(1, keys[at]);
      continue;
    }
    const std::string name = lower(keys.substr(at + 1, close - at - 1));
    // Alt and a character arrive as escape and that character; the name has been folded, so
    // <Alt+T> sends a small t.
    if (name.rfind("alt+", 0) == 0 && name.size() == 5) {
      typed.push_back(std::string("\x1b") + name[4]);
    } else if (const auto known = key_names().find(name); known != key_names().end()) {
      typed.push_back(known->second);
    } else {
      std::fprintf(stderr, "terminal_bytes: unknown key <%s>\n", name.c_str());
      std::abort();
    }
    // Onto the '>', which the loop's own ++at then passes.
    at = close;
  }
  return typed;
}

TerminalSession::TerminalSession(const std::string& program, const terminal_setup& setup)
    : answers_sixel_(setup.answers_sixel) {
  winsize size{static_cast<unsigned short>(setup.rows), static_cast<unsigned short>(setup.columns),
               static_cast<unsigned short>(setup.pixel_width),
               static_cast<unsigned short>(setup.pixel_height)};
  int user = -1;
  // The child gets the pseudo-terminal as its controlling terminal and as its standard streams;
  // the parent keeps the other side in user.
  const pid_t child = forkpty(&user, nullptr, nullptr, &size);
  if (child == 0) {
    // No core files from a session a signal ends; and the defaults a user's shell gives,
    // whatever the runner of the tests ignores.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // An ignored signal stays ignored across exec, so it has to be put back before the program
    // starts.
    for (const int signal_number : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1}) std::signal(signal_number, SIG_DFL);
    setenv("TERM", setup.term.c_str(), 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    execl(program.c_str(), program.c_str(), "--frontend=terminal", static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit leaves out the exit handlers and buffers copied from
    // the test process.
    _exit(127);
  }
  // user_ stays -1, which is how ok() reports the failure.
  if (child < 0) return;
  child_ = child;
  user_ = user;
}

TerminalSession::~TerminalSession() {
  stop_child(child_);
  if (user_ >= 0) close(user_);
}

void TerminalSession::drain(int quiet_ms, std::uint64_t& bytes, std::int64_t& last_byte_ns) {
  pollfd watched{user_, POLLIN, 0};
  // Each read starts the wait of quiet_ms again, so this ends after that much silence, or at once
  // when the read fails because the program's side is closed. Without any output the caller's
  // bytes and last_byte_ns keep their values.
  while (poll(&watched, 1, quiet_ms) > 0) {
    char chunk[65536];
    const ssize_t got = read(user_, chunk, sizeof chunk);
    if (got <= 0) break;
    last_byte_ns = now_ns();
    bytes += static_cast<std::uint64_t>(got);
    tail_.append(chunk, static_cast<std::size_t>(got));
    output_.append(chunk, static_cast<std::size_t>(got));
    if (tail_.find("\x1b[c") != std::string::npos) {
      const std::string answer = answers_sixel_ ? "\x1b[?62;4;22c" : "\x1b[?62;22c";
      [[maybe_unused]] const ssize_t written = write(user_, answer.data(), answer.size());
      tail_.clear();
    }
    // The request is three bytes long. Two kept bytes are enough to complete one split between
    // reads, and too few to hold a whole one that would be answered twice.
    if (tail_.size() > 2) tail_.erase(0, tail_.size() - 2);
  }
}

void TerminalSession::type_and_settle(std::string_view keys, int quiet_ms) {
  std::uint64_t bytes = 0;
  std::int64_t last = 0;
  // One key at a time, as typed: the PC's type-ahead buffer holds only a few.
  for (const std::string& key : terminal_keys(keys)) {
    [[maybe_unused]] const ssize_t written = write(user_, key.data(), key.size());
    drain(10, bytes, last);
  }
  drain(quiet_ms, bytes, last);
}

void TerminalSession::send_and_settle(std::string_view bytes, int quiet_ms) {
  std::uint64_t count = 0;
  std::int64_t last = 0;
  [[maybe_unused]] const ssize_t written = write(user_, bytes.data(), bytes.size());
  drain(quiet_ms, count, last);
}

termios TerminalSession::modes() const {
  termios now{};
  tcgetattr(user_, &now);
  return now;
}

int TerminalSession::end_with(int signal_number, int wait_ms) {
  if (child_ <= 0) return -1;
  if (signal_number != 0) kill(child_, signal_number);
  std::uint64_t count = 0;
  std::int64_t last = 0;
  for (int waited = 0; waited <= wait_ms; waited += 10) {
    drain(10, count, last);  // a program blocked writing to a full terminal never ends
    usleep(10000);           // the drain returns at once once the program side is closed
    int status = 0;
    // WNOHANG keeps the loop reading while the child still runs. What is returned is the raw wait
    // status, to be taken apart with WIFEXITED and its like.
    if (waitpid(child_, &status, WNOHANG) == child_) {
      // The process number may be used again from here on, so the destructor must not signal it.
      child_ = -1;
      // The program's last words can still lie in the terminal after its end.
      drain(50, count, last);
      return status;
    }
  }
  return -1;
}

TerminalSession::timed_output TerminalSession::time_keys(std::string_view keys, int quiet_ms) {
  std::string typed;
  for (const std::string& key : terminal_keys(keys)) typed += key;
  std::uint64_t bytes = 0;
  const std::int64_t start = now_ns();
  // Starts at the moment of writing, so keys that bring no output give 0 ms. The final wait of
  // quiet_ms is not in the result, since last is the time of the last byte.
  std::int64_t last = start;
  [[maybe_unused]] const ssize_t written = write(user_, typed.data(), typed.size());
  drain(quiet_ms, bytes, last);
  return {static_cast<double>(last - start) / 1e6, bytes};
}

double headless_work_ms(const std::string& program, std::string_view setup, std::string_view work,
                        std::string_view rest) {
  char script_path[] = "/tmp/ondaria-bench-XXXXXX";
  const int script_fd = mkstemp(script_path);
  if (script_fd < 0) return -1;
  close(script_fd);
  {
    // The block closes the file, and so writes it out, before the child is started to read it.
    std::ofstream script(script_path, std::ios::binary);
    script << setup << "<screen>" << work << "<screen>" << rest << "\n";
  }
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_ends[1], STDOUT_FILENO);
    const int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    close(pipe_ends[0]);
    const std::string keys = std::string("--keys=") + script_path;
    execl(program.c_str(), program.c_str(), keys.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // While the parent held this end open, read() would never report the end of the pipe, and a
  // child that ended early would leave the loop waiting.
  close(pipe_ends[1]);
  // A dump is 25 lines and an empty one: the first ends with line 26, the second with 52.
  constexpr int lines_per_dump = 26;
  int lines = 0;
  std::int64_t first = 0, second = 0;
  char chunk[65536];
  ssize_t got = 0;
  while (second == 0 && (got = read(pipe_ends[0], chunk, sizeof chunk)) > 0) {
    for (ssize_t i = 0; i < got; ++i) {
      if (chunk[i] != '\n') continue;
      ++lines;
      if (lines == lines_per_dump) first = now_ns();
      if (lines == 2 * lines_per_dump) second = now_ns();
    }
  }
  close(pipe_ends[0]);
  // The second dump is all that is needed, so the child is killed without waiting for the keys in
  // rest.
  stop_child(child);
  unlink(script_path);
  // The output ended before 52 lines had come.
  if (second == 0) return -1;
  return static_cast<double>(second - first) / 1e6;
}

}  // namespace test_support
