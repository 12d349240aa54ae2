/*
 * Runs the export and import of a system as chains of steps that stop at the first problem. Export
 * reads the laboratory record, renders it as text in the chosen layout and writes it; import
 * parses a table into a record, settles its comment and saves it. The report line comes only after
 * a successful write.
 */
#include "common/cp437.h"
#include "convert/c_header.h"
#include "convert/conversion.h"
#include "convert/laboratory_files.h"
#include "convert/output_file.h"
#include "convert/system_export.h"
#include "convert/system_import.h"
#include "platform/clock.h"

namespace convert {
namespace {

constexpr std::size_t table_limit = 1024 * 1024;

const char* layout_name(system_layout layout) {
  switch (layout) {
    case system_layout::ba: return "coefficients b, a";
    case system_layout::zpk: return "zeros, poles and gain";
    case system_layout::sos: return "second-order sections";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

}  // namespace

problem export_system(const convert_options& o, std::ostream& report) {
  if (const problem existing = refuse_existing(o.output, o.force)) return existing;
  const auto record = read_laboratory_system(o.input);
  if (!record.ok()) return record.error;
  // The extension alone picks the form: .h gives a C header with an identifier made from the
  // output path, and any other name gives a CSV table.
  const auto text = has_extension(o.output, ".h") ? system_c_header(*record.value, o.as, c_identifier(o.output))
                                                  : system_table(*record.value, o.as);
  // Rendering can fail, as with a system that has no second-order form, so it finishes before the
  // output is touched.
  if (!text.ok()) return o.input + ": " + text.error;
  if (const problem failed = write_text_replacing(o.output, *text.value)) return failed;
  report << "wrote " << o.output << ": " << layout_name(o.as) << "\n";
  return std::nullopt;
}

problem import_system(const convert_options& o, std::ostream& report) {
  const auto text = read_file_bytes(o.input, table_limit);
  if (!text.ok()) return text.error;
  auto record =
      read_system_table(std::string_view(reinterpret_cast<const char*>(text.value->data()), text.value->size()));
  if (!record.ok()) return o.input + ": " + record.error;
  // The laboratory's save proposes the description line and takes at most 51 characters.
  const std::string comment = o.comment ? *o.comment
                                        : common::cp437_to_utf8(systems::description_line(*record.value).substr(0, 51));
  // Counted in CP437, where a character takes one byte; the UTF-8 form of an accented text would
  // be longer than 51 bytes sooner.
  if (common::utf8_to_cp437(comment).size() > 51) return "the comment has more than the 51 characters a system's holds";
  const platform::Clock clock;
  if (const problem failed = save_laboratory_system(o.output, *record.value, comment, o.force, clock)) return failed;
  report << "wrote " << common::cp437_to_utf8(record.value->nombre.view()) << ": " << int(record.value->nceros)
         << " zeros, " << int(record.value->npolos) << " poles, order "
         << std::max(int(record.value->nnum), int(record.value->nden)) << "; listed in its directory's sistemas.dir\n";
  return std::nullopt;
}

}  // namespace convert
