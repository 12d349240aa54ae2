/*
 * Checks the frontend that runs without a display: keys come from a script, and dump directives
 * write the screen as text or as hex attributes. A directive is carried out when the program next
 * reads a key, or at shutdown if no key follows, so it shows what the program drew in answer to
 * the key before.
 */
#include "platform/headless_frontend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/headless_machine.h"

namespace platform {
namespace {

using test_support::HeadlessMachine;

void put(TextScreen& screen, int column, int row, std::uint8_t ch, std::uint8_t attr) {
  screen.video()[TextScreen::offset(column, row)] = ch;
  screen.video()[TextScreen::offset(column, row) + 1] = attr;
}

TEST(HeadlessFrontend, ScreenDumpShowsCodePage437AsUnicodeAndNulAsBlank) {
  TextScreen screen;
  put(screen, 0, 0, 0xC9, 0x1F);   // ╔
  put(screen, 1, 0, 'A', 0x07);
  put(screen, 79, 24, 0xA4, 0x70);  // ñ
  const std::string dump = screen_dump(screen);
  // Two cells are set and the other 78 hold NUL, which must come out as blanks to keep the line at
  // 80 columns.
  EXPECT_EQ(dump.substr(0, dump.find('\n')), "╔A" + std::string(78, ' '));
  EXPECT_TRUE(dump.ends_with(" ñ\n\n"));
  const std::string attrs = attribute_dump(screen);
  EXPECT_EQ(attrs.substr(0, 4), "1F07");
  EXPECT_EQ(attrs.substr(attrs.size() - 4), "70\n\n");
  // A row is 80 cells of two hex digits plus a line end, 161 characters; one empty line closes the
  // dump.
  EXPECT_EQ(attrs.size(), 25u * 161u + 1u);
}

TEST(HeadlessFrontend, DumpsShowTheScreenWhenTheProgramNextAsksForAKey) {
  HeadlessMachine hm("a<screen>b");
  put(hm.machine.screen, 0, 0, 'X', 7);
  hm.machine.keyboard.bios_read();  // 'a'
  EXPECT_EQ(hm.dump.str(), "");
  put(hm.machine.screen, 0, 0, 'Y', 7);
  hm.machine.keyboard.bios_read();  // the dump comes before 'b'
  EXPECT_EQ(hm.dump.str().substr(0, 1), "Y");
}

TEST(HeadlessFrontend, DumpsAfterTheLastKeyAreWrittenAtShutdown) {
  HeadlessMachine hm("a<screen><attrs>");
  hm.machine.keyboard.bios_read();
  put(hm.machine.screen, 0, 0, 'Z', 0x4E);
  hm.frontend->shutdown();
  const std::string dump = hm.dump.str();
  EXPECT_EQ(dump.substr(0, 1), "Z");
  EXPECT_NE(dump.find("4E"), std::string::npos);
}

TEST(HeadlessFrontend, AWaitHoldsTheNextKeyBackWhileWhatRunsBesideGoesOn) {
  using namespace std::chrono;
  HeadlessMachine hm("a<wait=200>b");
  hm.machine.keyboard.bios_read();  // 'a'
  EXPECT_EQ(hm.machine.keyboard.bios_peek(), 0) << "a look at the keyboard does not pass the wait";
  std::atomic<bool> running{true};
  std::atomic<int> beats{0};
  std::thread beside([&] {
    while (running) {
      ++beats;
      std::this_thread::sleep_for(milliseconds(10));
    }
  });
  // The clock starts after the peek, so the full 200 ms must still lie ahead.
  const auto start = steady_clock::now();
  const std::uint16_t b = hm.machine.keyboard.bios_read();
  const auto waited = steady_clock::now() - start;
  // Cleared before the join, which would otherwise never return.
  running = false;
  beside.join();
  EXPECT_EQ(b & 0xFF, 'b');
  EXPECT_GE(waited, milliseconds(200));
  // About 20 beats fit into 200 ms; asking for five leaves room for a busy machine.
  EXPECT_GE(beats.load(), 5) << "the other thread ran meanwhile";
}

}  // namespace
}  // namespace platform
