/*
 * Drives dos_file and the erase and existence functions against a real host directory, to pin down
 * DOS file rules on top of POSIX calls. Paths may carry drive C:, either kind of slash and any
 * letter case, and are matched to what is on the disk. Operations answer with a dos_code, wrapped
 * in a dos_result where there is a value as well. A dos_file has to be opened or created first;
 * its reads, writes and seeks then share one position. Written contents are checked through
 * contents_of rather than dos_file.
 */
#include "platform/dos_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/platform/dos_test_directory.h"

namespace platform {
namespace {

class DosFiles : public DosTestDirectory {
 protected:
  // Reads a whole file through the code under test.
  dos_result<std::string> read_all(const std::string& path) {
    dos_file file;
    if (const dos_code code = file.open(path); code != dos_ok) return {code, {}};
    // The buffer takes its length from size(), so read asks for exactly what the file holds; a
    // shorter delivery would come back as an error code.
    const auto size = file.size();
    std::string bytes(static_cast<std::size_t>(size.value), '\0');
    const dos_code code = file.read(bytes.data(), bytes.size());
    return {code, bytes};
  }
};

TEST_F(DosFiles, OpensANameWhateverItsCaseOnTheDisk) {
  struct row {
    const char* on_disk;
    const char* asked;
  };
  // The last row differs in encoding as well as case: the disk has ñ as UTF-8 c3 b1, the DOS name
  // has Ñ as code page 437 byte a5.
  for (const row& r : {row{"datos.sec", "DATOS.SEC"}, row{"Datos.Sec", "DATOS.SEC"},
                       row{"DATOS.SEC", "datos.sec"}, row{"a\xc3\xb1o.sec", "A\xa5O.SEC"}}) {
    put(r.on_disk, r.on_disk);
    const auto read = read_all(at(r.asked));
    EXPECT_EQ(read.code, dos_ok) << r.asked;
    EXPECT_EQ(read.value, r.on_disk) << r.asked;
    // The first three rows fold to the same DOS name, so each file must go before the next is
    // made, or two would match.
    ASSERT_EQ(unlink(at(r.on_disk).c_str()), 0);
  }
}

TEST_F(DosFiles, PaddedAndOverlongNamesNameTheir8Point3File) {
  put("AB.SEC", "ab");
  put("ABCDEFGH.SEC", "long");
  struct row {
    const char* asked;
    const char* contents;
  };
  // Blanks that pad a part are dropped and overlong parts are cut: ABCDEFGHIJK.SECX names
  // ABCDEFGH.SEC.
  for (const row& r : {row{"AB      .SEC", "ab"}, row{"ab.SEC   ", "ab"}, row{"ABCDEFGHIJK.SECX", "long"}}) {
    const auto read = read_all(at(r.asked));
    EXPECT_EQ(read.code, dos_ok) << r.asked;
    EXPECT_EQ(read.value, r.contents) << r.asked;
  }
}

TEST_F(DosFiles, DirectoriesAreFoundWhateverTheirCaseAndBackslashesSeparate) {
  make_directory("Datos");
  make_directory("Datos/sub");
  put("Datos/sub/x.sec", "deep");
  for (const std::string& path : {root_ + "/DATOS/SUB/X.SEC", root_ + "\\datos\\Sub\\x.SEC",
                                 "C:" + root_ + "/DATOS/./SUB/../SUB/X.SEC", "c:" + root_ + "\\Datos\\SUB\\X.sec"}) {
    EXPECT_EQ(read_all(path).value, "deep") << path;
  }
  EXPECT_TRUE(directory_exists(root_ + "/DATOS/SUB"));
  EXPECT_TRUE(directory_exists(root_ + "\\datos\\"));
  EXPECT_TRUE(directory_exists("C:\\"));
  // Each check holds for its own kind only: a file is no directory and, below, a directory is no
  // file.
  EXPECT_FALSE(directory_exists(root_ + "/DATOS/SUB/X.SEC"));
  EXPECT_FALSE(directory_exists(root_ + "/NADA"));
  EXPECT_TRUE(file_exists(root_ + "/DATOS/SUB/X.SEC"));
  EXPECT_FALSE(file_exists(root_ + "/DATOS/SUB"));
  EXPECT_FALSE(file_exists(root_ + "/DATOS/SUB/Y.SEC"));
}

TEST_F(DosFiles, MissingOrInvalidNamesGiveTheirDosCodes) {
  put("A.SEC", "a");
  make_directory("DIR");
  struct row {
    std::string path;
    dos_code code;
  };
  // A last name that DOS could not hold is simply not found, while a fault earlier in the path is
  // dos_path_not_found. The final row has a zero byte inside: a C string would end there and open
  // the existing A.SEC, so the whole path must be refused.
  for (const row& r : {row{at("B.SEC"), dos_file_not_found},
                       row{at("NADA/A.SEC"), dos_path_not_found},
                       row{at("A.SEC/B.SEC"), dos_path_not_found},  // a file where a directory should be
                       row{at("*.SEC"), dos_file_not_found},
                       row{at("A?.SEC"), dos_file_not_found},
                       row{at("A.B.SEC"), dos_file_not_found},
                       row{at(""), dos_file_not_found},
                       row{at("DIR"), dos_access_denied},
                       row{"A:" + at("A.SEC"), dos_invalid_drive},
                       row{at("A.SEC") + std::string(1, '\0') + "x", dos_path_not_found}}) {
    dos_file file;
    EXPECT_EQ(file.open(r.path), r.code) << r.path;
    EXPECT_FALSE(file.is_open()) << r.path;
  }
}

TEST_F(DosFiles, CreateGivesNewFilesTheirUpperCaseNameAndReusesAnExistingOne) {
  put("viejo.sec", "old contents");
  dos_file file;
  ASSERT_EQ(file.create(at("nuevo   .sec")), dos_ok);
  ASSERT_EQ(file.write("new"), dos_ok);
  ASSERT_EQ(file.close(), dos_ok);
  ASSERT_EQ(file.create(at("VIEJO.SEC")), dos_ok);
  // "replaced" is shorter than "old contents": had create not emptied the file, "ents" would
  // remain after it.
  ASSERT_EQ(file.write("replaced"), dos_ok);
  ASSERT_EQ(file.close(), dos_ok);

  EXPECT_EQ(entries(), (std::vector<std::string>{"NUEVO.SEC", "viejo.sec"}));
  EXPECT_EQ(contents_of("NUEVO.SEC"), "new");
  EXPECT_EQ(contents_of("viejo.sec"), "replaced");
}

TEST_F(DosFiles, CreateRefusesNamesDosCannotHold) {
  make_directory("DIR");
  struct row {
    std::string path;
    dos_code code;
  };
  // A blank inside a name is refused, although blanks at its end count as mere padding.
  for (const row& r : {row{at("A|B.SEC"), dos_file_not_found}, row{at("A*.SEC"), dos_file_not_found},
                       row{at("A B.SEC"), dos_file_not_found}, row{at("NADA/A.SEC"), dos_path_not_found},
                       row{at("DIR"), dos_access_denied}}) {
    dos_file file;
    EXPECT_EQ(file.create(r.path), r.code) << r.path;
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"DIR"});
}

TEST_F(DosFiles, ReadsExactCountsAndReportsAShortFile) {
  put("A.SEC", "0123456789");
  dos_file file;
  ASSERT_EQ(file.open(at("A.SEC")), dos_ok);
  char buffer[8] = {};
  ASSERT_EQ(file.read(buffer, 4), dos_ok);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  EXPECT_EQ(file.position().value, 4);
  EXPECT_EQ(file.read(buffer, 8), dos_disk_read_error);  // six bytes were left
  // The short read is an error, yet the bytes that were there still reach the buffer.
  EXPECT_EQ(std::string(buffer, 6), "456789");
  ASSERT_EQ(file.seek(8), dos_ok);
  // From offset 8 two bytes remain. Unlike read, read_up_to takes that as success and gives the
  // count.
  const auto tail = file.read_up_to(buffer, 8);
  EXPECT_EQ(tail.code, dos_ok);
  EXPECT_EQ(tail.value, 2u);
  EXPECT_EQ(file.size().value, 10);
  EXPECT_EQ(file.seek(-1), dos_general_failure);
}

TEST_F(DosFiles, OpenModesDecideWhatMayBeDone) {
  put("A.SEC", "abc");
  dos_file file;
  ASSERT_EQ(file.open(at("A.SEC"), dos_open_mode::read), dos_ok);
  EXPECT_EQ(file.write("x"), dos_access_denied);
  ASSERT_EQ(file.open(at("A.SEC"), dos_open_mode::write), dos_ok);
  char byte = 0;
  EXPECT_EQ(file.read(&byte, 1), dos_access_denied);
  // Opening for writing neither empties the file nor appends: X replaces the a, and the later Z at
  // offset 2 replaces the c, which leaves XbZ.
  ASSERT_EQ(file.write("X"), dos_ok);
  ASSERT_EQ(file.open(at("A.SEC"), dos_open_mode::read_write), dos_ok);  // reopening closes first
  ASSERT_EQ(file.seek(2), dos_ok);
  ASSERT_EQ(file.write("Z"), dos_ok);
  ASSERT_EQ(file.close(), dos_ok);
  EXPECT_EQ(contents_of("A.SEC"), "XbZ");
}

TEST_F(DosFiles, AClosedFileRefusesEveryOperation) {
  dos_file file;
  char byte = 0;
  EXPECT_EQ(file.read(&byte, 1), dos_file_not_open);
  EXPECT_EQ(file.read_up_to(&byte, 1).code, dos_file_not_open);
  EXPECT_EQ(file.write("x"), dos_file_not_open);
  EXPECT_EQ(file.seek(0), dos_file_not_open);
  EXPECT_EQ(file.size().code, dos_file_not_open);
  EXPECT_EQ(file.time().code, dos_file_not_open);
  // With no file open, close reports a code instead of passing silently.
  EXPECT_EQ(file.close(), dos_file_not_open);
}

TEST_F(DosFiles, MovingAFileMovesItsOwnership) {
  put("A.SEC", "abc");
  dos_file first;
  ASSERT_EQ(first.open(at("A.SEC")), dos_ok);
  dos_file second = std::move(first);
  EXPECT_FALSE(first.is_open());  // NOLINT(bugprone-use-after-move): the moved-from state is the contract
  char buffer[3];
  // The open file goes along with the move, so second reads without an open of its own.
  EXPECT_EQ(second.read(buffer, 3), dos_ok);
  EXPECT_EQ(std::string(buffer, 3), "abc");
}

TEST_F(DosFiles, DevicesAndFifosAreNoFilesAndNeverBlock) {
  ASSERT_EQ(mkfifo(at("PIPE.SEC").c_str(), 0644), 0);
  dos_file file;
  EXPECT_EQ(file.open(at("PIPE.SEC")), dos_access_denied);
  // A plain POSIX open of a FIFO waits for the other end and would hang the test. A nonblocking
  // open for writing fails with ENXIO when nobody reads, and that errno maps to
  // dos_drive_not_ready.
  EXPECT_EQ(file.open(at("PIPE.SEC"), dos_open_mode::write), dos_drive_not_ready);  // no reader
  EXPECT_EQ(file.open("/dev/null"), dos_access_denied);
}

// A file without write bits is read-only to everyone, the superuser included: it may be
// read, but not opened for writing, emptied or erased.
TEST_F(DosFiles, AReadOnlyModeIsRefusedWhoeverRunsTheProgram) {
  for (const unsigned mode : {0444U, 0400U, 0555U}) {
    SCOPED_TRACE(mode);
    put("FIJO.SEC", "kept");
    ASSERT_EQ(chmod(at("FIJO.SEC").c_str(), mode), 0);
    dos_file file;
    EXPECT_EQ(file.open(at("fijo.sec"), dos_open_mode::write), dos_access_denied);
    EXPECT_EQ(file.open(at("FIJO.SEC"), dos_open_mode::read_write), dos_access_denied);
    EXPECT_EQ(file.create(at("FIJO.SEC")), dos_access_denied);
    // POSIX unlink asks for write permission on the directory, not on the file, so the refusal has
    // to come from looking at the file's own mode.
    EXPECT_EQ(erase_file(at("FIJO.SEC")), dos_access_denied);
    EXPECT_EQ(contents_of("FIJO.SEC"), "kept");
    EXPECT_EQ(file.open(at("FIJO.SEC")), dos_ok);
    file.close();
    // Write permission returns so that the next round can write FIJO.SEC again.
    ASSERT_EQ(chmod(at("FIJO.SEC").c_str(), 0644), 0);
  }
}

TEST_F(DosFiles, PermissionDeniedIsAccessDenied) {
  if (running_as_root()) GTEST_SKIP() << "root is never refused";
  put("SECRETO.SEC", "x");
  ASSERT_EQ(chmod(at("SECRETO.SEC").c_str(), 0), 0);
  make_directory("CERRADO");
  put("CERRADO/A.SEC", "x");
  // The directory is closed last, since nothing could be put into it afterwards.
  ASSERT_EQ(chmod(at("CERRADO").c_str(), 0), 0);
  dos_file file;
  EXPECT_EQ(file.open(at("SECRETO.SEC")), dos_access_denied);
  EXPECT_EQ(file.create(at("secreto.sec")), dos_access_denied);
  EXPECT_EQ(erase_file(at("SECRETO.SEC")), dos_access_denied);
  // The answer is a refusal, not a missing file or path, whether or not the spelling of the
  // directory matches the disk.
  EXPECT_EQ(file.open(at("CERRADO/A.SEC")), dos_access_denied);
  EXPECT_EQ(file.open(at("cerrado/A.SEC")), dos_access_denied);
}

TEST_F(DosFiles, EraseFindsTheFileWhateverItsCase) {
  put("borrar.sec", "x");
  put("otro.sec", "y");
  make_directory("DIR");
  EXPECT_EQ(erase_file(at("BORRAR  .SEC")), dos_ok);
  // The same name again, now without padding, shows that the file is really gone.
  EXPECT_EQ(erase_file(at("BORRAR.SEC")), dos_file_not_found);
  EXPECT_EQ(erase_file(at("NADA/BORRAR.SEC")), dos_path_not_found);
  EXPECT_EQ(erase_file(at("DIR")), dos_access_denied);
  EXPECT_EQ(entries(), (std::vector<std::string>{"DIR", "otro.sec"}));
}

TEST_F(DosFiles, TimeStampIsTheLastChangeInDosForm) {
  put("A.SEC", "x");
  const timeval times[2] = {{951831931, 0}, {951831931, 0}};  // 2000-02-29 13:45:31 UTC
  ASSERT_EQ(utimes(at("A.SEC").c_str(), times), 0);
  dos_result<dos_file_time> stamp;
  {
    const environment_setting zone("TZ", "UTC");
    tzset();
    dos_file file;
    ASSERT_EQ(file.open(at("a.sec")), dos_ok);
    // time() gives local time, so it is called while the zone is UTC; elsewhere the hour could
    // differ from 13.
    stamp = file.time();
  }
  tzset();
  ASSERT_EQ(stamp.code, dos_ok);
  EXPECT_EQ(stamp.value, (dos_file_time{2000, 2, 29, 13, 45, 30}));
}

TEST_F(DosFiles, TooManyOpenFilesIsCode4) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  put("A.SEC", "x");
  const int probe = ::open("/dev/null", O_RDONLY);  // the lowest free descriptor
  ASSERT_GE(probe, 0);
  ::close(probe);
  rlimit tight = saved;
  // POSIX open hands out the lowest free descriptor, so a limit equal to that number leaves none.
  // If probe is 3, only 0 to 2 are allowed, and all are in use.
  tight.rlim_cur = static_cast<rlim_t>(probe);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
  dos_file file;
  const dos_code code = file.open(at("A.SEC"));
  // The old limit returns before the code is checked, so that whatever follows can open files
  // again.
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  EXPECT_EQ(code, dos_too_many_open_files);
}

TEST_F(DosFiles, AFullDiskIsAWriteError) {
  // A file size limit stands in for a full disk: the write fails the same way.
  const auto previous_handler = signal(SIGXFSZ, SIG_IGN);
  // By default SIGXFSZ would end the process. Ignored, it lets the write fail with EFBIG, which
  // maps to dos_disk_write_error.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  dos_file file;
  ASSERT_EQ(file.create(at("GRANDE.SEC")), dos_ok);
  rlimit tight = saved;
  tight.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  const dos_code first = file.write(std::string(600, 'a'));
  // The first 600 bytes fit below 1000, and of these 600 only 400 still do: a write that gets
  // partly through must count as failed.
  const dos_code second = file.write(std::string(600, 'b'));
  // The limit holds for every file the process writes, so it is lifted before any result is
  // reported.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  signal(SIGXFSZ, previous_handler);
  EXPECT_EQ(first, dos_ok);
  EXPECT_EQ(second, dos_disk_write_error);
}

}  // namespace
}  // namespace platform
