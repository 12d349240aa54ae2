// The laboratory program run as a child: on a pseudo-terminal (the terminal front-end, as a
// user in a terminal meets it) or headless with a key script, watched and timed from outside.
// Shared by the end-to-end terminal tests and the benchmarks.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// Key-script notation (<Enter>, <Down>, <Alt+T>, <F4>, plain characters) as the bytes an
// xterm sends, one string per key. Only the names the benchmarks use are known.
std::vector<std::string> terminal_keys(std::string_view keys);

struct terminal_setup {
  int rows = 25;
  int columns = 80;
  int pixel_width = 0;   // the text area in pixels, 0 when the terminal does not tell
  int pixel_height = 0;
  bool answers_sixel = false;  // the device-attributes answer names sixel graphics
  std::string term = "xterm-256color";
};

// ondaria --frontend=terminal on a fresh pseudo-terminal in its usual (cooked) modes.
class TerminalSession {
 public:
  TerminalSession(const std::string& program, const terminal_setup& setup);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  bool ok() const { return user_ >= 0; }
  // Types the keys and reads until the program has been silent for quiet_ms.
  void type_and_settle(std::string_view keys, int quiet_ms);
  // Sends bytes as they are (no key names) and reads until silent for quiet_ms.
  void send_and_settle(std::string_view bytes, int quiet_ms);
  // Everything the program wrote so far.
  const std::string& output() const { return output_; }
  // The terminal's modes now, as the program left them.
  termios modes() const;
  // Sends the program a signal (0: none) and waits for its end; the wait status, or -1 when
  // it has not ended within wait_ms.
  int end_with(int signal_number, int wait_ms);

  struct timed_output {
    double ms = 0;            // from the key to the last byte written
    std::uint64_t bytes = 0;  // written in that time
  };
  // Types the keys (the last one starts the work) and times what follows.
  timed_output time_keys(std::string_view keys, int quiet_ms);

 private:
  // Reads until silent for quiet_ms; answers the device-attributes request on the way.
  void drain(int quiet_ms, std::uint64_t& bytes, std::int64_t& last_byte_ns);

  pid_t child_ = -1;
  int user_ = -1;
  bool answers_sixel_ = false;
  std::string tail_;  // the last bytes read, for a request split between reads
  std::string output_;
};

// Milliseconds the headless program spends between the two <screen> requests of a key script:
// setup keys, <screen>, the keys of the work, <screen>, the rest. Negative on failure.
double headless_work_ms(const std::string& program, std::string_view setup, std::string_view work,
                        std::string_view rest);

}  // namespace test_support
