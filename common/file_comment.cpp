/*
 * Cuts the visible text out of a stored comment and returns it as a new string.
 */
#include "common/file_comment.h"

namespace common {

std::string unwrapped_comment(std::string_view stored) {
  // On empty input substr(1) would throw.
  if (stored.size() < 2) return {};
  const std::string_view text = stored.substr(1);
  const std::size_t mark = text.find(comment_end_mark);
  return std::string(mark == std::string_view::npos ? text.substr(0, text.size() - 1) : text.substr(0, mark));
}

}  // namespace common
