// Comments travel in files wrapped as character 8, the text and character 26, so that typing
// the file at the console shows only the comment.
#pragma once

#include <string>
#include <string_view>

namespace common {

inline constexpr char comment_end_mark = 26;

// The stored text without its first character and its closing mark: the text ends at the
// first character 26 after the first character, or else loses its last character. A length
// byte beyond the field (a damaged file) so shows neither the mark nor the bytes after it.
std::string unwrapped_comment(std::string_view stored);

}  // namespace common
