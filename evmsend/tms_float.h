// The number formats on the way to the board: the program's 6-byte real, IEEE 754 single,
// and the TMS320C30's single-precision float (exponent byte e in bits 31..24, sign s in bit
// 23, fraction f in bits 22..0; (1 + f/2^23) 2^e for s = 0, (-2 + f/2^23) 2^e for s = 1;
// e = -128 is zero).
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/real6.h"

namespace evmsend {

// 6-byte real to single: the exponent rebiased, the sign, and the top 23 mantissa bits (the
// two lowest mantissa bytes are dropped: truncation, not rounding). Values below the
// single's normal range (exponent byte 1 or 2, magnitudes 2^-128 and 2^-127) give 0, which
// is what the board makes of them anyway; rebiased they would read as infinity or a
// denormal.
float single_from_real6(const common::real6& value);

// IEEE single bits to TMS320C30 bits. A zero exponent (zero, denormals) gives exponent byte
// 0x80; a negative power of two takes the exponent one lower, since -2^(e+1) = (-2 + 0) 2^e.
std::uint32_t tms_from_ieee(std::uint32_t ieee_bits);
// And back, exact for every value a normal single holds; zero for exponent byte 0x80.
float single_from_tms(std::uint32_t tms_bits);

std::uint32_t bits_of(float value);
float float_of(std::uint32_t bits);

// The sender's names for the same steps: CONVERT reads the real a pointer designates;
// modify_PC_TMS rewrites count consecutive singles in place in the board's format.
float CONVERT(const common::real6* value);
void modify_PC_TMS(float* values, std::size_t count);

}  // namespace evmsend
