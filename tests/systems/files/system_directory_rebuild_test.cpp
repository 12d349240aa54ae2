/*
 * Runs the command that rewrites SISTEMAS.DIR from the .SIS files standing in a directory. A test
 * lays out files and perhaps an old directory file, runs the command with scripted keys that
 * answer its mask prompt, and compares the entries read back or the message caught on the screen.
 * A <CtrlAlt> among the keys adds the current screen to shots, so it has to come before the key
 * that closes a message.
 */
#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "platform/dos_directory.h"
#include "systems/files/system_dialog_fixture.h"
#include "systems/files/system_file_commands.h"

namespace {

using namespace system_dialog_test;
using systems::tipo_ficha_filtro;

constexpr int actualizar = 5;

class SystemDirectoryRebuild : public SystemDialogFixture {
 protected:
  void rebuild(std::string_view keys) {
    run_keys(keys, [&] { systems::system_file_command(ctx, actualizar); });
  }
  // Sets a file's time stamp to noon of a local date.
  void stamp(std::string_view name, int day, int month, int year) const {
    // 17, 5, 2023 becomes tm_mon 4 and tm_year 123. The -1 in tm_isdst lets mktime find out
    // whether summer time applies on that date, and noon keeps an hour's shift from changing the
    // day.
    std::tm local{};
    local.tm_mday = day;
    local.tm_mon = month - 1;
    local.tm_year = year - 1900;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const utimbuf times{when, when};
    ASSERT_EQ(utime(at(name).c_str(), &times), 0);
  }
  // The names the platform's search gives for "*.SIS", in its order.
  std::vector<std::string> search_order() const {
    std::vector<std::string> names;
    platform::dos_directory_search search;
    // The order is the host's own and not sorted, so expected lists have to be built from this
    // search and not written down.
    for (auto code = search.find_first(root + "/*.SIS"); code == platform::dos_ok; code = search.find_next())
      names.push_back(search.found().name);
    return names;
  }
  static std::string message_text(const std::string& shot) { return cells(shot, 21, 18, 58); }
};

TEST_F(SystemDirectoryRebuild, KeepsListedEntriesAndDescribesTheOthersFromTheirFiles) {
  put_system("OLD.SIS", designed_low_pass(), "comentario del fichero");
  put_system("NEW.SIS", designed_low_pass(), "nuevo filtro");
  tipo_ficha_filtro rescued = designed_low_pass();
  // The mark makes the rebuild describe the file with a fixed warning text, so the stored comment
  // "trabajo" must not appear.
  rescued.ncerosi = systems::rescue_mark;
  put_system("RESCUE.SIS", rescued, "trabajo");
  const std::vector<std::uint8_t> image = systems::system_file_image(designed_low_pass(), "corto");
  // The wrapped comment "corto" takes only the first 8 bytes, so it can still be read although the
  // system itself is cut off.
  put("SHORT.SIS", std::string(image.begin(), image.begin() + 100));
  put("EMPTY.SIS", "");
  put("OTHER.SEC", "no es un sistema");
  for (const char* name : {"OLD.SIS", "NEW.SIS", "RESCUE.SIS", "SHORT.SIS", "EMPTY.SIS"}) stamp(name, 17, 5, 2023);
  // OLD keeps its entry, weekday and all. GONE has no file and drops out. EMPTY is listed too, but
  // its file cannot be read, so its old text gives way to the error text and the file's date.
  put("SISTEMAS.DIR", entry_bytes("OLD     .SIS", "Lunes 1-7-2024", "guardado") +
                          entry_bytes("GONE    .SIS", "Lunes 1-7-2024", "ya no existe") +
                          entry_bytes("EMPTY   .SIS", "Lunes 1-7-2024", "vaciado"));

  rebuild("<Enter>");

  const std::map<std::string, listed_entry> expected_for = {
      {"OLD.SIS", {"OLD     .SIS", "Lunes 1-7-2024", "guardado"}},
      {"NEW.SIS", {"NEW     .SIS", "17-5-2023", "nuevo filtro"}},
      {"RESCUE.SIS", {"RESCUE  .SIS", "17-5-2023", "Sistema que da error de ejecución"_cp}},
      {"SHORT.SIS", {"SHORT   .SIS", "17-5-2023", "corto"}},
      {"EMPTY.SIS", {"EMPTY   .SIS", "17-5-2023", "Error en lectura de fichero"}},
  };
  // In the platform's directory order.
  std::vector<listed_entry> expected;
  // at() throws for a name outside the map, so a listed OTHER.SEC would fail here, and the count
  // below catches a file the search missed.
  for (const std::string& found : search_order()) expected.push_back(expected_for.at(found));
  ASSERT_EQ(expected.size(), 5U);
  EXPECT_EQ(directory_entries(), expected);
  EXPECT_EQ(directory_mask, root + "/*");
}

TEST_F(SystemDirectoryRebuild, TakesTheDirectoryOfATypedMaskAndStartsWithoutAnOldFile) {
  std::filesystem::create_directory(at("sub"));
  put_system("sub/A.SIS", designed_low_pass(), "en sub");
  stamp("sub/A.SIS", 2, 1, 2024);
  for (const std::string& typed : std::vector<std::string>{"sub", "sub/*.XYZ", root + "/sub/"}) {
    SCOPED_TRACE(typed);
    // An entry left by the pass before would be kept as already listed, and the later masks would
    // prove nothing.
    std::filesystem::remove(at("sub/SISTEMAS.DIR"));
    rebuild(typed + "<Enter>");
    EXPECT_EQ(directory_entries("sub/"), (std::vector<listed_entry>{{"A       .SIS", "2-1-2024", "en sub"}}));
  }
  // A directory without system files gets an empty directory file.
  rebuild("<Enter>");
  EXPECT_EQ(contents_of("SISTEMAS.DIR"), "");
}

TEST_F(SystemDirectoryRebuild, FailuresLeaveTheOldDirectoryFile) {
  put_system("A.SIS", designed_low_pass(), "a");
  put_system("B.SIS", designed_low_pass(), "b");
  // Only A is listed, so a directory file that had been rewritten would show itself by an entry
  // for B.
  put("SISTEMAS.DIR", entry_bytes("A       .SIS", "Lunes 1-7-2024", "guardado"));
  const std::string old_directory = contents_of("SISTEMAS.DIR");

  // The second entry does not fit.
  with_file_size_limit(100, [&] { rebuild("<Enter><CtrlAlt><Enter>"); });
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(message_text(shots[0]), "Operación I/O imposible (101)")) << message_text(shots[0]);
  EXPECT_EQ(contents_of("SISTEMAS.DIR"), old_directory);
  // The list of files also shows that the broken write leaves no partial file behind.
  EXPECT_EQ(files(), (std::vector<std::string>{"A.SIS", "B.SIS", "SISTEMAS.DIR"}));

  shots.clear();
  rebuild("falta/<Enter><CtrlAlt><Enter>");
  rebuild("A:<Enter><CtrlAlt><Enter>");
  rebuild("<Esc>");
  // <Esc> is run without a <CtrlAlt>, so only the missing directory and the drive add a screen.
  ASSERT_EQ(shots.size(), 2U);
  EXPECT_TRUE(shows(message_text(shots[0]), "Directorio inválido"));
  EXPECT_TRUE(shows(message_text(shots[1]), "Operación I/O imposible (15)"));
  EXPECT_EQ(contents_of("SISTEMAS.DIR"), old_directory);

  // An old directory file that cannot be read stops the rebuild before anything is written.
  std::filesystem::create_directory(at("sub"));
  // A directory under this name cannot be read as a file even by the superuser, whom permission
  // bits would not stop.
  std::filesystem::create_directory(at("sub/SISTEMAS.DIR"));
  put_system("sub/C.SIS", designed_low_pass(), "c");
  shots.clear();
  rebuild("sub<Enter><CtrlAlt><Enter>");
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(message_text(shots[0]), "Acceso a fichero denegado"));
  EXPECT_TRUE(std::filesystem::is_directory(at("sub/SISTEMAS.DIR")));
}

TEST_F(SystemDirectoryRebuild, ShowsTheTitleOfTheRebuild) {
  run_keys("<CtrlAlt><Esc>", [&] { systems::system_file_command(ctx, actualizar); });
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(cells(shots[0], 12, 23, 80), "┌─ Directorio a actualizar ─"));
  // Both columns are inclusive: a mask of 10 characters fills columns 25 to 34.
  EXPECT_EQ(cells(shots[0], 13, 25, 24 + static_cast<int>(directory_mask.size())), directory_mask);
}

}  // namespace
