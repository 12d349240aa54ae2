/*
 * Reads comma-separated text into a csv_table and turns numbers and rows back into text. parse_csv
 * walks the text once, character by character: the first row that is not blank becomes the header,
 * and later rows must match its width. Cells stay text; csv_number makes a value of one when a
 * caller asks, and cell_place names its line and column for a message. Parsing stops at the first
 * fault, so a failed outcome carries no partial table.
 */
#include "convert/csv_table.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace convert {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// An empty line parses as one empty cell. A line holding only "," gives two cells, so it counts as
// a row and must match the header's width.
bool blank(const std::vector<std::string>& cells) { return cells.size() == 1 && cells[0].empty(); }

}  // namespace

outcome<csv_table> parse_csv(std::string_view text) {
  using result = outcome<csv_table>;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  csv_table table;
  std::size_t pos = 0, line = 1;
  bool have_header = false;
  while (pos < text.size()) {
    // A quoted cell may hold line breaks, so line can move on within a row. Messages and
    // table.lines give the line the row began on.
    const std::size_t row_line = line;
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false, was_quoted = false;
    for (;;) {
      if (pos >= text.size()) {
        if (quoted) return result::failed("line " + std::to_string(row_line) + ": a quoted cell is not closed");
        break;
      }
      const char c = text[pos++];
      if (quoted) {
        if (c == '"') {
          if (pos < text.size() && text[pos] == '"') {
            cell += '"';
            ++pos;
          } else {
            quoted = false;
          }
        } else {
          if (c == '\n') ++line;
          cell += c;
        }
        continue;
      }
      // A quote opens a quoted cell only when nothing but blanks came before it; in a"b it is
      // plain text.
      if (c == '"' && trimmed(cell).empty() && !was_quoted) {
        quoted = was_quoted = true;
        cell.clear();
      } else if (c == ',') {
        cells.emplace_back(was_quoted ? cell : std::string(trimmed(cell)));
        cell.clear();
        was_quoted = false;
      } else if (c == '\n') {
        ++line;
        break;
      } else if (c == '\r' && pos < text.size() && text[pos] == '\n') {
        // the "\n" ends the row
      } else if (was_quoted && c != ' ' && c != '\t') {
        return result::failed("line " + std::to_string(row_line) + ": text after a quoted cell");
      } else if (c == '\0') {
        return result::failed("line " + std::to_string(row_line) + ": a NUL character");
      } else {
        cell += c;
      }
    }
    // The last cell has no comma after it to store it: "a," gives two cells, the second empty.
    cells.emplace_back(was_quoted ? cell : std::string(trimmed(cell)));
    if (blank(cells)) continue;
    if (!have_header) {
      for (const std::string& name : cells) table.header.push_back(lower(trimmed(name)));
      have_header = true;
      continue;
    }
    if (cells.size() != table.header.size())
      return result::failed("line " + std::to_string(row_line) + ": " + std::to_string(cells.size()) +
                            " cells where the header has " + std::to_string(table.header.size()));
    table.rows.push_back(std::move(cells));
    table.lines.push_back(row_line);
  }
  // A header with no rows under it is still a valid table.
  if (!have_header) return result::failed("the table is empty (no header row)");
  return table;
}

bool has_columns(const csv_table& table, std::initializer_list<std::string_view> names) {
  // With equal sizes the index below stays in range. Order counts, and names must be lower case,
  // as parse_csv stores the header.
  if (table.header.size() != names.size()) return false;
  std::size_t i = 0;
  for (const std::string_view name : names)
    if (table.header[i++] != name) return false;
  return true;
}

std::optional<long double> csv_number(std::string_view cell) {
  cell = trimmed(cell);
  if (cell.empty() || cell.size() > 64) return std::nullopt;
  // Decimal only: no hexadecimal, no "inf" or "nan" spelt out.
  for (const char c : cell)
    if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
      return std::nullopt;
  const std::string text(cell);
  char* end = nullptr;
  errno = 0;
  const long double value = std::strtold(text.c_str(), &end);
  // "1e" and "1-2" pass the character test, but strtold stops early on them, so end shows that the
  // cell is not one number.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  if (errno == ERANGE && value != 0) return std::nullopt;  // beyond the range; underflow is 0
  return errno == ERANGE ? 0.0L : value;
}

std::string cell_place(const csv_table& table, std::size_t row, std::size_t column) {
  return "line " + std::to_string(table.lines[row]) + ", column " + table.header[column] + ": ";
}

std::string csv_value(long double value) {
  char text[64];
  // A 64-bit mantissa needs 1 + 64 * 0.30103 = 20.3 digits, rounded up to 21. With sign, point and
  // exponent that stays well within the buffer.
  std::snprintf(text, sizeof text, "%.21Lg", value);
  return text;
}

std::string csv_row(std::initializer_list<std::string> cells) {
  std::string row;
  for (const std::string& cell : cells) {
    // Cells go out unquoted, so a cell must not hold a comma, a quote or a line break itself.
    if (&cell != cells.begin()) row += ',';
    row += cell;
  }
  return row + "\n";
}

}  // namespace convert
