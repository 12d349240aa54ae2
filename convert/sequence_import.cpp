/*
 * Turns outside samples into a sequence record in two steps: read_sequence_table checks a table's
 * text and collects the chosen rows, and sequence_of places samples from a table or any other
 * source on the index axis and builds the record. The two meet in imported_samples, whose
 * first_index is set only by a table.
 */
#include "convert/sequence_import.h"

#include <cmath>
#include <string>

#include "common/cp437.h"
#include "convert/csv_table.h"
#include "signals/files/sequence_file_image.h"

namespace convert {
namespace {

constexpr long double largest_sample = 1e38L;

// The 1e9 bound keeps the cast within 32 bits, since converting a larger value than the type holds
// is undefined. An infinity fails the same bound.
std::optional<std::int32_t> whole_index(std::string_view cell) {
  const std::optional<long double> v = csv_number(cell);
  if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e9L) return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

}  // namespace

outcome<imported_samples> read_sequence_table(std::string_view text, const stretch_request& request) {
  using result = outcome<imported_samples>;
  const outcome<csv_table> parsed = parse_csv(text);
  if (!parsed.ok()) return result::failed(parsed.error);
  const csv_table& table = *parsed.value;
  const bool complex_values = has_columns(table, {"n", "re", "im"});
  if (!complex_values && !has_columns(table, {"n", "re"}))
    return result::failed("a sequence table has the header n,re,im (or n,re)");
  // The stretch counts rows by position, not by their n. Rows outside it are not checked for
  // number or order.
  const outcome<stretch> taken = choose_stretch(static_cast<std::int64_t>(table.rows.size()), request);
  if (!taken.ok()) return result::failed(taken.error);

  imported_samples in;
  for (std::int64_t k = 0; k < taken.value->count; ++k) {
    const auto row = static_cast<std::size_t>(taken.value->first + k);
    const std::vector<std::string>& cells = table.rows[row];
    const std::optional<std::int32_t> n = whole_index(cells[0]);
    if (!n) return result::failed(cell_place(table, row, 0) + "not a whole number");
    // The first row taken sets the start, and later rows are measured against it: when the stretch
    // begins at n = 11, the row with k = 2 must say 13. Gaps and duplicates are refused this way.
    if (!in.first_index) {
      in.first_index = *n;
    } else if (*n != *in.first_index + k) {
      return result::failed(cell_place(table, row, 0) + "n must count up by one (" +
                            std::to_string(*in.first_index + k) + " expected)");
    }
    // The imaginary part stays 0 when the table has only n and re.
    long double parts[2] = {0, 0};
    for (std::size_t c = 1; c < cells.size(); ++c) {
      const std::optional<long double> v = csv_number(cells[c]);
      if (!v || std::fabs(*v) > largest_sample)
        return result::failed(cell_place(table, row, c) + "not a number within 1e38");
      parts[c - 1] = *v;
    }
    in.samples.emplace_back(parts[0], parts[1]);
  }
  return in;
}

outcome<signals::tipo_secuencia> sequence_of(const imported_samples& in, std::optional<std::int32_t> initial,
                                             std::string_view comment) {
  using result = outcome<signals::tipo_secuencia>;
  const auto count = static_cast<std::int64_t>(in.samples.size());
  if (count < 1 || count > sequence_capacity) return result::failed("a sequence holds 1 to 1025 samples");
  std::int32_t first = 0;
  if (initial) {
    first = *initial;
  } else if (in.first_index) {
    first = *in.first_index;
  } else if (count > signals::last_index + 1) {
    first = signals::first_index;
  }
  // Computed in 64 bits, so a start near the 32-bit limit cannot overflow before the range test
  // refuses it.
  const std::int64_t last = std::int64_t{first} + count - 1;
  if (first < signals::first_index || last > signals::last_index)
    return result::failed("indices " + std::to_string(first) + " to " + std::to_string(last) +
                          " do not fit the sequence's -512 to 512 (give --initial)");
  // The length is measured after conversion, because the UTF-8 text can take several bytes for one
  // character.
  const std::string text = common::utf8_to_cp437(comment);
  if (text.size() > signals::typed_comment_capacity)
    return result::failed("the comment has " + std::to_string(text.size()) + " characters; a sequence's holds " +
                          std::to_string(signals::typed_comment_capacity));

  signals::tipo_secuencia seq;
  signals::new_sequence(seq);
  seq.nmuestras = static_cast<std::int32_t>(count);
  seq.inicial = first;
  seq.comentario.assign(text);
  for (std::int64_t k = 0; k < count; ++k) {
    const std::complex<long double>& z = in.samples[static_cast<std::size_t>(k)];
    signals::store_sample(seq, static_cast<std::int32_t>(first + k), {common::real6(z.real()), common::real6(z.imag())});
  }
  return seq;
}

}  // namespace convert
