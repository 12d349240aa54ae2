// A sequence record out to the world: its samples as a table "n,re,im" or its real parts as
// the samples of a sound.
#pragma once

#include <string>
#include <vector>

#include "signals/dsp/sequence_record.h"

namespace convert {

// "n,re,im" and one row per defined sample.
std::string sequence_table(const signals::tipo_secuencia& seq);

std::vector<long double> real_parts(const signals::tipo_secuencia& seq);
bool has_imaginary_part(const signals::tipo_secuencia& seq);

}  // namespace convert
