// The board's host port: 8- and 16-bit I/O ports at a base address. Real port I/O and the
// simulated board of the tests both stand behind this interface.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace evmsend {

// Ports relative to the base.
inline constexpr std::uint16_t control_port = 0x14;   // 16-bit write
inline constexpr std::uint16_t status_port = 0x400;   // 16-bit read
inline constexpr std::uint16_t command_port = 0x800;  // 8-bit read and write
inline constexpr std::uint16_t data_port = 0x808;     // 16-bit write

// Control words and status bits.
inline constexpr std::uint16_t control_poll = 0x6044;
inline constexpr std::uint16_t control_word_done = 4;  // also: idle
inline constexpr std::uint16_t control_leave_reset = 2;
inline constexpr std::uint16_t status_ready = 2;
inline constexpr std::uint16_t status_word_taken = 4;

class HostPort {
 public:
  virtual ~HostPort() = default;
  virtual void write_word(std::uint16_t port, std::uint16_t value) = 0;
  virtual std::uint16_t read_word(std::uint16_t port) = 0;
  virtual void write_byte(std::uint16_t port, std::uint8_t value) = 0;
  virtual std::uint8_t read_byte(std::uint16_t port) = 0;
  // What the board answered to the last frame, where it can say (the software board, in the
  // form of board_channel.h's answers); nothing from boards that cannot.
  virtual std::optional<std::string> frame_answer() { return std::nullopt; }
};

// Another port, used through this one: for a port that must outlive the run that uses it
// (the simulated board, whose record is read afterwards).
class port_reference final : public HostPort {
 public:
  explicit port_reference(HostPort& port) : port_(port) {}
  void write_word(std::uint16_t port, std::uint16_t value) override { port_.write_word(port, value); }
  std::uint16_t read_word(std::uint16_t port) override { return port_.read_word(port); }
  void write_byte(std::uint16_t port, std::uint8_t value) override { port_.write_byte(port, value); }
  std::uint8_t read_byte(std::uint16_t port) override { return port_.read_byte(port); }
  std::optional<std::string> frame_answer() override { return port_.frame_answer(); }

 private:
  HostPort& port_;
};

}  // namespace evmsend
