/*
 * Reaches the board through x86 port instructions. open_io_port must first raise the I/O
 * privilege, since without it the instructions in io_port would fault; on other processors a
 * second open_io_port only reports a reason.
 */
#include "evmsend/io_port.h"

#include <cerrno>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
// Decides which of the two open_io_port definitions is compiled.
#define EVMSEND_HAS_IO_PORTS 1
#endif

namespace evmsend {

#ifdef EVMSEND_HAS_IO_PORTS
namespace {

class io_port final : public HostPort {
 public:
  // The C library's outw takes the value first and the port second, the reverse of this interface.
  void write_word(std::uint16_t port, std::uint16_t value) override { outw(value, port); }
  std::uint16_t read_word(std::uint16_t port) override { return inw(port); }
  void write_byte(std::uint16_t port, std::uint8_t value) override { outb(value, port); }
  std::uint8_t read_byte(std::uint16_t port) override { return inb(port); }
};

}  // namespace

std::unique_ptr<HostPort> open_io_port(std::string& reason) {
  // The ports lie beyond 0x3FF, which ioperm cannot grant: the whole I/O space it is.
  if (iopl(3) != 0) {
    reason = std::string("No access to the board's I/O ports (") + std::strerror(errno) +
             "); run as root or with CAP_SYS_RAWIO.";
    return nullptr;
  }
  return std::make_unique<io_port>();
}
#else
std::unique_ptr<HostPort> open_io_port(std::string& reason) {
  reason = "This machine has no I/O ports to reach the board through.";
  return nullptr;
}
#endif

}  // namespace evmsend
