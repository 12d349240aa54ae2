// Steps the transform entries share: the form of a length and a direction, and the samples
// of the current slot they read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/complex.h"
#include "signals/sequence_context.h"

namespace signals {

// Runs a form whose field 1 is the length and field 2 the direction choice, closes it and
// takes the length back. False, after any message, when it was cancelled or the length was
// left empty.
bool run_length_and_direction_form(sequence_context& ctx, int column, int row,
                                   std::string_view form_text, std::int32_t& length,
                                   std::string& direction);

tipo_secuencia& current_sequence(sequence_context& ctx);

// get_sample of the current slot for n = 0 .. count - 1 (zero outside its stretch).
std::vector<common::xcomplex> read_from_zero(sequence_context& ctx, std::int32_t count);

// sequences[0] := samples at indices 0 .. size - 1, inicial 0, nmuestras size.
// Pre: begin_samples has cleared it.
void store_from_zero(sequence_context& ctx, const std::vector<common::xcomplex>& samples);

}  // namespace signals
