/*
 * Works on path and name text alone, byte by byte. The path functions turn "\" into "/" first;
 * without_drive then strips or refuses the drive, and expand_path_from builds on its result. The
 * name functions share parse_name, which checks the 8.3 fields and cuts them: canonical_file_name
 * joins them again, is_dos_name compares that with its input, and mask_matches pads them to fixed
 * widths and compares position by position.
 */
#include "platform/dos_path.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {
namespace {

// The upper-case half of code page 437's letters, from 0x80 on; 0 keeps the byte.
constexpr std::array<std::uint8_t, 0x26> high_upper = {
    0,    0x9A, 0x90, 'A',  0x8E, 'A',  0x8F, 0x80,  // 80..87: Ç ü é â ä à å ç
    'E',  'E',  'E',  'I',  'I',  'I',  0,    0,     // 88..8F: ê ë è ï î ì Ä Å
    0,    0x92, 0,    'O',  0x99, 'O',  'U',  'U',   // 90..97: É æ Æ ô ö ò û ù
    'Y',  0,    0,    0,    0,    0,    0,    0,     // 98..9F: ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    'A',  'I',  'O',  'U',  0xA5, 0,                 // A0..A5: á í ó ú ñ Ñ
};

// Views into the text given to parse_name, valid only as long as that text is.
struct name_fields {
  std::string_view base, extension;
};

std::string_view trim_trailing_blanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool is_name_character(char c, bool wildcards) {
  // Where char is signed, bytes from 0x80 on are negative and would pass for control characters
  // without this cast.
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F || c == ' ') return false;
  if (c == '*' || c == '?') return wildcards;
  // strchr also finds the terminating NUL, but a NUL byte was already refused above as a control
  // character.
  return std::strchr("\"+,/:;<=>[\\]|", c) == nullptr;
}

// Splits a name or mask into its 8.3 fields, cut to their widths.
std::optional<name_fields> parse_name(std::string_view name, bool wildcards) {
  // The split is at the first dot, so a second one ends up in the extension: "A.B.C" gives "A" and
  // "B.C", which is refused.
  const auto dot = name.find('.');
  name_fields fields{name.substr(0, dot),
                     dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1)};
  if (fields.extension.find('.') != std::string_view::npos) return std::nullopt;
  // Trimming must precede the character check, which refuses blanks; those still there are leading
  // or inner ones.
  fields.base = trim_trailing_blanks(fields.base);
  fields.extension = trim_trailing_blanks(fields.extension);
  if (fields.base.empty()) return std::nullopt;
  for (const auto field : {fields.base, fields.extension}) {
    for (const char c : field) {
      if (!is_name_character(c, wildcards)) return std::nullopt;
    }
  }
  // Cut only after the check, so a bad character beyond the width still refuses the name, as in
  // "ABCDEFGHI+.TXT".
  fields.base = fields.base.substr(0, 8);
  fields.extension = fields.extension.substr(0, 3);
  return fields;
}

// One field as DOS compares it: upper case, blank-padded, "*" spread into "?".
std::string padded_field(std::string_view text, std::size_t width) {
  std::string out;
  for (const char c : text) {
    if (c == '*') {
      out.append(width - out.size(), '?');
      break;
    }
    out.push_back(dos_upper(c));
  }
  out.resize(width, ' ');
  return out;
}

bool has_drive_prefix(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return false;
  const char c = path[0];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

char dos_upper(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  const auto byte = static_cast<unsigned char>(c);
  // Bytes past the table stay as they are: 0x82 has index 2 and becomes 0x90, while 0xE1 has index
  // 0x61, beyond the 0x26 entries.
  if (byte >= 0x80 && byte - 0x80u < high_upper.size() && high_upper[byte - 0x80] != 0) {
    return static_cast<char>(high_upper[byte - 0x80]);
  }
  return c;
}

std::string dos_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = dos_upper(c);
  return out;
}

std::string with_slashes(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

dos_result<std::string> without_drive(std::string_view path) {
  std::string text = with_slashes(path);
  if (!has_drive_prefix(text)) return {dos_ok, std::move(text)};
  if (dos_upper(text[0]) != dos_drive_letter) return {dos_invalid_drive, std::move(text)};
  return {dos_ok, text.substr(2)};
}

dos_path_parts split_path(std::string_view path) {
  const std::string text = with_slashes(path);
  const auto slash = text.rfind('/');
  std::size_t name_start = 0;
  if (slash != std::string::npos) {
    name_start = slash + 1;
  } else if (has_drive_prefix(text)) {
    // Without a slash the drive prefix is the directory: "C:X.TXT" splits into "C:", "X" and
    // ".TXT".
    name_start = 2;
  }
  const std::string_view rest = std::string_view(text).substr(name_start);
  const auto dot = rest.rfind('.');
  return {text.substr(0, name_start), std::string(rest.substr(0, dot)),
          dot == std::string_view::npos ? std::string{} : std::string(rest.substr(dot))};
}

dos_result<std::string> expand_path_from(std::string_view path,
                                         std::string_view current_directory) {
  auto local = without_drive(path);
  if (!local.ok()) return local;
  const std::string& text = local.value;
  // Noted now because splitting into components loses the trailing slash.
  const bool trailing_slash = !text.empty() && text.back() == '/';
  const std::string full =
      !text.empty() && text.front() == '/' ? text : std::string(current_directory) + "/" + text;

  // The components are views into full, which must stay unchanged until expanded is built.
  std::vector<std::string_view> components;
  std::string_view rest = full;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view component = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      // ".." at the root stays at the root. "../X/" from "/DATOS/A" drops A and gives "/DATOS/X/".
      if (!components.empty()) components.pop_back();
      continue;
    }
    components.push_back(component);
  }
  std::string expanded;
  for (const auto component : components) {
    expanded += '/';
    expanded += component;
  }
  if (expanded.empty() || trailing_slash) expanded += '/';
  return {dos_ok, std::move(expanded)};
}

std::optional<std::string> canonical_file_name(std::string_view name) {
  const auto fields = parse_name(name, false);
  if (!fields) return std::nullopt;
  std::string out(fields->base);
  // An empty extension loses its dot too: "ABC." becomes "ABC", so is_dos_name is false for
  // "ABC.".
  if (!fields->extension.empty()) {
    out += '.';
    out += fields->extension;
  }
  return out;
}

bool is_dos_name(std::string_view name) {
  const auto canonical = canonical_file_name(name);
  return canonical && *canonical == name;
}

bool mask_matches(std::string_view mask, std::string_view name) {
  const auto pattern = parse_name(mask, true);
  // The name may hold no wildcards, and one that is no DOS name matches no mask, not even "*.*".
  const auto target = parse_name(name, false);
  if (!pattern || !target) return false;
  const std::string want = padded_field(pattern->base, 8) + padded_field(pattern->extension, 3);
  const std::string have = padded_field(target->base, 8) + padded_field(target->extension, 3);
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (want[i] != '?' && want[i] != have[i]) return false;
  }
  return true;
}

}  // namespace platform
