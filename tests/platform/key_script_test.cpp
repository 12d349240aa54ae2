/*
 * Checks the parser that turns a key script into a list of events: keys, dump requests, waits and
 * special key combinations. The events keep the order of the text, and key words pair a scan code
 * with a character. A malformed script is reported through the error string, which starts with the
 * line number and is empty on success, so the tests look at it before they use the events.
 */
#include "platform/key_script.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/bios_keys.h"

namespace platform {
namespace {

// The key words of a script whose events are all keys.
std::vector<key_word> words_of(const key_script& script) {
  std::vector<key_word> words;
  for (const script_event& event : script.events) {
    const auto* key = std::get_if<script_key>(&event);
    // The ASSERT macros return without a value and cannot be used in this function, so the failure
    // is recorded and the null pointer is stepped over below.
    EXPECT_NE(key, nullptr);
    if (key) words.push_back(key->word);
  }
  return words;
}

TEST(KeyScript, TypesCharactersAndNamedKeys) {
  struct row {
    const char* script;
    std::vector<key_word> words;
  };
  // A capital has the scan code of its key, so "Z" is 0x2C with another character. Function keys
  // are not numbered in one run: F10 is 68 but F12 is 134. The ñ arrives as UTF-8 and becomes code
  // 164 with scan code 0. Line ends type nothing, so Enter has to be written out, and "#" starts a
  // comment only at the beginning of a line.
  const std::vector<row> rows = {
      {"aZ1", {make_key(0x1E, 'a'), make_key(0x2C, 'Z'), make_key(0x02, '1')}},
      {"<Enter><esc><TAB><Bksp><Space>", {keys::enter, keys::escape, keys::tab, keys::backspace, keys::space}},
      {"<F1><f10><F12>", {extended_key(59), extended_key(68), extended_key(134)}},
      {"<Alt+G><alt+s>", {extended_key(34), extended_key(31)}},
      {"<Up><Down><Left><Right><Home><End><PgUp><PgDn><Ins><Del>",
       {extended_key(72), extended_key(80), extended_key(75), extended_key(77), extended_key(71),
        extended_key(79), extended_key(73), extended_key(81), extended_key(82), extended_key(83)}},
      {"<Ctrl+Left><Ctrl+Right>", {extended_key(115), extended_key(116)}},
      {"<lt>>", {make_key(0x33, '<'), make_key(0x34, '>')}},
      {"ñ", {make_key(0, 164)}},
      {"a\nb\r\nc", {make_key(0x1E, 'a'), make_key(0x30, 'b'), make_key(0x2E, 'c')}},
      {"# a comment line\nx # not a comment", {make_key(0x2D, 'x'), keys::space, make_key(0x04, '#'),
                                               keys::space, make_key(0x31, 'n'), make_key(0x18, 'o'),
                                               make_key(0x14, 't'), keys::space, make_key(0x1E, 'a'),
                                               keys::space, make_key(0x2E, 'c'), make_key(0x18, 'o'),
                                               make_key(0x32, 'm'), make_key(0x32, 'm'), make_key(0x12, 'e'),
                                               make_key(0x31, 'n'), make_key(0x14, 't')}},
  };
  for (const row& r : rows) {
    const key_script script = parse_key_script(r.script);
    ASSERT_EQ(script.error, "") << r.script;
    EXPECT_EQ(words_of(script), r.words) << r.script;
  }
}

TEST(KeyScript, DirectivesAndRequestsKeepTheirPlace) {
  const key_script script = parse_key_script("a<screen><attrs><CtrlAlt><PrtSc>b");
  ASSERT_EQ(script.error, "");
  // Stops the test on a wrong count, because the indexing below would run past the end.
  ASSERT_EQ(script.events.size(), 6u);
  EXPECT_TRUE(std::holds_alternative<script_key>(script.events[0]));
  EXPECT_TRUE(std::holds_alternative<script_dump_screen>(script.events[1]));
  EXPECT_TRUE(std::holds_alternative<script_dump_attrs>(script.events[2]));
  EXPECT_TRUE(std::holds_alternative<script_ctrl_alt>(script.events[3]));
  EXPECT_TRUE(std::holds_alternative<script_print_screen>(script.events[4]));
  EXPECT_TRUE(std::holds_alternative<script_key>(script.events[5]));
}

TEST(KeyScript, WaitsTakeTheirMilliseconds) {
  // The keys take places 0 and 2, the waits 1, 3 and 4. Zero and 600000 are the two ends of the
  // accepted range.
  const key_script script = parse_key_script("a<wait=250>b<WAIT=0><wait=600000>");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.events.size(), 5u);
  ASSERT_TRUE(std::holds_alternative<script_wait>(script.events[1]));
  EXPECT_EQ(std::get<script_wait>(script.events[1]).milliseconds, 250u);
  EXPECT_EQ(std::get<script_wait>(script.events[3]).milliseconds, 0u);
  EXPECT_EQ(std::get<script_wait>(script.events[4]).milliseconds, 600000u);
  // Refused are a missing number, a trailing letter, a sign, a blank, one millisecond above the
  // limit and a number too large for 64 bits.
  for (const char* text : {"ok\n<wait=>", "ok\n<wait=12a>", "ok\n<wait=-5>", "ok\n<wait= 5>", "ok\n<wait=600001>",
                           "ok\n<wait=99999999999999999999>"}) {
    const key_script bad = parse_key_script(text);
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the message begins with this text.
    EXPECT_EQ(bad.error.rfind("line 2: <wait=MS>", 0), 0u) << text << " gave " << bad.error;
  }
}

TEST(KeyScript, MalformedScriptsNameTheirLine) {
  // The F keys here lie just outside 1 to 12. The byte C3 opens a UTF-8 sequence that "(" cannot
  // continue, and the euro sign is valid UTF-8 but has no place in code page 437.
  for (const char* text : {"ok\n<Nonsense>", "ok\n<Enter", "ok\n<F13>", "ok\n<F0>", "ok\n\xC3(", "ok\n€"}) {
    const key_script script = parse_key_script(text);
    EXPECT_EQ(script.error.rfind("line 2: ", 0), 0u) << text << " gave " << script.error;
  }
}

}  // namespace
}  // namespace platform
