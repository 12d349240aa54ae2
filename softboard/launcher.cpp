/*
 * Delivers one request to the resident board and returns its answer, starting the board first when
 * nothing accepts the connection. The board runs in a forked child that reports through a pipe
 * whether it listens; the parent waits for that report before it connects again. Failures on this
 * side come back as refusals in the same form as the board's own.
 */
#include "softboard/launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "evmsend/board_channel.h"
#include "evmsend/private_file.h"

namespace softboard {
namespace {

[[noreturn]] void become_board(const resident_setup& setup, int ready) {
  // A session of its own detaches the board from the caller's terminal, so it can outlive the
  // command that started it.
  setsid();
  const int null = ::open("/dev/null", O_RDWR);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(null, stream);
  if (null > STDERR_FILENO) ::close(null);
  sigset_t ending;
  sigemptyset(&ending);
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, s);
  sigprocmask(SIG_BLOCK, &ending, nullptr);  // before any thread: they all leave them to the signalfd
  // A write to a peer that has gone then fails with an error instead of ending the process.
  signal(SIGPIPE, SIG_IGN);
  {
    resident_board board(setup);
    std::string reason;
    const bool listening = board.listen(reason);
    const std::string answer = listening ? evmsend::accepted_answer("") : evmsend::refused_answer(reason);
    // Sent only after listen has returned, so the parent's second connection finds the channel
    // open.
    [[maybe_unused]] const ssize_t told = ::write(ready, answer.data(), answer.size());  // a pipe: one short write
    ::close(ready);
    if (listening) board.run();
  }
  // Skips the exit handlers and stdio buffers inherited through fork, which belong to the parent;
  // the block above has already destroyed the board.
  _exit(0);
}

// Starts the board; its refusal, or empty once it listens.
std::string start_board(const resident_setup& setup) {
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return std::string("Cannot start the software board: ") + std::strerror(errno);
  const pid_t child = fork();
  if (child < 0) return std::string("Cannot start the software board: ") + std::strerror(errno);
  if (child == 0) {
    ::close(ready[0]);
    become_board(setup, ready[1]);
  }
  ::close(ready[1]);
  std::string answer;
  char buffer[256];
  // Reads until end of file, which comes only when every write end is closed. That is why the
  // parent closes its own copy first.
  for (ssize_t got; (got = ::read(ready[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(ready[0]);
  if (evmsend::is_accepted(answer)) return "";
  // An empty answer means the child closed the pipe without reporting anything.
  return answer.empty() ? "The software board ended as it started." : std::string(evmsend::answer_text(answer));
}

std::string refusal(const std::string& reason) { return evmsend::refused_answer("Software board: " + reason); }

std::string exchange(int fd, const std::string& message) {
  std::optional<std::string> answer;
  if (evmsend::send_message(fd, message)) answer = evmsend::receive_message(fd);
  ::close(fd);
  return answer ? *answer : refusal("it did not answer.");
}

}  // namespace

std::string ask_board(const resident_setup& setup, const std::string& message) {
  std::string reason;
  int fd = evmsend::connect_to_board(setup.folder, evmsend::channel_kind::control, reason);
  if (fd >= 0) return exchange(fd, message);
  // Checked only when a board has to be started: a folder that fails the test gets a refusal and
  // no process.
  if (!evmsend::is_private_directory(setup.folder, reason)) return refusal(reason);
  const std::string failed = start_board(setup);
  if (!failed.empty()) return refusal(failed);
  fd = evmsend::connect_to_board(setup.folder, evmsend::channel_kind::control, reason);
  return fd >= 0 ? exchange(fd, message) : refusal(reason);
}

}  // namespace softboard
