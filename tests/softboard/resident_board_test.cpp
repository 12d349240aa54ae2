// The resident board on SDL's dummy driver, spoken to as APL.BAT and evmsend do: control
// requests on its channel, and the filter frame through the host port with the sender's
// own handshake.
#include <gtest/gtest.h>
#include <signal.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "board/board_data.h"
#include "board/board_settings.h"
#include "evmsend/board_channel.h"
#include "evmsend/channel_port.h"
#include "evmsend/evm_protocol.h"
#include "softboard/resident_board.h"

namespace {

using namespace softboard;

// Gives an empty vector and leaves rate as it was when the file cannot be opened, so a caller sets
// rate beforehand and checks the size. One float is read for each frame, which is the whole file
// as long as it has one channel.
std::vector<float> read_wav(const std::string& path, int& rate) {
  SF_INFO info{};
  // libsndfile wants the format field at zero before a file is opened for reading.
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return {};
  std::vector<float> samples(static_cast<std::size_t>(info.frames));
  sf_read_float(file, samples.data(), info.frames);
  sf_close(file);
  rate = info.samplerate;
  return samples;
}

// The filter test's record, a = 13 and b = 36.
systems::tipo_ficha_filtro pass_through() { return board::pass_through_filter(13, 36); }

// Each test gets a folder of its own, which holds the channel and the WAV file. SetUp() only fills
// in setup; the board is built from it in start(), so a test that wants other settings changes
// them before that call. From then on run() has the thread runner, and the test talks to the board
// through ask() or a port.
class ResidentBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // mkdtemp writes the name it chose over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/softboard-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    setup.folder = pattern;
    // The test process itself is the owner, and it outlives the board.
    // EndsByItselfWhenItsOwnerHasEnded puts a child in its place.
    setup.owner = getpid();
    setup.wav = setup.folder + "/played.wav";
  }
  // Also runs after a failed ASSERT, when the board may still be running. The thread must be
  // joined before board.reset(), since run() uses the board, and before the fixture goes, since
  // destroying a joinable std::thread ends the process. A test that has joined runner itself skips
  // this part.
  void TearDown() override {
    if (runner.joinable()) {
      ask("STOP");
      runner.join();
    }
    board.reset();
    std::filesystem::remove_all(setup.folder);
    unsetenv("SDL_AUDIODRIVER");
  }

  // listen() is called here, before run() gets its thread, so a request made right after start()
  // already finds the channel open.
  void start() {
    board = std::make_unique<resident_board>(setup);
    std::string reason;
    ASSERT_TRUE(board->listen(reason)) << reason;
    runner = std::thread([this] { board->run(); });
  }

  // Makes a new connection for each request and closes it after the answer. A failure comes back
  // as text in place of the answer, so that the check in the test prints it.
  std::string ask(const std::string& name, const std::string& block = "") {
    std::string reason;
    const int fd = evmsend::connect_to_board(setup.folder, evmsend::channel_kind::control, reason);
    if (fd < 0) return "no connection: " + reason;
    std::optional<std::string> answer;
    if (evmsend::send_message(fd, encode_request(name, block))) answer = evmsend::receive_message(fd);
    ::close(fd);
    return answer.value_or("no answer");
  }

  // A clock that runs fast, so that the sender's time limits pass at once.
  evmsend::seconds_clock fast_clock() {
    // The count lives behind a shared_ptr, so copies of the clock go on with the same count. Time
    // moves with the calls alone: the first 20 give 0, the 21st gives 1, and a limit of some
    // seconds is over after a few dozen readings.
    return [ticks = std::make_shared<std::int64_t>(0)] { return (*ticks)++ / 20; };
  }

  resident_setup setup;
  std::unique_ptr<resident_board> board;
  std::thread runner;
};

// The rate follows from a = 13 and b = 36: 7500000 / (2 * 13 * 36) = 8012.8, which the answer and
// the WAV file show as 8013 Hz.
TEST_F(ResidentBoard, TheSendersFrameIsRunOnWhiteNoiseWhenThereIsNoCaptureDevice) {
  start();
  const std::string loaded = ask("FIL");
  EXPECT_TRUE(evmsend::is_accepted(loaded)) << loaded;
  std::string reason;
  auto port = evmsend::open_channel_port(setup.folder, 0x240, reason);
  ASSERT_TRUE(port) << reason;
  ASSERT_TRUE(evmsend::init_evm(*port, 0x240, fast_clock()));
  ASSERT_TRUE(evmsend::SendFilter(*port, 0x240, pass_through(), fast_clock()));
  const auto answer = port->frame_answer();
  ASSERT_TRUE(answer);
  EXPECT_TRUE(evmsend::is_accepted(*answer)) << *answer;
  EXPECT_NE(answer->find("white noise (no capture device) at 8013 Hz"), std::string::npos) << *answer;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  port.reset();  // evmsend ends: the board serves one connection at a time
  ask("STOP");
  runner.join();
  board.reset();  // the WAV file is complete once the board has gone

  int rate = 0;
  const std::vector<float> played = read_wav(*setup.wav, rate);
  EXPECT_EQ(rate, 8013);
  // 0.3 s would give about 2400 samples; the lower bound leaves room for a slow start of the
  // sound.
  ASSERT_GT(played.size(), 1000u) << "0.3 s at 8013 Hz";
  float peak = 0;
  for (const float s : played) peak = std::max(peak, std::fabs(s));
  // The lower bound tells noise from silence, the upper one tells that the filter added no gain.
  EXPECT_GT(peak, 0.3f);
  EXPECT_LE(peak, 0.5f) << "the noise passed through unchanged";
}

TEST_F(ResidentBoard, ADamagedFrameIsRefusedAndNothingIsPlayed) {
  start();
  ask("FIL");
  std::string reason;
  const auto port = evmsend::open_channel_port(setup.folder, 0x280, reason);
  ASSERT_TRUE(port) << reason;
  ASSERT_TRUE(evmsend::init_evm(*port, 0x280, fast_clock()));
  // A good frame with one word changed, so the refusal can only come from that word.
  std::array<std::uint16_t, evmsend::frame_words> frame = evmsend::filter_frame(pass_through());
  frame[101] = 0x0100;  // 2.0, past the table of a filter of orders 0
  // playing() succeeds although the frame is bad: it reports that the words got across, and the
  // board's verdict comes afterwards from frame_answer().
  ASSERT_TRUE(evmsend::playing(*port, 0x280, evmsend::send_filter_command, frame.data(), frame.size(), fast_clock()));
  const auto answer = port->frame_answer();
  ASSERT_TRUE(answer);
  EXPECT_FALSE(evmsend::is_accepted(*answer));
  EXPECT_NE(answer->find("damaged"), std::string::npos) << *answer;
  EXPECT_NE(answer->find("Nothing is played"), std::string::npos) << *answer;

  // A frame cut short is no filter either.
  ASSERT_TRUE(evmsend::playing(*port, 0x280, evmsend::send_filter_command, frame.data(), 70, fast_clock()));
  // The same port is used again, so this also shows that the board takes another frame after a
  // refusal.
  EXPECT_NE(port->frame_answer()->find("70 words"), std::string::npos);
  // The WAV file appears only once something is played, so its absence proves the silence.
  EXPECT_FALSE(std::filesystem::exists(*setup.wav));
}

TEST_F(ResidentBoard, WithoutTheFilterProgramTheHostPortNeverShowsReady) {
  start();
  ask("DEMO5");
  std::string reason;
  const auto port = evmsend::open_channel_port(setup.folder, 0x240, reason);
  ASSERT_TRUE(port) << reason;
  // The handshake waits for a ready sign that does not come; with the fast clock it gives up after
  // a number of readings and not after real seconds.
  EXPECT_FALSE(evmsend::init_evm(*port, 0x240, fast_clock()));
  // A sender that sends all the same is refused, and the demonstration goes on.
  const auto frame = evmsend::filter_frame(pass_through());
  ASSERT_TRUE(evmsend::playing(*port, 0x240, evmsend::send_filter_command, frame.data(), frame.size(), fast_clock()));
  const auto answer = port->frame_answer();
  ASSERT_TRUE(answer);
  EXPECT_FALSE(evmsend::is_accepted(*answer));
  EXPECT_NE(answer->find("filter program is not loaded"), std::string::npos) << *answer;
}

TEST_F(ResidentBoard, ADamagedBlockIsRefusedAndNothingIsPlayed) {
  start();
  board::board_block block;
  // count is the number of samples plus 2, so 0 cannot occur in a good block. a and b hold the
  // usual values, which leaves count as the damage.
  block.count = 0;
  block.a = 13;
  block.b = 36;
  const std::string answer = ask("GEN", std::string(reinterpret_cast<const char*>(&block), sizeof block));
  EXPECT_FALSE(evmsend::is_accepted(answer));
  EXPECT_NE(answer.find("damaged"), std::string::npos) << answer;
  EXPECT_FALSE(std::filesystem::exists(*setup.wav));
  EXPECT_FALSE(evmsend::is_accepted(ask("GEN"))) << "GEN without a block is no request";
}

TEST_F(ResidentBoard, SeqStartsAPlayerWhereNoneRunsAndReplacesTheSamplesOfOne) {
  start();
  board::board_block block;
  block.count = 4;
  block.a = 13;
  block.b = 36;
  block.samples[0] = 1024;
  block.samples[1] = -1024;
  // Captures block by reference: each call packs the block as it stands at that moment, so the
  // second SEQ sends the changed count and the third sample.
  const auto bytes = [&] { return std::string(reinterpret_cast<const char*>(&block), sizeof block); };
  const std::string first = ask("SEQ", bytes());
  EXPECT_NE(first.find("playing 2 samples over and over at 8013 Hz"), std::string::npos) << first;
  block.count = 5;
  block.samples[2] = 512;
  const std::string second = ask("SEQ", bytes());
  EXPECT_NE(second.find("playing 3 samples"), std::string::npos) << second;
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ask("STOP");
  runner.join();
  board.reset();
  int rate = 0;
  const std::vector<float> played = read_wav(*setup.wav, rate);
  ASSERT_GT(played.size(), 300u);
  // Samples are divided by 2048: 1024 gives 0.5, -1024 gives -0.5 and 512 gives 0.25. These are
  // exact in a float, so they can be compared with ASSERT_EQ.
  const float expected[] = {0.5f, -0.5f, 0.25f};
  // The period of three must hold from the very first sample, so the file keeps nothing of the
  // first player: its two samples would put 0.5 at k = 2, where 0.25 is expected.
  for (std::size_t k = 0; k < played.size(); ++k) ASSERT_EQ(played[k], expected[k % 3]) << k;
}

TEST_F(ResidentBoard, EndsByItselfWhenItsOwnerHasEnded) {
  // Forked before start(), while the board has no thread yet. The child only waits for its signal,
  // and would leave by _exit so that it never runs the rest of the tests.
  const pid_t owner = fork();
  ASSERT_GE(owner, 0);
  if (owner == 0) {
    pause();
    _exit(0);
  }
  // Has to come before start(), which hands setup to the board.
  setup.owner = owner;
  start();
  EXPECT_TRUE(evmsend::is_accepted(ask("DEMO1")));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // it plays a while
  ::kill(owner, SIGKILL);
  // A killed child keeps its process number until it is waited for, and would still look alive to
  // a check by that number.
  waitpid(owner, nullptr, 0);
  runner.join();  // returns without a STOP
  board.reset();
  EXPECT_FALSE(std::filesystem::exists(evmsend::socket_path(setup.folder)));
  int rate = 0;
  EXPECT_FALSE(read_wav(*setup.wav, rate).empty()) << "what it played is kept";
  // DEMO1 brings its own rate, other than the 8013 Hz of a = 13 and b = 36.
  EXPECT_EQ(rate, 8000);
}

}  // namespace
