// SIGWINCH turned into something poll() can wait for: while a watch exists, a resize of
// the terminal makes fd() readable. The handler's pipe is static state (handlers take no
// arguments); hence one watch at a time.
#pragma once

namespace platform {

class ResizeWatch {
 public:
  // Installs the handler. Without a pipe (or while another watch exists) fd() is -1,
  // which poll() skips, and resizes go unnoticed.
  ResizeWatch();
  // Puts the previous handler back.
  ~ResizeWatch();
  ResizeWatch(const ResizeWatch&) = delete;
  ResizeWatch& operator=(const ResizeWatch&) = delete;

  int fd() const { return read_fd_; }

  // Whether the terminal was resized since the last call; empties the pipe.
  bool take();

 private:
  int read_fd_ = -1;
};

}  // namespace platform
