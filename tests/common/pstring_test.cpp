#include "common/pstring.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace {

using common::pstring;

// The record image: a length byte, then exactly Capacity characters, no padding.
static_assert(sizeof(pstring<78>) == 79 && alignof(pstring<78>) == 1);
static_assert(offsetof(pstring<78>, chars) == 1);
static_assert(sizeof(pstring<255>) == 256);

TEST(Pstring, KeepsTextUpToItsCapacity) {
  const pstring<5> fits("abc");
  EXPECT_EQ(fits.length, 3);
  EXPECT_EQ(fits.str(), "abc");
  const pstring<5> cut("abcdefgh");
  EXPECT_EQ(cut.length, 5);
  EXPECT_EQ(cut.view(), "abcde");
  EXPECT_EQ(pstring<5>().str(), "");
}

// Bytes from a file are taken as they are, including a length that does not fit.
TEST(Pstring, DamagedLengthReadsAsTheCapacity) {
  unsigned char image[6] = {200, 'v', 'w', 'x', 'y', 'z'};
  pstring<5> s;
  std::memcpy(&s, image, sizeof image);
  EXPECT_EQ(s.size(), 5u);
  EXPECT_EQ(s.str(), "vwxyz");
}

TEST(Pstring, HoldsCodePageBytesUnchanged) {
  const std::string text("\xA4\x00\xFF", 3);
  EXPECT_EQ(pstring<78>(text).str(), text);
}

}  // namespace
