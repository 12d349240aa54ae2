// The requests APL.BAT makes of the software board, one per run, named by the batch's own
// argument: GEN and SEQ (play the published samples), FIL and COEFS (the filter program, which
// evmsend then sends its frame), DEMO1..DEMO6; and STOP, ondaria's at its end. On the
// channel a request is its name, a zero byte and, for GEN and SEQ, the sample block.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace softboard {

enum class request_kind { gen, seq, fil, coefs, demo, stop };

struct board_request {
  request_kind kind = request_kind::stop;
  int demonstration = 0;  // 1..6 for demo
  std::string block;      // GEN and SEQ
};

std::optional<board_request> parse_request_name(std::string_view name);
bool needs_block(request_kind kind);

std::string encode_request(std::string_view name, const std::string& block);
// Nothing for a message that is no request, or a GEN or SEQ without a block.
std::optional<board_request> decode_request(const std::string& message);

}  // namespace softboard
