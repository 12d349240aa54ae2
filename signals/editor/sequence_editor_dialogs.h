// The editor's small windows: go to a sample, redefine start and length, fill a stretch.
// Each opens over the list, closes before it returns, and reports a refused value with its
// message window.
#pragma once

#include <cstdint>
#include <optional>

#include "signals/dsp/sequence_record.h"
#include "ui/toolkit.h"

namespace signals {

// " Muestra deseada : " and an integer (an expression may be typed), starting from `shown`;
// nothing when the input was abandoned with Escape.
std::optional<std::int64_t> ask_sample_index(ui::Toolkit& tk, std::int32_t shown);

// The " Redefinir " form. When accepted and valid (-512 <= start <= 512, length >= 1,
// start + length <= 513) the sequence takes the new start and length and the plots its whole
// stretch, and the result is true; the samples are not touched.
bool redefine_sequence(ui::Toolkit& tk, tipo_secuencia& seq);

// The " Llenar " form: first and last index and the two parts of a value, all required.
// When inicial <= first < last <= the last defined index the stretch takes the value and
// the result is true.
bool fill_stretch(ui::Toolkit& tk, tipo_secuencia& seq);

}  // namespace signals
