// Which bytes reach libsndfile: WAV files whose chunks fit and FLAC files, nothing else.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "convert/sound_container.h"

namespace {

// Builds small sound files in memory, from little-endian sizes up to chunks and a whole RIFF file,
// and passes their bytes to check_sound_container. Each case expects acceptance or a fragment of
// the refusal, so broken sizes and names can be tried without files on disk.
std::string le32(std::uint32_t v) {
  return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff), static_cast<char>(v >> 16 & 0xff),
          static_cast<char>(v >> 24)};
}

// The size written is the true one unless said gives another, which is how a chunk claims more
// than it holds. Odd contents get a zero byte that the size leaves out: "voz" says 3 and takes 4.
std::string chunk(const std::string& name, const std::string& contents, std::uint32_t said = 0xffffffff) {
  return name + le32(said == 0xffffffff ? static_cast<std::uint32_t>(contents.size()) : said) + contents +
         (contents.size() % 2 ? std::string(1, '\0') : "");
}

const std::string fmt = chunk("fmt ", std::string("\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00", 16));

// The RIFF size covers the four letters of WAVE and the chunks, but not the eight bytes before
// them.
std::string wav(const std::string& chunks) { return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A size past the end is tolerated for the data chunk but refused for others, such as junk
// claiming 500 bytes for 3.
TEST(SoundContainer, OnlyWholeWavAndFlacFilesGoToTheLibrary) {
  const std::string info = chunk("LIST", "INFO" + chunk("INAM", "voz") + chunk("ICMT", "de prueba"));
  const struct {
    std::string file;
    const char* says;  // empty: accepted
  } cases[] = {
      {wav(fmt + chunk("data", std::string(8, '\1'))), ""},
      {wav(fmt + info + chunk("data", std::string(8, '\1'))), ""},
      {wav(fmt + chunk("data", std::string(8, '\1'), 1000)), ""},  // a recording cut short
      {"fLaC" + std::string(30, '\0'), ""},
      {wav(fmt + chunk("LIST", "INFO" + chunk("INAM", "voz", 4000)) + chunk("data", "")), "runs past its list"},
      {wav(fmt + chunk("LIST", std::string("IN\xff\xff", 4))), "list without a type"},
      {wav(fmt + chunk("junk", "abc", 500)), "runs past the end of the file"},
      {wav(fmt + std::string("\x01\x02\x03\x04\x00\x00\x00\x00", 8)), "has no name"},
      {"RIFF" + le32(4) + "AVI ", "not a WAV or FLAC file"},
      {std::string("ID3\x03\x00\x00\x00\x00\x00\x00\xff\xfb", 12), "not a WAV or FLAC file"},
      {"", "not a WAV or FLAC file"},
  };
  for (const auto& c : cases) {
    const auto checked = convert::check_sound_container(bytes(c.file));
    // Acceptance is tested apart because an empty fragment would be found in any error text.
    if (std::string(c.says).empty()) {
      EXPECT_TRUE(checked.ok()) << checked.error;
    } else {
      ASSERT_FALSE(checked.ok()) << c.says;
      EXPECT_NE(checked.error.find(c.says), std::string::npos) << checked.error;
    }
  }
}

}  // namespace
