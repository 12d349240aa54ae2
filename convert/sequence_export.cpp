/*
 * Walks the samples of a sequence record in index order through one shared helper, so that the
 * table, the list of real parts and the test for imaginary parts all see the same samples.
 */
#include "convert/sequence_export.h"

#include "convert/csv_table.h"

namespace convert {
namespace {

template <class Visit>
void for_each_sample(const signals::tipo_secuencia& seq, Visit&& visit) {
  // The position k counts from 0 while n is the sequence's own index: inicial -2 with 3 samples
  // visits -2, -1 and 0. With nmuestras 0 nothing is visited.
  for (std::int64_t k = 0; k < seq.nmuestras; ++k) {
    const auto n = static_cast<std::int32_t>(seq.inicial + k);
    visit(n, signals::fetch_sample(seq, n));
  }
}

}  // namespace

std::string sequence_table(const signals::tipo_secuencia& seq) {
  std::string text = csv_row({"n", "re", "im"});
  for_each_sample(seq, [&text](std::int32_t n, const common::complex& z) {
    text += csv_row({std::to_string(n), csv_value(z.R), csv_value(z.I)});
  });
  return text;
}

std::vector<long double> real_parts(const signals::tipo_secuencia& seq) {
  std::vector<long double> values;
  for_each_sample(seq, [&values](std::int32_t, const common::complex& z) { values.push_back(z.R); });
  return values;
}

bool has_imaginary_part(const signals::tipo_secuencia& seq) {
  bool found = false;
  for_each_sample(seq, [&found](std::int32_t, const common::complex& z) {
    if (static_cast<long double>(z.I) != 0) found = true;
  });
  return found;
}

}  // namespace convert
