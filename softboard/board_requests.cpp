/*
 * Turns requests into channel messages and back. Decoding splits the message, lets
 * parse_request_name settle the kind, then attaches the block and checks it against that kind.
 */
#include "softboard/board_requests.h"

namespace softboard {

std::optional<board_request> parse_request_name(std::string_view name) {
  board_request request;
  if (name == "GEN") request.kind = request_kind::gen;
  else if (name == "SEQ") request.kind = request_kind::seq;
  else if (name == "FIL") request.kind = request_kind::fil;
  else if (name == "COEFS") request.kind = request_kind::coefs;
  else if (name == "STOP") request.kind = request_kind::stop;
  else if (name.size() == 5 && name.substr(0, 4) == "DEMO" && name[4] >= '1' && name[4] <= '6') {
    request.kind = request_kind::demo;
    // "DEMO3" gives '3' - '0' = 3; the test above keeps the digit within 1 to 6.
    request.demonstration = name[4] - '0';
  } else {
    return std::nullopt;
  }
  return request;
}

bool needs_block(request_kind kind) { return kind == request_kind::gen || kind == request_kind::seq; }

std::string encode_request(std::string_view name, const std::string& block) {
  return std::string(name) + '\0' + block;
}

std::optional<board_request> decode_request(const std::string& message) {
  // Only the first zero byte separates, so the block may hold zero bytes of its own.
  const std::size_t end = message.find('\0');
  if (end == std::string::npos) return std::nullopt;
  std::optional<board_request> request = parse_request_name(std::string_view(message).substr(0, end));
  if (!request) return std::nullopt;
  request->block = message.substr(end + 1);
  // Refuses both mismatches: GEN with an empty block, and STOP with anything after its zero byte.
  if (needs_block(request->kind) != !request->block.empty()) return std::nullopt;
  return request;
}

}  // namespace softboard
