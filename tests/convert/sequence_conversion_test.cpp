// Sequences out to sound files and tables and back, and the laboratory's save of what comes
// in: the same samples, the directory file renewed, nothing replaced unless asked.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <type_traits>

#include <sndfile.h>

#include "convert/audio_file.h"
#include "convert/laboratory_files.h"
#include "convert/sequence_export.h"
#include "convert/sequence_import.h"
#include "platform/clock.h"
#include "platform/dos_test_directory.h"
#include "signals/files/sequence_directory.h"

namespace {

using platform::DosTestDirectory;

// Samples from test_signal become a sequence through sequence_from, go out through a writer, come
// back through a reader and are compared with what was sent. Files made by write_sound bypass the
// converter's own writer, so they show how sound from elsewhere is read. The save tests work in
// the fixture's directory and check both the sequence files and the directory file that lists
// them. They take the time from this fixed clock, which makes the date in the listing predictable.
const platform::Clock fixed_clock(*platform::parse_clock("2026-01-15T10:30:00"));

// x[n] = 3 sin(n / 5) + small detail from -20 to 40: values beyond 1 and of every sign.
convert::imported_samples test_signal(std::size_t count = 61) {
  convert::imported_samples in;
  for (std::size_t k = 0; k < count; ++k) {
    const long double x = static_cast<long double>(k);
    // The imaginary part is zero, so real_parts loses nothing when the signal goes to a sound
    // file.
    in.samples.emplace_back(3 * std::sin(x / 5) + 1e-3L * std::cos(7 * x), 0.0L);
  }
  in.first_index = -20;
  return in;
}

signals::tipo_secuencia sequence_from(const convert::imported_samples& in) {
  // No initial index is given, so the sequence starts at the samples' own first_index. The text is
  // the comment later expected in the directory listing.
  auto seq = convert::sequence_of(in, std::nullopt, "prueba");
  EXPECT_TRUE(seq.ok()) << seq.error;
  return std::move(*seq.value);
}

// A sound file of other tools, written straight through libsndfile at 8000 Hz.
template <class Sample>
void write_sound(const std::string& file_path, int format, int channels, const std::vector<Sample>& interleaved) {
  SF_INFO info{};
  info.samplerate = 8000;
  info.channels = channels;
  info.format = format;
  SNDFILE* file = sf_open(file_path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  // libsndfile's writef calls count frames, not single values: 16 interleaved values in 2 channels
  // are 8 frames.
  const auto frames = static_cast<sf_count_t>(interleaved.size()) / channels;
  if constexpr (std::is_same_v<Sample, float>) {
    EXPECT_EQ(sf_writef_float(file, interleaved.data(), frames), frames);
  } else {
    EXPECT_EQ(sf_writef_short(file, interleaved.data(), frames), frames);
  }
  // Closing completes the file, so it has to happen before a test reads it back.
  sf_close(file);
}

class SequenceConversion : public DosTestDirectory {};

TEST_F(SequenceConversion, FloatWavGivesTheSamplesBackToFloatPrecision) {
  const signals::tipo_secuencia seq = sequence_from(test_signal());
  // The empty options choose the defaults, which the checks below show to be 8000 Hz and samples
  // kept as float, so values near 3 are not clipped.
  ASSERT_TRUE(convert::write_wav(at("x.wav"), convert::real_parts(seq), {}).ok());
  const auto clip = convert::read_audio_file(at("x.wav"), {});
  ASSERT_TRUE(clip.ok()) << clip.error;
  EXPECT_EQ(clip.value->rate, 8000);
  const std::vector<long double> original = convert::real_parts(seq);
  ASSERT_EQ(clip.value->samples.size(), original.size());
  for (std::size_t k = 0; k < original.size(); ++k)
    EXPECT_EQ(clip.value->samples[k], static_cast<float>(original[k])) << k;
}

// The signal reaches about 3, beyond what 16-bit samples hold on the usual scale. The writer
// therefore scales by the largest magnitude and the reader has to undo it, which scaled reports;
// otherwise the error would be near 2 instead of one step.
TEST_F(SequenceConversion, Pcm16GivesTheSamplesBackWithinOneStep) {
  const signals::tipo_secuencia seq = sequence_from(test_signal());
  const std::vector<long double> original = convert::real_parts(seq);
  const auto written = convert::write_wav(at("x.wav"), original, {.rate = 11025, .pcm16 = true, .title = ""});
  ASSERT_TRUE(written.ok()) << written.error;
  long double largest = 0;
  for (const long double s : original) largest = std::max(largest, std::fabs(s));
  EXPECT_EQ(written.value->largest_magnitude, largest);
  const auto clip = convert::read_audio_file(at("x.wav"), {});
  ASSERT_TRUE(clip.ok()) << clip.error;
  EXPECT_TRUE(clip.value->scaled);
  EXPECT_EQ(clip.value->rate, 11025);
  // The largest magnitude maps to 32767, so with a peak of about 3 one step is about 0.00009.
  const long double step = largest / 32767;
  long double worst = 0;
  for (std::size_t k = 0; k < original.size(); ++k) worst = std::max(worst, std::fabs(clip.value->samples[k] - original[k]));
  EXPECT_LE(worst, step);
  EXPECT_GT(worst, 0);  // it was quantised, not copied
}

TEST_F(SequenceConversion, TableRoundTripKeepsIndicesAndBothParts) {
  convert::imported_samples in = test_signal(5);
  // One sample gets an imaginary part, so the im column is checked with both zero and non-zero
  // values.
  in.samples[2] = {0.5L, -0.25L};
  const signals::tipo_secuencia seq = sequence_from(in);
  const std::string table = convert::sequence_table(seq);
  // Nine characters cover the header, its line end and the minus sign of the first index, -20.
  EXPECT_EQ(table.substr(0, 9), "n,re,im\n-");
  const auto back = convert::read_sequence_table(table, {});
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.value->first_index, -20);
  ASSERT_EQ(back.value->samples.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) {
    // The expected value is fetched from the sequence, not from the input, so any rounding on the
    // way into the sequence does not count against the table.
    const common::complex z = signals::fetch_sample(seq, static_cast<std::int32_t>(-20 + k));
    EXPECT_EQ(back.value->samples[k], std::complex<long double>(z.R, z.I)) << k;
  }
}

// Each table breaks one rule: the header, the step of n (2 follows 0), a whole n, or the size of a
// value. An empty im cell under an im header gets the same message as a value beyond 1e38.
TEST_F(SequenceConversion, TablesThatAreNoSequenceAreRefused) {
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {"x,y\n1,2\n", "header n,re,im"},
      {"n,re\n0,1\n2,1\n", "n must count up by one (1 expected)"},
      {"n,re\n0.5,1\n", "not a whole number"},
      {"n,re,im\n0,1,2e38\n", "within 1e38"},
      {"n,re,im\n0,1,\n", "within 1e38"},
  };
  for (const auto& c : cases) {
    const auto t = convert::read_sequence_table(c.text, {});
    ASSERT_FALSE(t.ok()) << c.text;
    EXPECT_NE(t.error.find(c.says), std::string::npos) << t.error;
  }
  std::string long_table = "n,re\n";
  for (int n = 0; n < 2000; ++n) long_table += std::to_string(n) + ",0\n";
  const auto refused = convert::read_sequence_table(long_table, {});
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error.find("2000 samples"), std::string::npos) << refused.error;
  // Naming a stretch makes the refused table readable. Its first index is the n of the first row
  // taken, 100, not 0.
  const auto stretch = convert::read_sequence_table(long_table, {100, 50});
  ASSERT_TRUE(stretch.ok()) << stretch.error;
  EXPECT_EQ(stretch.value->first_index, 100);
}

// Indices run from -512 to 512. Without a given start, 513 samples sit at 0 to 512, but 514 would
// end at 513 and so begin at -512. A table's first index is used unless an initial one overrides
// it; 503 + 9 = 512 fits, 504 + 9 = 513 is refused.
TEST_F(SequenceConversion, PlacesSamplesWhereTheyFit) {
  const struct {
    std::size_t count;
    std::optional<std::int32_t> table_first, initial;
    std::int32_t inicial;  // 9999: refused
  } cases[] = {
      {513, {}, {}, 0},       {514, {}, {}, -512},   {1025, {}, {}, -512}, {10, 7, {}, 7},
      {10, 7, -3, -3},        {10, 510, {}, 9999},   {10, {}, 503, 503},   {10, {}, 504, 9999},
  };
  for (const auto& c : cases) {
    convert::imported_samples in;
    in.samples.assign(c.count, {1.0L, 0.0L});
    in.first_index = c.table_first;
    const auto seq = convert::sequence_of(in, c.initial, "");
    if (c.inicial == 9999) {
      ASSERT_FALSE(seq.ok()) << c.count;
      EXPECT_NE(seq.error.find("give --initial"), std::string::npos);
      continue;
    }
    ASSERT_TRUE(seq.ok()) << seq.error;
    EXPECT_EQ(seq.value->inicial, c.inicial);
    EXPECT_EQ(seq.value->nmuestras, static_cast<std::int32_t>(c.count));
  }
}

TEST_F(SequenceConversion, ChosenChannelOrTheMeanOfAll) {
  // A stereo file: left k / 8, right -k / 16.
  std::vector<float> frames;
  // Eighths and sixteenths are exact in binary, so the checks below can ask for equality.
  for (int k = 0; k < 8; ++k) {
    frames.push_back(k / 8.0f);
    frames.push_back(-k / 16.0f);
  }
  write_sound(at("st.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, frames);

  // Channels count from 1, so 2 is the right one, and its frame 4 holds -4 / 16 = -0.25.
  const auto right = convert::read_audio_file(at("st.wav"), {{}, 2});
  ASSERT_TRUE(right.ok()) << right.error;
  EXPECT_EQ(right.value->samples[4], -0.25L);
  // Start 2 and length 3 with no channel named: frames 2 to 4, each the mean of both sides. The
  // first is (0.25 - 0.125) / 2 = 0.0625.
  const auto mixed = convert::read_audio_file(at("st.wav"), {{{2}, {3}}, {}});
  ASSERT_TRUE(mixed.ok()) << mixed.error;
  ASSERT_EQ(mixed.value->samples.size(), 3u);
  EXPECT_EQ(mixed.value->samples[0], (2 / 8.0L - 2 / 16.0L) / 2);
  const auto missing = convert::read_audio_file(at("st.wav"), {{}, 3});
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error.find("has 2 channels; --channel=3"), std::string::npos) << missing.error;
}

TEST_F(SequenceConversion, FlacIsReadLikeWav) {
  std::vector<short> pcm(2000);
  // The remainder keeps the values between -2000 and 1999, well inside a short.
  for (std::size_t k = 0; k < pcm.size(); ++k) pcm[k] = static_cast<short>(k * 7 % 4000 - 2000);
  write_sound(at("x.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, pcm);

  const auto whole = convert::read_audio_file(at("x.flac"), {});
  ASSERT_FALSE(whole.ok());
  EXPECT_NE(whole.error.find("has 2000 samples"), std::string::npos) << whole.error;
  // Start 975 plus 1025 is exactly 2000, the longest stretch allowed, ending on the last sample.
  // Sample 975 is 6825 % 4000 - 2000 = 825.
  const auto part = convert::read_audio_file(at("x.flac"), {{{975}, {1025}}, {}});
  ASSERT_TRUE(part.ok()) << part.error;
  ASSERT_EQ(part.value->samples.size(), 1025u);
  EXPECT_FALSE(part.value->scaled);  // a foreign file keeps the usual -1..1 scale
  EXPECT_EQ(part.value->samples[0], pcm[975] / 32768.0L);
}

TEST_F(SequenceConversion, SaveRenewsTheDirectoryAsTheLaboratoryDoes) {
  signals::tipo_secuencia first = sequence_from(test_signal());
  signals::tipo_secuencia other = sequence_from(test_signal(3));
  ASSERT_EQ(convert::save_laboratory_sequence(at("voz.sec"), first, false, fixed_clock), std::nullopt);
  ASSERT_EQ(convert::save_laboratory_sequence(at("otra.sec"), other, false, fixed_clock), std::nullopt);

  const std::string before = contents_of("VOZ.SEC");
  // The name differs from the first save only in case and must still count as the same file. The
  // bytes taken before show that a refusal leaves it untouched.
  const auto again = convert::save_laboratory_sequence(at("VOZ.SEC"), other, false, fixed_clock);
  ASSERT_TRUE(again.has_value());
  EXPECT_NE(again->find("give --force"), std::string::npos);
  EXPECT_EQ(contents_of("VOZ.SEC"), before);

  // Permission to replace is the third argument. The old entry must be taken out as the new one is
  // added, or the listing would hold three records.
  ASSERT_EQ(convert::save_laboratory_sequence(at("Voz.SEC"), other, true, fixed_clock), std::nullopt);
  const signals::directory_contents listing = signals::load_directory(at("secuens.dir"));
  ASSERT_EQ(listing.code, platform::dos_ok);
  ASSERT_EQ(listing.records.size(), 2u);
  EXPECT_EQ(listing.records[0].name.str(), "OTRA    .SEC");
  EXPECT_EQ(listing.records[1].name.str(), "VOZ     .SEC");  // renewed: moved to the end
  EXPECT_EQ(listing.records[1].date.str(), "Jueves 15-1-2026");
  EXPECT_EQ(listing.records[1].comment.str(), "prueba");

  const auto read_back = convert::read_laboratory_sequence(at("VOZ.SEC"));
  ASSERT_TRUE(read_back.ok()) << read_back.error;
  // The first save had 61 samples and the replacement has 3, so the count proves that the contents
  // changed and not just the listing.
  EXPECT_EQ(read_back.value->nmuestras, 3);
  EXPECT_EQ(read_back.value->inicial, -20);
  EXPECT_EQ(entries().size(), 3u);  // VOZ.SEC, OTRA.SEC, SECUENS.DIR: no temporary left
}

// The names fail for a stem over eight characters, a space, an empty stem and a wildcard. The
// check comes before any writing, so not even a directory file may appear.
TEST_F(SequenceConversion, NamesTheLaboratoryCannotKeepAreRefused) {
  signals::tipo_secuencia seq = sequence_from(test_signal(3));
  for (const char* name : {"nombre_largo.sec", "a b.sec", ".sec", "voz*.sec"}) {
    const auto refused = convert::save_laboratory_sequence(at(name), seq, false, fixed_clock);
    ASSERT_TRUE(refused.has_value()) << name;
    EXPECT_NE(refused->find("1 to 8"), std::string::npos) << *refused;
  }
  EXPECT_EQ(entries().size(), 0u);
}

}  // namespace
