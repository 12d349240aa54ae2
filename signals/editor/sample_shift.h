// The editor's changes to the samples of a sequence. None of them changes its length or
// start: the defined stretch stays inicial .. inicial + nmuestras - 1.
#pragma once

#include <cstdint>

#include "common/complex.h"
#include "signals/dsp/sequence_record.h"

namespace signals {

// Moves samples n .. last one place up to make room at n; the last sample lands one past the
// end, outside the sequence, where a longer length shows it again. Sample n keeps its value.
void open_gap_at(tipo_secuencia& seq, std::int32_t n);
// Moves samples n + 1 .. last one place down over n and zeroes the last one. Nothing on an
// undefined sequence.
void close_gap_at(tipo_secuencia& seq, std::int32_t n);
// Samples first .. last := z.
void fill_samples(tipo_secuencia& seq, std::int32_t first, std::int32_t last, const common::complex& z);

}  // namespace signals
