// The program itself on a pseudo-terminal, as a user starts it in a terminal: how it refuses
// a terminal it cannot draw on, how it takes Alt from xterm's 8-bit meta characters, and
// what it leaves behind when a signal ends it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <string>

#include "support/program_session.h"

namespace {

using test_support::TerminalSession;
using test_support::terminal_setup;

// Milliseconds handed to the settle calls, so that the program's answer to a key is in output()
// before it is searched.
constexpr int settle_ms = 300;
constexpr const char* leave_alternate_screen = "\x1b[?1049l";
constexpr const char* show_cursor = "\x1b[?25h";

// Both flags are needed: a terminal with line input back but echo still off does not count as
// restored.
bool cooked(const termios& modes) { return (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0; }

TEST(TerminalSession, ATerminalWithoutCursorAddressingIsRefusedAndLeftAlone) {
  for (const char* term : {"dumb", "unknown-terminal-type"}) {
    SCOPED_TRACE(term);
    terminal_setup setup;
    setup.term = term;
    TerminalSession session(ONDARIA_PROGRAM, setup);
    ASSERT_TRUE(session.ok());
    const termios before = session.modes();
    // Signal 0 sends nothing, so the program has to end by itself within five seconds.
    const int status = session.end_with(0, 5000);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(session.output().find("TERM"), std::string::npos) << session.output();
    EXPECT_NE(session.output().find(std::string("'") + term + "'"), std::string::npos) << session.output();
    // Any control sequence for a screen would start with an escape byte, so its absence shows that
    // none was sent.
    EXPECT_EQ(session.output().find('\x1b'), std::string::npos) << "nothing sent for a screen";
    const termios after = session.modes();
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
  }
}

TEST(TerminalSession, AnEightBitMetaCharacterOpensItsMenu) {
  TerminalSession session(ONDARIA_PROGRAM, {});
  ASSERT_TRUE(session.ok());
  session.type_and_settle("x", settle_ms);  // the about box goes
  // The output accumulates, so the text must be missing here for the later search to prove that
  // the key opened the menu.
  ASSERT_EQ(session.output().find("Respuestas impulsionales"), std::string::npos);
  // 'g' is 0x67, and with the top bit set it becomes 0xE7.
  session.send_and_settle("\xE7", settle_ms);  // Alt+G from xterm: 'g' | 0x80
  EXPECT_NE(session.output().find("Respuestas impulsionales"), std::string::npos);
}

TEST(TerminalSession, SignalsThatEndTheProgramLeaveTheTerminalAsItWas) {
  for (const int signal_number : {SIGQUIT, SIGUSR1, SIGTERM, SIGUSR2, SIGALRM}) {
    SCOPED_TRACE(signal_number);
    // Each signal ends its program, so each one needs a new session.
    TerminalSession session(ONDARIA_PROGRAM, {});
    ASSERT_TRUE(session.ok());
    session.type_and_settle("x", settle_ms);
    ASSERT_FALSE(cooked(session.modes())) << "raw while the program runs";
    // Only output after this point counts as the answer to the signal.
    const std::size_t before_signal = session.output().size();
    const int status = session.end_with(signal_number, 5000);
    // The program must die from the signal itself and not exit with a code, so that its parent
    // sees the true cause; the terminal has to be restored before that.
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), signal_number) << "the signal's own default action";
    const std::string last_words = session.output().substr(before_signal);
    EXPECT_NE(last_words.find(leave_alternate_screen), std::string::npos);
    EXPECT_NE(last_words.find(show_cursor), std::string::npos);
    EXPECT_TRUE(cooked(session.modes()));
  }
}

}  // namespace
