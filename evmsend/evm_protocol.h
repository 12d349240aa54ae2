// What evmsend does with the board: finding its I/O base, waking it, turning a filter record
// into the frame of 140 words, and the host-port handshake that sends it with command 0x81.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "evmsend/host_port.h"
#include "systems/design/system_record.h"

namespace evmsend {

inline constexpr std::uint16_t default_iobase = 0x240;
inline constexpr std::uint8_t send_filter_command = 0x81;
inline constexpr std::size_t buffer_floats = 70;
inline constexpr std::size_t table_floats = 68;
inline constexpr std::size_t frame_words = 140;

// Whole seconds of a clock (time() for the program; the tests turn their own).
using seconds_clock = std::function<std::int64_t()>;

// The board seen as ready when its status shows it within this long.
inline constexpr double ready_wait_seconds = 3.0;
// A handshake wait that lasts longer than this is a board that stopped answering.
inline constexpr std::int64_t handshake_stall_seconds = 10;

// From D_OPTIONS (nothing: unset): the hexadecimal number after the first "-P" or "-p"
// past its first character; 0x240 without one, or when no number follows. Nothing when the
// number is not one of 0x240, 0x280, 0x320, 0x340.
std::optional<std::uint16_t> get_iobase(const std::optional<std::string>& d_options);

// Polls until the board shows ready, then takes it out of reset. False when it has not
// become ready after more than ready_wait_seconds of the clock.
bool init_evm(HostPort& port, std::uint16_t iobase, const seconds_clock& seconds);

// The filter table: buffer[0] = nnum, num[i] K, nden, den[i], then zeros (70 floats). The
// products are formed in extended precision and rounded once to single; a product beyond
// the single's range is its largest value of that sign, never an infinity.
std::array<float, buffer_floats> filter_buffer(const systems::tipo_ficha_filtro& record);
// The frame: a and b (bytes 0 and 1, sign-extended), the 68 table floats in the board's
// format, low word first, and two zero words.
std::array<std::uint16_t, frame_words> filter_frame(const systems::tipo_ficha_filtro& record);

// The handshake: wait for a free command port, write the command, wait for its echo, then
// each word is written and acknowledged in turn; the command port is freed at the end.
// False when a wait lasted longer than handshake_stall_seconds (the board stopped
// answering); the command port is then freed as well.
bool playing(HostPort& port, std::uint16_t iobase, std::uint8_t command, const std::uint16_t* words,
             std::size_t count, const seconds_clock& seconds);

// filter_frame and playing with command 0x81.
bool SendFilter(HostPort& port, std::uint16_t iobase, const systems::tipo_ficha_filtro& record,
                const seconds_clock& seconds);

}  // namespace evmsend
