#include "board/software_board_session.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "evmsend/board_channel.h"
#include "platform/dos_system.h"

namespace board {
namespace {

std::string runtime_root() {
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const auto value = platform::environment_variable(name);
    if (value && !value->empty() && value->front() == '/' && std::filesystem::is_directory(*value)) return *value;
  }
  return "/tmp";
}

// The board's process id as it wrote it in the folder; 0 when there is none.
pid_t board_pid(const std::string& folder) {
  std::ifstream in(folder + "/" + std::string(evmsend::pid_file_name));
  long pid = 0;
  in >> pid;
  return pid > 1 ? static_cast<pid_t>(pid) : 0;
}

// Asks the board to stop; true once it has answered (it ends right after).
bool ask_to_stop(const std::string& folder) {
  std::string reason;
  const int fd = evmsend::connect_to_board(folder, evmsend::channel_kind::control, reason);
  if (fd < 0) return false;
  const bool answered = evmsend::send_message(fd, std::string("STOP") + '\0') && evmsend::receive_message(fd);
  ::close(fd);
  return answered;
}

// Waits for the board if it is our child (it is, once reparented to this subreaper); kills
// it when it outstays stop_wait_ms.
void reap(pid_t pid) {
  using namespace std::chrono;
  const auto limit = steady_clock::now() + milliseconds(stop_wait_ms);
  for (;;) {
    const pid_t ended = waitpid(pid, nullptr, WNOHANG);
    if (ended == pid || (ended < 0 && errno == ECHILD)) return;
    if (ended < 0 && errno == EINTR) continue;
    if (steady_clock::now() > limit) {
      ::kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
}

}  // namespace

std::vector<std::string> software_board_session::environment_entries() {
  if (folder_.empty()) {
    std::string pattern = runtime_root() + "/ondaria-softboard-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};  // mode 0700
    folder_ = pattern;
    prctl(PR_SET_CHILD_SUBREAPER, 1);
  }
  return {std::string(evmsend::channel_variable) + "=" + folder_,
          std::string(evmsend::owner_variable) + "=" + std::to_string(getpid())};
}

void software_board_session::stop() {
  if (folder_.empty()) return;
  const pid_t pid = board_pid(folder_);
  ask_to_stop(folder_);
  if (pid != 0) reap(pid);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
  folder_.clear();
}

}  // namespace board
