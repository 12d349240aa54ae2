// One conversion chosen by the extensions of IN and OUT, with its report on out (what was
// written) and its refusal as the returned problem.
#pragma once

#include <ostream>

#include "convert/convert_options.h"
#include "convert/outcome.h"

namespace convert {

problem convert_files(const convert_options& options, std::ostream& report);

// The sequence conversions (sequence_conversion.cpp): .SEC to .wav or .csv, and .wav, .flac
// or .csv to .SEC.
problem export_sequence(const convert_options& options, std::ostream& report);
problem import_sequence(const convert_options& options, std::ostream& report);
// The system conversions (system_conversion.cpp): .SIS to .csv or .h, and .csv to .SIS.
problem export_system(const convert_options& options, std::ostream& report);
problem import_system(const convert_options& options, std::ostream& report);

}  // namespace convert
