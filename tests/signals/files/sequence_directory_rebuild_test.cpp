// "Actualizar dir": the directory file written again from the sequence files beside it.
#include <gtest/gtest.h>
#include <sys/time.h>

#include <ctime>
#include <map>

#include "signals/files/sequence_file_fixture.h"

namespace {

using namespace sequence_file_test;
using signals::directory_record;

// The item number handed to sequence_file_command through run; it must match the number the
// command uses for rebuilding.
constexpr int rebuild_item = 6;

using SequenceDirectoryRebuild = SequenceFileFixture;

// Sets access and modification time to noon local time on the given day. The tm_isdst value of -1
// leaves daylight saving to mktime, and noon keeps an hour's shift from moving the date.
void set_time_stamp(const std::string& path, int year, int month, int day) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = 12;
  local.tm_isdst = -1;
  const timeval stamp{std::mktime(&local), 0};
  const timeval times[2] = {stamp, stamp};
  utimes(path.c_str(), times);
}

TEST_F(SequenceDirectoryRebuild, KeepsListedRecordsAndAddsTheOthersWithTheirStamps) {
  make_directory("DATOS");
  const directory_record listed_a = entry("A", "viejo", "Lunes 1-1-2024");
  // Z has no sequence file, so its record must vanish. A has one whose comment is now "nuevo A",
  // yet its listed record must survive byte for byte.
  put_directory("DATOS/", {entry("Z", "ya no existe"), listed_a});
  put_sequence("DATOS/A.SEC", "nuevo A");
  put_sequence("DATOS/B.SEC", "bee");
  // These 207 bytes do not read as a sequence; the file still gets a record, with the error text
  // as its comment.
  put("DATOS/C.SEC", std::string(207, '\x08'));
  put_sequence("DATOS/D.TXT", "no es secuencia");
  // A directory whose name matches *.SEC must not be listed.
  make_directory("DATOS/E.SEC");
  for (const char* name : {"DATOS/A.SEC", "DATOS/B.SEC", "DATOS/C.SEC"})
    set_time_stamp(at(name), 2023, 5, 17);

  run(rebuild_item, "datos<Enter>");
  EXPECT_EQ(directory_mask, "datos");
  std::map<std::string, std::string> by_name;
  for (const directory_record& record : directory_in("DATOS/"))
    by_name[record.name.str()] = signals::directory_bytes(std::vector{record});
  EXPECT_EQ(by_name,
            (std::map<std::string, std::string>{
                {"A       .SEC", signals::directory_bytes(std::vector{listed_a})},
                {"B       .SEC", entry_bytes("B       .SEC", "17-5-2023", "bee")},
                {"C       .SEC", entry_bytes("C       .SEC", "17-5-2023", "Error en lectura de fichero")},
            }));
}

TEST_F(SequenceDirectoryRebuild, ShowsItsWorkAndReportsAMissingDirectory) {
  run(rebuild_item, "nada/*<Enter><CtrlAlt><Esc>");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(cells(shots[0], 11, 3, 27), " Actualizando directorio ");
  EXPECT_EQ(cells(shots[0], 12, 3, 3 + static_cast<int>(root.size()) + 10), root + "/NADA/*.SEC");
  EXPECT_NE(cells(shots[0], 21, 18, 58).find("Directorio inválido"), std::string::npos);
  EXPECT_EQ(directory_mask, "nada/*");
}

TEST_F(SequenceDirectoryRebuild, FailingMidwayKeepsTheOldDirectoryFile) {
  const std::vector<directory_record> old{entry("A", "viejo"), entry("Z", "otro")};
  put_directory("", old);
  for (const char* name : {"A.SEC", "B.SEC", "C.SEC"}) put_sequence(name, name);
  // The rebuilt file would hold three records of 114 bytes, 342 in all, so the limit of 300 stops
  // the write inside the third.
  with_file_size_limit(300, [&] { run(rebuild_item, "<Enter><CtrlAlt><Esc>"); });
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(cells(shots[0], 21, 18, 58).find("Operación I/O imposible (101)"), std::string::npos);
  EXPECT_EQ(contents_of("SECUENS.DIR"), signals::directory_bytes(old));
  // The exact list of names also shows that no partly written file stays behind.
  EXPECT_EQ(entries(), (std::vector<std::string>{"A.SEC", "B.SEC", "C.SEC", "SECUENS.DIR"}));
}

}  // namespace
