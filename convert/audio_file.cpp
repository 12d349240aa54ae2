/*
 * Reads WAV and FLAC data into one long double per frame, and writes a sequence as a
 * single-channel WAV, both through libsndfile. The two read functions meet in read_sound, which
 * checks the container, opens the bytes through the memory_ callbacks and passes the open file to
 * read_open_file. There the stretch is chosen, decoded and reduced to one value a frame. write_wav
 * puts the size of one 16-bit step in the comment behind scale_tag and carried_scale looks for it
 * there, so a changed tag would leave files already written unscaled on reading.
 */
#include "convert/audio_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <limits>
#include <string_view>

#include "convert/output_file.h"
#include "convert/sound_container.h"

namespace convert {
namespace {

constexpr long double largest_sample = 1e38L;  // the store's saturation value
// The scale is symmetric: -32768 is not written, so a peak of either sign fits.
constexpr int full_scale = 32767;
constexpr std::string_view scale_tag = "ondaria-convert scale=";
// Read whole into memory: about 100 minutes of CD-quality stereo.
constexpr std::size_t largest_sound_file = std::size_t{1} << 30;

struct sndfile_closer {
  void operator()(SNDFILE* f) const { sf_close(f); }
};
using sndfile_handle = std::unique_ptr<SNDFILE, sndfile_closer>;

// The bytes of a file in memory, as libsndfile's virtual I/O sees them.
struct memory_source {
  // A view, not a copy: the bytes must outlive the SNDFILE that reads them.
  std::span<const std::uint8_t> bytes;
  sf_count_t position = 0;
};

sf_count_t memory_length(void* user) { return static_cast<sf_count_t>(static_cast<memory_source*>(user)->bytes.size()); }

sf_count_t memory_seek(sf_count_t offset, int whence, void* user) {
  auto* m = static_cast<memory_source*>(user);
  const auto size = static_cast<sf_count_t>(m->bytes.size());
  // Zero serves SEEK_SET, and the two tests below replace it for the other origins.
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = m->position;
  if (whence == SEEK_END) base = size;
  // As in a file, a position past the end is allowed; reading there gives nothing.
  if (offset > 0 && base > std::numeric_limits<sf_count_t>::max() - offset) return -1;
  // This sum cannot overflow: base is never negative, so only a positive offset could do it, and
  // that case has been refused.
  const sf_count_t target = base + offset;
  if (target < 0) return -1;
  m->position = target;
  return m->position;
}

sf_count_t memory_read(void* out, sf_count_t count, void* user) {
  auto* m = static_cast<memory_source*>(user);
  const auto size = static_cast<sf_count_t>(m->bytes.size());
  // A seek may have left the position past the end, which would make size - position negative
  // below.
  if (count <= 0 || m->position >= size) return 0;
  const sf_count_t n = std::min(count, size - m->position);
  std::memcpy(out, m->bytes.data() + m->position, static_cast<std::size_t>(n));
  m->position += n;
  return n;
}

// The sources are opened with SFM_READ; this fills the write slot of the callback table.
sf_count_t memory_write(const void*, sf_count_t, void*) { return 0; }
sf_count_t memory_tell(void* user) { return static_cast<memory_source*>(user)->position; }

// The step value a 16-bit file of ours carries; nothing for any other comment.
std::optional<long double> carried_scale(SNDFILE* file) {
  const char* comment = sf_get_string(file, SF_STR_COMMENT);
  if (comment == nullptr) return std::nullopt;
  const std::string_view text(comment);
  if (text.substr(0, scale_tag.size()) != scale_tag) return std::nullopt;
  const std::string number(text.substr(scale_tag.size()));
  char* end = nullptr;
  const long double scale = std::strtold(number.c_str(), &end);
  // The number must reach to the end of the comment, so "0.5x" is refused. An empty number parses
  // as 0 and falls to the test for a positive scale.
  if (end != number.c_str() + number.size() || !std::isfinite(scale) || scale <= 0 || scale > largest_sample)
    return std::nullopt;
  return scale;
}

outcome<audio_clip> read_open_file(SNDFILE* raw, const SF_INFO& info, const audio_request& request,
                                   const std::string& name) {
  using result = outcome<audio_clip>;
  // Ownership is taken before the first check, so each return below closes the file.
  const sndfile_handle file(raw);
  if (info.channels < 1) return result::failed(name + ": no channels");
  if (info.frames < 0) return result::failed(name + ": its length is unknown");
  if (request.channel && *request.channel > info.channels)
    return result::failed(name + " has " + std::to_string(info.channels) + " channels; --channel=" +
                          std::to_string(*request.channel) + " is not one of them");
  const outcome<stretch> taken = choose_stretch(info.frames, request.samples);
  if (!taken.ok()) return result::failed(name + ": " + taken.error);

  audio_clip clip;
  clip.rate = info.samplerate;
  clip.channels = info.channels;
  clip.frames = info.frames;
  clip.taken = *taken.value;
  if (const char* title = sf_get_string(file.get(), SF_STR_TITLE)) clip.title = title;
  const std::optional<long double> scale = carried_scale(file.get());
  const bool pcm16 = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
  // A step value counts 16-bit steps, so it is ignored when the samples are stored in another
  // format. With a scale of 0.001 the stored 16384 is read as 0.5 and becomes 0.5 * 32768 * 0.001
  // = 16.384.
  clip.scaled = scale.has_value() && pcm16;

  // A stretch from sample 0 needs no seek, since a newly opened file already stands there.
  if (clip.taken.first > 0 && sf_seek(file.get(), clip.taken.first, SEEK_SET) != clip.taken.first)
    return result::failed(name + ": cannot reach sample " + std::to_string(clip.taken.first));
  const auto channels = static_cast<std::size_t>(info.channels);
  // The channels are interleaved: frame k starts at k * channels, and sf_readf_double counts
  // frames, not single values.
  std::vector<double> frames(static_cast<std::size_t>(clip.taken.count) * channels);
  const sf_count_t got = sf_readf_double(file.get(), frames.data(), clip.taken.count);
  // A short read is refused as a whole, so a clip never holds fewer samples than taken.count says.
  // got is held at 0 or above for the message.
  if (got != clip.taken.count)
    return result::failed(name + ": the file ends after " + std::to_string(clip.taken.first + std::max<sf_count_t>(got, 0)) +
                          " of the " + std::to_string(info.frames) + " samples it announces");
  clip.samples.reserve(static_cast<std::size_t>(clip.taken.count));
  for (std::size_t k = 0; k < static_cast<std::size_t>(clip.taken.count); ++k) {
    const double* frame = frames.data() + k * channels;
    long double value = 0;
    if (request.channel) {
      value = frame[*request.channel - 1];
    } else {
      for (std::size_t c = 0; c < channels; ++c) value += frame[c];
      // The mean, not the sum: channels holding 0.25 and 0.75 give 0.5, so mixing cannot exceed
      // the loudest channel.
      value /= static_cast<long double>(channels);
    }
    // Normalised reading gives q / 32768 for 16-bit data.
    if (clip.scaled) value *= 32768.0L * *scale;
    if (!std::isfinite(value) || std::fabs(value) > largest_sample)
      return result::failed(name + ": sample " + std::to_string(clip.taken.first + static_cast<std::int64_t>(k)) +
                            " is not a number within 1e38");
    clip.samples.push_back(value);
  }
  return clip;
}

// With a null handle libsndfile tells why the last open failed; with a file, that file's latest
// error.
std::string sndfile_reason(SNDFILE* file) { return sf_strerror(file); }

// The bytes go to libsndfile only when they are a WAV or FLAC file whose chunks fit, and
// the library must agree on the container.
outcome<audio_clip> read_sound(std::span<const std::uint8_t> bytes, const audio_request& request,
                               const std::string& name) {
  using result = outcome<audio_clip>;
  const outcome<sound_container> container = check_sound_container(bytes);
  if (!container.ok()) return result::failed(name + ": " + container.error);
  // libsndfile keeps the pointer to source and calls back through it. Both live in this frame
  // until read_open_file has closed the file.
  memory_source source{bytes};
  SF_VIRTUAL_IO io{memory_length, memory_seek, memory_read, memory_write, memory_tell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &source);
  if (file == nullptr) return result::failed(name + ": " + sndfile_reason(nullptr));
  const int type = info.format & SF_FORMAT_TYPEMASK;
  // A WAV file with an extensible header is reported as WAVEX, so both types agree with a wav
  // container.
  const bool agreed = *container.value == sound_container::flac ? type == SF_FORMAT_FLAC
                                                                : type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX;
  if (!agreed) {
    // No handle owns the file yet, so this path closes it by hand.
    sf_close(file);
    return result::failed(name + ": not a WAV or FLAC file");
  }
  return read_open_file(file, info, request, name);
}

}  // namespace

outcome<audio_clip> read_audio_file(const std::string& path, const audio_request& request) {
  // A file beyond the size limit is refused here, before libsndfile is involved.
  const auto bytes = read_file_bytes(path, largest_sound_file);
  if (!bytes.ok()) return outcome<audio_clip>::failed(bytes.error);
  return read_sound(*bytes.value, request, path);
}

outcome<audio_clip> read_audio_bytes(std::span<const std::uint8_t> bytes, const audio_request& request) {
  return read_sound(bytes, request, "sound data");
}

// Finds the largest magnitude first, because the 16-bit step depends on it, then sets the strings,
// writes the samples and closes. A failure after the open returns a message and may leave a partly
// written file at path.
outcome<wav_written> write_wav(const std::string& path, std::span<const long double> samples,
                               const wav_settings& settings) {
  using result = outcome<wav_written>;
  SF_INFO info{};
  info.samplerate = settings.rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | (settings.pcm16 ? SF_FORMAT_PCM_16 : SF_FORMAT_FLOAT);
  sndfile_handle file(sf_open(path.c_str(), SFM_WRITE, &info));
  if (!file) return result::failed(path + ": " + sndfile_reason(nullptr));

  wav_written written;
  for (const long double s : samples) written.largest_magnitude = std::max(written.largest_magnitude, std::fabs(s));
  // Strings are set before the first sample is written, so that libsndfile can place them in the
  // header.
  if (!settings.title.empty()) sf_set_string(file.get(), SF_STR_TITLE, settings.title.c_str());
  sf_count_t put = 0;
  if (settings.pcm16) {
    // A peak of 2 gives a step of 2 / 32767, and a sample of -2 is stored as -32767. When all
    // samples are zero or there are none, the fallback avoids a division by zero and keeps the tag
    // positive, as carried_scale demands.
    const long double step = written.largest_magnitude > 0 ? written.largest_magnitude / full_scale : 1.0L / full_scale;
    char tag[96];
    // 21 significant digits bring an 80-bit long double back unchanged through strtold.
    std::snprintf(tag, sizeof tag, "%.*s%.21Lg", static_cast<int>(scale_tag.size()), scale_tag.data(), step);
    sf_set_string(file.get(), SF_STR_COMMENT, tag);
    std::vector<short> pcm;
    pcm.reserve(samples.size());
    for (const long double s : samples)
      pcm.push_back(static_cast<short>(std::clamp(std::lround(s / step), -32767L, 32767L)));
    put = sf_write_short(file.get(), pcm.data(), static_cast<sf_count_t>(pcm.size()));
  } else {
    std::vector<float> floats(samples.begin(), samples.end());
    put = sf_write_float(file.get(), floats.data(), static_cast<sf_count_t>(floats.size()));
  }
  // A short write shows up as a smaller count, so the count is compared with the whole sequence.
  if (put != static_cast<sf_count_t>(samples.size())) return result::failed(path + ": " + sndfile_reason(file.get()));
  // The handle is released first so that its deleter does not close the file again, and the result
  // is checked because closing can still write to the file.
  if (sf_close(file.release()) != 0) return result::failed(path + ": closing failed");
  return written;
}

}  // namespace convert
