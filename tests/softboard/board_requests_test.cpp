// The requests of APL.BAT on the board's channel.
#include <gtest/gtest.h>

#include "softboard/board_requests.h"

namespace {

using namespace softboard;

// Checks which request names are accepted and how a name travels together with its block of
// samples. Names must match whole and in capitals, and DEMO needs a number within 1 to 6. Encoding
// and decoding are tested as a pair, with decoding as the step that refuses a wrong combination.
TEST(BoardRequests, TheBatchArgumentsAndNothingElse) {
  struct row {
    const char* name;
    bool known;
    request_kind kind;
    int demonstration;
  };
  const row rows[] = {{"GEN", true, request_kind::gen, 0},    {"SEQ", true, request_kind::seq, 0},
                      {"FIL", true, request_kind::fil, 0},    {"COEFS", true, request_kind::coefs, 0},
                      {"DEMO1", true, request_kind::demo, 1}, {"DEMO6", true, request_kind::demo, 6},
                      {"STOP", true, request_kind::stop, 0},  {"DEMO0", false, {}, 0},
                      {"DEMO7", false, {}, 0},               {"DEMO", false, {}, 0},
                      {"gen", false, {}, 0},                 {"", false, {}, 0}};
  for (const row& r : rows) {
    const auto request = parse_request_name(r.name);
    ASSERT_EQ(request.has_value(), r.known) << r.name;
    // A refused name yields no value to read; the kind and number in its row are only fillers.
    if (!request) continue;
    EXPECT_EQ(request->kind, r.kind) << r.name;
    EXPECT_EQ(request->demonstration, r.demonstration) << r.name;
  }
}

// GEN and SEQ must carry a block and the others must not. A bare "GEN" lacks the end of name that
// encode_request adds.
TEST(BoardRequests, SamplesTravelWithGenAndSeqOnly) {
  const std::string block(2054, '\x01');
  const auto seq = decode_request(encode_request("SEQ", block));
  ASSERT_TRUE(seq);
  EXPECT_EQ(seq->kind, request_kind::seq);
  EXPECT_EQ(seq->block, block);
  EXPECT_FALSE(decode_request(encode_request("GEN", ""))) << "GEN without its block";
  EXPECT_FALSE(decode_request(encode_request("FIL", block))) << "a block where none belongs";
  EXPECT_FALSE(decode_request("GEN")) << "no end of name";
  const auto demo = decode_request(encode_request("DEMO3", ""));
  ASSERT_TRUE(demo);
  EXPECT_EQ(demo->demonstration, 3);
}

}  // namespace
