#include "softboard/wav_file.h"

namespace softboard {

bool wav_file::open(const std::string& path, int rate, std::string& reason) {
  close();
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  file_ = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file_ == nullptr) {
    reason = "Cannot write " + path + ": " + sf_strerror(nullptr);
    return false;
  }
  // The header follows every write, so the file can be read while the board plays.
  sf_command(file_, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
  return true;
}

void wav_file::write(const float* samples, std::size_t count) {
  if (file_ != nullptr && count > 0) sf_write_float(file_, samples, static_cast<sf_count_t>(count));
}

void wav_file::close() {
  if (file_ != nullptr) sf_close(file_);
  file_ = nullptr;
}

}  // namespace softboard
