/*
 * Table-driven checks of the text functions behind DOS paths, from upper-casing a byte to matching
 * a wildcard mask. The tables hold inputs beside the expected results, and a loop streams the
 * input into the failure message so that the failing row can be told apart. Text is in code page
 * 437 bytes, hence the hex escapes for accented letters. The current directory is passed to
 * expand_path_from as an argument, so the expected paths do not depend on where the tests run.
 */
#include "platform/dos_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace platform {
namespace {

TEST(DosPath, UpperCaseFollowsTheDosTableOfCodePage437) {
  struct row {
    // Unsigned, because codes such as 0x82 do not fit a signed char and would be refused as
    // narrowing in the braces below.
    unsigned char in, out;
  };
  for (const row& r : {row{'a', 'A'}, row{'z', 'Z'}, row{'A', 'A'}, row{'0', '0'}, row{'_', '_'},
                       row{0x82, 0x90},    // é -> É
                       row{0xA0, 'A'},     // á -> A, no Á in the code page
                       row{0xA4, 0xA5},    // ñ -> Ñ
                       row{0x87, 0x80},    // ç -> Ç
                       row{0x81, 0x9A},    // ü -> Ü
                       row{0x94, 0x99},    // ö -> Ö
                       row{0x98, 'Y'},     // ÿ -> Y
                       row{0xA5, 0xA5},    // Ñ stays
                       row{0xA6, 0xA6},    // ª is no letter pair
                       row{0xE1, 0xE1}}) { // ß stays
    // The result goes back through unsigned char before the comparison; a signed char holding 0x90
    // would compare as a negative number. The input is printed as an int to show its code instead
    // of a raw byte.
    EXPECT_EQ(static_cast<unsigned char>(dos_upper(static_cast<char>(r.in))), r.out) << int{r.in};
  }
  // The overload for whole strings follows the same table: 0xA4 becomes 0xA5 and the dot passes
  // through.
  EXPECT_EQ(dos_upper("datos\xa4.sec"), "DATOS\xa5.SEC");
}

TEST(DosPath, DriveCIsTheOneDriveAndBackslashesAreSlashes) {
  struct row {
    const char* in;
    int code;
    const char* out;
  };
  // Dropping "C:" does not make a path absolute: "c:datos" stays relative. A refused drive still
  // yields its text with the slashes turned, drive included, so "A:\X.SEC" gives "A:/X.SEC". A
  // digit before the colon is no drive letter, and "1:x" passes as an ordinary name.
  for (const row& r : {row{"C:\\DATOS\\A.SEC", dos_ok, "/DATOS/A.SEC"},
                       row{"c:datos", dos_ok, "datos"},
                       row{"C:", dos_ok, ""},
                       row{"datos\\sub/x", dos_ok, "datos/sub/x"},
                       row{"/home/x", dos_ok, "/home/x"},
                       row{"A:\\X.SEC", dos_invalid_drive, "A:/X.SEC"},
                       row{"b:x", dos_invalid_drive, "b:x"},
                       row{"1:x", dos_ok, "1:x"}}) {
    const auto result = without_drive(r.in);
    EXPECT_EQ(result.code, r.code) << r.in;
    EXPECT_EQ(result.value, r.out) << r.in;
  }
}

TEST(DosPath, SplitsIntoDirectoryNameAndExtension) {
  struct row {
    const char* in;
    const char* directory;
    const char* name;
    const char* extension;
  };
  // Joined again, the three parts give the input with its backslashes turned into slashes. The
  // directory ends after the last separator or the drive colon, and only the last dot behind that
  // point starts the extension: the dot in "/a.b/c" belongs to the directory, and "b.tar.gz"
  // splits into "b.tar" and ".gz".
  for (const row& r : {row{"C:\\DATOS\\EJEMPLO.SEC", "C:/DATOS/", "EJEMPLO", ".SEC"},
                       row{"/a.b/c", "/a.b/", "c", ""},
                       row{"/a/b.tar.gz", "/a/", "b.tar", ".gz"},
                       row{"C:X.SIS", "C:", "X", ".SIS"},
                       row{"NAME.", "", "NAME", "."},
                       row{"/dir/", "/dir/", "", ""},
                       row{"", "", "", ""}}) {
    const auto parts = split_path(r.in);
    EXPECT_EQ(parts.directory, r.directory) << r.in;
    EXPECT_EQ(parts.name, r.name) << r.in;
    EXPECT_EQ(parts.extension, r.extension) << r.in;
  }
}

TEST(DosPath, ExpandsAgainstTheCurrentDirectoryAndFoldsDots) {
  struct row {
    const char* in;
    int code;
    const char* out;
  };
  // From /home/u the first two ".." reach the root and the third has nothing left to remove, which
  // gives "/x". In "./sub//./y/../z" the empty and "." parts vanish and ".." takes "y" away. A
  // trailing slash survives, but "sub/." ends without one. On a refused drive the value is the
  // input text.
  for (const row& r : {row{"EJEMPLO.SEC", dos_ok, "/home/u/EJEMPLO.SEC"},
                       row{"", dos_ok, "/home/u"},
                       row{"C:", dos_ok, "/home/u"},
                       row{"C:\\", dos_ok, "/"},
                       row{"..\\..\\..\\x", dos_ok, "/x"},
                       row{"./sub//./y/../z", dos_ok, "/home/u/sub/z"},
                       row{"C:\\DATOS\\", dos_ok, "/DATOS/"},
                       row{"sub/.", dos_ok, "/home/u/sub"},
                       row{"A:X", dos_invalid_drive, "A:X"}}) {
    const auto result = expand_path_from(r.in, "/home/u");
    EXPECT_EQ(result.code, r.code) << r.in;
    EXPECT_EQ(result.value, r.out) << r.in;
  }
  // With the root as current directory the join must not double the slash into "//x".
  EXPECT_EQ(expand_path_from("x", "/").value, "/x");
}

TEST(DosPath, CanonicalNamesDropPaddingAndCutTo8Point3) {
  struct row {
    const char* in;
    std::optional<std::string> out;
  };
  // A refused name is nullopt and not an empty string, so the two cannot be confused.
  const std::optional<std::string> none;
  // Blanks are padding only at the end of a field: "AB      .SEC" becomes "AB.SEC", while a
  // leading or inner blank refuses the name. Fields that are too long are cut, not refused, so
  // "ABCDEFGHIJ.SECX" keeps eight and three characters. Letter case is left alone, and 0xA4 is a
  // valid letter although 0x7F is refused.
  for (const row& r : {row{"AB      .SEC", "AB.SEC"},
                       row{"ab.sec", "ab.sec"},
                       row{"AB.SEC  ", "AB.SEC"},
                       row{"README", "README"},
                       row{"README.", "README"},
                       row{"ABCDEFGHIJ.SECX", "ABCDEFGH.SEC"},
                       row{"A\xa4O.SEC", "A\xa4O.SEC"},
                       row{"", none},
                       row{".SEC", none},
                       row{"        .SEC", none},
                       row{".", none},
                       row{"..", none},
                       row{"A.B.C", none},
                       row{"A B.SEC", none},
                       row{" AB.SEC", none},
                       row{"A*.SEC", none},
                       row{"A?.SEC", none},
                       row{"A|B", none},
                       row{"A\"B", none},
                       row{"A\tB", none},
                       row{"A\x7f", none}}) {
    EXPECT_EQ(canonical_file_name(r.in), r.out) << r.in;
  }
}

TEST(DosPath, OnlyNamesAlreadyInTheirDosFormAreDosNames) {
  // Small letters are allowed, and both fields may be filled to their limit of eight and three.
  for (const char* name : {"AB.SEC", "secuens.dir", "A", "GRAB12.BIF", "12345678.123"})
    EXPECT_TRUE(is_dos_name(name)) << name;
  // Stricter than canonical_file_name, which accepts padded or overlong names and repairs them;
  // here a name that would need repair is refused.
  for (const char* name : {"AB      .SEC", "123456789.SEC", "A.SECX", "A.", ".hidden", "a b", "x.tar.gz", ""})
    EXPECT_FALSE(is_dos_name(name)) << name;
}

TEST(DosPath, MasksMatchIn8Point3Fields) {
  struct row {
    const char* mask;
    const char* name;
    bool matches;
  };
  for (const row& r : {row{"*.SEC", "EJEMPLO.SEC", true},
                       row{"*.SEC", "ejemplo.sec", true},
                       row{"*.sec", "EJEMPLO.SEC", true},
                       row{"*.SEC", "EJEMPLO.SIS", false},
                       row{"*.SEC", "SEC", false},
                       row{"*.*", "README", true},
                       row{"*.*", "A.B", true},
                       row{"*", "README", true},
                       row{"*", "README.TXT", false},
                       row{"*.", "README", true},
                       row{"SEN??.*", "SEN.SEC", true},
                       row{"SEN??.*", "SENO.SEC", true},
                       row{"SEN??.*", "SENOS.X", true},
                       row{"SEN??.*", "SENOID.SEC", false},
                       row{"SEN??.*", "SE.SEC", false},
                       row{"GRAB*.BIF", "GRAB12.BIF", true},
                       row{"GRAB*.BIF", "GRAB.BIF", true},
                       row{"GRAB*.BIF", "GRA.BIF", false},
                       row{"A*Z.SEC", "ABC.SEC", true},  // what follows "*" in a field is ignored
                       row{"?.S?C", "A.SEC", true},
                       row{"?.S?C", "AB.SEC", false},
                       row{"AB      .SEC", "AB.SEC", true},
                       row{"ABCDEFGHIJ.SEC", "ABCDEFGH.SEC", true},
                       row{"*.SE", "A.SEC", false},
                       row{"*.SE?", "A.SE", true},
                       row{"DATOS.SEC", "DATOS.SEC", true},
                       row{"DATOS.SEC", "DATO.SEC", false},
                       row{"\xa4*.*", "\xa5O.SEC", true},  // ñ matches Ñ
                       row{"*.*", "A.B.C", false},
                       row{"A.B.C", "A.B", false},
                       row{"", "A", false}}) {
    EXPECT_EQ(mask_matches(r.mask, r.name), r.matches) << r.mask << " vs " << r.name;
  }
}

}  // namespace
}  // namespace platform
