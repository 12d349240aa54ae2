/*
 * Checks how the keyboard hands scripted keys to a program, either as whole key words or one
 * character at a time. Peeking moves a key from the script into the type-ahead buffer, and reading
 * removes it.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "support/headless_machine.h"

namespace platform {
namespace {

using test_support::HeadlessMachine;
using test_support::program_ended;

TEST(Keyboard, ExtendedKeyReadsAsZeroThenScanCode) {
  HeadlessMachine hm("<F3>x");
  Keyboard& kb = hm.machine.keyboard;
  EXPECT_EQ(kb.read_char(), 0);
  EXPECT_TRUE(kb.key_pressed());  // the scan code is waiting
  EXPECT_EQ(kb.read_char(), 61);
  EXPECT_EQ(kb.read_char(), 'x');
}

TEST(Keyboard, PeekHandsOverOneKeyWithoutRemovingIt) {
  HeadlessMachine hm("ab");
  Keyboard& kb = hm.machine.keyboard;
  EXPECT_EQ(key_char(kb.bios_peek()), 'a');
  EXPECT_EQ(key_char(kb.bios_peek()), 'a');
  EXPECT_EQ(key_char(kb.bios_read()), 'a');
  EXPECT_EQ(key_char(kb.bios_read()), 'b');
  EXPECT_EQ(kb.bios_peek(), 0);
}

TEST(Keyboard, FlushDropsOnlyKeysAlreadyTyped) {
  HeadlessMachine hm("abc");
  Keyboard& kb = hm.machine.keyboard;
  kb.bios_peek();  // 'a' is now in the type-ahead buffer
  // Only 'a' has left the script by now, so 'b' and 'c' survive the flush.
  kb.flush();
  EXPECT_EQ(key_char(kb.bios_read()), 'b');
}

TEST(Keyboard, ReadingPastTheScriptEndsTheProgramWithCode3) {
  HeadlessMachine hm("q");
  Keyboard& kb = hm.machine.keyboard;
  kb.bios_read();
  try {
    // The machine's exit reaches the test as a program_ended exception, so it can be caught here.
    kb.bios_read();
    FAIL() << "read past the script";
  } catch (const program_ended& end) {
    EXPECT_EQ(end.code, 3);
  }
  EXPECT_EQ(hm.dump.str().size(), 25u * 81u + 1u) << "25 blank screen lines and one empty line";
}

TEST(Keyboard, CtrlAltRunsTheHookAtTheNextReadAndNotInsideItself) {
  HeadlessMachine hm("<CtrlAlt><CtrlAlt>ab");
  Keyboard& kb = hm.machine.keyboard;
  int runs = 0;
  std::uint8_t read_in_hook = 0;
  kb.ctrl_alt_hook = [&] {
    ++runs;
    read_in_hook = kb.read_char();  // the key that closes the box; the next CtrlAlt is ignored
  };
  // This read meets the first CtrlAlt and runs the hook. The hook's own read passes over the
  // second one and takes 'a', which leaves 'b' for the outer read.
  EXPECT_EQ(kb.read_char(), 'b');
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(read_in_hook, 'a');
}

}  // namespace
}  // namespace platform
