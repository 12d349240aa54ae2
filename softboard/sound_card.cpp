#include "softboard/sound_card.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace softboard {
namespace {

constexpr std::string_view dummy_driver = "dummy";
constexpr float noise_level = 0.5f;
constexpr double longest_buffer_seconds = 0.008;

// The capture may run ahead of the output by this many buffers before its surplus is
// dropped, which bounds the latency of the input.
constexpr std::size_t input_backlog_buffers = 2;

// SDL's disk driver reads the capture from a file and paces both devices by sleeps of their
// own threads: its input is no live source, so none of it is dropped and a late part is
// waited for (up to this long), and the filter sees every sample in order however the two
// threads are scheduled.
constexpr std::string_view file_driver = "disk";
constexpr Uint32 longest_file_wait_ms = 500;

std::string current_driver() {
  const char* name = SDL_GetCurrentAudioDriver();
  return name != nullptr ? name : "";
}

bool start_audio(bool dummy) {
  if (dummy) setenv("SDL_AUDIODRIVER", std::string(dummy_driver).c_str(), 1);
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

}  // namespace

sound_card::~sound_card() {
  stop();
  if (audio_initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // SDL keeps state of its own (its threads' error buffers among it) until SDL_Quit; the
  // board is its only user unless something else started a part of it.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::size_t sound_card::buffer_for(int rate) {
  std::size_t samples = 16;
  while (static_cast<double>(samples * 2) <= longest_buffer_seconds * rate) samples *= 2;
  return samples;
}

bool sound_card::open_output(SDL_AudioSpec& wanted, std::string& reason) {
  for (const bool dummy : {false, true}) {
    if (dummy && current_driver() == dummy_driver) break;
    if (dummy && audio_initialised_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      audio_initialised_ = false;
    }
    if (!audio_initialised_) audio_initialised_ = start_audio(dummy);
    if (!audio_initialised_) continue;
    SDL_AudioSpec got{};
    output_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (output_ != 0) return true;
  }
  reason = std::string("No sound output, not even SDL's dummy driver: ") + SDL_GetError();
  return false;
}

bool sound_card::start(std::unique_ptr<board_program> program, double rate_hz, double cutoff_hz,
                       std::string& reason) {
  stop();
  program_ = std::move(program);
  rate_ = static_cast<int>(std::lround(rate_hz));
  buffer_ = buffer_for(rate_);
  reconstruction_ = std::make_unique<reconstruction_filter>(cutoff_hz, rate_hz);
  input_.assign(buffer_, 0.0f);
  captured_.skip(captured_.available());
  input_primed_ = false;
  callbacks_ = 0;
  shortfalls_ = 0;
  longest_ms_ = 0;
  longest_gap_ms_ = 0;
  last_callback_ = 0;

  SDL_AudioSpec wanted{};
  wanted.freq = rate_;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = static_cast<Uint16>(buffer_);
  wanted.userdata = this;
  wanted.callback = play_callback;
  if (!open_output(wanted, reason)) return false;
  driver_ = current_driver();
  if (program_->wants_input() && driver_ != dummy_driver) {
    wanted.callback = capture_callback;
    SDL_AudioSpec got{};
    capture_ = SDL_OpenAudioDevice(nullptr, 1, &wanted, &got, 0);
  }
  if (capture_ != 0) SDL_PauseAudioDevice(capture_, 0);
  SDL_PauseAudioDevice(output_, 0);
  return true;
}

void sound_card::stop() {
  if (capture_ != 0) SDL_CloseAudioDevice(capture_);
  if (output_ != 0) SDL_CloseAudioDevice(output_);
  capture_ = output_ = 0;
}

sound_stats sound_card::stats() const {
  sound_stats s;
  s.buffer_samples = buffer_;
  s.buffer_ms = rate_ > 0 ? 1000.0 * static_cast<double>(buffer_) / rate_ : 0;
  s.callbacks = callbacks_;
  s.input_shortfalls = shortfalls_;
  s.longest_callback_ms = longest_ms_;
  s.longest_gap_ms = longest_gap_ms_;
  return s;
}

void sound_card::play_callback(void* self, Uint8* stream, int bytes) {
  static_cast<sound_card*>(self)->render(reinterpret_cast<float*>(stream),
                                         static_cast<std::size_t>(bytes) / sizeof(float));
}

void sound_card::capture_callback(void* self, Uint8* stream, int bytes) {
  auto* card = static_cast<sound_card*>(self);
  card->captured_.push(reinterpret_cast<const float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
}

void sound_card::fill_input(std::size_t count) {
  if (capture_ == 0) {
    for (std::size_t k = 0; k < count; ++k) {
      noise_state_ = noise_state_ * 6364136223846793005ull + 1442695040888963407ull;
      const double uniform = static_cast<double>(noise_state_ >> 40) / static_cast<double>(1ull << 24);
      input_[k] = noise_level * static_cast<float>(2.0 * uniform - 1.0);
    }
    return;
  }
  const std::size_t backlog = captured_.available();
  const bool from_file = driver_ == file_driver;
  // Silence until the capture is a buffer ahead of the request, which absorbs the jitter
  // between the two devices' threads: the start, not an underrun.
  if (!input_primed_) input_primed_ = backlog >= count + buffer_;
  if (!from_file && backlog > count + input_backlog_buffers * buffer_)
    captured_.skip(backlog - count - input_backlog_buffers * buffer_);
  std::size_t got = input_primed_ ? captured_.pop(input_.data(), count) : 0;
  if (input_primed_ && from_file) {
    for (const Uint32 since = SDL_GetTicks(); got < count && SDL_GetTicks() - since < longest_file_wait_ms;) {
      SDL_Delay(1);
      got += captured_.pop(input_.data() + got, count - got);
    }
  }
  std::fill(input_.begin() + static_cast<std::ptrdiff_t>(got), input_.begin() + static_cast<std::ptrdiff_t>(count), 0.0f);
  if (input_primed_ && got < count) shortfalls_ += count - got;
}

void sound_card::render(float* out, std::size_t count) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const auto ms_since = [](Uint64 from, Uint64 to) {
    return 1000.0 * static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
  };
  if (last_callback_ != 0 && ms_since(last_callback_, start) > longest_gap_ms_)
    longest_gap_ms_ = ms_since(last_callback_, start);
  last_callback_ = start;
  for (std::size_t done = 0; done < count;) {
    const std::size_t part = std::min(count - done, input_.size());
    const std::span<float> chunk(out + done, part);
    const bool input = program_->wants_input();
    if (input) fill_input(part);
    program_->render(chunk, std::span<const float>(input_.data(), input ? part : 0));
    for (float& sample : chunk) sample = std::clamp(sample, -1.0f, 1.0f);  // the converter's range
    played_.push(chunk.data(), part);
    reconstruction_->run(chunk);
    done += part;
  }
  ++callbacks_;
  const double ms = ms_since(start, SDL_GetPerformanceCounter());
  if (ms > longest_ms_) longest_ms_ = ms;
}

}  // namespace softboard
