/*
 * Finds the board's I/O base, brings the board out of reset and delivers a filter to it word by
 * word. SendFilter passes the record through filter_frame, which takes its floats from
 * filter_buffer, and playing then runs the handshake on the resulting words. The base from
 * get_iobase is added to every port offset, and init_evm belongs before the first frame. The waits
 * are busy polls, timed only by the clock passed in.
 */
#include "evmsend/evm_protocol.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "evmsend/tms_float.h"

namespace evmsend {
namespace {

constexpr std::uint16_t accepted_bases[] = {0x240, 0x280, 0x320, 0x340};

int hex_digit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// What scanf "%x" reads at text: blanks, a sign, an optional 0x, hexadecimal digits. A value
// beyond 32 bits saturates (no base is that large anyway).
std::optional<std::uint64_t> scan_hex(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // The 0x is skipped only when a hexadecimal digit follows; in "0xZ" the scan reads the lone 0
  // and stops.
  const bool prefixed = text.size() - at >= 3 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
                        hex_digit(text[at + 2]) >= 0;
  if (prefixed) at += 2;
  std::uint64_t value = 0;
  bool digits = false;
  for (; at < text.size() && hex_digit(text[at]) >= 0; ++at) {
    digits = true;
    // Clamping at each digit keeps a long number from wrapping onto an accepted base: 100000240
    // gives 0xFFFFFFFF, not 0x240.
    value = std::min<std::uint64_t>(value * 16 + static_cast<std::uint64_t>(hex_digit(text[at])), 0xFFFFFFFFull);
  }
  if (!digits) return std::nullopt;
  // A minus sign wraps in 32 bits, so -1 gives 0xFFFFFFFF; the mask brings -0 back to 0.
  return negative ? (0x100000000ull - value) & 0xFFFFFFFFull : value;
}

float product_in_single(long double coefficient, long double gain) {
  const long double product = coefficient * gain;
  // NaN is caught first because clamp would let it through. The clamp must come before the
  // narrowing, as a product of 1e50 does not fit a float.
  if (std::isnan(product)) return 0.0f;
  constexpr long double largest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(product, -largest, largest));
}

// Polls until ready() or the stall limit; false on a stall.
template <class Ready>
bool wait_for(Ready ready, const seconds_clock& seconds) {
  const std::int64_t start = seconds();
  // Readiness is tested before the clock, so a condition that already holds succeeds at once. With
  // whole seconds the wait fails at a difference of 11, not 10.
  while (!ready())
    if (seconds() - start > handshake_stall_seconds) return false;
  return true;
}

}  // namespace

std::optional<std::uint16_t> get_iobase(const std::optional<std::string>& d_options) {
  if (!d_options) return default_iobase;
  const std::string& text = *d_options;
  std::uint64_t base = default_iobase;
  for (std::size_t at = 1; at < text.size(); ++at) {
    if (text[at - 1] != '-' || (text[at] != 'P' && text[at] != 'p')) continue;
    if (const auto number = scan_hex(std::string_view(text).substr(at + 1))) base = *number;
    break;
  }
  if (std::find(std::begin(accepted_bases), std::end(accepted_bases), base) == std::end(accepted_bases))
    return std::nullopt;
  return static_cast<std::uint16_t>(base);
}

bool init_evm(HostPort& port, std::uint16_t iobase, const seconds_clock& seconds) {
  const std::int64_t start = seconds();
  for (;;) {
    port.write_word(static_cast<std::uint16_t>(iobase + control_port), control_poll);
    if (port.read_word(static_cast<std::uint16_t>(iobase + status_port)) & status_ready) break;
    if (static_cast<double>(seconds() - start) > ready_wait_seconds) return false;
  }
  port.write_word(static_cast<std::uint16_t>(iobase + control_port), control_leave_reset);
  port.write_word(static_cast<std::uint16_t>(iobase + data_port), 0);
  return true;
}

std::array<float, buffer_floats> filter_buffer(const systems::tipo_ficha_filtro& record) {
  std::array<float, buffer_floats> buffer{};
  const std::size_t nnum = systems::numerator_degree(record);
  const std::size_t nden = systems::denominator_degree(record);
  const long double gain = record.K;
  buffer[0] = static_cast<float>(nnum);
  // With nnum = nden = 2, the numerator fills 1 to 3, nden goes to 4 and the denominator fills 5
  // to 7. K scales the numerator only. The last index used, nnum + nden + 3, must stay below 70.
  for (std::size_t i = 0; i <= nnum; ++i) buffer[1 + i] = product_in_single(CONVERT(&record.num[i]), gain);
  buffer[nnum + 2] = static_cast<float>(nden);
  for (std::size_t i = 0; i <= nden; ++i) buffer[nnum + 3 + i] = CONVERT(&record.den[i]);
  return buffer;
}

std::array<std::uint16_t, frame_words> filter_frame(const systems::tipo_ficha_filtro& record) {
  const std::array<float, buffer_floats> buffer = filter_buffer(record);
  std::array<float, table_floats> table{};
  std::copy_n(buffer.begin(), table_floats, table.begin());
  modify_PC_TMS(table.data(), table.size());

  std::array<std::uint8_t, 2> parameters{};
  // a and b are taken as the record's first two bytes, so this depends on its layout in memory.
  std::memcpy(parameters.data(), &record, parameters.size());
  std::array<std::uint16_t, frame_words> disk{};
  // Sign extension: byte 0xFE becomes word 0xFFFE, while 0x05 stays 0x0005.
  disk[0] = static_cast<std::uint16_t>(static_cast<std::int8_t>(parameters[0]));
  disk[1] = static_cast<std::uint16_t>(static_cast<std::int8_t>(parameters[1]));
  for (std::size_t k = 0; k < table_floats; ++k) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &table[k], sizeof bits);
    // Bits 0x12345678 are stored as 0x5678, then 0x1234; the last float, k = 67, fills words 136
    // and 137.
    disk[2 + 2 * k] = static_cast<std::uint16_t>(bits & 0xFFFFu);
    disk[3 + 2 * k] = static_cast<std::uint16_t>(bits >> 16);
  }
  return disk;  // words 138 and 139 stay 0
}

bool playing(HostPort& port, std::uint16_t iobase, std::uint8_t command, const std::uint16_t* words,
             std::size_t count, const seconds_clock& seconds) {
  const auto at = [iobase](std::uint16_t offset) { return static_cast<std::uint16_t>(iobase + offset); };
  const auto command_reads = [&](std::uint8_t value) {
    // The returned lambda outlives this call, so it must copy value rather than refer to it.
    return [&port, at, value] { return port.read_byte(at(command_port)) == value; };
  };
  const auto word_taken = [&] {
    port.write_word(at(control_port), control_poll);
    return (port.read_word(at(status_port)) & status_word_taken) != 0;
  };
  bool answered = wait_for(command_reads(0), seconds);
  if (answered) {
    port.write_byte(at(command_port), command);
    answered = wait_for(command_reads(command), seconds);
  }
  if (answered) {
    port.write_word(at(control_port), control_word_done);
    // A stall ends the loop before the next word is written, but only after the control port has
    // had its done word.
    for (std::size_t k = 0; k < count && answered; ++k) {
      port.write_word(at(data_port), words[k]);
      answered = wait_for(word_taken, seconds);
      port.write_word(at(control_port), control_word_done);
    }
  }
  port.write_byte(at(command_port), 0);
  return answered;
}

bool SendFilter(HostPort& port, std::uint16_t iobase, const systems::tipo_ficha_filtro& record,
                const seconds_clock& seconds) {
  const std::array<std::uint16_t, frame_words> disk = filter_frame(record);
  return playing(port, iobase, send_filter_command, disk.data(), disk.size(), seconds);
}

}  // namespace evmsend
