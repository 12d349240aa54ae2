// Where the command interpreter is run from: absolute paths, and absolute PATH folders only.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "board/batch_launch.h"

namespace {

using namespace board;

// Two folders hold a program of the same name, and the tests check which one, if either, is chosen
// and run. The fixture makes the current folder one of them, so a lookup that honours relative or
// empty PATH entries would find a program there. program_path is checked for the path it returns,
// run_batch for the mark the started program leaves. The current folder belongs to the whole
// process, so it is saved and put back.
class ComspecLookup : public ::testing::Test {
 protected:
  ComspecLookup() {
    char pattern[] = "/tmp/ondaria-comspec-XXXXXX";
    root = mkdtemp(pattern);
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "here");
    // An interpreter that leaves a mark where it ran from.
    for (const auto& folder : {root / "bin", root / "here"}) {
      const std::filesystem::path program = folder / "shell";
      // The mark's full path is written into the script, so it names the folder the program came
      // from whatever folder it runs in.
      std::ofstream(program) << "#!/bin/sh\n: > \"" << (folder / "ran").string() << "\"\n";
      std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    std::ofstream(root / "bin" / "plain") << "not a program\n";
    saved = std::filesystem::current_path();
    std::filesystem::current_path(root / "here");
  }
  ~ComspecLookup() override {
    // The process leaves the temporary folder before the folder is removed.
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(root);
  }

  std::filesystem::path root, saved;
};

TEST_F(ComspecLookup, OnlyAbsolutePathsAndAbsolutePathFolders) {
  const std::string bin = (root / "bin").string();
  struct row {
    std::string program;
    std::vector<std::string> environment;
    std::optional<std::string> path;
    const char* what;
  };
  // An empty PATH entry conventionally means the current folder, where a runnable shell does
  // exist, so those rows fail if the entry is honoured.
  const row rows[] = {
      {"/bin/sh", {}, "/bin/sh", "an absolute path as it is"},
      {"shell", {"PATH=" + bin}, bin + "/shell", "found in an absolute folder"},
      {"shell", {"PATH=:" + bin}, bin + "/shell", "an empty entry (the current folder) is passed over"},
      {"shell", {"PATH=.:" + bin}, bin + "/shell", "so is a relative one"},
      {"shell", {"PATH=" + bin + "/"}, bin + "/shell", "a folder written with its slash"},
      {"shell", {"PATH=::."}, std::nullopt, "no absolute folder holds it"},
      {"plain", {"PATH=" + bin}, std::nullopt, "not executable"},
      {"./shell", {"PATH=" + bin}, std::nullopt, "a relative path"},
      {"here/shell", {}, std::nullopt, "a relative path with a folder"},
      {"sh", {"HOME=/root"}, "/bin/sh", "no PATH: /bin and /usr/bin"},
      {"", {"PATH=" + bin}, std::nullopt, "no name"},
  };
  for (const row& r : rows) EXPECT_EQ(program_path(r.program, r.environment), r.path) << r.what;
}

TEST_F(ComspecLookup, AnInterpreterOfTheCurrentFolderIsNeverRun) {
  batch_setup setup;
  setup.comspec = "shell";
  // The batch file need not exist: the marking script ignores its arguments and still ends with
  // success.
  setup.batch_file = "/nonexistent/APL.BAT";
  setup.environment = std::vector<std::string>{"PATH=::."};
  EXPECT_EQ(run_batch(setup, batch_gen, nullptr), platform::dos_file_not_found);
  EXPECT_FALSE(std::filesystem::exists(root / "here" / "ran"));

  setup.environment = std::vector<std::string>{"PATH=:" + (root / "bin").string()};
  EXPECT_EQ(run_batch(setup, batch_gen, nullptr), platform::dos_ok);
  EXPECT_TRUE(std::filesystem::exists(root / "bin" / "ran")) << "the one of the absolute folder ran";
  EXPECT_FALSE(std::filesystem::exists(root / "here" / "ran"));

  // PATH still lists the absolute folder here, so a name with a slash must not be looked up there
  // by its last part.
  setup.comspec = "./shell";
  EXPECT_EQ(run_batch(setup, batch_gen, nullptr), platform::dos_file_not_found);
  EXPECT_FALSE(std::filesystem::exists(root / "here" / "ran"));
}

}  // namespace
