// Outside samples into a sequence record: a stretch of a sound file or of a table "n,re,im"
// (or "n,re"), placed from a start index, with a comment.
#pragma once

#include <complex>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/outcome.h"
#include "convert/sample_stretch.h"
#include "signals/dsp/sequence_record.h"

namespace convert {

struct imported_samples {
  std::vector<std::complex<long double>> samples;
  std::optional<std::int32_t> first_index;  // what the table's n column says
};

// A table "n,re,im" or "n,re": n whole and consecutive, values finite within 1e38; the
// stretch chosen by position among its rows.
outcome<imported_samples> read_sequence_table(std::string_view text, const stretch_request& request);

// The record of the samples: from initial when given, else from the table's first n, else
// from 0 (from -512 when they do not fit from 0); the comment (UTF-8) at most 76 characters.
outcome<signals::tipo_secuencia> sequence_of(const imported_samples& in, std::optional<std::int32_t> initial,
                                             std::string_view comment);

}  // namespace convert
