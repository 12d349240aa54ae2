/*
 * Carries a sequence both ways between the laboratory's record and outside files: export writes a
 * .csv table or else a WAV sound, import reads a .csv table or else a sound file. Both functions
 * stop at the first problem and return it; only after the output has been written do they send a
 * line to the report. An import gathers samples, a source description and a default comment from
 * either kind of input, then takes one common path through sequence_of and the save.
 */
#include <string>

#include "convert/audio_file.h"
#include "convert/conversion.h"
#include "convert/laboratory_files.h"
#include "convert/output_file.h"
#include "convert/sequence_export.h"
#include "convert/sequence_import.h"

#include "common/cp437.h"
#include "platform/clock.h"

namespace convert {
namespace {

// A table of a sequence is at most 1025 rows; a spreadsheet's larger export is refused
// before it is parsed.
constexpr std::size_t table_limit = 16 * 1024 * 1024;

// Without a slash the whole path is the name, so "tone.wav" and "in/tone.wav" both give
// "tone.wav".
std::string file_name(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return path.substr(slash == std::string::npos ? 0 : slash + 1);
}

}  // namespace

problem export_sequence(const convert_options& o, std::ostream& report) {
  // Tested before the input is read, so a refused output ends the command before any other work.
  if (const problem existing = refuse_existing(o.output, o.force)) return existing;
  const auto seq = read_laboratory_sequence(o.input);
  if (!seq.ok()) return seq.error;
  // An undefined sequence has to stop here: with no samples, the last index worked out below would
  // fall before the first.
  if (!signals::is_defined(*seq.value)) return o.input + ": the sequence is undefined (no samples)";
  // The last index is inclusive: 5 samples from -2 are reported as "5 samples (-2 to 2)".
  const std::string span = std::to_string(seq.value->nmuestras) + " samples (" + std::to_string(seq.value->inicial) +
                           " to " + std::to_string(seq.value->inicial + seq.value->nmuestras - 1) + ")";
  if (has_extension(o.output, ".csv")) {
    if (const problem failed = write_text_replacing(o.output, sequence_table(*seq.value))) return failed;
    report << "wrote " << o.output << ": " << span << "\n";
    return std::nullopt;
  }
  wav_settings settings;
  settings.rate = o.rate;
  settings.pcm16 = o.pcm16;
  settings.title = common::cp437_to_utf8(seq.value->comentario.view());
  const std::vector<long double> samples = real_parts(*seq.value);
  // Filled inside the lambda, because the writer's result has no other way out through
  // write_replacing; it is read only after the failure test below.
  std::optional<wav_written> written;
  const problem failed = write_replacing(o.output, [&](const std::string& temporary) -> problem {
    auto w = write_wav(temporary, samples, settings);
    if (!w.ok()) return w.error;
    written = *w.value;
    return std::nullopt;
  });
  if (failed) return failed;
  report << "wrote " << o.output << ": " << span << " at " << o.rate << " Hz, ";
  if (o.pcm16) {
    report << "16-bit PCM; the largest magnitude " << static_cast<double>(written->largest_magnitude)
           << " is 32767\n";
  } else {
    report << "32-bit float\n";
  }
  if (has_imaginary_part(*seq.value)) report << "note: the imaginary parts are not in the sound, only the real parts\n";
  return std::nullopt;
}

problem import_sequence(const convert_options& o, std::ostream& report) {
  const stretch_request request{o.start, o.length};
  imported_samples in;
  std::string source;
  // The file name is the weakest choice of comment: a sound's own title replaces it, and a comment
  // given in the options overrides both.
  std::string default_comment = file_name(o.input);
  if (has_extension(o.input, ".csv")) {
    const auto text = read_file_bytes(o.input, table_limit);
    if (!text.ok()) return text.error;
    const auto table = read_sequence_table(
        std::string_view(reinterpret_cast<const char*>(text.value->data()), text.value->size()), request);
    // The table reader sees only text, so its errors get the path put in front here.
    if (!table.ok()) return o.input + ": " + table.error;
    in = *table.value;
    source = std::to_string(in.samples.size()) + " rows";
  } else {
    const auto clip = read_audio_file(o.input, audio_request{request, o.channel});
    if (!clip.ok()) return clip.error;
    // A sound gives real samples only and leaves first_index empty, so sequence_of picks the start
    // unless the options give one.
    for (const long double s : clip.value->samples) in.samples.emplace_back(s, 0.0L);
    if (!clip.value->title.empty()) default_comment = clip.value->title;
    // Positions are inclusive: a stretch with first 100 and count 50 reads "samples 100 to 149".
    source = "samples " + std::to_string(clip.value->taken.first) + " to " +
             std::to_string(clip.value->taken.first + clip.value->taken.count - 1) + " of " +
             std::to_string(clip.value->frames) + " at " + std::to_string(clip.value->rate) + " Hz, " +
             (o.channel ? "channel " + std::to_string(*o.channel)
                        : clip.value->channels == 1 ? std::string("one channel")
                                                    : std::to_string(clip.value->channels) + " channels mixed");
  }
  auto seq = sequence_of(in, o.initial, o.comment.value_or(default_comment));
  if (!seq.ok()) return seq.error;
  const platform::Clock clock;
  if (const problem failed = save_laboratory_sequence(o.output, *seq.value, o.force, clock)) return failed;
  report << "wrote " << common::cp437_to_utf8(seq.value->nombre_fichero.view()) << ": indices "
         << seq.value->inicial << " to " << seq.value->inicial + seq.value->nmuestras - 1 << " from " << source
         << "; listed in its directory's secuens.dir\n";
  return std::nullopt;
}

}  // namespace convert
