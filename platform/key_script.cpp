/*
 * Turns script text into a flat list of events in one left-to-right pass. A loop looks at the
 * character at the current offset and either skips a comment or line end, or calls a reader for a
 * plain character or a <...> name, which moves the offset on and appends one event. The first
 * failure stores a message and ends the loop, so events read before it stay in the result beside
 * the error.
 */
#include "platform/key_script.h"

#include <cstdint>
#include <utility>

#include "common/cp437.h"
#include "common/text_util.h"

namespace platform {
namespace {

class parser {
 public:
  explicit parser(std::string_view text) : text_(text) {}

  key_script run() {
    while (at_ < text_.size() && result_.error.empty()) {
      // '#' opens a comment only as the first character of a line; after a blank or any other key
      // it is typed itself.
      if (at_line_start_ && text_[at_] == '#') {
        skip_line();
        continue;
      }
      const char c = text_[at_];
      if (c == '\n' || c == '\r') {
        // Only '\n' counts, so "\r\n" is one line in error messages.
        if (c == '\n') ++line_;
        at_line_start_ = true;
        ++at_;
        continue;
      }
      at_line_start_ = false;
      if (c == '<')
        read_name();
      else
        read_character();
    }
    return std::move(result_);
  }

 private:
  void fail(const std::string& message) { result_.error = "line " + std::to_string(line_) + ": " + message; }

  // Built in place: moving a finished variant that holds a string trips a false
  // "may be used uninitialized" in GCC 12.
  template <class Event, class... Args>
  void add(Args&&... args) {
    result_.events.emplace_back(std::in_place_type<Event>, Event{std::forward<Args>(args)...});
  }

  // Stops on the '\n', not past it, so that run still counts the line.
  void skip_line() {
    while (at_ < text_.size() && text_[at_] != '\n') ++at_;
  }

  void read_character() {
    const std::size_t start = at_;
    const auto code = common::decode_utf8(text_, at_);
    if (!code) return fail("malformed UTF-8");
    const auto byte = common::unicode_to_cp437(*code);
    if (!byte) return fail("character " + std::string(text_.substr(start, at_ - start)) + " has no key");
    add<script_key>(key_for_char(*byte));
  }

  void read_name() {
    const std::size_t close = text_.find('>', at_);
    const std::size_t line_end = text_.find('\n', at_);
    // On the last line line_end is npos, the largest value, so any '>' found is accepted; a '>' on
    // a later line does not close the name.
    if (close == std::string_view::npos || close > line_end) return fail("'<' without '>' (use <lt> for '<')");
    const std::string_view name = text_.substr(at_ + 1, close - at_ - 1);
    at_ = close + 1;
    if (common::equals_ignoring_case(name, "lt"))
      add<script_key>(key_for_char('<'));
    else if (common::equals_ignoring_case(name, "screen"))
      add<script_dump_screen>();
    else if (common::equals_ignoring_case(name, "attrs"))
      add<script_dump_attrs>();
    else if (common::equals_ignoring_case(name, "CtrlAlt"))
      add<script_ctrl_alt>();
    else if (common::equals_ignoring_case(name, "PrtSc"))
      add<script_print_screen>();
    else if (has_prefix(name, png_prefix))
      read_png_name(name.substr(png_prefix.size()));
    else if (has_prefix(name, wait_prefix))
      read_wait(name.substr(wait_prefix.size()));
    else if (auto key = key_for_name(name))
      add<script_key>(*key);
    else
      fail("unknown key <" + std::string(name) + ">");
  }

  static constexpr std::string_view png_prefix = "png=";
  static constexpr std::string_view wait_prefix = "wait=";

  // Case is ignored in the prefix only: the rest is cut from the name as written, so
  // <PNG=Plot.png> keeps Plot.png.
  static bool has_prefix(std::string_view name, std::string_view prefix) {
    return name.size() >= prefix.size() && common::equals_ignoring_case(name.substr(0, prefix.size()), prefix);
  }

  void read_wait(std::string_view digits) {
    unsigned long ms = 0;
    for (const char c : digits) {
      // Stopping once past the limit keeps ms from overflowing however many digits follow: it
      // never exceeds 600000 * 10 + 9.
      if (c < '0' || c > '9' || ms > longest_script_wait_ms) break;
      ms = ms * 10 + static_cast<unsigned long>(c - '0');
    }
    // A bad character also ends the loop, leaving 12 for "12x", so the whole text is checked here.
    const bool digits_only = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!digits_only || ms > longest_script_wait_ms)
      return fail("<wait=MS> needs a number of milliseconds up to " + std::to_string(longest_script_wait_ms));
    add<script_wait>(static_cast<unsigned>(ms));
  }

  void read_png_name(std::string_view file) {
    if (file.empty()) return fail("<png=> needs a file name");
    add<script_png>(std::string(file));
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  bool at_line_start_ = true;
  key_script result_;
};

}  // namespace

key_script parse_key_script(std::string_view utf8) { return parser(utf8).run(); }

}  // namespace platform
