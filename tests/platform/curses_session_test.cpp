/*
 * Opens terminal descriptions by name and reads their string capabilities, from which
 * without_padding takes the $<...> delay marks. /dev/null stands at both ends, so no real terminal
 * is needed.
 */
#include "platform/curses_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace platform {
namespace {

TEST(TerminalCursesSession, OpensOnlyKnownTerminalTypesAndReadsTheirCapabilities) {
  const int null_device = open("/dev/null", O_RDWR);
  EXPECT_EQ(CursesSession::open("no-such-terminal-type", null_device, null_device), nullptr);
  {
    // The inner block ends this session before the xterm one is opened.
    const auto vt100 = CursesSession::open("vt100", null_device, null_device);
    ASSERT_NE(vt100, nullptr);
    EXPECT_EQ(vt100->capability("bel"), "\a");
    EXPECT_EQ(vt100->capability("rev"), "\x1b[7m") << "padding removed";
    EXPECT_EQ(vt100->capability("Ss"), "") << "vt100 has no cursor shapes";
    EXPECT_EQ(vt100->capability("cols"), "") << "a number, not a string";
  }
  const auto xterm = CursesSession::open("xterm-256color", null_device, null_device);
  ASSERT_NE(xterm, nullptr);
  EXPECT_EQ(xterm->capability("rmcup"), "\x1b[?1049l\x1b[23;0;0t");
  close(null_device);
}

TEST(TerminalCursesSession, PaddingIsRemovedFromCapabilities) {
  // A mark is cut wherever it stands, at the start, between sequences or at the end; "$<5" without
  // its closing > stays as ordinary text.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\x1b[m", "\x1b[m"},
      {"\x1b[m\x0f$<2>", "\x1b[m\x0f"},
      {"$<5*/>\x1b[H$<100>\x1b[2J", "\x1b[H\x1b[2J"},
      {"cost $<5", "cost $<5"},
      {"", ""},
  };
  for (const auto& [capability, expected] : cases)
    EXPECT_EQ(without_padding(capability), expected) << capability;
}

}  // namespace
}  // namespace platform
