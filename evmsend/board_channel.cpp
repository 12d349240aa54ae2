/*
 * Connects to the board's local socket and moves bytes over it. connect_to_board yields a
 * descriptor already announced with its kind byte, which the caller then owns and must close.
 * send_all and receive_all hide partial transfers and interrupted calls, and the length-prefixed
 * messages are built on them. The answer helpers add, test and strip the one-character mark in
 * front of a text.
 */
#include "evmsend/board_channel.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "evmsend/private_file.h"

namespace evmsend {

std::string socket_path(const std::string& folder) { return folder + "/" + std::string(socket_name); }

int connect_to_board(const std::string& folder, channel_kind kind, std::string& reason) {
  if (!is_private_directory(folder, reason)) return -1;
  const std::string path = socket_path(folder);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path and its terminating zero must both fit, so a path exactly as long as sun_path is
  // refused.
  if (path.size() >= sizeof address.sun_path) {
    reason = "The board's channel " + path + " has too long a name.";
    return -1;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // The reason is built before close, which could change errno.
    reason = "No software board answers at " + path + ": " + std::strerror(errno) + ".";
    if (fd >= 0) ::close(fd);
    return -1;
  }
  const char announce = static_cast<char>(kind);
  if (!send_all(fd, &announce, 1)) {
    reason = "The software board closed its channel.";
    ::close(fd);
    return -1;
  }
  return fd;
}

bool send_all(int fd, const void* bytes, std::size_t size) {
  const auto* at = static_cast<const unsigned char*>(bytes);
  while (size > 0) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE would by
    // default end the process.
    const ssize_t sent = ::send(fd, at, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    at += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool receive_all(int fd, void* bytes, std::size_t size) {
  auto* at = static_cast<unsigned char*>(bytes);
  while (size > 0) {
    const ssize_t got = ::recv(fd, at, size, 0);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the peer has closed, possibly in mid-value, so a partial read counts as failure.
    if (got <= 0) return false;
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool send_message(int fd, std::string_view message) {
  if (message.size() > largest_message) return false;
  const auto size = static_cast<std::uint32_t>(message.size());
  // Lowest byte first on any host: 300 bytes give 2C 01 00 00.
  const unsigned char length[4] = {static_cast<unsigned char>(size), static_cast<unsigned char>(size >> 8),
                                   static_cast<unsigned char>(size >> 16), static_cast<unsigned char>(size >> 24)};
  return send_all(fd, length, sizeof length) && send_all(fd, message.data(), message.size());
}

std::optional<std::string> receive_message(int fd) {
  unsigned char length[4];
  if (!receive_all(fd, length, sizeof length)) return std::nullopt;
  // The top byte is widened to unsigned before its shift, since 0x80 << 24 does not fit a signed
  // int.
  const std::uint32_t size = length[0] | length[1] << 8 | length[2] << 16 | static_cast<std::uint32_t>(length[3]) << 24;
  // Checked before the string is allocated, so a peer's length cannot ask for more than 65536
  // bytes.
  if (size > largest_message) return std::nullopt;
  std::string message(size, '\0');
  if (!receive_all(fd, message.data(), size)) return std::nullopt;
  return message;
}

std::string accepted_answer(std::string_view text) { return "+" + std::string(text); }
std::string refused_answer(std::string_view text) { return "-" + std::string(text); }
bool is_accepted(std::string_view answer) { return !answer.empty() && answer[0] == '+'; }
std::string_view answer_text(std::string_view answer) { return answer.empty() ? answer : answer.substr(1); }

}  // namespace evmsend
