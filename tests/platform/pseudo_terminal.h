// A pseudo-terminal for tests: the program side (slave) is what a front-end takes as its
// terminal; the test types into and reads from the user side (master).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace test_support {

class PseudoTerminal {
 public:
  PseudoTerminal(int rows = 25, int columns = 80) {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    if (openpty(&user_, &program_, nullptr, nullptr, &size) == 0)
      fcntl(user_, F_SETFL, O_NONBLOCK);
  }
  ~PseudoTerminal() {
    close_user_side();
    if (program_ >= 0) close(program_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return program_ >= 0; }
  int program_side() const { return program_; }

  void type(std::string_view bytes) const {
    [[maybe_unused]] const ssize_t written = write(user_, bytes.data(), bytes.size());
  }

  // Everything the program side has written, waiting up to quiet_ms for more after each
  // piece (the kernel hands output over asynchronously).
  std::string received(int quiet_ms = 100) const {
    std::string text;
    pollfd watched{user_, POLLIN, 0};
    while (poll(&watched, 1, quiet_ms) > 0) {
      char bytes[4096];
      const ssize_t got = read(user_, bytes, sizeof bytes);
      if (got <= 0) break;
      text.append(bytes, static_cast<std::size_t>(got));
    }
    return text;
  }

  void resize(int rows, int columns) const {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
    ioctl(user_, TIOCSWINSZ, &size);
  }

  termios modes() const {
    termios now{};
    tcgetattr(program_, &now);
    return now;
  }

  // The user goes away: the program side reads end of file.
  void close_user_side() {
    if (user_ >= 0) close(user_);
    user_ = -1;
  }

 private:
  int user_ = -1;
  int program_ = -1;
};

}  // namespace test_support
