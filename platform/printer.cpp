/*
 * Sends bytes to one descriptor, which is either a file opened for appending or the write end of a
 * pipe into a shell command. Opening sets the descriptor, and for a command also its process id;
 * writing needs only the descriptor, while closing uses both to release the device and collect the
 * command's result. Failures come back as DOS codes.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/dos_descriptor_io.h"
#include "platform/dos_system.h"

extern char** environ;

namespace platform {
namespace {

constexpr const char* default_device = "ondaria.prn";

// Holds SIGPIPE back while it lives, so a reader that went away is an error code, not the end
// of the program. A SIGPIPE that our own write raised is taken off again before unblocking.
class sigpipe_guard {
 public:
  sigpipe_guard() {
    sigemptyset(&pipe_only_);
    sigaddset(&pipe_only_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_only_, &previous_);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE already pending before the guard belongs to someone else, so the destructor then
    // leaves it in place.
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
  }
  sigpipe_guard(const sigpipe_guard&) = delete;
  sigpipe_guard& operator=(const sigpipe_guard&) = delete;
  ~sigpipe_guard() {
    if (!was_pending_) {
      // A zero timeout makes sigtimedwait return at once when nothing is pending.
      const timespec no_wait{};
      while (sigtimedwait(&pipe_only_, nullptr, &no_wait) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }

 private:
  sigset_t pipe_only_{};
  sigset_t previous_{};
  bool was_pending_ = false;
};

bool is_blank(const std::string& text) {
  return text.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

printer::~printer() {
  if (is_open()) close();
}

std::string printer::configured_device() {
  const auto setting = environment_variable("ONDARIA_PRN");
  if (!setting || setting->empty()) return default_device;
  return *setting;
}

dos_code printer::open(std::string_view device) {
  if (is_open()) close();
  // "|cat" runs "cat"; a lone "|" leaves a blank command, which open_command refuses.
  if (!device.empty() && device.front() == '|') return open_command(std::string(device.substr(1)));
  if (device.empty()) return printer_not_ready;
  return open_file(std::string(device));
}

dos_code printer::open_file(const std::string& path) {
  // Non-blocking only while opening: a FIFO nobody reads is a printer that is not ready.
  const int descriptor =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (descriptor < 0) return printer_not_ready;
  // Back to blocking, so that a slow reader makes later writes wait instead of failing with
  // EAGAIN.
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  descriptor_ = descriptor;
  return dos_ok;
}

dos_code printer::open_command(const std::string& command) {
  if (is_blank(command)) return printer_not_ready;
  int ends[2];
  // O_CLOEXEC keeps the write end out of the command; holding it, the command would never see the
  // end of its own input. The copy that dup2 makes on standard input does not inherit the flag and
  // stays open.
  if (pipe2(ends, O_CLOEXEC) != 0) return printer_not_ready;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
  char shell_name[] = "sh";
  char dash_c[] = "-c";
  std::string command_text = command;
  char* arguments[] = {shell_name, dash_c, command_text.data(), nullptr};
  pid_t child = -1;
  const int failed = posix_spawn(&child, "/bin/sh", &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[0]);
  if (failed != 0) {
    ::close(ends[1]);
    return printer_not_ready;
  }
  // Only the write end is kept here. With the read end closed on this side, a write after the
  // command has gone fails instead of filling a pipe nobody empties.
  descriptor_ = ends[1];
  command_ = child;
  return dos_ok;
}

dos_code printer::write(std::string_view bytes) {
  if (!is_open()) return dos_file_not_open;
  // Lives until the result of write_all has been computed, so the signal is unblocked only after
  // the last write.
  const sigpipe_guard guard;
  return write_all(descriptor_, bytes.data(), bytes.size());
}

dos_code printer::close() {
  if (!is_open()) return dos_file_not_open;
  dos_code code = dos_ok;
  // The descriptor is given up even when close fails, and an interrupted close is not counted as
  // an error.
  if (::close(descriptor_) != 0 && errno != EINTR) {
    code = dos_code_from_errno(errno, dos_step::write);
  }
  descriptor_ = -1;
  // The wait must follow the close above: a command that reads to the end of its input exits only
  // once the pipe is shut, so waiting first could block for good.
  if (command_ > 0) {
    int status = 0;
    pid_t waited = 0;
    do {
      waited = waitpid(command_, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // ECHILD: the program reaps its children itself; the command's outcome is unknown then.
    const bool failed = waited == command_ && !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // An earlier close error is kept; otherwise a command ending with status 1, say, turns dos_ok
    // into a write fault.
    if (failed && code == dos_ok) code = dos_device_write_fault;
    command_ = -1;
  }
  return code;
}

}  // namespace platform
