/*
 * Builds the text that --info prints. file_info picks the reader by the file's extension and
 * passes a failed read's error on unchanged, since it already names the path. Both kinds of file
 * go through printer_text_as_utf8, which turns printer text into plain UTF-8 lines; a sequence
 * gets a short summary ahead of its listing.
 */
#include "convert/info.h"

#include "common/cp437.h"
#include "convert/laboratory_files.h"
#include "signals/files/sequence_print_lines.h"
#include "systems/design/iir_types.h"
#include "systems/files/system_print.h"

namespace convert {
namespace {

std::string sequence_info(const signals::tipo_secuencia& seq) {
  const auto utf8 = [](std::string_view cp437) { return common::cp437_to_utf8(cp437); };
  std::string text = "sequence file\n";
  text += "  comment:      " + utf8(seq.comentario.view()) + "\n";
  text += "  samples:      " + std::to_string(seq.nmuestras) + "\n";
  text += "  first index:  " + std::to_string(seq.inicial) + "\n";
  // With first index -3 and 5 samples the last index is -3 + 5 - 1 = 1.
  text += "  last index:   " + std::to_string(seq.inicial + seq.nmuestras - 1) + "\n";
  text += "  plot stretch: ";
  text += signals::shown_stretch_defined(seq)
              ? std::to_string(seq.lim_ini) + " to " + std::to_string(seq.lim_fin) + "\n"
              : std::string("undefined\n");
  std::string printed = signals::printed_sequence_heading(seq);
  for (std::int64_t k = 0; k < seq.nmuestras; ++k) {
    // fetch_sample takes the sample's index, not its position from 0, so k is shifted by inicial.
    const auto n = static_cast<std::int32_t>(seq.inicial + k);
    printed += signals::printed_sample_line(n, signals::fetch_sample(seq, n));
  }
  printed += signals::printed_sequence_closing();
  return text + printer_text_as_utf8(printed);
}

}  // namespace

std::string printer_text_as_utf8(std::string_view printed) {
  std::string lines, line;
  const auto flush = [&] {
    lines += common::cp437_to_utf8(line) + "\n";
    line.clear();
  };
  for (const char c : printed) {
    // Newline is itself below 32, so it is tested before control characters are dropped. The cast
    // in the next test keeps codes from 128 up where char is signed: 0x82 would otherwise compare
    // as -126 and be lost.
    if (c == '\n') {
      flush();
    } else if (static_cast<unsigned char>(c) >= 32) {
      line += c;
    }
  }
  // A last line without a newline is still put out; text ending in one gets no extra empty line.
  if (!line.empty()) flush();
  return lines;
}

outcome<std::string> file_info(const std::string& path) {
  if (has_extension(path, ".SEC")) {
    const auto seq = read_laboratory_sequence(path);
    if (!seq.ok()) return outcome<std::string>::failed(seq.error);
    return sequence_info(*seq.value);
  }
  if (has_extension(path, ".SIS")) {
    const auto record = read_laboratory_system(path);
    if (!record.ok()) return outcome<std::string>::failed(record.error);
    return printer_text_as_utf8(systems::printed_listing(*record.value, systems::iir_edge_marks{}));
  }
  return outcome<std::string>::failed(path + ": --info reads the laboratory's .SEC and .SIS files");
}

}  // namespace convert
