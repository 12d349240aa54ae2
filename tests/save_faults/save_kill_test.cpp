// Saves stopped dead at every step. This test program is linked with write, fsync and rename
// wrapped (see tests/CMakeLists.txt): a forked child runs a real save and is killed just
// before the n-th of those calls, as a kill -9 or a power cut would stop the program there.
// Whatever the step, the old file and directory file stay whole and readable (or the new ones
// stand complete), and the next save into the folder clears what the dead one left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/dos_safe_replace.h"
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

using namespace system_dialog_test;
using systems::tipo_ficha_filtro;

constexpr int guardar = 4;

class KilledSave : public SystemDialogFixture {
 protected:
  // Runs keys through the system save in a child killed before its calls-th call; true when
  // it was killed, false when the save ran to its end first.
  bool save_killed_after(long calls, std::string_view keys) {
    const pid_t child = fork();
    if (child == 0) {
      calls_before_kill = calls;
      run_keys(keys, [&] { systems::system_file_command(ctx, guardar); });
      _exit(HasFailure() ? 1 : 0);  // the keys not used up exactly: the save went astray
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    return killed;
  }

  std::vector<std::string> temporaries() const {
    std::vector<std::string> found;
    for (const std::string& name : files())
      if (name.starts_with(".ondaria-")) found.push_back(name);
    return found;
  }

  std::string image_of(const tipo_ficha_filtro& record, std::string_view comment) const {
    const std::vector<std::uint8_t> image = systems::system_file_image(record, comment);
    return {image.begin(), image.end()};
  }
};

TEST_F(KilledSave, EveryStepLeavesTheOldFilesOrTheNewOnesWhole) {
  tipo_ficha_filtro old_system = designed_low_pass();
  old_system.n = 4;
  put_system("AB.SIS", old_system, "antiguo");
  const std::string old_file = contents_of("AB.SIS");
  const std::string old_directory =
      entry_bytes("CD      .SIS", "d", "otro") + entry_bytes("AB      .SIS", "d", "antiguo");
  state.current = designed_low_pass();
  state.current.comentario.assign("nuevo");
  const std::string new_file = image_of(state.current, "nuevo");
  ASSERT_NE(new_file, old_file);

  long calls = 0;
  int kills = 0;
  for (;; ++calls) {
    SCOPED_TRACE(calls);
    put("AB.SIS", old_file);
    put("SISTEMAS.DIR", old_directory);
    const bool killed = save_killed_after(calls, "ab<Enter><Enter>S");

    // The system file: the old one or the new one, never a mixture, and it reads.
    const std::string file = contents_of("AB.SIS");
    EXPECT_TRUE(file == old_file || file == new_file);
    tipo_ficha_filtro read = designed_low_pass();
    const systems::file_read_result result = systems::read_system_file(at("AB.SIS"), read);
    EXPECT_EQ(result.code, platform::dos_ok);
    EXPECT_FALSE(result.outcome.unrecognised_format);
    // The directory file: the old one, or the new one with the file's entry last.
    const std::vector<listed_entry> entries = directory_entries();
    if (contents_of("SISTEMAS.DIR") != old_directory) {
      ASSERT_EQ(entries.size(), 2U);
      EXPECT_EQ(entries[0].name, "CD      .SIS");
      EXPECT_EQ(entries[1].name, "AB      .SIS");
      EXPECT_EQ(entries[1].comment, "nuevo");
      EXPECT_EQ(file, new_file);  // the directory is written after the file
    }
    if (!killed) break;
    ++kills;

    // The next save into the folder clears the dead child's temporary, if it left one.
    ASSERT_EQ(platform::replace_file(at("OTRO.TXT"), "x"), platform::dos_ok);
    EXPECT_TRUE(temporaries().empty());
  }
  // Killed before each write, flush and rename of the file and of the directory file (9 today).
  EXPECT_GE(kills, 8);
  EXPECT_EQ(contents_of("AB.SIS"), new_file);
  EXPECT_TRUE(temporaries().empty());
}

// A temporary of a process still running is left alone; one of a process that has ended goes.
TEST_F(KilledSave, OnlyTheTemporariesOfEndedProcessesAreCleared) {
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
