#include "platform/terminal_key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace platform {
namespace {

using input = terminal_input;
using decoded = decoded_input;

input key(key_word word) { return input::key(word); }
input ext(std::uint8_t scan_code) { return input::key(extended_key(scan_code)); }
const decoded sixel_answer = device_attributes{true};
const decoded plain_answer = device_attributes{false};

std::string shown(const std::vector<decoded>& records) {
  std::string text;
  char buffer[16];
  for (const decoded& record : records) {
    if (const auto* answer = std::get_if<device_attributes>(&record)) {
      text += answer->sixel ? "DA+sixel " : "DA ";
      continue;
    }
    const input& in = std::get<input>(record);
    if (in.what == input::kind::ctrl_alt) {
      text += "CtrlAlt ";
    } else if (in.what == input::kind::print_screen) {
      text += "PrtSc ";
    } else {
      std::snprintf(buffer, sizeof buffer, "%04X ", in.word);
      text += buffer;
    }
  }
  return text;
}

struct byte_case {
  std::string bytes;
  std::vector<decoded> expected;
};

// Every row arrives in one read; a trailing unfinished sequence is then left to time out.
TEST(TerminalKeyDecoder, DecodesByteStringsIntoKeyRecords) {
  const std::vector<byte_case> cases = {
      // Printable ASCII with the scan codes of the US keyboard.
      {"a", {key(0x1E61)}},
      {"A", {key(0x1E41)}},
      {"1", {key(0x0231)}},
      {" ", {key(keys::space)}},
      {"~", {key(0x297E)}},
      // Control keys; Enter, Tab and Backspace in both of their forms.
      {"\r", {key(keys::enter)}},
      {"\n", {key(keys::enter)}},
      {"\t", {key(keys::tab)}},
      {"\x7f", {key(keys::backspace)}},
      {"\x08", {key(keys::backspace)}},
      {"\x01", {key(0x1E01)}},
      {"\x03", {key(0x2E03)}},
      {"\x1a", {key(0x2C1A)}},
      {std::string(1, '\0'), {}},
      // UTF-8 to code page 437.
      {"ñ", {key(164)}},
      {"Ñ", {key(165)}},
      {"é", {key(130)}},
      {"☺", {key(0x0001)}},
      {"€", {}},
      {"\xC0\x80", {}},
      {"\xE0\x80\x80", {}},
      {"\xED\xA0\x80", {}},
      {"\xE2\x82" "a", {key(0x1E61)}},
      // 8-bit meta (xterm's Alt outside UTF-8): a byte with bit 7 set that begins no UTF-8
      // character is Alt and its lower seven bits, whether it is cut short, left to time out
      // or never a lead byte; bytes that are no Alt key type nothing.
      {"\xE7", {ext(34)}},
      {"\xC7", {ext(34)}},
      {"\xF4", {ext(20)}},
      {"\xE1" "x", {ext(30), key(0x2D78)}},
      {"\xE7\xF2", {ext(34), ext(19)}},
      {"\xB1", {ext(120)}},
      {"\xFA", {ext(44)}},
      {"\xC3" "a", {ext(46), key(0x1E61)}},
      {"\xA1", {}},
      // Escape alone and the Alt prefix.
      {"\x1b", {key(keys::escape)}},
      {"\x1b\x1b", {key(keys::escape), key(keys::escape)}},
      {"\x1b\r", {key(keys::escape), key(keys::enter)}},
      {"\x1b!", {key(keys::escape), key(0x0221)}},
      {"\x1b" "a", {ext(30)}},
      {"\x1bG", {ext(34)}},
      {"\x1bg", {ext(34)}},
      {"\x1br", {ext(19)}},
      {"\x1bt", {ext(20)}},
      {"\x1bs", {ext(31)}},
      {"\x1b" "d", {ext(32)}},
      {"\x1bi", {ext(23)}},
      {"\x1b" "1", {ext(120)}},
      {"\x1b" "0", {ext(129)}},
      {"\x1b=", {ext(131)}},
      {"\x1bO", {ext(24)}},
      // Cursor keys: normal and application mode, with modifiers.
      {"\x1b[A", {ext(scan::up)}},
      {"\x1bOA", {ext(scan::up)}},
      {"\x1b[B", {ext(scan::down)}},
      {"\x1b[C", {ext(scan::right)}},
      {"\x1b[D", {ext(scan::left)}},
      {"\x1b[1;5D", {ext(scan::ctrl_left)}},
      {"\x1b[1;5C", {ext(scan::ctrl_right)}},
      {"\x1bO5D", {ext(scan::ctrl_left)}},
      {"\x1bOd", {ext(scan::ctrl_left)}},
      {"\x1bOc", {ext(scan::ctrl_right)}},
      {"\x1b[1;2A", {ext(scan::up)}},
      {"\x1b[a", {ext(scan::up)}},
      {"\x1b[1;3A", {ext(152)}},
      {"\x1b[1;9A", {ext(152)}},
      {"\x1b[1;7A", {}},
      // Home, End, Insert, Delete, PgUp, PgDn in their xterm, VT220 and rxvt forms.
      {"\x1b[H", {ext(scan::home)}},
      {"\x1bOH", {ext(scan::home)}},
      {"\x1b[1~", {ext(scan::home)}},
      {"\x1b[7~", {ext(scan::home)}},
      {"\x1b[F", {ext(scan::end)}},
      {"\x1bOF", {ext(scan::end)}},
      {"\x1b[4~", {ext(scan::end)}},
      {"\x1b[8~", {ext(scan::end)}},
      {"\x1b[2~", {ext(scan::insert)}},
      {"\x1b[3~", {ext(scan::del)}},
      {"\x1b[5~", {ext(scan::page_up)}},
      {"\x1b[6~", {ext(scan::page_down)}},
      {"\x1b[3;5~", {ext(147)}},
      {"\x1b[5^", {ext(132)}},
      {"\x1b[1;5H", {ext(119)}},
      {"\x1b[2$", {ext(scan::insert)}},
      // F1..F10 in the xterm, VT220 and Linux console forms, with modifiers.
      {"\x1bOP", {ext(scan::f1)}},
      {"\x1b[11~", {ext(scan::f1)}},
      {"\x1b[[A", {ext(scan::f1)}},
      {"\x1bOS", {ext(scan::f4)}},
      {"\x1b[14~", {ext(scan::f4)}},
      {"\x1b[[D", {ext(scan::f4)}},
      {"\x1b[15~", {ext(scan::f5)}},
      {"\x1b[[E", {ext(scan::f5)}},
      {"\x1b[17~", {ext(scan::f6)}},
      {"\x1b[21~", {ext(scan::f10)}},
      {"\x1b[1;2P", {ext(84)}},
      {"\x1bO2P", {ext(84)}},
      {"\x1b[1;3S", {ext(107)}},
      {"\x1b[21;5~", {ext(103)}},
      {"\x1b[Z", {ext(15)}},
      // The substitutes: F11 is Ctrl+Alt and F12 Print Screen, never keys.
      {"\x1b[23~", {input::ctrl_alt()}},
      {"\x1b[24~", {input::print_screen()}},
      {"\x1b[23;2~", {input::ctrl_alt()}},
      // The application keypad types its characters.
      {"\x1bOM", {key(keys::enter)}},
      {"\x1bOk", {key(0x0D2B)}},
      {"\x1bOp", {key(0x0B30)}},
      // Answers to the device-attributes request: attribute 4 is sixel graphics, wherever
      // it stands and however long the answer (longer than any key sequence).
      {"\x1b[?1;2c", {plain_answer}},
      {"\x1b[?62;4;22c", {sixel_answer}},
      {"\x1b[?4c", {sixel_answer}},
      {"\x1b[?62;22;4c", {sixel_answer}},
      {"\x1b[?6c", {plain_answer}},
      {"\x1b[?c", {plain_answer}},
      {"\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", {plain_answer}},
      {"\x1b[?65;1;2;3;4;6;9;15;16;17;18;21;22;28;29c", {sixel_answer}},
      {"\x1b[?62;14;44;40c", {plain_answer}},
      {"\x1b[?62;04c", {sixel_answer}},
      {"\x1b[?62;" + std::string(30, '4') + "c", {plain_answer}},
      {"\x1b[?62:4c", {}},
      {"\x1b[62;4c", {}},
      {"\x1b[>1;4c", {}},
      // Answers among keys, and keys that look like parts of an answer.
      {"a\x1b[?62;4c\r", {key(0x1E61), sixel_answer, key(keys::enter)}},
      {"\x1b[A\x1b[?1;2c\x1b[B", {ext(scan::up), plain_answer, ext(scan::down)}},
      {"\x1b[?62;4c\x1b", {sixel_answer, key(keys::escape)}},
      {"\x1b\x1b[?62;4c", {key(keys::escape), sixel_answer}},
      {"\x1b[?62;4\rc", {key(keys::enter), key(0x2E63)}},
      {"\x1b[?62;4c4c", {sixel_answer, key(0x0534), key(0x2E63)}},
      // Unknown sequences are swallowed whole.
      {"\x1b[200~", {}},
      {"\x1b[I", {}},
      {"\x1b[99~", {}},
      {"\x1b[2A", {}},
      {"\x1b[1;2;3A", {}},
      {"\x1b[<0;12;5M", {}},
      {"\x1b[1;99A", {}},
      {"\x1b[" + std::string(40, '1') + "~", {}},
      {"\x1b[[Z", {}},
      {"\x1bOz", {}},
      // Streams: sequences next to plain keys, and sequences cut short by a control byte.
      {"a\x1b[Ab", {key(0x1E61), ext(scan::up), key(0x3062)}},
      {"\x1b[A\x1b[B", {ext(scan::up), ext(scan::down)}},
      {"\x1b[99~x", {key(0x2D78)}},
      {"\x1b[1\rx", {key(keys::enter), key(0x2D78)}},
      {"\x1bO\x1b[A", {ext(24), ext(scan::up)}},
      {"\x1b[\x1b", {key(keys::escape)}},
  };
  for (const byte_case& c : cases) {
    TerminalKeyDecoder decoder;
    std::vector<decoded> got = decoder.feed(c.bytes, 1000);
    for (const decoded& late : decoder.expire(2000)) got.push_back(late);
    std::string printable;
    for (unsigned char b : c.bytes) {
      char hex[8];
      std::snprintf(hex, sizeof hex, b < 0x20 || b >= 0x7F ? "\\x%02X" : "%c", b);
      printable += hex;
    }
    EXPECT_EQ(shown(got), shown(c.expected)) << "bytes: " << printable;
  }
}

// The gap after ESC decides between Escape and a sequence; times are milliseconds.
struct timed_bytes {
  std::string bytes;  // empty: only expire at that time
  std::uint64_t at;
};
struct timing_case {
  const char* what;
  std::uint64_t timeout;
  std::vector<timed_bytes> steps;
  std::vector<decoded> expected;
};

TEST(TerminalKeyDecoder, EscapeIsToldFromSequencesByTheTimeout) {
  const std::uint64_t t = TerminalKeyDecoder::default_escape_timeout_ms;
  const std::vector<timing_case> cases = {
      {"lone ESC still waiting", t, {{"\x1b", 0}, {"", t - 1}}, {}},
      {"lone ESC after the timeout", t, {{"\x1b", 0}, {"", t}}, {key(keys::escape)}},
      {"a shorter timeout", 25, {{"\x1b", 100}, {"", 125}}, {key(keys::escape)}},
      {"sequence split over reads", t, {{"\x1b", 0}, {"[A", t - 1}}, {ext(scan::up)}},
      {"Alt+G within the timeout", t, {{"\x1b", 0}, {"g", t - 1}}, {ext(34)}},
      {"letter after the timeout", t, {{"\x1b", 0}, {"g", t}},
       {key(keys::escape), key(0x2267)}},
      {"gap counts from the last byte", t, {{"\x1b[1", 0}, {";5", t - 1}, {"C", 2 * t - 2}},
       {ext(scan::ctrl_right)}},
      {"stale CSI is dropped", t, {{"\x1b[", 0}, {"", t}, {"A", t + 1}}, {key(0x1E41)}},
      {"stale CSI dropped by a late byte", t, {{"\x1b[1;5", 0}, {"D", t}}, {key(0x2044)}},
      {"ESC O timing out is Alt+O", t, {{"\x1bO", 0}, {"", t}}, {ext(24)}},
      {"a lead byte timing out is 8-bit meta", t, {{"\xC3", 0}, {"", t}, {"\xB1", t + 1}}, {ext(46), ext(120)}},
      {"a UTF-8 character split over reads", t, {{"\xC3", 0}, {"\xB1", t - 1}}, {key(164)}},
      {"two Escapes apart", t, {{"\x1b", 0}, {"\x1b", t}, {"", 2 * t}},
       {key(keys::escape), key(keys::escape)}},
      {"answer split over reads", t, {{"\x1b[?6", 0}, {"2;", t - 1}, {"4c", 2 * t - 2}},
       {sixel_answer}},
      {"answer split in its introducer", t, {{"a\x1b", 0}, {"[?1;2cb", t - 1}},
       {key(0x1E61), plain_answer, key(0x3062)}},
      {"answer split inside a parameter", t, {{"\x1b[?62;1", 0}, {"4;22c", 1}},
       {plain_answer}},
      {"stale answer is dropped like any sequence", t, {{"\x1b[?62;4", 0}, {"", t}, {"c", t + 1}},
       {key(0x2E63)}},
  };
  for (const timing_case& c : cases) {
    TerminalKeyDecoder decoder(c.timeout);
    std::vector<decoded> got;
    for (const timed_bytes& step : c.steps) {
      const auto part = step.bytes.empty() ? decoder.expire(step.at)
                                           : decoder.feed(step.bytes, step.at);
      got.insert(got.end(), part.begin(), part.end());
    }
    EXPECT_EQ(shown(got), shown(c.expected)) << c.what;
  }
}

TEST(TerminalKeyDecoder, TimeLeftTellsHowLongToWaitForTheRestOfASequence) {
  TerminalKeyDecoder decoder(40);
  EXPECT_EQ(decoder.time_left(0), std::nullopt) << "nothing pending: wait for a key";
  decoder.feed("x", 0);
  EXPECT_EQ(decoder.time_left(5), std::nullopt);
  decoder.feed("\x1b", 100);
  EXPECT_EQ(decoder.time_left(100), 40u);
  EXPECT_EQ(decoder.time_left(130), 10u);
  EXPECT_EQ(decoder.time_left(170), 0u);
  decoder.feed("[A", 110);
  EXPECT_EQ(decoder.time_left(110), std::nullopt) << "the sequence is complete";
}

}  // namespace
}  // namespace platform
