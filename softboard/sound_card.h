// The board's analog interface on the sound card, through SDL2's audio: an output at the
// board's rate (SDL converts to the device's), the reconstruction low-pass at Fc, and, for
// programs that want it, the capture device as the analog input, or white noise where there
// is none. What the converter is given is also kept for the WAV file, in a ring the board's
// loop empties.
//
// Without a usable sound device (a server, CI) it runs on SDL's dummy driver: the program
// still runs in real time, and the WAV file still gets what it plays.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "softboard/board_programs.h"
#include "softboard/reconstruction_filter.h"
#include "softboard/sample_ring.h"

namespace softboard {

struct sound_stats {
  std::size_t buffer_samples = 0;   // of one callback, at the board's rate
  double buffer_ms = 0;
  unsigned long long callbacks = 0;
  unsigned long long input_shortfalls = 0;  // samples the input had not delivered in time
  double longest_callback_ms = 0;           // the callback's own work
  double longest_gap_ms = 0;                // between the starts of two callbacks
};

class sound_card {
 public:
  sound_card() = default;
  ~sound_card();
  sound_card(const sound_card&) = delete;
  sound_card& operator=(const sound_card&) = delete;

  // Opens the devices for program at rate_hz (rounded to whole hertz) and starts it. False,
  // with the reason, when not even the dummy driver can be had.
  bool start(std::unique_ptr<board_program> program, double rate_hz, double cutoff_hz, std::string& reason);
  void stop();
  bool running() const { return output_ != 0; }

  // Runs f on the program with the callback held off.
  template <class F>
  void with_program(F f) {
    SDL_LockAudioDevice(output_);
    f(*program_);
    SDL_UnlockAudioDevice(output_);
  }
  board_program* program() { return program_.get(); }

  int rate() const { return rate_; }
  const std::string& driver() const { return driver_; }
  bool has_capture() const { return capture_ != 0; }
  // Samples given to the converter since the last call.
  std::size_t take_played(float* into, std::size_t count) { return played_.pop(into, count); }
  sound_stats stats() const;

  // The callback's buffer at a rate: the largest power of two within 8 ms, at least 16.
  static std::size_t buffer_for(int rate);

 private:
  static void play_callback(void* self, Uint8* stream, int bytes);
  static void capture_callback(void* self, Uint8* stream, int bytes);
  void render(float* out, std::size_t count);
  void fill_input(std::size_t count);
  bool open_output(SDL_AudioSpec& wanted, std::string& reason);

  std::unique_ptr<board_program> program_;
  std::unique_ptr<reconstruction_filter> reconstruction_;
  SDL_AudioDeviceID output_ = 0, capture_ = 0;
  int rate_ = 0;
  std::size_t buffer_ = 0;
  std::string driver_;
  sample_ring played_{2 * 19200};
  sample_ring captured_{19200};
  std::vector<float> input_;
  std::uint64_t noise_state_ = 0x9E3779B97F4A7C15ull;
  bool input_primed_ = false;  // the play callback's own
  std::atomic<unsigned long long> callbacks_{0}, shortfalls_{0};
  std::atomic<double> longest_ms_{0}, longest_gap_ms_{0};
  Uint64 last_callback_ = 0;  // the play callback's own
  bool audio_initialised_ = false;
};

}  // namespace softboard
