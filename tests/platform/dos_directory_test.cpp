/*
 * Runs dos_directory_search over real host directories. find_first takes a mask and attributes,
 * found() holds the current entry, and find_next moves on until a code other than dos_ok ends the
 * walk. Names come back in upper case whatever their spelling on disk, in the order the host lists
 * them, so tests that compare several names without caring about order sort them first.
 */
#include "platform/dos_directory.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dos_path.h"
#include "tests/platform/dos_test_directory.h"

namespace platform {
namespace {

class DosDirectory : public DosTestDirectory {
 protected:
  // Every name a search gives, in the order it gives them; the code that ended it in *end.
  std::vector<std::string> search(const std::string& mask, std::uint8_t attributes = dos_attribute::none,
                                  dos_code* end = nullptr) {
    std::vector<std::string> names;
    dos_directory_search finder;
    // find_first already delivers a match, so its name is stored before find_next moves on.
    dos_code code = finder.find_first(mask, attributes);
    while (code == dos_ok) {
      names.push_back(finder.found().name);
      code = finder.find_next();
    }
    if (end != nullptr) *end = code;
    return names;
  }

  // The host entries of the root in readdir order, upper-cased: the order a search must keep.
  std::vector<std::string> readdir_order(const std::vector<std::string>& wanted) const {
    std::vector<std::string> names;
    DIR* directory = opendir(root_.c_str());
    while (const dirent* entry = readdir(directory)) {
      // The comparison uses the exact spelling on disk, which also passes over the host's . and ..
      // entries; upper case is applied only to the name that is kept.
      for (const auto& name : wanted) {
        if (name == entry->d_name) names.push_back(dos_upper(name));
      }
    }
    closedir(directory);
    return names;
  }
};

TEST_F(DosDirectory, MasksSelectNamesInTheFileSystemsOrder) {
  const std::vector<std::string> sequences = {"seno.sec", "COSENO.SEC", "Pulso.Sec", "x1.sec", "zz.sec"};
  for (const auto& name : sequences) put(name, "s");
  put("filtro.sis", "f");
  put("secuens.dir", "d");
  dos_code end = dos_ok;
  // The listing order belongs to the host file system, so the expected names are read back from it
  // rather than written out.
  EXPECT_EQ(search(at("*.SEC"), dos_attribute::none, &end), readdir_order(sequences));
  EXPECT_EQ(end, dos_no_more_files);
  EXPECT_EQ(search(at("*.sis")), std::vector<std::string>{"FILTRO.SIS"});
  EXPECT_EQ(search(at("SEN??.*")), std::vector<std::string>{"SENO.SEC"});
  EXPECT_EQ(search(at("*.*")).size(), sequences.size() + 2);
  EXPECT_EQ(search("C:" + root_ + "\\SECUENS.DIR"), std::vector<std::string>{"SECUENS.DIR"});
}

TEST_F(DosDirectory, OnlyRegularFilesWithDosNamesAreSeen) {
  put("BIEN.SEC", "x");
  put("nombre largo.sec", "x");
  put("demasiado_largo.sec", "x");
  put(".oculto.sec", "x");
  put("a.b.sec", "x");
  put("\xe6\x97\xa5.sec", "x");  // no code page 437 form
  make_directory("SUB.SEC");
  ASSERT_EQ(mkfifo(at("FIFO.SEC").c_str(), 0644), 0);
  // A link counts as what it leads to: ENLACE.SEC reaches a regular file and is listed, ROTO.SEC
  // reaches nothing and stays out.
  ASSERT_EQ(symlink("BIEN.SEC", at("ENLACE.SEC").c_str()), 0);
  ASSERT_EQ(symlink("NADA.SEC", at("ROTO.SEC").c_str()), 0);
  auto names = search(at("*.SEC"));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"BIEN.SEC", "ENLACE.SEC"}));
}

TEST_F(DosDirectory, DirectoriesJoinWhenAskedFor) {
  put("A.SEC", "x");
  make_directory("Datos");
  // The attribute adds directories to the files instead of replacing them. *.* also takes a name
  // without an extension.
  auto names = search(at("*.*"), dos_attribute::directory);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"A.SEC", "DATOS"}));

  dos_directory_search finder;
  ASSERT_EQ(finder.find_first(at("DAT*"), dos_attribute::directory), dos_ok);
  EXPECT_EQ(finder.found().attributes, dos_attribute::directory);
}

TEST_F(DosDirectory, FoundFilesCarrySizeTimeAndAttributes) {
  put("datos.sec", "0123456789");
  const timeval times[2] = {{951831931, 0}, {951831931, 0}};  // 2000-02-29 13:45:31 UTC
  ASSERT_EQ(utimes(at("datos.sec").c_str(), times), 0);
  dos_directory_search finder;
  {
    // The DOS time is local, so the zone is fixed while find_first runs. The entry is read after
    // the block, which means its time must already have been converted by then.
    const environment_setting zone("TZ", "UTC");
    tzset();
    ASSERT_EQ(finder.find_first(at("*.SEC")), dos_ok);
  }
  tzset();
  EXPECT_EQ(finder.found().name, "DATOS.SEC");
  EXPECT_EQ(finder.found().size, 10);
  // DOS times keep even seconds only, so 31 becomes 30.
  EXPECT_EQ(finder.found().time, (dos_file_time{2000, 2, 29, 13, 45, 30}));
  EXPECT_EQ(finder.found().attributes, dos_attribute::archive);
}

// From the mode bits, so for the superuser as well.
TEST_F(DosDirectory, ReadOnlyFilesCarryTheirAttribute) {
  put("FIJO.SEC", "x");
  ASSERT_EQ(chmod(at("FIJO.SEC").c_str(), 0444), 0);
  dos_directory_search finder;
  ASSERT_EQ(finder.find_first(at("*.SEC")), dos_ok);
  EXPECT_EQ(finder.found().attributes, dos_attribute::archive | dos_attribute::read_only);
}

TEST_F(DosDirectory, FailuresGiveTheirDosCodes) {
  put("A.SEC", "x");
  make_directory("Vacio");
  struct row {
    std::string mask;
    dos_code code;
  };
  // An existing directory without a match ends with dos_no_more_files. A missing directory, or a
  // file in its place, is dos_path_not_found instead.
  for (const row& r : {row{at("*.SIS"), dos_no_more_files}, row{at("VACIO/*.*"), dos_no_more_files},
                       row{at("NADA/*.SEC"), dos_path_not_found}, row{at("A.SEC/*.*"), dos_path_not_found},
                       row{at(""), dos_path_not_found}, row{"A:\\*.SEC", dos_invalid_drive}}) {
    dos_directory_search finder;
    EXPECT_EQ(finder.find_first(r.mask), r.code) << r.mask;
  }
  dos_directory_search never_started;
  EXPECT_EQ(never_started.find_next(), dos_no_more_files);
}

TEST_F(DosDirectory, UnreadableDirectoryIsAccessDenied) {
  if (running_as_root()) GTEST_SKIP() << "root reads every directory";
  make_directory("CERRADO");
  // With this mode the path to the directory still resolves; it is the listing that fails.
  ASSERT_EQ(chmod(at("CERRADO").c_str(), 0311), 0);  // searchable, not readable
  dos_directory_search finder;
  EXPECT_EQ(finder.find_first(at("CERRADO/*.*")), dos_access_denied);
}

TEST_F(DosDirectory, TheSearchIsASnapshotOfTheDirectory) {
  put("A.SEC", "x");
  put("B.SEC", "x");
  dos_directory_search finder;
  ASSERT_EQ(finder.find_first(at("*.SEC")), dos_ok);
  const std::string first = finder.found().name;
  // Either file may come first, so the test removes whichever has not been given yet.
  const std::string second = first == "A.SEC" ? "B.SEC" : "A.SEC";
  put("C.SEC", "x");                            // written during the search: not seen
  ASSERT_EQ(unlink(at(second).c_str()), 0);     // removed during the search: skipped
  // The names are settled at find_first, yet a file deleted since then is not reported, so nothing
  // is left to find.
  EXPECT_EQ(finder.find_next(), dos_no_more_files);
  // A new search starts afresh.
  ASSERT_EQ(finder.find_first(at("C.SEC")), dos_ok);
  EXPECT_EQ(finder.found().name, "C.SEC");
}

TEST_F(DosDirectory, RelativeMasksSearchTheCurrentDirectory) {
  put("GRAB3.BIF", "x");
  put("grab12.bif", "x");
  put("GRABX.RAW", "x");
  const working_directory here(root_);
  auto names = search("GRAB*.BIF");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"GRAB12.BIF", "GRAB3.BIF"}));
  // C: without a separator after it keeps the path relative to the current directory.
  EXPECT_EQ(search("C:grab3.bif"), std::vector<std::string>{"GRAB3.BIF"});
}

}  // namespace
}  // namespace platform
