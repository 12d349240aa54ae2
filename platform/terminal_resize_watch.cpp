#include "platform/terminal_resize_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform {
namespace {

// Write end of the pipe, for the handler; -1 while no watch exists.
volatile std::sig_atomic_t notify_fd = -1;
struct sigaction previous_action {};

void on_resize(int) {
  const int saved_errno = errno;
  const char byte = 1;
  // A full pipe already tells of a resize; the byte may be dropped.
  [[maybe_unused]] const ssize_t ignored = write(notify_fd, &byte, 1);
  errno = saved_errno;
}

}  // namespace

ResizeWatch::ResizeWatch() {
  if (notify_fd >= 0) return;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  read_fd_ = ends[0];
  notify_fd = ends[1];
  struct sigaction action {};
  action.sa_handler = on_resize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, &previous_action);
}

ResizeWatch::~ResizeWatch() {
  if (read_fd_ < 0) return;
  sigaction(SIGWINCH, &previous_action, nullptr);
  close(notify_fd);
  notify_fd = -1;
  close(read_fd_);
}

bool ResizeWatch::take() {
  if (read_fd_ < 0) return false;
  bool resized = false;
  char bytes[64];
  while (read(read_fd_, bytes, sizeof bytes) > 0) resized = true;
  return resized;
}

}  // namespace platform
