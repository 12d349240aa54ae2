// The local channel to the software board: a stream socket named "board" in a folder that
// ondaria makes for its run (owner-only, mode 0700) and names in ONDARIA_BOARD_CHANNEL.
// A connection opens with one byte saying what it carries: a control request of APL.BAT's
// (load a board program, stop) or the host port of evmsend. Both ends check that the other is
// this user: the client the folder's owner and rights, the board the peer's credentials.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace evmsend {

inline constexpr const char* channel_variable = "ONDARIA_BOARD_CHANNEL";
// The process id of the ondaria that owns the channel: the board ends when it ends.
inline constexpr const char* owner_variable = "ONDARIA_BOARD_OWNER";
inline constexpr std::string_view socket_name = "board";
inline constexpr std::string_view pid_file_name = "pid";  // the resident board's process id

enum class channel_kind : char { control = 'C', host_port = 'H' };

// Host-port accesses: the operation byte, the port and the value (16-bit little-endian);
// a read is answered with the 16-bit value, a verdict request with a message.
enum class port_operation : char {
  write_word = 'w',
  read_word = 'r',
  write_byte = 'b',
  read_byte = 'c',
  verdict = 'v',  // what the board made of the last frame
};

// A message: a 32-bit little-endian length, then that many bytes.
inline constexpr std::size_t largest_message = 1 << 16;

std::string socket_path(const std::string& folder);

// A connection to the board in folder, announced as kind; -1 with the reason when the folder
// is not private or no board listens there.
int connect_to_board(const std::string& folder, channel_kind kind, std::string& reason);

bool send_all(int fd, const void* bytes, std::size_t size);
bool receive_all(int fd, void* bytes, std::size_t size);
bool send_message(int fd, std::string_view message);
// Nothing when the connection ends or the length exceeds largest_message.
std::optional<std::string> receive_message(int fd);

// Answers of the board: '+' or '-' and a text for APL.BAT's output.
std::string accepted_answer(std::string_view text);
std::string refused_answer(std::string_view text);
bool is_accepted(std::string_view answer);
std::string_view answer_text(std::string_view answer);

}  // namespace evmsend
