/*
 * Checks the sequence directory at two levels: the record format and name rules through direct
 * calls, then listing, reading and deleting through key scripts run against real files in a
 * temporary directory. A browsing test writes SECUENS.DIR and the sequence files first, runs one
 * menu item, and then compares caught screens, the sequence slots and the files left on disk.
 * Screens pile up in shots across runs of one test, so a test that counts them after a later run
 * clears them first. The expected record bytes in the format test are built independently of the
 * record struct, while the browsing tests use the code's own encoder for their input.
 */
#include "signals/files/sequence_directory.h"

#include <gtest/gtest.h>

#include <filesystem>


#include "signals/files/sequence_file_fixture.h"

namespace {

using namespace sequence_file_test;
using signals::directory_record;
using signals::make_directory_record;

// Item numbers as sequence_file_command receives them from run; they select the operation, so they
// must stay in step with the command.
constexpr int read_item = 1, list_item = 2, delete_item = 3, rebuild_item = 6;

// --- the format ------------------------------------------------------------------------

TEST(SequenceDirectoryFormat, RecordsAreTheirFieldsBackToBack) {
  const std::vector<directory_record> records{
      make_directory_record("EJEMPLO .SEC", "Miércoles 3-7-2024"_cp, "un pulso"),
      make_directory_record("A       .SEC", "17-5-2023", "")};
  // A record is three length-prefixed fields with capacities 13, 20 and 78, so 14 + 21 + 79 = 114
  // bytes, and two records make the 228 checked below.
  const std::string expected = entry_bytes("EJEMPLO .SEC", "Miércoles 3-7-2024"_cp, "un pulso") +
                               entry_bytes("A       .SEC", "17-5-2023", "");
  EXPECT_EQ(signals::directory_bytes(records), expected);
  EXPECT_EQ(expected.size(), 228u);

  // A cut-off record at the end is not one.
  const auto parsed = signals::parse_directory(to_bytes(expected + std::string(113, 'x')));
  // The 113 trailing bytes are one short of a whole record, the longest tail that must still be
  // dropped.
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(signals::directory_bytes(parsed), expected);
}

TEST(SequenceDirectoryFormat, DatesOnSavingCarryTheWeekday) {
  const struct {
    const char* clock;
    const char* text;
  } cases[] = {
      {"2024-07-03T00:00:00", "Miércoles 3-7-2024"},
      {"2023-12-31T23:59:59", "Domingo 31-12-2023"},
      {"2024-02-10T12:00:00", "Sábado 10-2-2024"},
      {"2024-01-01T08:00:00", "Lunes 1-1-2024"},
  };
  for (const auto& c : cases) {
    const auto instant = platform::parse_clock(c.clock);
    ASSERT_TRUE(instant) << c.clock;
    // The stored text is CP437, so the UTF-8 expectation is converted before comparing;
    // "Miércoles" and "Sábado" would differ otherwise.
    EXPECT_EQ(signals::save_date_text(instant->date), common::utf8_to_cp437(c.text)) << c.clock;
  }
  // A date taken from a file's time stamp has no weekday, unlike a date on saving, and the time of
  // day is left out.
  EXPECT_EQ(signals::stamp_date_text({2023, 5, 17, 9, 30, 0}), "17-5-2023");
}

// Blanks padding the base name are removed and letter case is kept. Path separators of either
// kind, a drive colon, wildcards, a second dot and a blank base name make the result empty, so a
// stored name can't be used as a path.
TEST(SequenceDirectoryFormat, ListedNamesAreDosNamesOrNothing) {
  const struct {
    const char* stored;
    const char* file;  // nullptr: refused
  } cases[] = {
      {"EJEMPLO .SEC", "EJEMPLO.SEC"},
      {"A       .SEC", "A.SEC"},
      {"ejemplo.sec", "ejemplo.sec"},
      {"../OUT.SEC", nullptr},
      {"A/B.SEC", nullptr},
      {"A\\B.SEC", nullptr},
      {"C:X.SEC", nullptr},
      {"", nullptr},
      {"        .SEC", nullptr},
      {"A*.SEC", nullptr},
      {"A.B.SEC", nullptr},
  };
  for (const auto& c : cases) {
    directory_record record;
    record.name.assign(c.stored);
    const auto name = signals::listed_file_name(record);
    if (c.file == nullptr) {
      EXPECT_FALSE(name) << c.stored;
    } else {
      ASSERT_TRUE(name) << c.stored;
      EXPECT_EQ(*name, c.file);
    }
  }
  // The base name is padded or cut to eight characters before .SEC is added, which gives twelve
  // characters in either case.
  EXPECT_EQ(signals::directory_entry_name("EJEMPLO"), "EJEMPLO .SEC");
  EXPECT_EQ(signals::directory_entry_name("DEMASIADOLARGO"), "DEMASIAD.SEC");
  // Padding and letter case don't count in the comparison, but a longer base name is a different
  // file.
  EXPECT_TRUE(signals::names_same_file("EJEMPLO .SEC", "ejemplo.sec"));
  EXPECT_FALSE(signals::names_same_file("EJEMPLO .SEC", "EJEMPLO2.SEC"));
}

// A star may stand at the start, in the middle or more than once, and may match nothing, as in
// SENO*.SEC against SENO. What follows it still has to match: *NO.SEC takes COSENO but not SENAL.
// Padding is ignored and letter case doesn't matter.
TEST(SequenceDirectoryFormat, MasksMatchPaddedNamesWithAnyRunForAStar) {
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"SEN*.SEC", "SENO    .SEC", true},  {"SEN*.SEC", "SENAL   .SEC", true},
      {"SEN*.SEC", "COSENO  .SEC", false}, {"*NO.SEC", "COSENO  .SEC", true},
      {"*NO.SEC", "SENAL   .SEC", false},  {"sen*.SEC", "SENO    .SEC", true},
      {"SENO.SEC", "SENO    .SEC", true},  {"SEN.SEC", "SENO    .SEC", false},
      {"*.SEC", "X       .SEC", true},     {"S*L.SEC", "SENAL   .SEC", true},
      {"S*L.SEC", "SENO    .SEC", false},  {"*E*O.SEC", "COSENO  .SEC", true},
      {"*.SEC", "X       .SIS", false},    {"SENO*.SEC", "SENO    .SEC", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(signals::name_matches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

// --- browsing ----------------------------------------------------------------------------

class SequenceDirectory : public SequenceFileFixture {
 protected:
  // The names shown on a caught list screen whose window starts at row top.
  static std::vector<std::string> listed(const std::string& shot, int top) {
    std::vector<std::string> names;
    for (int k = 1; k <= 8; ++k) {
      // A record takes two screen rows, name above comment, so with top 7 the names stand on rows
      // 8, 10 and so on to 22. Columns 3 to 14 hold the twelve characters of a padded name; blank
      // rows are skipped, so a short page gives a short list.
      std::string name = cells(shot, top + 2 * k - 1, 3, 14);
      while (!name.empty() && name.back() == ' ') name.pop_back();
      if (!name.empty()) names.push_back(name);
    }
    return names;
  }
  // The page number on the frame's bottom row, with the two rule characters behind it.
  static std::string page_footer(const std::string& shot, int bottom, std::string_view expected) {
    // The width is counted in CP437, where a rule character is one byte and one cell, not in
    // UTF-8, where it takes three bytes. " 1/2 ──" is 7 cells, columns 5 to 11.
    return cells(shot, bottom, 5, 4 + static_cast<int>(common::utf8_to_cp437(expected).size()));
  }
};

TEST_F(SequenceDirectory, NineRecordsShowAsAPageOfEightAndAPageOfOne) {
  std::vector<directory_record> records;
  for (int k = 1; k <= 9; ++k)
    records.push_back(entry("R" + std::to_string(k), "comentario " + std::to_string(k)));
  put_directory("", records);
  // Each <CtrlAlt> catches the screen left by the key before it: the first page, the second, PgDn
  // at the end, PgUp back, and PgUp at the start.
  run(list_item, "*<Enter><CtrlAlt><PgDn><CtrlAlt><PgDn><CtrlAlt><PgUp><CtrlAlt><PgUp><CtrlAlt><Esc>");
  ASSERT_EQ(shots.size(), 5u);

  EXPECT_EQ(listed(shots[0], 7),
            (std::vector<std::string>{"R1      .SEC", "R2      .SEC", "R3      .SEC", "R4      .SEC",
                                      "R5      .SEC", "R6      .SEC", "R7      .SEC", "R8      .SEC"}));
  EXPECT_EQ(page_footer(shots[0], 24, " 1/2 ──"), " 1/2 ──");
  EXPECT_EQ(cells(shots[0], 8, 56, 69), "Lunes 1-7-2024");
  EXPECT_EQ(cells(shots[0], 9, 3, 14), "comentario 1");
  EXPECT_EQ(cells(shots[0], 24, 45, 75), " <PgUp,PgDwn> Más, <ESC> Salir ");
  EXPECT_EQ(cells(shots[0], 7, 3, 3 + static_cast<int>(root.size()) + 7), " " + root + "/*.SEC ");

  EXPECT_EQ(listed(shots[1], 7), std::vector<std::string>{"R9      .SEC"});
  EXPECT_EQ(page_footer(shots[1], 24, " 2/2 ──"), " 2/2 ──");
  // R9 fills rows 8 and 9; the rows below must be cleared of what the first page left there.
  for (int row = 10; row <= 23; ++row) EXPECT_EQ(cells(shots[1], row, 2, 79), std::string(78, ' ')) << row;
  EXPECT_EQ(shots[2], shots[1]);  // PgDn on the last page
  EXPECT_EQ(shots[3], shots[0]);
  EXPECT_EQ(shots[4], shots[0]);  // PgUp on the first page
  // The list mode has no selection bar.
  EXPECT_EQ(attribute(attribute_shots[0], 20, 9), 7);
  // The context's redraw callback runs once for the whole command, not once per page.
  EXPECT_EQ(redraws, 1);
}

TEST_F(SequenceDirectory, OnlyRecordsMatchingTheMaskAreListed) {
  put_directory("", {entry("SENO", "a"), entry("SENAL", "b"), entry("COSENO", "c"), entry("PULSO", "d")});
  const struct {
    const char* mask;
    std::vector<std::string> names;  // empty: none matches
  } cases[] = {
      {"SEN*", {"SENO    .SEC", "SENAL   .SEC"}},
      {"sen*", {"SENO    .SEC", "SENAL   .SEC"}},
      {"*NO", {"SENO    .SEC", "COSENO  .SEC"}},
      {"*", {"SENO    .SEC", "SENAL   .SEC", "COSENO  .SEC", "PULSO   .SEC"}},
      {"PULSO", {"PULSO   .SEC"}},
      {"pulso.xyz", {"PULSO   .SEC"}},  // the extension typed is dropped
      {".", {"SENO    .SEC", "SENAL   .SEC", "COSENO  .SEC", "PULSO   .SEC"}},  // the current directory
      {"X*", {}},
  };
  for (const auto& c : cases) {
    shots.clear();
    run(list_item, std::string(c.mask) + "<Enter><CtrlAlt><Esc>");
    ASSERT_EQ(shots.size(), 1u) << c.mask;
    // The mask is remembered as typed, even when its extension is dropped for matching or nothing
    // matches.
    EXPECT_EQ(directory_mask, c.mask);
    // With no match the command shows an error message in place of an empty list window.
    if (c.names.empty()) {
      EXPECT_NE(cells(shots[0], 21, 18, 58).find("Fichero desconocido o no encontrado"), std::string::npos)
          << c.mask;
    } else {
      EXPECT_EQ(listed(shots[0], 7), c.names) << c.mask;
    }
  }
}

// A star needs SECUENS.DIR: a missing file is reported as not found, an empty one as I/O error
// 255. A plain name is opened directly, so it works with no directory file at all.
TEST_F(SequenceDirectory, BrowsingWithAStarNeedsTheDirectoryFileReadingANameDoesNot) {
  const struct {
    bool empty_file;
    const char* message;
  } cases[] = {{false, "Fichero desconocido o no encontrado"}, {true, "Operación I/O imposible (255)"}};
  for (const auto& c : cases) {
    if (c.empty_file) put("SECUENS.DIR", "");
    shots.clear();
    run(read_item, "*<Enter><CtrlAlt><Esc>");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NE(cells(shots[0], 21, 18, 58).find(c.message), std::string::npos) << cells(shots[0], 21, 18, 58);
  }
  std::filesystem::remove(at("SECUENS.DIR"));
  put_sequence("PRUEBA.SEC", "sin directorio", 4);
  // No function key is pressed when a name is typed, so the sequence goes into the slot that is
  // current beforehand.
  state.current_slot = 2;
  run(read_item, "prueba<Enter>");
  EXPECT_EQ(state.sequences[2].comentario.str(), "sin directorio");
  EXPECT_EQ(state.sequences[2].nmuestras, 4);
  // The slot keeps the full path with the name as typed, in lower case and without extension. The
  // working record, number 0, receives the same data but keeps NINGUNO as its file name.
  EXPECT_EQ(state.sequences[2].nombre_fichero.str(), root + "/prueba");
  EXPECT_EQ(state.sequences[0].nombre_fichero.str(), "NINGUNO");
  EXPECT_EQ(state.sequences[0].comentario.str(), "sin directorio");
}

TEST_F(SequenceDirectory, ReadModeMovesTheBarAndReadsIntoTheSlotOfTheFunctionKey) {
  put_directory("", {entry("A", "primero"), entry("B", "segundo"), entry("C", "tercero")});
  put_sequence("A.SEC", "archivo A", 1);
  put_sequence("B.SEC", "archivo B", 2);
  put_sequence("C.SEC", "archivo C", 3);
  // The bar starts on A. Three times Down passes B and C and wraps to A, while Up from A wraps to
  // C. The function key then picks the slot, and that slot becomes the current one.
  const struct {
    const char* keys;
    int slot;
    const char* comment;
    std::int32_t length;
  } cases[] = {
      {"*<Enter><Down><F3>", 3, "archivo B", 2},
      {"*<Enter><Up><F2>", 2, "archivo C", 3},                // wraps round to the last
      {"*<Enter><Down><Down><Down><F4>", 4, "archivo A", 1},  // and back to the first
      {"*<Enter><Enter><F1>", 1, "archivo A", 1},             // Enter does nothing
  };
  for (const auto& c : cases) {
    // Starting from slot 1 each time makes the change to the slot of F2, F3 or F4 visible.
    state.current_slot = 1;
    run(read_item, c.keys);
    EXPECT_EQ(state.current_slot, c.slot) << c.keys;
    EXPECT_EQ(state.sequences[c.slot].comentario.str(), c.comment) << c.keys;
    EXPECT_EQ(state.sequences[c.slot].nmuestras, c.length) << c.keys;
    EXPECT_EQ(state.sequences[0].comentario.str(), c.comment) << c.keys;
    EXPECT_EQ(state.sequences[0].nombre_fichero.str(), "NINGUNO") << c.keys;
  }
  shots.clear();
  run(read_item, "*<Enter><Down><CtrlAlt><Esc>");
  ASSERT_EQ(attribute_shots.size(), 1u);
  const auto& attrs = attribute_shots[0];
  // Window 1..80 x 6..23: the second record's rows are screen rows 9 and 10.
  for (const int column : {2, 40, 79}) {
    EXPECT_EQ(attribute(attrs, column, 9), tk.colours[1]) << column;
    EXPECT_EQ(attribute(attrs, column, 10), tk.colours[1]) << column;
    EXPECT_NE(attribute(attrs, column, 7), tk.colours[1]) << column;
  }
  EXPECT_EQ(attribute(attrs, 3, 7), 15);  // a name
}

TEST_F(SequenceDirectory, NamesReadFromTheDirectoryFileNeverLeaveItsDirectory) {
  make_directory("SUB");
  put_sequence("OUT.SEC", "fuera del directorio");
  // Seen from SUB, the stored name leads to the OUT.SEC that really exists in the root, so
  // following it would load that file into slot 1 and replace the sequence put there.
  put_directory("SUB/", {make_directory_record("../OUT.SEC", "Lunes 1-7-2024", "trampa")});
  make_sequence(1, 0, 5, "lo que había");
  run(read_item, "sub/*<Enter><F1><CtrlAlt><Esc>");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(cells(shots[0], 21, 18, 58).find("Fichero desconocido o no encontrado"), std::string::npos);
  EXPECT_EQ(state.sequences[1].comentario.str(), "lo que había");

  // Deleting must refuse the name before it changes anything: the outside file stays, and so does
  // the record.
  run(delete_item, "sub/*<Enter><Enter><CtrlAlt><Esc>");
  EXPECT_TRUE(exists("OUT.SEC"));
  EXPECT_EQ(directory_in("SUB/").size(), 1u);
}

TEST_F(SequenceDirectory, MoreThanSevenHundredFiftyRecordsWarnAndListTheFirstOnes) {
  std::vector<directory_record> records;
  // 751 is one record more than the capacity of 750, the smallest count that triggers the warning.
  for (int k = 1; k <= 751; ++k) {
    char name[8];
    std::snprintf(name, sizeof name, "N%04d", k);
    records.push_back(entry(name, ""));
  }
  put_directory("", records);
  std::string keys = "*<Enter><CtrlAlt><Esc><CtrlAlt>";
  // 750 records at eight to a page need 94 pages, so 93 presses lead from the first to the last.
  // The 93 pages before it hold 744 records, which leaves N0745 to N0750.
  for (int k = 1; k < 94; ++k) keys += "<PgDn>";
  keys += "<CtrlAlt><Esc>";
  run(list_item, keys);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NE(cells(shots[0], 21, 2, 60).find("Directorio demasiado grande"), std::string::npos);
  EXPECT_EQ(page_footer(shots[1], 24, " 1/94 ──"), " 1/94 ──");
  EXPECT_EQ(listed(shots[2], 7), (std::vector<std::string>{"N0745   .SEC", "N0746   .SEC", "N0747   .SEC",
                                                           "N0748   .SEC", "N0749   .SEC", "N0750   .SEC"}));
  EXPECT_EQ(page_footer(shots[2], 24, " 94/94 ──"), " 94/94 ──");

  // A deletion rewrites the file with every record but the one deleted, the 751st included.
  put_sequence("N0001.SEC", "");
  // The first Enter accepts the mask, Esc closes the size warning and the second Enter deletes the
  // record under the bar, N0001.
  run(delete_item, "*<Enter><Esc><Enter>");
  const auto left = directory_in();
  ASSERT_EQ(left.size(), 750u);
  EXPECT_EQ(left.front().name.str(), "N0002   .SEC");
  EXPECT_EQ(left.back().name.str(), "N0751   .SEC");
  EXPECT_FALSE(exists("N0001.SEC"));
}

// A directory file of 2 GiB (sparse: nothing is written) is read no further than the
// 750 records a directory holds; its size alone tells that it holds more. A deletion keeps
// every record past those, read again a chunk at a time.
TEST_F(SequenceDirectory, AHugeDirectoryFileIsReadOnlyAsFarAsADirectoryHolds) {
  const std::vector<directory_record> first{entry("A", "uno"), entry("B", "dos")};
  put_directory("", first);
  // The cast matters: 2 << 30 does not fit a 32-bit int. The added bytes read as zeros, so the two
  // real records are followed by blank ones, which still count towards the capacity.
  std::filesystem::resize_file(at("SECUENS.DIR"), std::uintmax_t{2} << 30);
  const signals::directory_contents contents = signals::load_directory(at("SECUENS.DIR"));
  EXPECT_EQ(contents.code, platform::dos_ok);
  EXPECT_TRUE(contents.overfull);
  ASSERT_EQ(contents.records.size(), signals::directory_capacity);
  EXPECT_EQ(contents.records[1].comment.str(), "dos");

  // The first Esc closes the warning and the second leaves the list. The mask "b" picks out the
  // one record with that name among the blank ones.
  run(list_item, "b<Enter><CtrlAlt><Esc><CtrlAlt><Esc>");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_NE(cells(shots[0], 21, 2, 60).find("Directorio demasiado grande"), std::string::npos);
  EXPECT_EQ(listed(shots[1], 7).front(), "B       .SEC");

  // Exactly full is not overfull; one whole record more is.
  std::filesystem::resize_file(at("SECUENS.DIR"), 750 * sizeof(directory_record) + 113);
  EXPECT_FALSE(signals::load_directory(at("SECUENS.DIR")).overfull);
  std::filesystem::resize_file(at("SECUENS.DIR"), 751 * sizeof(directory_record));
  EXPECT_TRUE(signals::load_directory(at("SECUENS.DIR")).overfull);

  // A deletion carries the records past the 750th over, those of the deleted name left out.
  std::vector<directory_record> many(753, entry("Z", "otro"));
  many[0] = entry("A", "uno");
  many[751] = entry("A", "repetido");
  many[752] = entry("C", "el último");
  put_directory("", many);
  put_sequence("A.SEC", "");
  // A disk that fills while the records past the 750th are carried over keeps the old file
  // and the sequence.
  const std::string before = contents_of("SECUENS.DIR");
  // The new file needs 751 records, 85614 bytes, and the limit is 85600. The 749 records kept from
  // the loaded part and the first one carried over fit in 85500 bytes, so the write fails on the
  // last record, during the carrying over. The final Esc closes the error message.
  with_file_size_limit(750 * sizeof(directory_record) + 100,
                       [&] { run(delete_item, "a<Enter><Esc><Enter><Esc>"); });
  EXPECT_EQ(contents_of("SECUENS.DIR"), before);
  EXPECT_TRUE(exists("A.SEC"));

  run(delete_item, "a<Enter><Esc><Enter>");
  const auto left = directory_in();
  // 753 records less the two named A.
  ASSERT_EQ(left.size(), 751u);
  EXPECT_EQ(left.back().comment.str(), "el último");
  EXPECT_FALSE(exists("A.SEC"));
}

TEST_F(SequenceDirectory, DeleteRemovesTheRecordAndThenTheFile) {
  const std::vector<directory_record> records{entry("A", "uno"), entry("B", "dos"), entry("C", "tres")};
  put_directory("", records);
  for (const char* name : {"A.SEC", "B.SEC", "C.SEC"}) put_sequence(name, name);
  // Down moves the bar to B, and Enter deletes it without a further question.
  run(delete_item, "*<Enter><Down><Enter>");
  EXPECT_EQ(contents_of("SECUENS.DIR"), signals::directory_bytes(std::vector{records[0], records[2]}));
  EXPECT_EQ(entries(), (std::vector<std::string>{"A.SEC", "C.SEC", "SECUENS.DIR"}));

  // A file already gone: the record goes, and the missing file is reported.
  std::filesystem::remove(at("A.SEC"));
  shots.clear();
  put_directory("", {records[0]});
  run(delete_item, "*<Enter><Enter><CtrlAlt><Esc>");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(cells(shots[0], 21, 18, 58).find("Fichero desconocido o no encontrado"), std::string::npos);
  EXPECT_TRUE(directory_in().empty());
}

TEST_F(SequenceDirectory, DeleteKeepsFileAndDirectoryWhenTheDirectoryCannotBeRewritten) {
  const std::vector<directory_record> records{entry("A", "uno"), entry("B", "dos"), entry("C", "tres")};
  put_directory("", records);
  for (const char* name : {"A.SEC", "B.SEC", "C.SEC"}) put_sequence(name, name);
  // The two records left after deleting B need 228 bytes. With a limit of 200 the first fits and
  // the second does not, so the failure comes in the middle of the write.
  with_file_size_limit(200, [&] { run(delete_item, "*<Enter><Down><Enter><CtrlAlt><Esc>"); });
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(cells(shots[0], 21, 18, 58).find("Operación I/O imposible (101)"), std::string::npos);
  EXPECT_EQ(contents_of("SECUENS.DIR"), signals::directory_bytes(records));
  // B.SEC is still there because the file is removed only once the new directory is in place, and
  // no partly written file is left over.
  EXPECT_EQ(entries(), (std::vector<std::string>{"A.SEC", "B.SEC", "C.SEC", "SECUENS.DIR"}));
}

TEST_F(SequenceDirectory, EscapeInTheMaskWindowEndsWithoutChangingTheMask) {
  put_directory("", {entry("A", "uno")});
  const std::string before = directory_mask;
  for (const int item : {read_item, list_item, delete_item, rebuild_item}) {
    // The typed text is dropped on Esc, for the rebuild item as well as the others.
    run(item, "xyz<Esc>");
    EXPECT_EQ(directory_mask, before) << item;
  }
  // A has no sequence file, so a rebuild that ran in spite of Esc would have dropped its record.
  EXPECT_EQ(directory_in().size(), 1u);
  // One redraw for each of the four runs, so a cancelled command redraws too.
  EXPECT_EQ(redraws, 4);
}

}  // namespace
