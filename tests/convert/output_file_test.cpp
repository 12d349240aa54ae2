// Outputs are written beside and put in place whole: a failed write leaves the old file and
// no temporary, an existing file is replaced only when asked.
#include <gtest/gtest.h>

#include "convert/output_file.h"
#include "platform/dos_test_directory.h"

namespace {

class OutputFile : public platform::DosTestDirectory {};

TEST_F(OutputFile, FailedWriteKeepsTheOldFile) {
  put("out.csv", "old");
  const convert::problem failed = convert::write_replacing(at("out.csv"), [](const std::string& temporary) {
    std::ofstream(temporary) << "half of the n";
    return convert::problem("disk full");
  });
  ASSERT_EQ(failed, convert::problem("disk full"));
  EXPECT_EQ(contents_of("out.csv"), "old");
  EXPECT_EQ(entries().size(), 1u);
  ASSERT_EQ(convert::write_text_replacing(at("out.csv"), "new"), std::nullopt);
  EXPECT_EQ(contents_of("out.csv"), "new");
  EXPECT_EQ(entries().size(), 1u);
}

TEST_F(OutputFile, ExistingOutputNeedsPermission) {
  EXPECT_EQ(convert::refuse_existing(at("none.wav"), false), std::nullopt);
  put("x.wav", "");
  ASSERT_TRUE(convert::refuse_existing(at("x.wav"), false).has_value());
  EXPECT_EQ(convert::refuse_existing(at("x.wav"), true), std::nullopt);
  EXPECT_TRUE(convert::refuse_existing(root_, true).has_value());  // a directory, never
}

TEST_F(OutputFile, ReadingStopsAtTheLimit) {
  put("big.csv", std::string(2000, 'x'));
  const auto refused = convert::read_file_bytes(at("big.csv"), 1000);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error.find("2000 bytes"), std::string::npos) << refused.error;
  EXPECT_TRUE(convert::read_file_bytes(at("big.csv"), 2000).ok());
  EXPECT_FALSE(convert::read_file_bytes(root_, 2000).ok());
}

}  // namespace
