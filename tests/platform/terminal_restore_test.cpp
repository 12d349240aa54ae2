/*
 * Forks children that switch a pseudo-terminal to raw mode under an armed TerminalRestore and end
 * by signal, handler, exit or after the restore's scope. The parent opens the terminal before the
 * fork, so once waitpid returns it can still compare the received bytes and the modes with what
 * the ending should leave. Deadly signals thus hit only the child. The last two tests look at
 * arming alone and run in the test process itself.
 */
#include "platform/terminal_restore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "pseudo_terminal.h"

namespace platform {
namespace {

using test_support::PseudoTerminal;

// A plain marker instead of real control codes; comparing received() with it exactly also catches
// a reset that is written twice.
constexpr const char* reset_text = "<reset>";

// cfmakeraw clears both flags, so a terminal with only one of them back does not count as
// restored.
bool is_cooked(const termios& modes) {
  return (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0;
}

// Signals whose default action ends the program, of every kind: terminal, user, timer,
// core-dumping, real-time.
std::vector<int> ending_signals() {
  // SIGKILL is absent because no program can catch it. SIGRTMIN and SIGRTMAX may be known only at
  // run time, hence a function and not a constant table.
  return {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGSEGV,
          SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGTRAP, SIGSYS, SIGXCPU, SIGPROF, SIGRTMIN, SIGRTMAX};
}

// Runs body in a child process (without core dumps, with the default actions whatever
// this process installed before) and returns its wait status.
int run_child(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    for (int signal_number : ending_signals()) std::signal(signal_number, SIG_DFL);
    body();
    // Reached only when body returns, for instance because a raised signal did not end the child.
    // _exit skips the exit handlers copied from the test process, and 91 shows up in the status
    // the parent prints.
    _exit(91);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// What a front-end does to its terminal once the restore is armed.
void go_raw(TerminalRestore& restore, const PseudoTerminal& pty) {
  // A code apart from 91 tells a restore that never armed from a body that ran to its end.
  if (!restore.armed()) _exit(90);
  restore.set_reset_text(reset_text);
  termios raw = pty.modes();
  cfmakeraw(&raw);
  tcsetattr(pty.program_side(), TCSANOW, &raw);
}

TEST(TerminalRestore, EndingSignalsPutTheTerminalBackAndStillEndTheProgram) {
  for (int signal_number : ending_signals()) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    const int status = run_child([&] {
      TerminalRestore restore(pty.program_side());
      go_raw(restore, pty);
      // Raised while restore is still in scope, so its destructor cannot be what puts the terminal
      // back.
      std::raise(signal_number);
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << signal_number << ", status " << status;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(pty.received(), reset_text) << "signal " << signal_number;
    EXPECT_TRUE(is_cooked(pty.modes())) << "signal " << signal_number;
  }
}

TEST(TerminalRestore, ASignalIgnoredBeforeStaysIgnored) {
  PseudoTerminal pty;
  const int status = run_child([&] {
    // Must come after run_child's reset to the default actions and before the restore is made,
    // which has to find the signal already ignored.
    std::signal(SIGUSR1, SIG_IGN);
    TerminalRestore restore(pty.program_side());
    go_raw(restore, pty);
    std::raise(SIGUSR1);
    // Reached only if raise returned, that is, if the signal was still ignored.
    _exit(5);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 5);
}

TEST(TerminalRestore, AHandlerThereBeforeRunsAfterTheTerminalIsBack) {
  PseudoTerminal pty;
  const int status = run_child([&] {
    // The handler ends the child on the spot, so the terminal must already be back when it is
    // called; nothing could restore it later.
    std::signal(SIGUSR2, [](int) { _exit(6); });
    TerminalRestore restore(pty.program_side());
    go_raw(restore, pty);
    std::raise(SIGUSR2);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 6);
  EXPECT_EQ(pty.received(), reset_text);
  EXPECT_TRUE(is_cooked(pty.modes()));
}

TEST(TerminalRestore, ExitWithoutShutdownPutsTheTerminalBack) {
  PseudoTerminal pty;
  const int status = run_child([&] {
    TerminalRestore restore(pty.program_side());
    go_raw(restore, pty);
    // std::exit does not destroy local objects, so the restore has to happen through the exit path
    // and not through the destructor.
    std::exit(7);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_EQ(pty.received(), reset_text);
  EXPECT_TRUE(is_cooked(pty.modes()));
}

TEST(TerminalRestore, AfterTheNormalEndSignalsAndExitLeaveTheTerminalAlone) {
  for (bool by_signal : {true, false}) {
    PseudoTerminal pty;
    const int status = run_child([&] {
      {
        // This inner scope destroys the restore before the signal or the exit, while the terminal
        // is still raw.
        TerminalRestore restore(pty.program_side());
        go_raw(restore, pty);
      }
      if (by_signal) std::raise(SIGTERM);
      std::exit(0);
    });
    if (by_signal) {
      ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
      EXPECT_EQ(WTERMSIG(status), SIGTERM) << "the default action is back";
    } else {
      EXPECT_TRUE(WIFEXITED(status));
    }
    EXPECT_EQ(pty.received(), "");
    EXPECT_FALSE(is_cooked(pty.modes())) << "left as the (ended) owner left it";
  }
}

TEST(TerminalRestore, OneTerminalAtATime) {
  PseudoTerminal first, second;
  {
    TerminalRestore armed(first.program_side());
    EXPECT_TRUE(armed.armed());
    // Both objects live at once here; the same second terminal is accepted below, so the refusal
    // is due to the first restore and not to the terminal.
    TerminalRestore refused(second.program_side());
    EXPECT_FALSE(refused.armed());
  }
  TerminalRestore again(second.program_side());
  EXPECT_TRUE(again.armed()) << "free again after the first one ended";
}

TEST(TerminalRestore, OnlyTerminalsAreArmed) {
  const int null_device = open("/dev/null", O_RDONLY);
  {
    // The descriptor is valid but no terminal. The scope ends the object before the descriptor is
    // closed.
    TerminalRestore not_a_terminal(null_device);
    EXPECT_FALSE(not_a_terminal.armed());
  }
  close(null_device);
}

}  // namespace
}  // namespace platform
