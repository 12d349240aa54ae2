/*
 * Checks that a file is replaced completely or not at all. New contents collect in a temporary
 * file beside the target, and only commit puts them in its place; until then abandoning,
 * destroying the object or a failed write leaves the old file as it was. replace_file does the
 * whole job in one call, while dos_replacement takes begin, write and commit as separate steps.
 * Results are read back through the fixture's own helpers, independently of the code under test.
 */
#include "platform/dos_safe_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/dos_directory.h"
#include "tests/platform/dos_test_directory.h"

namespace platform {
namespace {

class DosSafeReplace : public DosTestDirectory {};

TEST_F(DosSafeReplace, CommitPutsTheNewContentsInPlaceOfTheOld) {
  put("secuens.dir", "old records");
  // The lookup ignores case, so SECUENS.DIR reaches the file stored as secuens.dir.
  ASSERT_EQ(replace_file(at("SECUENS.DIR"), "new records"), dos_ok);
  EXPECT_EQ(entries(), std::vector<std::string>{"secuens.dir"});  // the old name, no second file
  EXPECT_EQ(contents_of("secuens.dir"), "new records");

  ASSERT_EQ(replace_file(at("nuevo.sec"), "fresh"), dos_ok);
  // A file that did not exist gets its name in capitals. Capitals sort before small letters, so
  // NUEVO.SEC comes first.
  EXPECT_EQ(entries(), (std::vector<std::string>{"NUEVO.SEC", "secuens.dir"}));
  EXPECT_EQ(contents_of("NUEVO.SEC"), "fresh");
}

TEST_F(DosSafeReplace, AnAbandonedReplacementLeavesTheOldFileAndNoTrace) {
  put("DATOS.SEC", "what the disk held");
  {
    // Its life ends with the inner block, so the destructor has to remove the temporary.
    dos_replacement save;
    ASSERT_EQ(save.begin(at("DATOS.SEC")), dos_ok);
    ASSERT_EQ(save.write("half a"), dos_ok);
    EXPECT_EQ(entries().size(), 2u);  // the temporary sits beside the old file
    dos_directory_search finder;      // ... but no directory search sees it
    ASSERT_EQ(finder.find_first(at("*.*")), dos_ok);
    EXPECT_EQ(finder.found().name, "DATOS.SEC");
    EXPECT_EQ(finder.find_next(), dos_no_more_files);
  }  // interrupted: never committed
  EXPECT_EQ(entries(), std::vector<std::string>{"DATOS.SEC"});
  EXPECT_EQ(contents_of("DATOS.SEC"), "what the disk held");

  dos_replacement save;
  ASSERT_EQ(save.begin(at("DATOS.SEC")), dos_ok);
  save.abandon();
  EXPECT_FALSE(save.is_active());
  // Once abandoned there is nothing to commit; the call reports this and leaves the directory
  // alone.
  EXPECT_EQ(save.commit(), dos_file_not_open);
  EXPECT_EQ(entries(), std::vector<std::string>{"DATOS.SEC"});
}

TEST_F(DosSafeReplace, AFailedWriteLeavesTheOldFile) {
  put("DATOS.SEC", "what the disk held");
  // A file size limit stands in for a full disk.
  const auto previous_handler = signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  dos_replacement save;
  ASSERT_EQ(save.begin(at("DATOS.SEC")), dos_ok);
  rlimit tight = saved;
  // Only the soft limit is lowered, so an ordinary user can raise it again.
  tight.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  const dos_code written = save.write(std::string(1000, 'n'));
  // The limit covers the whole process, so it is lifted before the results are checked.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  signal(SIGXFSZ, previous_handler);
  EXPECT_EQ(written, dos_disk_write_error);
  EXPECT_EQ(save.write("more"), dos_ok);  // a write after the failure cannot hide it
  EXPECT_EQ(save.commit(), dos_disk_write_error);
  EXPECT_EQ(entries(), std::vector<std::string>{"DATOS.SEC"});
  EXPECT_EQ(contents_of("DATOS.SEC"), "what the disk held");
}

TEST_F(DosSafeReplace, BeginRefusesWhatCannotBeReplaced) {
  make_directory("DIR");
  struct row {
    std::string path;
    dos_code code;
  };
  // The last row does not go through at(), since a drive counts only at the start of a path.
  for (const row& r : {row{at("DIR"), dos_access_denied}, row{at("NADA/A.SEC"), dos_path_not_found},
                       row{at("A|B.SEC"), dos_file_not_found}, row{"B:\\A.SEC", dos_invalid_drive}}) {
    dos_replacement save;
    EXPECT_EQ(save.begin(r.path), r.code) << r.path;
    EXPECT_FALSE(save.is_active()) << r.path;
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"DIR"});
}

// The mode bits decide, so this holds for the superuser as well.
TEST_F(DosSafeReplace, ReadOnlyFilesAndDirectoriesAreRefused) {
  put("FIJO.SEC", "kept");
  ASSERT_EQ(chmod(at("FIJO.SEC").c_str(), 0444), 0);
  make_directory("CERRADO");
  ASSERT_EQ(chmod(at("CERRADO").c_str(), 0555), 0);
  // The directory here is writable, so a rename over FIJO.SEC would succeed in spite of mode 0444.
  // The file's own write bits have to be looked at.
  EXPECT_EQ(replace_file(at("FIJO.SEC"), "lost"), dos_access_denied);
  EXPECT_EQ(replace_file(at("CERRADO/A.SEC"), "lost"), dos_access_denied);
  EXPECT_EQ(contents_of("FIJO.SEC"), "kept");
  EXPECT_EQ(entries(), (std::vector<std::string>{"CERRADO", "FIJO.SEC"}));  // no temporary left
  EXPECT_TRUE(std::filesystem::is_empty(at("CERRADO")));
  // Its write bit given back, it is replaced.
  ASSERT_EQ(chmod(at("FIJO.SEC").c_str(), 0644), 0);
  EXPECT_EQ(replace_file(at("FIJO.SEC"), "new"), dos_ok);
  EXPECT_EQ(contents_of("FIJO.SEC"), "new");
}

TEST_F(DosSafeReplace, KeepsThePermissionsOfTheOldFileAndFollowsLinks) {
  put("datos.sec", "old");
  ASSERT_EQ(chmod(at("datos.sec").c_str(), 0640), 0);
  ASSERT_EQ(symlink("datos.sec", at("ENLACE.SEC").c_str()), 0);
  ASSERT_EQ(replace_file(at("enlace.sec"), "new"), dos_ok);
  struct stat link_info {};
  // lstat describes the link itself. Renaming the new file over ENLACE.SEC would have left a plain
  // file there and the old contents in datos.sec.
  ASSERT_EQ(lstat(at("ENLACE.SEC").c_str(), &link_info), 0);
  EXPECT_TRUE(S_ISLNK(link_info.st_mode));
  EXPECT_EQ(contents_of("datos.sec"), "new");
  struct stat info {};
  ASSERT_EQ(stat(at("datos.sec").c_str(), &info), 0);
  // The mask drops the file type bits, leaving the permissions, which the new file must take over
  // from the old one.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace platform
