// "Generar periodicidad" on records: the sum of the copies of x shifted by every multiple of
// a period, seen over a chosen stretch.
#pragma once

#include <cstdint>
#include <functional>

#include "signals/dsp/sequence_record.h"

namespace signals {

// Told at each copy of x that starts inside the result, before any of its samples is added,
// how many copies are announced as still to add: (nmuestras of x + length) div period + 1 at
// the first, one less at each next. Copies that start before the result and reach into it
// are added without a word.
using period_progress = std::function<void(std::int64_t remaining)>;

// y[n] = Σ x[n - k·period] over all integers k, for n = start .. start + length - 1; y gets
// that stretch. Pre: x is defined, y's store was cleared, period >= 1, length >= 0,
// start >= -512 and start + length - 1 <= 512.
void periodic_extension(const tipo_secuencia& x, tipo_secuencia& y, std::int32_t period,
                        std::int32_t start, std::int32_t length, const period_progress& progress);

}  // namespace signals
