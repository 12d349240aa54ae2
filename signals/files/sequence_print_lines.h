// The text of "Imprimir secuencia" (code page 437, "\r\n" line ends): a heading with the
// slot's file name and comment, one line per sample, a closing rule.
#pragma once

#include <cstdint>
#include <string>

#include "common/complex.h"
#include "signals/dsp/sequence_record.h"

namespace signals {

std::string printed_sequence_heading(const tipo_secuencia& slot);
// n right-aligned in 12, then the real and imaginary parts with ten decimals.
std::string printed_sample_line(std::int32_t n, const common::complex& z);
std::string printed_sequence_closing();

}  // namespace signals
