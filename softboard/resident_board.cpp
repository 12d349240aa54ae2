/*
 * Runs one poll loop over the listening socket, the signal descriptor and the owner's pidfd, and
 * serves one connection at a time to its end. A connection's first byte picks either a single
 * control request or a host-port session of port accesses against a simulated board. Both share
 * loaded_, which tells what program the sound card may be cast to, and verdict_, which holds the
 * answer to the last filter frame until a verdict access asks for it. Played samples reach the WAV
 * file only through save_played. listen has to succeed before run is called.
 */
#include "softboard/resident_board.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "evmsend/board_channel.h"
#include "evmsend/received_filter.h"
#include "evmsend/simulated_board.h"
#include "softboard/demonstrations.h"
#include "softboard/sample_block.h"

namespace softboard {
namespace {

// Longest wait of an idle round: it sets how often played samples are drained and, without a
// pidfd, how soon the owner's end is noticed.
constexpr int loop_ms = 20;
constexpr int connection_timeout_seconds = 10;  // evmsend's own stall limit

std::string hertz(double rate) { return std::to_string(static_cast<long>(std::lround(rate))) + " Hz"; }

// The kernel recorded these credentials when the peer connected, so the client cannot state them
// itself. A failed query counts as a stranger.
bool same_peer(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

}  // namespace

// The devices close first, so that no callback adds samples after the last drain, and the WAV file
// closes only once it has that remainder.
resident_board::~resident_board() {
  sound_.stop();
  save_played();
  wav_.close();
  if (listener_ >= 0) {
    ::close(listener_);
    ::unlink(evmsend::socket_path(setup_.folder).c_str());
    ::unlink((setup_.folder + "/" + std::string(evmsend::pid_file_name)).c_str());
  }
  if (owner_watch_ >= 0) ::close(owner_watch_);
  if (signals_ >= 0) ::close(signals_);
}

bool resident_board::listen(std::string& reason) {
  // Signal 0 only tests that the process exists. Owners of 1 or less are refused first, because
  // kill takes 0 and negative numbers as process groups; main's strtol gives 0 for text that is no
  // number.
  if (setup_.owner <= 1 || ::kill(setup_.owner, 0) != 0) {
    reason = "The software board's owner is not running.";
    return false;
  }
  // The descriptor keeps meaning this very process even if its number is reused later, and it
  // polls as readable once the process has ended.
  owner_watch_ = static_cast<int>(::syscall(SYS_pidfd_open, setup_.owner, 0));  // else kill() polls it
  sigset_t ending;
  sigemptyset(&ending);
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, s);
  // A signalfd reports only signals that are blocked. Left unblocked, SIGTERM would end the
  // process at once, and the destructor would neither finish the WAV file nor remove the socket.
  signals_ = signalfd(-1, &ending, SFD_CLOEXEC);

  const std::string path = evmsend::socket_path(setup_.folder);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The comparison is >= because the terminating zero needs a place too: with Linux's 108-byte
  // sun_path, 107 characters are the longest path that fits.
  if (path.size() >= sizeof address.sun_path) {
    reason = "The channel's name " + path + " is too long.";
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ::unlink(path.c_str());  // a board that ended without removing it; the folder is ours alone
  listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 4) != 0) {
    reason = "Cannot open the channel " + path + ": " + std::strerror(errno) + ".";
    return false;
  }
  // Written last, so that this board's pid appears only after its socket can take connections.
  std::ofstream(setup_.folder + "/" + std::string(evmsend::pid_file_name)) << getpid() << '\n';
  return true;
}

bool resident_board::owner_gone() const {
  // Only ESRCH means that the process is gone; a kill refused for lack of permission still proves
  // that it exists.
  if (owner_watch_ < 0) return ::kill(setup_.owner, 0) != 0 && errno == ESRCH;
  pollfd watch{owner_watch_, POLLIN, 0};
  return ::poll(&watch, 1, 0) > 0;
}

void resident_board::run() {
  while (!stopping_) {
    pollfd fds[3] = {{listener_, POLLIN, 0}, {signals_, POLLIN, 0}, {owner_watch_, POLLIN, 0}};
    // The pidfd stands last in the array so that a count of 2 leaves it out when there is none.
    const int ready = ::poll(fds, owner_watch_ >= 0 ? 3 : 2, loop_ms);
    save_played();
    // An interrupted poll is no failure: the round goes on and still checks the owner.
    if (ready < 0 && errno != EINTR) break;
    // Checked before the listener, so a client that is waiting when the board has to end is not
    // served. The signal is never read from its descriptor, since the first one already ends the
    // loop.
    if (fds[1].revents != 0 || owner_gone()) break;
    // Once its starter has ended, the board is the owner's child (ondaria is a subreaper):
    // from then on the owner's death also sends it SIGTERM.
    if (!death_signal_set_ && getppid() == setup_.owner) death_signal_set_ = prctl(PR_SET_PDEATHSIG, SIGTERM) == 0;
    if ((fds[0].revents & POLLIN) != 0) {
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      // A peer of another user is closed without a word of answer.
      if (same_peer(fd)) serve_connection(fd);
      ::close(fd);
    }
  }
  // SDL's state for this thread (its error text), which it frees by itself only on threads
  // it started.
  SDL_TLSCleanup();
}

void resident_board::serve_connection(int fd) {
  const timeval limit{connection_timeout_seconds, 0};
  // The limit holds for each receive, not for the whole connection. Without it a silent client
  // would hold up the loop, and with it the draining and the owner check.
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  char kind = 0;
  if (!evmsend::receive_all(fd, &kind, 1)) return;
  if (kind == static_cast<char>(evmsend::channel_kind::host_port)) return serve_host_port(fd);
  if (kind != static_cast<char>(evmsend::channel_kind::control)) return;
  const std::optional<std::string> message = evmsend::receive_message(fd);
  if (!message) return;
  const std::optional<board_request> request = decode_request(*message);
  // A message that arrived whole but cannot be decoded still gets an answer; one that broke off
  // gets none.
  evmsend::send_message(fd, request ? serve(*request) : evmsend::refused_answer("Software board: unknown request."));
}

std::string resident_board::serve(const board_request& request) {
  switch (request.kind) {
    case request_kind::gen:
    case request_kind::seq:
      return play_samples(request);
    case request_kind::fil:
    case request_kind::coefs:
      return load_filter_program();
    case request_kind::demo:
      return play_demonstration(request.demonstration);
    case request_kind::stop:
      // Only sets the flag: the answer with the pid goes out first, then run leaves its loop, and
      // the destructor does the cleaning up.
      stopping_ = true;
      return evmsend::accepted_answer(std::to_string(getpid()));
  }
  return evmsend::refused_answer("Software board: unknown request.");
}

std::string resident_board::sound_note() const {
  return " (sound: " + sound_.driver() + (setup_.wav ? ", also to " + *setup_.wav : std::string()) + ")";
}

bool resident_board::play(std::unique_ptr<board_program> program, double rate_hz, double cutoff_hz,
                          std::string& reason) {
  // The old program's last samples are drained before the WAV file is opened again, or they would
  // land at the start of the new recording. When that opening fails, the old sound has already
  // stopped.
  sound_.stop();
  save_played();
  if (setup_.wav && !wav_.open(*setup_.wav, static_cast<int>(std::lround(rate_hz)), reason)) return false;
  return sound_.start(std::move(program), rate_hz, cutoff_hz, reason);
}

std::string resident_board::play_samples(const board_request& request) {
  std::string reason;
  std::optional<sample_program> block = read_sample_block(request.block, reason);
  if (!block) return evmsend::refused_answer("Software board: " + reason + " Nothing is played.");
  const std::size_t count = block->samples.size();
  // Built before either branch below moves the samples out of the block.
  const std::string what = "Software board: playing " + std::to_string(count) + " samples over and over at " +
                           hertz(block->rate_hz);
  // SEQ gives the running player new samples; at another rate, or with no player, it starts one.
  if (request.kind == request_kind::seq && loaded_ == loaded::player && sound_.running() &&
      sound_.rate() == static_cast<int>(std::lround(block->rate_hz))) {
    // The cast rests on loaded_: it becomes player only after a looped_player has started.
    if (!switch_running([&](board_program& p) { static_cast<looped_player&>(p).replace(std::move(block->samples)); },
                        reason))
      return evmsend::refused_answer("Software board: " + reason);
    return evmsend::accepted_answer(what + sound_note());
  }
  // Cleared before the start, so that after a failure a later SEQ does not take the board for a
  // running player.
  loaded_ = loaded::nothing;
  if (!play(std::make_unique<looped_player>(std::move(block->samples)), block->rate_hz, block->cutoff_hz, reason))
    return evmsend::refused_answer("Software board: " + reason);
  loaded_ = loaded::player;
  return evmsend::accepted_answer(what + sound_note());
}

std::string resident_board::load_filter_program() {
  // With the filter program already in, the present filter plays on until the next frame replaces
  // it.
  if (loaded_ != loaded::filter) {
    sound_.stop();
    save_played();
    wav_.close();
    loaded_ = loaded::filter;
  }
  // Reset on each load, so that an earlier frame's answer cannot pass for the answer to one that
  // never came.
  verdict_ = evmsend::refused_answer("Software board: no filter frame arrived.");
  return evmsend::accepted_answer("Software board: filter program loaded, waiting for the filter.");
}

std::string resident_board::play_demonstration(int k) {
  demonstration demo = make_demonstration(k);
  const double rate = demo.rate_hz;
  std::string reason;
  loaded_ = loaded::nothing;
  // A cut-off of 0 leaves the reconstruction low-pass inactive.
  if (!play(std::make_unique<looped_player>(std::move(demo.samples)), rate, 0, reason))
    return evmsend::refused_answer("Software board: " + reason);
  loaded_ = loaded::demonstration;
  return evmsend::accepted_answer("Software board: demonstration " + std::to_string(k) + ", " + demo.title +
                                  sound_note());
}

std::string resident_board::take_frame(const std::vector<std::uint16_t>& words) {
  // The port shows ready only to the filter program, but a sender need not wait for it.
  if (loaded_ != loaded::filter)
    return evmsend::refused_answer("Software board: a filter frame came, but the filter program is not loaded. "
                                   "Nothing is played.");
  // Checked before the copy, which would otherwise run past the fixed array.
  if (words.size() != evmsend::frame_words)
    return evmsend::refused_answer("Software board: the filter frame is damaged: " + std::to_string(words.size()) +
                                   " words instead of " + std::to_string(evmsend::frame_words) + ". Nothing is played.");
  std::array<std::uint16_t, evmsend::frame_words> frame{};
  std::copy(words.begin(), words.end(), frame.begin());
  std::string reason;
  std::optional<evmsend::received_filter> filter = evmsend::read_filter_frame(frame, reason);
  const std::optional<sample_program> clock = filter ? clock_of(filter->a, filter->b) : std::nullopt;
  if (filter && !clock)
    reason = "The filter frame is damaged: a = " + std::to_string(filter->a) + " and b = " + std::to_string(filter->b) +
             " give no rate the board can run.";
  if (!filter || !clock) return evmsend::refused_answer("Software board: " + reason + " Nothing is played.");

  // Built before the callback is held off, so that the change itself is only a move.
  single_filter runner(filter->num, filter->den);
  const std::string order = " (orders " + std::to_string(filter->num.size() - 1) + "/" +
                            std::to_string(filter->den.size() - 1) + ")";
  // A sound running here can only be a filter_program, as load_filter_program stops whatever else
  // was playing. Another rate needs the device opened anew.
  if (sound_.running() && sound_.rate() == static_cast<int>(std::lround(clock->rate_hz))) {
    if (!switch_running([&](board_program& p) { static_cast<filter_program&>(p).load(std::move(runner)); }, reason))
      return evmsend::refused_answer("Software board: " + reason);
  } else {
    auto program = std::make_unique<filter_program>();
    program->load(std::move(runner));
    if (!play(std::move(program), clock->rate_hz, clock->cutoff_hz, reason))
      return evmsend::refused_answer("Software board: " + reason);
  }
  const std::string input = sound_.has_capture() ? "the sound card's input"
                                                 : "white noise (no capture device)";
  return evmsend::accepted_answer("Software board: filtering " + input + " at " + hertz(clock->rate_hz) + order +
                                  sound_note());
}

void resident_board::serve_host_port(int fd) {
  unsigned char base[2];
  if (!evmsend::receive_all(fd, base, sizeof base)) return;
  evmsend::board_behaviour behaviour;
  behaviour.polls_until_ready = loaded_ == loaded::filter ? 0 : -1;  // only the filter program answers
  evmsend::SimulatedBoard port(static_cast<std::uint16_t>(base[0] | base[1] << 8), behaviour);
  std::size_t frame_start = 0;
  int ended = 0;
  // Each access is five bytes: operation, address and value, both low byte first, so E8 03 reads
  // as 0x03E8. The session ends when the client closes, stalls past the receive limit or sends an
  // unknown operation.
  for (unsigned char access[5]; evmsend::receive_all(fd, access, sizeof access);) {
    const auto at = static_cast<std::uint16_t>(access[1] | access[2] << 8);
    const auto value = static_cast<std::uint16_t>(access[3] | access[4] << 8);
    std::uint16_t reply = 0;
    bool replies = false;
    switch (static_cast<evmsend::port_operation>(access[0])) {
      case evmsend::port_operation::write_word:
        port.write_word(at, value);
        break;
      case evmsend::port_operation::read_word:
        reply = port.read_word(at);
        replies = true;
        break;
      case evmsend::port_operation::write_byte:
        // A non-zero byte write marks where the words of a coming frame begin; those before it
        // belong to earlier traffic.
        if (value != 0) frame_start = port.words.size();
        port.write_byte(at, static_cast<std::uint8_t>(value));
        // The count moves on the byte write that ends a command. The frame is taken right there,
        // before the next access is read, so a verdict asked for afterwards is already the new
        // one.
        if (port.commands_ended != ended) {
          ended = port.commands_ended;
          if (port.commands.back() == evmsend::send_filter_command)
            verdict_ = take_frame(std::vector<std::uint16_t>(port.words.begin() + static_cast<std::ptrdiff_t>(frame_start),
                                                             port.words.end()));
        }
        break;
      case evmsend::port_operation::read_byte:
        reply = port.read_byte(at);
        replies = true;
        break;
      case evmsend::port_operation::verdict:
        if (!evmsend::send_message(fd, verdict_)) return;
        break;
      default:
        return;
    }
    const unsigned char bytes[2] = {static_cast<unsigned char>(reply), static_cast<unsigned char>(reply >> 8)};
    // Only reads are answered here; a client that waited for a reply to a write would wait in
    // vain.
    if (replies && !evmsend::send_all(fd, bytes, sizeof bytes)) return;
  }
}

// Empties the ring in pieces of the drain buffer: 10000 waiting samples go as 4096, 4096 and 1808,
// and a take of 0 ends the loop.
void resident_board::save_played() {
  for (;;) {
    const std::size_t got = sound_.take_played(drain_.data(), drain_.size());
    if (got == 0) break;
    wav_.write(drain_.data(), got);
  }
}

}  // namespace softboard
