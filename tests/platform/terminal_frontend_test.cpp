/*
 * Runs the whole terminal front-end against a pseudo-terminal, with the test as the user at the
 * other end. Typed bytes pass through wait_for_key or poll_keys into the machine's keyboard, and
 * the screen goes out as bytes that received() hands over once, so tests call it to discard
 * earlier output. Only one front-end may be live in the process, so tests that build their own
 * first reset the fixture's. Polls present at most once a frame, and a test that needs a later
 * frame moves an injected clock.
 */
#include "platform/terminal_frontend.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "platform/terminal_graphics.h"
#include "pseudo_terminal.h"
#include "support/headless_machine.h"

namespace platform {
namespace {

using test_support::program_ended;
using test_support::PseudoTerminal;

// curses sends this when it gives the terminal back, so its arrival marks the end of the
// front-end's hold on the screen.
constexpr const char* leave_alternate_screen = "\x1b[?1049l";

// Input and output are the same descriptor, the program's end of the pseudo-terminal. The clock is
// left for the caller to set.
terminal_options options_for(const PseudoTerminal& pty) {
  terminal_options options;
  options.input_fd = options.output_fd = pty.program_side();
  options.term = "xterm-256color";
  return options;
}

void write_text(TextScreen& screen, int column, int row, std::string_view text) {
  for (char c : text) {
    std::uint8_t* cell = screen.video() + TextScreen::offset(column++, row);
    cell[0] = static_cast<std::uint8_t>(c);
    cell[1] = 0x1F;
  }
}

// The front-end on a pseudo-terminal of 80 x 25, as main sets it up. A test that would
// wait for ever is stopped by the alarm.
class TerminalFrontendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    alarm(20);
    ASSERT_TRUE(pty_.ok());
    // A request to end the program becomes an exception, which unwinds to the test instead of
    // ending the whole test run.
    machine_.exit_handler = [](int code) { throw program_ended{code}; };
    terminal_options options = options_for(pty_);
    // Real time plus an offset that is read at each call, so next_frame() takes effect at once
    // without a sleep.
    options.now_ms = [this] { return steady_ms() + skew_ms_; };
    frontend_ = make_terminal_frontend(machine_, options);
    ASSERT_NE(frontend_, nullptr);
    machine_.attach(frontend_.get());
  }
  // Polls present at most once a frame: a poll that must show a change comes a frame later.
  void next_frame() { skew_ms_ += FramePacer::frame_ms; }
  static std::uint64_t steady_ms() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  void TearDown() override {
    // The alarm stays armed until the front-end is gone, so a shutdown that hangs is stopped too.
    frontend_.reset();
    alarm(0);
  }

  // Drains the buffer in the order typed, so a second call returns only the keys that came in
  // between.
  std::vector<key_word> keys_typed() {
    std::vector<key_word> words;
    while (!machine_.keyboard.buffer_empty()) words.push_back(machine_.keyboard.bios_read());
    return words;
  }

  PseudoTerminal pty_;
  Machine machine_;
  std::uint64_t skew_ms_ = 0;
  std::unique_ptr<TerminalFrontend> frontend_;
};

TEST_F(TerminalFrontendTest, TypedBytesReachTheKeyboardAsKeys) {
  // In order: F1 as ESC O P, the letter a, Ctrl+Left as ESC [1;5D, ñ in UTF-8, and Enter. A key
  // word holds the scan code above the character, so a is 0x1E over 0x61; ñ becomes code page 437
  // character 164 with scan code 0.
  pty_.type("\x1bOPa\x1b[1;5D\xc3\xb1\r");
  frontend_->wait_for_key(machine_.keyboard);
  const std::vector<key_word> expected = {extended_key(scan::f1), 0x1E61,
                                          extended_key(scan::ctrl_left), 164, keys::enter};
  EXPECT_EQ(keys_typed(), expected);
}

TEST_F(TerminalFrontendTest, ALoneEscapeArrivesWhenTheTimeoutHasPassed) {
  // ESC also begins every function key sequence, so only the lack of further bytes within the
  // timeout makes it the Escape key.
  pty_.type("\x1b");
  frontend_->wait_for_key(machine_.keyboard);
  EXPECT_EQ(keys_typed(), std::vector<key_word>{keys::escape});
}

TEST_F(TerminalFrontendTest, F11AndF12RaiseTheirRequestsInsteadOfKeys) {
  int about_boxes = 0;
  machine_.keyboard.ctrl_alt_hook = [&] { ++about_boxes; };
  // ESC [23~ is F11 and ESC [24~ is F12. Neither may leave a key in the buffer, which the last
  // check confirms for both.
  pty_.type("\x1b[23~");
  frontend_->wait_for_key(machine_.keyboard);
  machine_.keyboard.bios_peek();  // the hook runs at the next keyboard read
  EXPECT_EQ(about_boxes, 1);

  pty_.type("\x1b[24~");
  frontend_->wait_for_key(machine_.keyboard);
  EXPECT_TRUE(machine_.keyboard.take_print_screen_request());
  EXPECT_TRUE(keys_typed().empty());
}

TEST_F(TerminalFrontendTest, PollingNeitherWaitsNorRepaintsAnUnchangedScreen) {
  write_text(machine_.screen, 0, 0, "Hola");
  frontend_->poll_keys(machine_.keyboard);
  EXPECT_NE(pty_.received().find("Hola"), std::string::npos);
  frontend_->poll_keys(machine_.keyboard);
  EXPECT_EQ(pty_.received(), "");
  EXPECT_TRUE(machine_.keyboard.buffer_empty());
}

// A plot on the graphics screen, as a plot command leaves it before its key wait.
void draw_plot(Machine& machine) {
  machine.screen.video_mode = 0x12;
  machine.framebuffer.resize(640, 480);
  // A top edge and a sawtooth that runs from y = 240 to y = 289.
  for (int x = 0; x < 640; ++x) {
    machine.framebuffer.set_pixel(x, 0, 15);
    machine.framebuffer.set_pixel(x, 240 + x % 50, 14);
  }
}

std::size_t occurrences(const std::string& text, std::string_view part) {
  std::size_t count = 0;
  // The search resumes one character after each match, so overlapping matches count: "aa" is found
  // twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST_F(TerminalFrontendTest, TheTerminalsAnswerChoosesSixelOrBrailleAndTypesNoKeys) {
  struct answer_case {
    const char* answer;  // empty: the terminal never answers
    bool sixel;
  };
  // In the answer to ESC [c, a parameter 4 announces sixel. The second terminal answers without it
  // and the third stays silent, and both must get braille.
  const std::vector<answer_case> cases = {
      {"\x1b[?62;4;22c", true},
      {"\x1b[?1;2c", false},
      {"", false},
  };
  frontend_.reset();
  for (const answer_case& c : cases) {
    SCOPED_TRACE(c.answer);
    PseudoTerminal pty;
    Machine machine;
    machine.exit_handler = [](int code) { throw program_ended{code}; };
    std::uint64_t now = 1000;
    terminal_options options = options_for(pty);
    options.now_ms = [&now] { return now; };
    // Declared after the terminal, the machine and the clock it uses, so it is destroyed first,
    // and the next round can start a front-end of its own.
    auto frontend = make_terminal_frontend(machine, options);
    ASSERT_NE(frontend, nullptr);
    machine.attach(frontend.get());
    EXPECT_EQ(occurrences(pty.received(), "\x1b[c"), 1u) << "asked once, at start-up";

    // The x marks the end of the answer: once it arrives as a key, 0x2D over 0x78, the bytes
    // before it have been dealt with.
    pty.type(std::string(c.answer) + "x");
    frontend->wait_for_key(machine.keyboard);
    EXPECT_EQ(machine.keyboard.bios_read(), 0x2D78);
    EXPECT_TRUE(machine.keyboard.buffer_empty()) << "the answer typed nothing";

    draw_plot(machine);
    // This clock moves only here, and without the step the poll could fall in a frame that has
    // already been presented.
    now += FramePacer::frame_ms;
    frontend->poll_keys(machine.keyboard);
    const std::string shown = pty.received();
    EXPECT_EQ(shown.find("\x1bP") != std::string::npos, c.sixel);
    // The braille picture carries the notice and the image does not, so exactly one of the two
    // must appear.
    EXPECT_EQ(shown.find(full_picture_notice) == std::string::npos, c.sixel);
    EXPECT_EQ(occurrences(shown, "\x1b[c"), 0u);
  }
}

TEST_F(TerminalFrontendTest, AnAnswerDuringAPlotRepaintsItAsAnImage) {
  draw_plot(machine_);
  frontend_->poll_keys(machine_.keyboard);
  EXPECT_NE(pty_.received().find(full_picture_notice), std::string::npos);
  // The 4 stands among many other parameters, after 64, so it must be recognised as a whole number
  // and not as a digit. The Enter after the answer ends the wait.
  pty_.type("\x1b[?64;1;2;4;6;9;15;16;17;18;21;22;28c\r");
  frontend_->wait_for_key(machine_.keyboard);
  EXPECT_EQ(keys_typed(), std::vector<key_word>{keys::enter});
  next_frame();
  frontend_->poll_keys(machine_.keyboard);
  // The framebuffer has not changed since the braille was shown, so the answer itself must cause
  // the repaint.
  EXPECT_NE(pty_.received().find("\x1bP"), std::string::npos) << "the same picture, repainted";
}

TEST_F(TerminalFrontendTest, PollsTakeTheirTimeFromTheInjectedClock) {
  frontend_.reset();
  std::uint64_t now = 5000;
  terminal_options options = options_for(pty_);
  options.now_ms = [&now] { return now; };
  frontend_ = make_terminal_frontend(machine_, options);
  ASSERT_NE(frontend_, nullptr);
  machine_.attach(frontend_.get());
  pty_.type("\x1b[?62;4c");
  draw_plot(machine_);
  // The answer arrives in one of these polls; the picture turns into an image after it.
  std::string shown;
  // The pieces are joined because the start of the image may come in a later read than the text
  // before it. The limit of 50 tries ends the loop if no image ever comes.
  for (int tries = 0; tries < 50 && shown.find("\x1bP") == std::string::npos; ++tries) {
    now += FramePacer::frame_ms;
    frontend_->poll_keys(machine_.keyboard);
    shown += pty_.received(10);
  }
  ASSERT_NE(shown.find("\x1bP"), std::string::npos);

  machine_.framebuffer.set_pixel(5, 5, 12);
  // The last image went out at the present value of now, so this poll is one millisecond early.
  // Adding a frame takes the next one past the interval.
  now += TerminalDisplay::sixel_poll_interval_ms - 1;
  frontend_->poll_keys(machine_.keyboard);
  EXPECT_EQ(pty_.received().find("\x1bP"), std::string::npos) << "too soon after the last";
  now += FramePacer::frame_ms;
  frontend_->poll_keys(machine_.keyboard);
  EXPECT_NE(pty_.received().find("\x1bP"), std::string::npos);
}

// xterm-like terminals are asked for Esc with Alt and, below 80 x 25, to grow; shutdown gives
// both back. Other terminals are asked for neither.
TEST_F(TerminalFrontendTest, XtermLikeTerminalsAreAskedForAltAndRoomAndGetBothBack) {
  frontend_.reset();
  struct term_case {
    const char* term;
    int rows;
    bool alt, grow;
  };
  // Only the first case needs both requests. At 25 rows there is no need to grow, and screen is
  // not treated as xterm-like.
  const std::vector<term_case> cases = {
      {"xterm-256color", 24, true, true},
      {"xterm", 25, true, false},
      {"screen", 24, false, false},
  };
  for (const term_case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + std::to_string(c.rows));
    PseudoTerminal pty(c.rows, 80);
    Machine machine;
    terminal_options options = options_for(pty);
    options.term = c.term;
    auto frontend = make_terminal_frontend(machine, options);
    ASSERT_NE(frontend, nullptr);
    const std::string start = pty.received();
    // The s form saves the two Alt modes before the h form sets them, so that the r form at
    // shutdown restores the user's own settings.
    EXPECT_EQ(start.find("\x1b[?1036;1039s\x1b[?1036;1039h") != std::string::npos, c.alt);
    EXPECT_EQ(start.find("\x1b[8;25;80t") != std::string::npos, c.grow);
    frontend->shutdown();
    const std::string end = pty.received();
    EXPECT_EQ(end.find("\x1b[?1036;1039r") != std::string::npos, c.alt);
    // The size asked for at the end is the one found at the start, 24 rows, not a fixed default.
    EXPECT_EQ(end.find("\x1b[8;24;80t") != std::string::npos, c.grow);
  }
}

TEST_F(TerminalFrontendTest, ToneRingsTheBell) {
  // The first poll sends the start-up output and the screen, and received() discards it. The bell
  // is then all that is left to compare; the two arguments of tone leave no trace in the bytes.
  frontend_->poll_keys(machine_.keyboard);
  pty_.received();
  frontend_->tone(60, 100);
  EXPECT_EQ(pty_.received(), "\a");
}

TEST_F(TerminalFrontendTest, ResizingBelow80x24ShowsAMessageAndGrowingBackRedraws) {
  write_text(machine_.screen, 0, 0, "Hola");
  frontend_->poll_keys(machine_.keyboard);
  pty_.received();

  pty_.resize(23, 100);
  std::raise(SIGWINCH);  // the kernel signals only a terminal's own processes
  next_frame();
  frontend_->poll_keys(machine_.keyboard);
  const std::string small = pty_.received();
  EXPECT_NE(small.find(TerminalDisplay::too_small_message), std::string::npos);

  pty_.resize(30, 100);
  std::raise(SIGWINCH);
  next_frame();
  frontend_->poll_keys(machine_.keyboard);
  // "Hola" was not written again, so growing back must redraw cells that did not change.
  EXPECT_NE(pty_.received().find("Hola"), std::string::npos);
}

TEST_F(TerminalFrontendTest, ShutdownPutsTheTerminalBackOnce) {
  EXPECT_EQ(pty_.modes().c_lflag & ICANON, 0u) << "raw while the front-end runs";
  frontend_->poll_keys(machine_.keyboard);
  pty_.received();
  frontend_->shutdown();
  EXPECT_NE(pty_.received().find(leave_alternate_screen), std::string::npos);
  EXPECT_NE(pty_.modes().c_lflag & ICANON, 0u);
  EXPECT_NE(pty_.modes().c_lflag & ECHO, 0u);
  // A second shutdown and a poll after it must both be harmless and silent: not one byte may reach
  // a terminal that belongs to the user again.
  frontend_->shutdown();
  frontend_->poll_keys(machine_.keyboard);
  EXPECT_EQ(pty_.received(), "");
  // The new front-end lives only to the end of this statement, which is enough to show that
  // shutdown released the single place.
  EXPECT_NE(make_terminal_frontend(machine_, options_for(pty_)), nullptr)
      << "the terminal is free again";
}

// A child program gets the terminal in the user's modes and leaves it in any state: taken
// back, the whole screen is drawn again, unchanged cells included.
TEST_F(TerminalFrontendTest, ASuspendedTerminalIsLentAndDrawnWholeWhenTakenBack) {
  write_text(machine_.screen, 0, 0, "Hola");
  frontend_->poll_keys(machine_.keyboard);
  pty_.received();
  frontend_->suspend();
  EXPECT_NE(pty_.received().find(leave_alternate_screen), std::string::npos);
  EXPECT_NE(pty_.modes().c_lflag & ICANON, 0u);
  frontend_->resume();
  // resume puts the terminal in raw mode by itself; the drawing is left to the next poll.
  EXPECT_EQ(pty_.modes().c_lflag & ICANON, 0u);
  frontend_->poll_keys(machine_.keyboard);
  EXPECT_NE(pty_.received().find("Hola"), std::string::npos);
}

TEST_F(TerminalFrontendTest, ALostTerminalEndsTheProgram) {
  // Closing the user's end hangs up the terminal, so no key can ever come. The wait must leave
  // through the exit handler, which throws with the code 1, instead of returning or waiting on.
  pty_.close_user_side();
  try {
    frontend_->wait_for_key(machine_.keyboard);
    FAIL() << "wait_for_key returned";
  } catch (const program_ended& end) {
    EXPECT_EQ(end.code, 1);
  }
}

TEST_F(TerminalFrontendTest, OnlyOneFrontEndAtATime) {
  // The fixture's front-end is still running, so even a different, usable terminal is refused with
  // a null pointer.
  PseudoTerminal other;
  EXPECT_EQ(make_terminal_frontend(machine_, options_for(other)), nullptr);
}

TEST(TerminalFrontend, RefusesWhatIsNoUsableTerminal) {
  Machine machine;
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  terminal_options piped;
  // The end of a pipe is a valid descriptor but no terminal, so the start must fail however good
  // the terminal type is.
  piped.input_fd = piped.output_fd = ends[1];
  piped.term = "xterm-256color";
  EXPECT_EQ(make_terminal_frontend(machine, piped), nullptr);
  close(ends[0]);
  close(ends[1]);

  PseudoTerminal pty;
  terminal_options unknown = options_for(pty);
  unknown.term = "no-such-terminal-type";
  EXPECT_EQ(make_terminal_frontend(machine, unknown), nullptr);
  // Neither refusal may take the single front-end place, so a proper start right after them
  // succeeds.
  EXPECT_NE(make_terminal_frontend(machine, options_for(pty)), nullptr)
      << "a refused start leaves nothing armed";
}

TEST(TerminalFrontend, AFatalSignalLeavesTheTerminalAsItWasFound) {
  PseudoTerminal pty;
  // The signal must really kill a process, so a child takes it. The pseudo-terminal is opened
  // before the fork, and the parent can still read its output and modes afterwards.
  const pid_t child = fork();
  if (child == 0) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // The default action, as a user's program has it (a sanitizer's handler would follow ours).
    std::signal(SIGSEGV, SIG_DFL);
    Machine machine;
    auto frontend = make_terminal_frontend(machine, options_for(pty));
    // _exit skips the exit handlers and static destructors copied from the test process. Status 90
    // means the front-end did not start, and 91 that the signal did not end the child.
    if (!frontend) _exit(90);
    write_text(machine.screen, 0, 0, "Hola");
    frontend->poll_keys(machine.keyboard);
    std::raise(SIGSEGV);
    _exit(91);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Cleaning up is not enough: the child must still die of the signal, so that its parent sees the
  // true cause.
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  const std::string output = pty.received();
  // The later searches start here, so sequences sent during start-up can't pass for the restoring
  // ones.
  const std::size_t drawn = output.find("Hola");
  ASSERT_NE(drawn, std::string::npos);
  EXPECT_NE(output.find(leave_alternate_screen, drawn), std::string::npos);
  EXPECT_NE(output.find("\x1b[?25h", drawn), std::string::npos) << "cursor shown again";
  EXPECT_NE(pty.modes().c_lflag & ICANON, 0u);
}

}  // namespace
}  // namespace platform
