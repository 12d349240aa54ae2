/*
 * Checks the calls that depend on the state of the process: its working directory and its
 * environment. The tests change that state through guard objects that put it back when they go out
 * of scope.
 */
#include "platform/dos_system.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos_files.h"
#include "tests/platform/dos_test_directory.h"

namespace platform {
namespace {

class DosSystem : public DosTestDirectory {};

TEST_F(DosSystem, TheOneDriveIsC) { EXPECT_EQ(current_drive(), 'C'); }

TEST_F(DosSystem, CurrentDirectoryAndExpansionFollowTheWorkingDirectory) {
  make_directory("datos");
  // The guard needs a name; an unnamed temporary would restore the old directory at the end of
  // this statement.
  const working_directory here(at("datos"));
  const auto directory = current_directory();
  ASSERT_EQ(directory.code, dos_ok);
  EXPECT_EQ(directory.value, at("datos"));
  EXPECT_EQ(expand_path("EJEMPLO.SEC").value, at("datos/EJEMPLO.SEC"));
  EXPECT_EQ(expand_path("..\\OTRO.SEC").value, at("OTRO.SEC"));
  EXPECT_EQ(expand_path("C:\\X").value, "/X");
  EXPECT_EQ(expand_path("A:X").code, dos_invalid_drive);
}

TEST_F(DosSystem, CurrentDirectoryIsTheProgramsTextAndFindsItsWayBack) {
  make_directory("a\xc3\xb1o");  // "año" on the disk, in UTF-8
  put("a\xc3\xb1o/X.SEC", "found");
  const working_directory here(at("a\xc3\xb1o"));
  const auto directory = current_directory();
  ASSERT_EQ(directory.code, dos_ok);
  // The two UTF-8 bytes C3 B1 come back as the single byte A4.
  EXPECT_EQ(directory.value, root_ + "/a\xa4o");  // code page 437
  EXPECT_TRUE(file_exists(directory.value + "/x.sec"));
}

TEST_F(DosSystem, ARemovedWorkingDirectoryIsAPathNotFound) {
  make_directory("gone");
  const working_directory here(at("gone"));
  // The system lets a process remove the directory it stands in; after that its path can no longer
  // be found.
  ASSERT_EQ(rmdir(at("gone").c_str()), 0);
  EXPECT_EQ(current_directory().code, dos_path_not_found);
  EXPECT_EQ(expand_path("X.SEC").code, dos_path_not_found);
}

TEST_F(DosSystem, EnvironmentVariablesAreReadAsTheyAre) {
  {
    const environment_setting set("ONDARIA_TEST_VARIABLE", "C:\\COMMAND.COM /x");
    EXPECT_EQ(environment_variable("ONDARIA_TEST_VARIABLE"), "C:\\COMMAND.COM /x");
  }
  {
    // Set but empty is not the same as unset: this gives an empty string, the removed variable
    // below gives nullopt.
    const environment_setting empty("ONDARIA_TEST_VARIABLE", "");
    EXPECT_EQ(environment_variable("ONDARIA_TEST_VARIABLE"), "");
  }
  const environment_setting unset("ONDARIA_TEST_VARIABLE", nullptr);
  EXPECT_EQ(environment_variable("ONDARIA_TEST_VARIABLE"), std::nullopt);
}

}  // namespace
}  // namespace platform
