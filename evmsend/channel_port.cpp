/*
 * Carries host-port accesses to the software board as five-byte requests over a socket.
 * open_channel_port connects, sends the I/O base and hands the descriptor to a channel_port, which
 * closes it when destroyed. Writes go out without waiting for a reply; reads and the verdict
 * request block until the board answers or the connection ends. After a failed send or port read,
 * broken_ keeps later requests off the socket.
 */
#include "evmsend/channel_port.h"

#include <unistd.h>

#include "evmsend/board_channel.h"

namespace evmsend {
namespace {

// A board that has gone reads as all zeros: not ready, nothing taken, so the sender's own
// time limits end the run.
class channel_port final : public HostPort {
 public:
  explicit channel_port(int fd) : fd_(fd) {}
  ~channel_port() override { ::close(fd_); }
  channel_port(const channel_port&) = delete;
  channel_port& operator=(const channel_port&) = delete;

  void write_word(std::uint16_t port, std::uint16_t value) override { send(port_operation::write_word, port, value); }
  std::uint16_t read_word(std::uint16_t port) override { return read(port_operation::read_word, port); }
  void write_byte(std::uint16_t port, std::uint8_t value) override { send(port_operation::write_byte, port, value); }
  std::uint8_t read_byte(std::uint16_t port) override {
    // A byte read is answered with two bytes as well; only the low one is kept.
    return static_cast<std::uint8_t>(read(port_operation::read_byte, port));
  }
  std::optional<std::string> frame_answer() override {
    if (!send(port_operation::verdict, 0, 0)) return refused_answer("The software board did not answer.");
    const auto answer = receive_message(fd_);
    return answer ? *answer : refused_answer("The software board did not answer.");
  }

 private:
  bool send(port_operation operation, std::uint16_t port, std::uint16_t value) {
    if (broken_) return false;
    // Operation, port, then value, low bytes first: writing 0x1234 to port 0xA48 sends 77 48 0A 34
    // 12.
    const unsigned char access[5] = {static_cast<unsigned char>(operation), static_cast<unsigned char>(port),
                                     static_cast<unsigned char>(port >> 8), static_cast<unsigned char>(value),
                                     static_cast<unsigned char>(value >> 8)};
    broken_ = !send_all(fd_, access, sizeof access);
    return !broken_;
  }
  std::uint16_t read(port_operation operation, std::uint16_t port) {
    unsigned char value[2] = {0, 0};
    if (!send(operation, port, 0) || !receive_all(fd_, value, sizeof value)) {
      // A reply cut short leaves the stream out of step, so the port is given up for good.
      broken_ = true;
      return 0;
    }
    return static_cast<std::uint16_t>(value[0] | value[1] << 8);
  }

  int fd_;
  bool broken_ = false;
};

}  // namespace

std::unique_ptr<HostPort> open_channel_port(const std::string& folder, std::uint16_t iobase, std::string& reason) {
  const int fd = connect_to_board(folder, channel_kind::host_port, reason);
  if (fd < 0) return nullptr;
  const unsigned char base[2] = {static_cast<unsigned char>(iobase), static_cast<unsigned char>(iobase >> 8)};
  // No channel_port owns the descriptor yet, so this failure path must close it itself.
  if (!send_all(fd, base, sizeof base)) {
    ::close(fd);
    reason = "The software board closed its channel.";
    return nullptr;
  }
  return std::make_unique<channel_port>(fd);
}

}  // namespace evmsend
