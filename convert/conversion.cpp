/*
 * Hands the options to one of four export or import routines and returns its problem, or a refusal
 * naming both paths when no pair fits.
 */
#include "convert/conversion.h"

#include "convert/laboratory_files.h"

namespace convert {

problem convert_files(const convert_options& o, std::ostream& report) {
  const auto in = [&o](std::string_view ext) { return has_extension(o.input, ext); };
  const auto out = [&o](std::string_view ext) { return has_extension(o.output, ext); };
  if (in(".SEC") && (out(".wav") || out(".csv"))) return export_sequence(o, report);
  // A .csv may hold a sequence or a system; the output's extension decides which.
  if ((in(".wav") || in(".flac") || in(".csv")) && out(".SEC")) return import_sequence(o, report);
  if (in(".SIS") && (out(".csv") || out(".h"))) return export_system(o, report);
  if (in(".csv") && out(".SIS")) return import_system(o, report);
  return "no conversion from " + o.input + " to " + o.output +
         " (.SEC to .wav or .csv; .wav, .flac or .csv to .SEC; .SIS to .csv or .h; .csv to .SIS)";
}

}  // namespace convert
