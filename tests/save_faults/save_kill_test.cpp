// Saves stopped dead at every step. This test program is linked with write, fsync and rename
// wrapped (see tests/CMakeLists.txt): a forked child runs a real save and is killed just
// before the n-th of those calls, as a kill -9 or a power cut would stop the program there.
// Whatever the step, the old file and directory file stay whole and readable (or the new ones
// stand complete), and the next save into the folder clears what the dead one left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_safe_replace.h"
#include "signals/files/sequence_directory.h"
#include "signals/files/sequence_file_fixture.h"
#include "systems/files/system_dialog_fixture.h"
#include "systems/files/system_file_commands.h"

extern "C" {
ssize_t __real_write(int descriptor, const void* data, size_t count);
int __real_fsync(int descriptor);
int __real_rename(const char* from, const char* to);
}

namespace {

// Armed in the child only: the number of calls it may still make.
long calls_before_kill = -1;

void count_call() {
  if (calls_before_kill == 0) raise(SIGKILL);
  if (calls_before_kill > 0) --calls_before_kill;
}

}  // namespace

extern "C" ssize_t __wrap_write(int descriptor, const void* data, size_t count) {
  count_call();
  return __real_write(descriptor, data, count);
}
extern "C" int __wrap_fsync(int descriptor) {
  count_call();
  return __real_fsync(descriptor);
}
extern "C" int __wrap_rename(const char* from, const char* to) {
  count_call();
  return __real_rename(from, to);
}

namespace {

using systems::tipo_ficha_filtro;

constexpr int system_save_item = 4, sequence_save_item = 4;

// Runs save in a child killed before its calls-th wrapped call; true when it was killed,
// false when the save ran to its end first.
template <class Save>
bool killed_before_call(long calls, Save save) {
  const pid_t child = fork();
  if (child == 0) {
    calls_before_kill = calls;
    save();
    _exit(::testing::Test::HasFailure() ? 1 : 0);  // keys not used up exactly: the save went astray
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
  return killed;
}

struct folder_state {
  std::string file, directory;
};

// Kills save before each of its calls in turn, from the old folder each time, until one runs
// to its end. Every folder a kill leaves holds the old file and directory file or the new
// ones (the directory is written after the file), and the next save into the folder clears
// the dead save's temporary. Gives the number of kills.
template <class Restore, class Look, class Save, class Temporaries, class Other>
int kill_at_every_step(Restore restore, Look look, Save save, Temporaries temporaries, Other other_save) {
  restore();
  const folder_state old = look();
  std::vector<folder_state> killed_states;
  int kills = 0;
  for (long calls = 0;; ++calls) {
    restore();
    if (!killed_before_call(calls, save)) break;
    ++kills;
    killed_states.push_back(look());
    other_save();
    EXPECT_TRUE(temporaries().empty()) << calls;
  }
  const folder_state saved = look();
  EXPECT_NE(saved.file, old.file);
  EXPECT_NE(saved.directory, old.directory);
  for (std::size_t k = 0; k < killed_states.size(); ++k) {
    SCOPED_TRACE(k);
    const folder_state& at = killed_states[k];
    EXPECT_TRUE(at.file == old.file || at.file == saved.file);
    EXPECT_TRUE(at.directory == old.directory || at.directory == saved.directory);
    if (at.directory == saved.directory) {
      EXPECT_EQ(at.file, saved.file);
    }
  }
  EXPECT_TRUE(temporaries().empty());
  return kills;
}

std::vector<std::string> temporaries_in(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".ondaria-")) found.push_back(entry.path().filename());
  return found;
}

class KilledSystemSave : public system_dialog_test::SystemDialogFixture {};

TEST_F(KilledSystemSave, EveryStepLeavesTheOldFilesOrTheNewOnesWhole) {
  tipo_ficha_filtro old_system = system_dialog_test::designed_low_pass();
  old_system.n = 4;
  put_system("AB.SIS", old_system, "antiguo");
  const std::string old_file = contents_of("AB.SIS");
  const std::string old_directory = system_dialog_test::entry_bytes("CD      .SIS", "d", "otro") +
                                    system_dialog_test::entry_bytes("AB      .SIS", "d", "antiguo");
  state.current = system_dialog_test::designed_low_pass();
  state.current.comentario.assign("nuevo");
  const int kills = kill_at_every_step(
      [&] {
        put("AB.SIS", old_file);
        put("SISTEMAS.DIR", old_directory);
      },
      [&] {
        // Whatever a kill left reads as a system file.
        tipo_ficha_filtro read = system_dialog_test::designed_low_pass();
        const systems::file_read_result result = systems::read_system_file(at("AB.SIS"), read);
        EXPECT_EQ(result.code, platform::dos_ok);
        EXPECT_FALSE(result.outcome.unrecognised_format);
        return folder_state{contents_of("AB.SIS"), contents_of("SISTEMAS.DIR")};
      },
      [&] { run_keys("ab<Enter><Enter>S", [&] { systems::system_file_command(ctx, system_save_item); }); },
      [&] { return temporaries_in(root); },
      [&] { ASSERT_EQ(platform::replace_file(at("OTRO.TXT"), "x"), platform::dos_ok); });
  // Before each write, flush and rename of the file and of the directory file (9 today).
  EXPECT_GE(kills, 8);
  const std::vector<system_dialog_test::listed_entry> entries = directory_entries();
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_EQ(entries[1].name, "AB      .SIS");
  EXPECT_EQ(entries[1].comment, "nuevo");
}

class KilledSequenceSave : public sequence_file_test::SequenceFileFixture {};

TEST_F(KilledSequenceSave, EveryStepLeavesTheOldFilesOrTheNewOnesWhole) {
  put_sequence("EJEMPLO.SEC", "antiguo");
  const std::string old_file = contents_of("EJEMPLO.SEC");
  const std::string old_directory = sequence_file_test::entry_bytes("OTRO    .SEC", "Lunes 1-7-2024", "otro") +
                                    sequence_file_test::entry_bytes("EJEMPLO .SEC", "Martes 2-7-2024", "antiguo");
  make_sequence(1, 0, 2, "nuevo");
  const int kills = kill_at_every_step(
      [&] {
        put("EJEMPLO.SEC", old_file);
        put("SECUENS.DIR", old_directory);
      },
      [&] {
        EXPECT_EQ(signals::load_directory(at("SECUENS.DIR")).records.size(), 2U);
        return folder_state{contents_of("EJEMPLO.SEC"), contents_of("SECUENS.DIR")};
      },
      [&] { run(sequence_save_item, "ejemplo<Enter><Enter>S"); },
      [&] { return temporaries_in(root); },
      [&] { ASSERT_EQ(platform::replace_file(at("OTRO.TXT"), "x"), platform::dos_ok); });
  EXPECT_GE(kills, 8);
  EXPECT_EQ(signals::load_directory(at("SECUENS.DIR")).records.back().comment.str(), "nuevo");
}

class Temporaries : public system_dialog_test::SystemDialogFixture {};

// A temporary of a process still running is left alone; one of a process that has ended goes.
TEST_F(Temporaries, OnlyThoseOfEndedProcessesAreCleared) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  const std::string ended = ".ondaria-" + std::to_string(child) + "-0.tmp";
  const std::string running = ".ondaria-" + std::to_string(getppid()) + "-3.tmp";
  for (const std::string& name : {ended, running, std::string(".ondaria-x-1.tmp"), std::string(".ondaria-1.tmp")})
    put(name, "resto");
  ASSERT_EQ(platform::replace_file(at("OTRO.TXT"), "x"), platform::dos_ok);
  EXPECT_FALSE(exists(ended));
  EXPECT_TRUE(exists(running));
  EXPECT_TRUE(exists(".ondaria-x-1.tmp"));
  EXPECT_TRUE(exists(".ondaria-1.tmp"));
}

}  // namespace
