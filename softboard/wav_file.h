// The WAV file that ONDARIA_BOARD_WAV names: what the board gives its converter, mono,
// 32-bit float, at the board's rate. Each program the board loads starts it afresh.
#pragma once

#include <sndfile.h>

#include <cstddef>
#include <string>

namespace softboard {

inline constexpr const char* wav_variable = "ONDARIA_BOARD_WAV";

class wav_file {
 public:
  wav_file() = default;
  ~wav_file() { close(); }
  wav_file(const wav_file&) = delete;
  wav_file& operator=(const wav_file&) = delete;

  // Truncates path and writes its header; false, with the reason, when it cannot.
  bool open(const std::string& path, int rate, std::string& reason);
  void write(const float* samples, std::size_t count);
  void close();
  bool is_open() const { return file_ != nullptr; }

 private:
  SNDFILE* file_ = nullptr;
};

}  // namespace softboard
