// Comma-separated tables as spreadsheets, Python and Octave write them: a header row naming
// the columns, then one row per record. Cells may be quoted ("a ""b"""), lines may end in
// "\r\n", a leading UTF-8 byte-order mark and blank lines are skipped. The text is outside
// input: every row must have the header's number of cells, numbers must be whole and finite.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/outcome.h"

namespace convert {

struct csv_table {
  std::vector<std::string> header;             // trimmed, lower case
  std::vector<std::vector<std::string>> rows;  // cells trimmed of blanks
  std::vector<std::size_t> lines;              // the 1-based line of each row, for messages
};

outcome<csv_table> parse_csv(std::string_view text);

// Whether the header is exactly these column names.
bool has_columns(const csv_table& table, std::initializer_list<std::string_view> names);

// A decimal number filling the whole cell, finite; nothing for an empty cell or anything else.
std::optional<long double> csv_number(std::string_view cell);
// "line N, column NAME: " for messages about one cell.
std::string cell_place(const csv_table& table, std::size_t row, std::size_t column);

// A number as written: enough digits for an 80-bit value to read back the same.
std::string csv_value(long double value);
// A row of cells joined with commas and ended with "\n".
std::string csv_row(std::initializer_list<std::string> cells);

}  // namespace convert
