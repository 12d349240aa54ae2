/*
 * Runs the save command for a filter system from scripted keys and checks three results: the
 * system file, its entry in SISTEMAS.DIR and the record left in memory. A test fills
 * state.current, then save() feeds the keys to system_file_command, and a <CtrlAlt> in the script
 * adds a screen to shots. The expected bytes come from image_of, applied to a copy of the record
 * taken before the run, since saving changes the record. Screens pile up in shots across runs, so
 * a test that counts them again clears it first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "systems/design/sample_systems.h"
#include "systems/files/system_dialog_fixture.h"
#include "systems/files/system_file_commands.h"

namespace {

using namespace system_dialog_test;
using systems::tipo_ficha_filtro;
using systems_test::busy_record;
using systems_test::same_bytes;

// Command numbers passed to system_file_command: 1 reads a system, 4 saves one.
constexpr int leer = 1, guardar = 4;
// The date a newly written entry must carry, so the clock the command sees has to stand at this
// day. The suffix _cp gives one byte for an accented letter, as the stored text has.
const std::string today = "Miércoles 3-7-2024"_cp;

class SystemSave : public SystemDialogFixture {
 protected:
  void save(std::string_view keys) {
    run_keys(keys, [&] { systems::system_file_command(ctx, guardar); });
  }
  // The file bytes a save of the record with comment writes.
  static std::string image_of(const tipo_ficha_filtro& record, std::string_view comment) {
    // Built from iterators, so zero bytes inside the image do not cut the string short.
    const std::vector<std::uint8_t> image = systems::system_file_image(record, comment);
    return std::string(image.begin(), image.end());
  }
  // Row 21, columns 18 to 58, both ends included: where the tests look for the error messages.
  static std::string message_text(const std::string& shot) { return cells(shot, 21, 18, 58); }
};

TEST_F(SystemSave, WritesTheFileUnderTheBaseNameAndAddsItsEntry) {
  struct row {
    const char* typed;
    const char* file;
    // The name as the directory holds it: the base padded with blanks to 8 characters, then the
    // extension, so "AB" gets six blanks.
    const char* entry;
  };
  const row rows[] = {
      {"ab", "AB.SIS", "AB      .SIS"},
      {"ab.xyz", "AB.SIS", "AB      .SIS"},  // another extension: the same base with ".SIS"
      {"filtrado", "FILTRADO.SIS", "FILTRADO.SIS"},
      {"FiltradoLargo", "FILTRADO.SIS", "FILTRADO.SIS"},  // DOS keeps 8 characters
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.typed);
    // Without this, FILTRADO.SIS from the third row would still exist in the fourth and the
    // renewal question would take the keys.
    for (const std::string& name : files()) std::filesystem::remove(at(name));
    state.current = designed_low_pass();
    state.current.comentario.assign("Mi filtro");
    // Copied first because the save writes the full path into nombre, checked at the end of the
    // loop.
    const tipo_ficha_filtro before = state.current;
    // The first Enter ends the name, the second accepts the proposed comment.
    save(std::string(r.typed) + "<Enter><Enter>");
    EXPECT_EQ(files(), (std::vector<std::string>{r.file, "SISTEMAS.DIR"}));
    EXPECT_EQ(contents_of(r.file), image_of(before, "Mi filtro"));
    EXPECT_EQ(directory_entries(), (std::vector<listed_entry>{{r.entry, today, "Mi filtro"}}));
    EXPECT_EQ(state.current.nombre.str(), root + "/" + r.file);
  }
}

TEST_F(SystemSave, ProposesTheCommentOrTheDescriptionCutTo51) {
  // A complete record with an empty comment gets its description as the proposal, which is why the
  // first row expects a sentence.
  tipo_ficha_filtro band_pass = busy_record(systems::tipo_paso_banda, systems::aprox_butterworth,
                                            systems::datos_paso_y_atenuada);
  struct row {
    std::string comentario;
    std::string proposed;
  };
  const row rows[] = {
      {"", "Filtro paso banda de Butterworth, orden 6."},
      {"Comentario propio", "Comentario propio"},
      {std::string(60, 'c'), std::string(51, 'c')},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.comentario);
    for (const std::string& name : files()) std::filesystem::remove(at(name));
    band_pass.comentario.assign(r.comentario);
    state.current = band_pass;
    shots.clear();
    save("bp<Enter><CtrlAlt><Enter>");
    ASSERT_EQ(shots.size(), 1U);
    // The last column is included, hence the -1: 51 characters starting at column 25 end at column
    // 75.
    EXPECT_EQ(cells(shots[0], 13, 25, 25 + static_cast<int>(r.proposed.size()) - 1), r.proposed);
    EXPECT_TRUE(shows(cells(shots[0], 12, 23, 80), "┌─ Comentario ─"));
    // A directory entry holds one character less than the input field: 51 typed characters are
    // listed as 50.
    EXPECT_EQ(directory_entries().back().comment, r.proposed.substr(0, 50));
    // The file carries the whole comment; the in-memory one stays empty when it was.
    EXPECT_EQ(contents_of("BP.SIS").substr(2, r.proposed.size()), r.proposed);
    EXPECT_EQ(state.current.comentario.str(), r.comentario.empty() ? "" : r.proposed);
  }
}

TEST_F(SystemSave, TheRenewalQuestionAnsweredNKeepsTheFileAndMovesItsEntryLast) {
  put_system("AB.SIS", designed_low_pass(), "antiguo");
  const std::string old_file = contents_of("AB.SIS");
  // AB goes first, so that its move behind CD can be seen.
  put("SISTEMAS.DIR", entry_bytes("AB      .SIS", "Lunes 1-7-2024", "antiguo") +
                          entry_bytes("CD      .SIS", "Martes 2-7-2024", "otro"));
  // A record unlike the stored one, so an unwanted write would change the bytes of AB.SIS.
  state.current = busy_record(systems::tipo_multibanda, systems::aprox_fir, systems::datos_fir);
  // Keys other than S and N, the extended ones included, are ignored.
  save("ab<Enter>nuevo<Enter><CtrlAlt>x<F1>n");
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(shots[0], " El fichero ya existe ... ¿Quiere renovarlo? (S/N)"));
  EXPECT_EQ(contents_of("AB.SIS"), old_file);
  // Only the position changes: the entry keeps its old date and comment, and "nuevo" is dropped.
  EXPECT_EQ(directory_entries(), (std::vector<listed_entry>{{"CD      .SIS", "Martes 2-7-2024", "otro"},
                                                             {"AB      .SIS", "Lunes 1-7-2024", "antiguo"}}));
}

TEST_F(SystemSave, TheRenewalQuestionAnsweredSReplacesTheFileAndItsEntry) {
  put_system("AB.SIS", designed_low_pass(), "antiguo");
  // A padded name of another case names the same file.
  put("SISTEMAS.DIR", entry_bytes("ab      .sis", "Lunes 1-7-2024", "antiguo") +
                          entry_bytes("CD      .SIS", "Martes 2-7-2024", "otro"));
  state.current = busy_record(systems::tipo_multibanda, systems::aprox_fir, systems::datos_fir);
  // The expected image is built from this copy with "nuevo" passed separately, because the comment
  // is typed during the save.
  const tipo_ficha_filtro before = state.current;
  save("ab<Enter>nuevo<Enter>s");
  EXPECT_EQ(contents_of("AB.SIS"), image_of(before, "nuevo"));
  // A multiband system is written at full size; a band-pass file, by contrast, carries no bands.
  EXPECT_EQ(contents_of("AB.SIS").size(), systems::full_image_size);
  // The old lower-case entry is replaced, not joined by a second one, and the new one goes to the
  // end in capitals with today's date.
  EXPECT_EQ(directory_entries(), (std::vector<listed_entry>{{"CD      .SIS", "Martes 2-7-2024", "otro"},
                                                             {"AB      .SIS", today, "nuevo"}}));
}

TEST_F(SystemSave, RefusesWhatCannotBeSavedAndWritesNothing) {
  struct row {
    std::string keys;
    // Copied into the record's ok field; when false the save is refused before a name is asked
    // for, so that row types none.
    bool valid_system;
    const char* message;  // nullptr: none
  };
  const row rows[] = {
      {"<CtrlAlt><Enter>", false, "Datos incorrectos o no existe sistema"},
      {"a+b<Enter><Enter><CtrlAlt><Enter>", true, "Carácter ilegal en nombre"},
      {"*<Enter><Enter><CtrlAlt><Enter>", true, "Carácter ilegal en nombre"},  // a mask
      {"sub/<Enter><Enter><CtrlAlt><Enter>", true, "Carácter ilegal en nombre"},  // a directory
      {"falta/ab<Enter><Enter><CtrlAlt><Enter>", true, "Directorio inválido"},
      {"A:ab<Enter><Enter><CtrlAlt><Enter>", true, "Operación I/O imposible (15)"},
      {"ab<Esc>", true, nullptr},
      {"ab<Enter>comentario<Esc>", true, nullptr},
  };
  // Has to exist before the loop, so that "sub/" names a real directory. It is then the one name
  // files() may list after each row.
  std::filesystem::create_directory(at("sub"));
  for (const row& r : rows) {
    SCOPED_TRACE(r.keys);
    state.current = designed_low_pass();
    state.current.ok = r.valid_system;
    directory_mask = "*";
    shots.clear();
    save(r.keys);
    // The rows left with Esc take no screen, so for them only the folder is checked.
    if (r.message) {
      ASSERT_EQ(shots.size(), 1U);
      EXPECT_TRUE(shows(message_text(shots[0]), r.message)) << message_text(shots[0]);
    }
    EXPECT_EQ(files(), std::vector<std::string>{"sub"});
  }
}

TEST_F(SystemSave, A750EntryDirectoryIsFull) {
  std::string bytes;
  // k runs from 0 to 748, which makes 749 entries and leaves room for exactly one more.
  for (int k = 0; k < 749; ++k) bytes += entry_bytes("X" + std::to_string(k) + ".SIS", "d", "c");
  put("SISTEMAS.DIR", bytes);
  state.current = designed_low_pass();
  save("ab<Enter><Enter>");  // the 750th entry
  EXPECT_EQ(directory_entries().size(), 750U);
  EXPECT_TRUE(exists("AB.SIS"));

  const std::string full = contents_of("SISTEMAS.DIR");
  // This would be entry 751. The refusal must leave the directory bytes alone and no CD.SIS
  // behind, or a file would exist without an entry.
  save("cd<Enter><Enter><CtrlAlt><Enter>");
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(message_text(shots[0]), "Directorio demasiado grande"));
  EXPECT_EQ(contents_of("SISTEMAS.DIR"), full);
  EXPECT_FALSE(exists("CD.SIS"));
}

TEST_F(SystemSave, ASaveThatFailsMidwayLeavesTheDiskAsItWas) {
  put_system("AB.SIS", designed_low_pass(), "antiguo");
  put("SISTEMAS.DIR", entry_bytes("AB      .SIS", "Lunes 1-7-2024", "antiguo"));
  const std::string old_file = contents_of("AB.SIS"), old_directory = contents_of("SISTEMAS.DIR");
  state.current = busy_record(systems::tipo_multibanda, systems::aprox_fir, systems::datos_fir);
  const tipo_ficha_filtro before = state.current;
  // Room for the directory file, not for a system file.
  with_file_size_limit(1000, [&] { save("ab<Enter>nuevo<Enter>S<CtrlAlt><Enter>"); });
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(message_text(shots[0]), "Operación I/O imposible (101)")) << message_text(shots[0]);
  EXPECT_EQ(contents_of("AB.SIS"), old_file);
  EXPECT_EQ(contents_of("SISTEMAS.DIR"), old_directory);
  // The exact list also shows that no temporary file stays behind.
  EXPECT_EQ(files(), (std::vector<std::string>{"AB.SIS", "SISTEMAS.DIR"}));
  // The whole record is compared, so neither the typed comment nor the new path may reach memory
  // when the save fails.
  EXPECT_TRUE(same_bytes(state.current, before, 0, sizeof before));

  // A new directory file is not left behind either.
  std::filesystem::remove(at("SISTEMAS.DIR"));
  shots.clear();
  with_file_size_limit(1000, [&] { save("cd<Enter><Enter><CtrlAlt><Enter>"); });
  EXPECT_EQ(files(), (std::vector<std::string>{"AB.SIS"}));
}

// A folder without write bits is refused whoever runs the program (the superuser included),
// and what it holds stays as it was.
TEST_F(SystemSave, AReadOnlyFolderIsRefusedAndKeepsItsFiles) {
  std::filesystem::create_directory(at("FIJO"));
  put_system("FIJO/AB.SIS", designed_low_pass(), "antiguo");
  put("FIJO/SISTEMAS.DIR", entry_bytes("AB      .SIS", "Lunes 1-7-2024", "antiguo"));
  const std::string old_file = contents_of("FIJO/AB.SIS"), old_directory = contents_of("FIJO/SISTEMAS.DIR");
  ASSERT_EQ(chmod(at("FIJO").c_str(), 0555), 0);
  state.current = designed_low_pass();
  state.current.comentario.assign("nuevo");
  // The lower-case path finds FIJO/AB.SIS. No S is typed although that file exists: the refusal
  // comes without the renewal question.
  save("fijo/ab<Enter><Enter><CtrlAlt><Enter>");
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(message_text(shots[0]), "Acceso a fichero denegado")) << message_text(shots[0]);
  EXPECT_EQ(contents_of("FIJO/AB.SIS"), old_file);
  EXPECT_EQ(contents_of("FIJO/SISTEMAS.DIR"), old_directory);
  // AB.SIS and SISTEMAS.DIR, with nothing added.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(at("FIJO")), {}), 2);
  // Entries of a folder can be deleted only while it is writable, so the bits return before any
  // cleanup.
  ASSERT_EQ(chmod(at("FIJO").c_str(), 0755), 0);
}

TEST_F(SystemSave, ClearsTheRescueMarkAndKeepsTheOrder) {
  state.current = busy_record(systems::tipo_paso_banda, systems::aprox_butterworth, systems::datos_paso_y_atenuada);
  state.current.comentario.assign("");
  // The rescue mark lives in ncerosi, a field of the record, so a normal save has to reset it or
  // the file would carry it too.
  state.current.ncerosi = systems::rescue_mark;
  state.current.ok = 0;
  save("<CtrlAlt><Enter>");  // refused, but the mark is gone all the same
  EXPECT_EQ(state.current.ncerosi, 0);

  state.current.ok = 1;
  state.current.n = 6;
  save("bp<Enter><Enter>");
  const std::string file = contents_of("BP.SIS");
  // Byte 221 of the file holds the mark; the rescue test below reads the same offset.
  EXPECT_EQ(static_cast<std::uint8_t>(file[221]), 0);
  EXPECT_EQ(static_cast<std::int16_t>(state.current.n), 6);
  EXPECT_EQ(static_cast<long double>(state.current.ap2), -1.0L);  // the unused field cleared

  // Read back, the system is what was saved.
  const tipo_ficha_filtro saved = state.current;
  // Resets the state, so that the values compared next can only come from the file.
  systems::init_systems(state);
  run_keys("bp<Enter>", [&] { systems::system_file_command(ctx, leer); });
  // The end offset is excluded. The two ranges skip the bytes before 79, those from nombre up to
  // ok, and everything from n_bandas on, which is checked apart.
  EXPECT_TRUE(same_bytes(state.current, saved, 79, offsetof(tipo_ficha_filtro, nombre)));
  EXPECT_TRUE(same_bytes(state.current, saved, offsetof(tipo_ficha_filtro, ok), offsetof(tipo_ficha_filtro, n_bandas)));
  EXPECT_EQ(state.current.n_bandas, 0);  // a band-pass file carries no bands
  EXPECT_EQ(state.current.comentario.str(), "");  // it was the description line
}

TEST_F(SystemSave, TheRescueSaveMarksTheFileAndKeepsClearOfTheFaultWindow) {
  state.current = designed_low_pass();
  state.current.comentario.assign("trabajo");
  // The screen is taken before the name is typed, so it shows the input box. The second Enter
  // accepts the proposed comment, which replaces "trabajo" in the file.
  run_keys("<CtrlAlt>rescate<Enter><Enter>", [&] { systems::rescue_save_system(ctx); });
  ASSERT_EQ(shots.size(), 1U);
  // Two corners fix the place of the box: it starts at row 12, column 12 and ends at row 14,
  // column 69.
  EXPECT_EQ(cells(shots[0], 12, 12, 14), "┌─ ");
  EXPECT_EQ(cells(shots[0], 14, 69, 69), "┘");
  const std::string file = contents_of("RESCATE.SIS");
  EXPECT_EQ(static_cast<std::uint8_t>(file[221]), systems::rescue_mark);
  // The comment starts at byte 2: one byte before it, 33 characters and one byte after it make the
  // 35 compared.
  EXPECT_EQ(file.substr(1, 35), "\x08" + "Sistema que da error en ejecución"_cp + "\x1a");
  EXPECT_EQ(directory_entries(), (std::vector<listed_entry>{{"RESCATE .SIS", today, "Sistema que da error en ejecución"_cp}}));
  // The rescue save must not ask for a redraw of the screen.
  EXPECT_EQ(redraws, 0);
}

}  // namespace
