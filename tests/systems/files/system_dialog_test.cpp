/*
 * Plays key scripts into the commands that read, list and delete systems, and into the three
 * dialogs that pick one, then checks what they leave behind. A test lays out system files and a
 * SISTEMAS.DIR in the fixture's temporary directory, runs `command` or `pick`, and compares the
 * current system, the files, the callback records and the screens caught on the way. The list on
 * screen comes from SISTEMAS.DIR while the records come from the .SIS files, so a test can make
 * the two disagree. Screens pile up in `shots` across commands, hence the clearing before a count
 * within a longer test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "systems/design/sample_systems.h"
#include "systems/files/system_dialog_fixture.h"
#include "systems/files/system_directory.h"
#include "systems/files/system_file_commands.h"

namespace {

using namespace system_dialog_test;
using systems::tipo_ficha_filtro;
using systems_test::busy_record;
using systems_test::same_bytes;

// Item numbers that `system_file_command` takes: read, list, delete.
constexpr int leer = 1, directorio = 2, borrar = 3;

// The record a file of record saved with comment reads back as, over the current system.
tipo_ficha_filtro as_read(const tipo_ficha_filtro& record, std::string_view comment, std::string_view path) {
  // The image is read over a copy of the record, and the name is set after it, so that the path
  // the file was opened by stands in the result whatever the image put there.
  tipo_ficha_filtro read = record;
  systems::read_system_image(systems::system_file_image(record, comment), read);
  read.nombre = path;
  return read;
}

class SystemDialog : public SystemDialogFixture {
 protected:
  // The script must be used up exactly, so the number of <Enter> keys is itself a check: a message
  // that fails to appear leaves a key over, and an unexpected one runs the script dry.
  void command(int item, std::string_view keys) {
    run_keys(keys, [&] { systems::system_file_command(ctx, item); });
  }
  // The 2 is the system number shown in the dialog's title. The result tells three endings apart:
  // `cancelled` for Esc, `record.ok` 0 without it for a failed read, and `record.ok` 1 for a
  // system read.
  systems::system_pick pick(std::string_view keys) {
    systems::system_pick picked;
    run_keys(keys, [&] { picked = systems::pick_cascade_system(ctx, 2); });
    return picked;
  }
  // n entries named S1..Sn with files behind them, in that order.
  void directory_of_systems(int n) {
    // The entry pads the base name to eight characters and the file on disk does not: S1 is listed
    // as "S1      .SIS" but stored as S1.SIS. The padding count would wrap around for a base
    // longer than eight.
    std::string bytes;
    for (int k = 1; k <= n; ++k) {
      const std::string base = "S" + std::to_string(k);
      bytes += entry_bytes(base + std::string(8 - base.size(), ' ') + ".SIS", "Lunes 1-7-2024", "Sistema " + base);
      tipo_ficha_filtro record = designed_low_pass();
      // The gain is the entry's number, so a test can tell from K alone which file was read.
      record.K = k;
      put_system(base + ".SIS", record, "Sistema " + base);
    }
    put("SISTEMAS.DIR", bytes);
  }
  // The text of the " Error I/O " window or a message window in a caught screen.
  static std::string message_text(const std::string& shot) { return cells(shot, 21, 18, 58); }
};

// Five spellings lead to the one file: case is ignored, a typed extension gives way to .SIS, and a
// directory in front is accepted.
TEST_F(SystemDialog, ReadsANameWithoutMaskWhateverItsExtensionOrCase) {
  const tipo_ficha_filtro stored = busy_record(systems::tipo_multibanda, systems::aprox_fir, systems::datos_fir);
  put_system("AB.SIS", stored, "Multibanda de ensayo");
  for (const std::string& typed : std::vector<std::string>{"ab", "ab.xyz", "AB.SIS", root + "/ab", "ab."}) {
    SCOPED_TRACE(typed);
    // Starting afresh keeps the system read by the previous spelling from passing for this one's
    // result.
    systems::init_systems(state);
    bar_rebuilds.clear();
    command(leer, typed + "<Enter>");
    // Opened by the padded name, as the directory file would list it; kept as the plain path.
    const tipo_ficha_filtro expected = as_read(stored, "Multibanda de ensayo", root + "/AB.SIS");
    // The whole record is compared, name included, so a field the read should not have touched
    // would show as well.
    EXPECT_TRUE(same_bytes(state.current, expected, 0, sizeof expected));
    EXPECT_EQ(state.current.comentario.str(), "Multibanda de ensayo");
    ASSERT_EQ(bar_rebuilds.size(), 1U);
    EXPECT_EQ(bar_rebuilds[0], std::make_pair(int{systems::tipo_multibanda}, true));
    EXPECT_EQ(directory_mask, typed);  // the starting text of the next dialog
  }
  // The counter is not cleared in the loop: five reads, one redraw for each.
  EXPECT_EQ(redraws, 5);
}

// The old system moves to `saved_spec` only when it was designed from a specification and the new
// one is given directly, by zeros and poles, impulse response or coefficients. Design over design,
// given over given and design over given leave the saved specification alone.
TEST_F(SystemDialog, AReplacedDesignBecomesTheSavedSpecificationOnlyForAGivenSystem) {
  struct row {
    std::uint8_t datos_before, datos_loaded;
    bool saved_spec_replaced;
  };
  const row rows[] = {
      {systems::datos_paso_y_atenuada, systems::datos_ceros_y_polos, true},
      {systems::datos_fir, systems::datos_respuesta_impulsional, true},
      {systems::datos_orden_y_paso, systems::datos_coeficientes, true},
      {systems::datos_paso_y_atenuada, systems::datos_orden_y_atenuada, false},
      {systems::datos_ceros_y_polos, systems::datos_coeficientes, false},
      {systems::datos_coeficientes, systems::datos_fir, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(int{r.datos_before} * 10 + r.datos_loaded);
    systems::init_systems(state);
    state.current = busy_record(systems::tipo_paso_alto, systems::aprox_chebychev, r.datos_before);
    const tipo_ficha_filtro before = state.current;
    // `state.current` was assigned directly, so this is still the initial specification, the one
    // expected where nothing is to be replaced.
    const tipo_ficha_filtro spec_before = state.saved_spec;
    put_system("X.SIS", busy_record(systems::tipo_funcion_transferencia, 5, r.datos_loaded), "x");
    command(leer, "x<Enter>");
    EXPECT_TRUE(same_bytes(state.saved_spec, r.saved_spec_replaced ? before : spec_before, 0, sizeof before));
    EXPECT_EQ(state.current.datos, r.datos_loaded);
  }
}

TEST_F(SystemDialog, ReadWarnsOfShortAndRescuedFilesAndKeepsTheSystemOnAnError) {
  tipo_ficha_filtro rescued = designed_low_pass();
  rescued.ncerosi = systems::rescue_mark;
  put_system("RESCATE.SIS", rescued, "Sistema que da error en ejecución"_cp);
  const std::vector<std::uint8_t> image = systems::system_file_image(designed_low_pass(), "corto");
  // Cut to 1453 bytes, the file is short but still readable: it loads with a warning, unlike an
  // empty one, which is refused.
  put("CORTO.SIS", std::string(image.begin(), image.begin() + 1453));
  // A nonzero count beforehand makes the 0 checked below evidence that the read reset it.
  state.current.nceros_at = 4;

  command(leer, "corto<Enter><CtrlAlt><Enter>");
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(message_text(shots[0]), "Formato de fichero no reconocido"));
  EXPECT_EQ(state.current.nceros_at, 0);
  EXPECT_EQ(state.current.comentario.str(), "corto");

  shots.clear();
  command(leer, "rescate<Enter><CtrlAlt><Enter>");
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(message_text(shots[0]), "El sistema cargado puede provocar error"));
  // The warning does not stop the load, and the mark stays in the record.
  EXPECT_EQ(state.current.ncerosi, systems::rescue_mark);

  shots.clear();
  const tipo_ficha_filtro before = state.current;
  bar_rebuilds.clear();
  // A missing file and a name with a plus sign get the same message, while the drive prefix ends
  // in I/O error 15. The screens are not cleared in between, so they stand in this order below.
  for (const char* typed : {"falta<Enter>", "a+b<Enter>", "A:x<Enter>"}) {
    SCOPED_TRACE(typed);
    command(leer, std::string(typed) + "<CtrlAlt><Enter>");
  }
  ASSERT_EQ(shots.size(), 3U);
  EXPECT_TRUE(shows(shots[0], "Fichero desconocido o no encontrado"));
  EXPECT_TRUE(shows(shots[1], "Fichero desconocido o no encontrado"));
  EXPECT_TRUE(shows(shots[2], "Operación I/O imposible (15)"));
  EXPECT_TRUE(same_bytes(state.current, before, 0, sizeof before));
  EXPECT_TRUE(bar_rebuilds.empty());
}

// A file with a code no menu knows, or with no byte at all, is refused: the current system
// stays whole, its name included, and the next read works as ever.
TEST_F(SystemDialog, AFileWithUnknownCodesOrNoBytesIsRefusedAndTheSystemKept) {
  tipo_ficha_filtro odd = designed_low_pass();
  odd.datos = 200;
  put_system("RARO.SIS", odd, "raro");
  put("VACIO.SIS", "");
  put_system("BUENO.SIS", designed_low_pass(), "bueno");
  state.current = designed_low_pass();
  // A name of its own lets the byte comparison notice a refused read that changed only the name.
  state.current.nombre.assign("C:/ANTES.SIS");
  const tipo_ficha_filtro before = state.current;
  for (const char* name : {"raro", "vacio"}) {
    SCOPED_TRACE(name);
    shots.clear();
    bar_rebuilds.clear();
    command(leer, std::string(name) + "<Enter><CtrlAlt><Enter>");
    ASSERT_EQ(shots.size(), 1U);
    EXPECT_TRUE(shows(message_text(shots[0]), "Formato de fichero no reconocido"));
    EXPECT_TRUE(same_bytes(state.current, before, 0, sizeof before));
    EXPECT_TRUE(bar_rebuilds.empty());
  }
  command(leer, "bueno<Enter>");
  EXPECT_EQ(state.current.comentario.str(), "bueno");
  // A pick of such a file hands back no system.
  const systems::system_pick picked = pick("raro<Enter><Enter>");
  // Not cancelled, yet not ok: the caller learns that a file was chosen and could not be used.
  EXPECT_FALSE(picked.cancelled);
  EXPECT_EQ(picked.record.ok, 0);
}

TEST_F(SystemDialog, AnyFileLengthAndContentReadsWithoutFault) {
  // A fixed seed makes the bytes the same on every run. It carries on from one length to the next,
  // so the files do not merely repeat each other's beginnings.
  std::uint32_t seed = 12345;
  for (std::size_t length : {0U, 1U, 79U, 222U, 1646U, 1647U, 1648U, 1956U, 1957U, 1958U, 4096U}) {
    SCOPED_TRACE(length);
    std::string bytes(length, '\0');
    for (char& c : bytes) {
      // The top byte is taken because the low bits of such a generator repeat after short periods.
      // The one-byte file, the first to draw a value, holds 211.
      seed = seed * 1103515245U + 12345U;
      c = static_cast<char>(seed >> 24);
    }
    // A random byte here would mostly be no known type. The length picks one instead: 1647 gives
    // 7, 1648 gives 4, 1957 gives 5.
    if (length > 1388) bytes[1388] = static_cast<char>(4 + length % 4);  // tipo 4..7: bands or not
    put("R.SIS", bytes);
    // Typed directly and not through `run_keys`, since the number of warnings varies with the
    // content and unused keys are no failure here. The open-window check is therefore made by hand
    // below.
    hm.type("r<Enter><Enter><Enter>");  // a key for each warning that may come
    try {
      systems::system_file_command(ctx, leer);
    } catch (const test_support::program_ended&) {
      ADD_FAILURE() << "ran out of keys";
    }
    EXPECT_EQ(tk.window_depth, 0);
    // Counts that come from random bytes must end within the record's limits, 32 for the
    // coefficient and root counts and 10 for the bands, or later loops over them would run past
    // the arrays.
    EXPECT_LE(state.current.npolos, 32);
    EXPECT_LE(state.current.nceros, 32);
    EXPECT_LE(state.current.nnum, 32);
    EXPECT_LE(state.current.nden, 32);
    EXPECT_LE(state.current.nceros_at, 32);
    EXPECT_LE(state.current.n_bandas, 10);
  }
}

TEST_F(SystemDialog, NineEntriesArePagedEightAndOne) {
  directory_of_systems(9);
  // The first <Enter> accepts the mask already in the entry. The second <PgDn> and the second
  // <PgUp> go beyond the last and first pages, and the footers show that the page then stays put.
  command(directorio, "<Enter><CtrlAlt><PgDn><CtrlAlt><PgDn><CtrlAlt><PgUp><CtrlAlt><PgUp><CtrlAlt><Esc>");
  ASSERT_EQ(shots.size(), 5U);
  // The top border is on row 6, eight entries of two rows fill rows 7 to 22, and the bottom border
  // follows on row 23.
  const int bottom = 6 + 17;
  EXPECT_EQ(cells(shots[0], 6, 1, 10 + static_cast<int>(root.size())), "┌─ " + root + "/*.SIS ");
  const std::vector<std::string> footers = {" 1/2 ──", " 2/2 ──", " 2/2 ──", " 1/2 ──", " 1/2 ──"};
  for (std::size_t k = 0; k < shots.size(); ++k) EXPECT_EQ(cells(shots[k], bottom, 5, 11), footers[k]) << k;
  EXPECT_TRUE(shows(cells(shots[0], bottom, 45, 75), " <PgUp,PgDwn> Más, <ESC> Salir "));
  // First page: S1..S8, names at column 2 and dates at column 30 of the window on the first
  // row of each entry, comments on the second.
  for (int k = 0; k < 8; ++k) {
    // Entry k has its name on row 7 + 2k and its comment on the next, so S8 is on rows 21 and 22.
    const std::string base = "S" + std::to_string(k + 1);
    EXPECT_EQ(cells(shots[0], 7 + 2 * k, 3, 14), base + std::string(8 - base.size(), ' ') + ".SIS");
    EXPECT_EQ(cells(shots[0], 7 + 2 * k, 31, 44), "Lunes 1-7-2024");
    EXPECT_EQ(cells(shots[0], 8 + 2 * k, 3, 12), "Sistema " + base);
    EXPECT_EQ(attribute(attribute_shots[0], 3, 7 + 2 * k), 15);
  }
  // Second page: S9 alone, the rest blank.
  EXPECT_EQ(cells(shots[1], 7, 3, 14), "S9      .SIS");
  // Row 9 would hold a second entry; blank cells show that the first page's text was cleared away.
  EXPECT_EQ(cells(shots[1], 9, 2, 79), std::string(78, ' '));
  // Browsing marks nothing: every entry row in the list's own attributes.
  EXPECT_EQ(attribute(attribute_shots[0], 20, 7), 7);
}

TEST_F(SystemDialog, TheHighlightWrapsOnItsPageAndEnterReadsTheEntry) {
  directory_of_systems(9);
  // Up from the first entry wraps to the eighth; Down wraps back to the first, then moves on.
  command(leer, "<Enter><Up><CtrlAlt><Down><Down><Down><Enter>");
  ASSERT_EQ(attribute_shots.size(), 1U);
  // The eighth entry starts on row 7 + 2 * 7 = 21, and the highlight covers both of its rows.
  EXPECT_EQ(attribute(attribute_shots[0], 40, 7 + 2 * 7), tk.colours[1]);
  EXPECT_EQ(attribute(attribute_shots[0], 40, 8 + 2 * 7), tk.colours[1]);
  EXPECT_NE(attribute(attribute_shots[0], 40, 7), tk.colours[1]);
  // From the eighth entry the three <Down> keys go to the first, second and third, so S3 with gain
  // 3 is read.
  EXPECT_EQ(static_cast<long double>(state.current.K), 3.0L);
  EXPECT_EQ(state.current.nombre.str(), root + "/S3.SIS");

  // On the second page the highlight starts again on its first entry.
  command(leer, "<Enter><PgDn><Up><Enter>");
  // S9 is alone on its page, so <Up> wraps onto itself.
  EXPECT_EQ(static_cast<long double>(state.current.K), 9.0L);
}

// Matching ignores case, the typed extension and the padding of the listed name: "*O" finds
// "FILTRO  .SIS" although spaces follow the O. In "f*o.xyz" both ends must fit, which leaves out
// filtro2 because it ends in 2.
TEST_F(SystemDialog, MasksMatchTheTextBeforeAndAfterTheStar) {
  std::string bytes;
  for (const char* name : {"FILTRO  .SIS", "FIR     .SIS", "PASO    .SIS", "filtro2 .SIS"})
    bytes += entry_bytes(name, "Lunes 1-7-2024", name);
  put("SISTEMAS.DIR", bytes);
  struct row {
    const char* mask;
    std::vector<std::string> shown;
  };
  const row rows[] = {
      {"F*", {"FILTRO  .SIS", "FIR     .SIS", "filtro2 .SIS"}},
      {"*O", {"FILTRO  .SIS", "PASO    .SIS"}},
      {"f*o.xyz", {"FILTRO  .SIS"}},
      {"*", {"FILTRO  .SIS", "FIR     .SIS", "PASO    .SIS", "filtro2 .SIS"}},
      {"PASO", {"PASO    .SIS"}},  // the directory command lists a plain name as a mask
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.mask);
    shots.clear();
    command(directorio, std::string(r.mask) + "<Enter><CtrlAlt><Esc>");
    ASSERT_EQ(shots.size(), 1U);
    std::vector<std::string> shown;
    for (int k = 0; k < 8; ++k) {
      const std::string name = cells(shots[0], 7 + 2 * k, 3, 14);
      // A page has eight places whatever the number of matches; the blank ones are not names.
      if (name != std::string(12, ' ')) shown.push_back(name);
    }
    EXPECT_EQ(shown, r.shown);
  }
}

TEST_F(SystemDialog, ListingNeedsADirectoryFileWithAMatch) {
  struct row {
    std::optional<std::string> directory_bytes;  // nothing: no directory file
    std::string mask;
    const char* message;
  };
  const std::string one = entry_bytes("AB      .SIS", "Lunes 1-7-2024", "ab");
  // No directory file and no matching entry give the same message. An empty file and one of 9
  // bytes, less than a single 86-byte entry, both end as I/O error 100.
  const row rows[] = {
      {std::nullopt, "*", "Fichero desconocido o no encontrado"},
      {"", "*", "Operación I/O imposible (100)"},
      {"cut short", "*", "Operación I/O imposible (100)"},
      {one, "X*", "Fichero desconocido o no encontrado"},
      {one, "nodir/*", "Directorio inválido"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.mask);
    // Takes away the previous row's file; removing one that does not exist is no error.
    std::filesystem::remove(at("SISTEMAS.DIR"));
    if (r.directory_bytes) put("SISTEMAS.DIR", *r.directory_bytes);
    shots.clear();
    const systems::system_pick picked = pick(r.mask + "<Enter><CtrlAlt><Enter>");
    ASSERT_EQ(shots.size(), 1U);
    EXPECT_TRUE(shows(message_text(shots[0]), r.message)) << message_text(shots[0]);
    EXPECT_FALSE(picked.cancelled);
    EXPECT_EQ(picked.record.ok, 0);
  }
}

TEST_F(SystemDialog, MoreThan750EntriesWarnAndListTheFirst750) {
  std::string bytes;
  // Entries 750 and 751, the only ones with Z, lie just past the limit. The mask z therefore finds
  // nothing once the size warning has been answered.
  for (int k = 0; k < 752; ++k) bytes += entry_bytes(k < 750 ? "A       .SIS" : "Z       .SIS", "d", "c");
  put("SISTEMAS.DIR", bytes);
  command(directorio, "z<Enter><CtrlAlt><Enter><CtrlAlt><Enter>");
  ASSERT_EQ(shots.size(), 2U);
  EXPECT_TRUE(shows(message_text(shots[0]), "Directorio demasiado grande"));
  EXPECT_TRUE(shows(message_text(shots[1]), "Fichero desconocido o no encontrado"));
}

// A 2 GiB directory file (sparse) is read no further than 750 entries; its size tells that
// it holds more. A deletion keeps the entries past those.
TEST_F(SystemDialog, AHugeDirectoryFileIsReadOnlyAsFarAsADirectoryHolds) {
  put("SISTEMAS.DIR", entry_bytes("A       .SIS", "d", "c"));
  // The size is 2^31 bytes, one more than a signed 32-bit integer can hold; the wide type keeps
  // the shift itself out of that range. The added bytes read as zeros, so only the first entry has
  // a name.
  std::filesystem::resize_file(at("SISTEMAS.DIR"), std::uintmax_t{2} << 30);
  const systems::system_directory_contents contents = systems::load_system_directory(at("SISTEMAS.DIR"));
  EXPECT_EQ(contents.code, platform::dos_ok);
  EXPECT_TRUE(contents.overfull);
  EXPECT_EQ(contents.entries.size(), systems::max_directory_entries);
  command(directorio, "a<Enter><CtrlAlt><Enter><CtrlAlt><Esc>");
  ASSERT_EQ(shots.size(), 2U);
  EXPECT_TRUE(shows(message_text(shots[0]), "Directorio demasiado grande"));
  EXPECT_TRUE(shows(shots[1], "A       .SIS"));

  std::string bytes;
  // A stands at 0 and 751, C at 752 and Z everywhere else, which puts one of the two A entries
  // beyond the 750 that are listed.
  for (int k = 0; k < 753; ++k) bytes += entry_bytes(k == 0 || k == 751 ? "A       .SIS" : k == 752 ? "C       .SIS" : "Z       .SIS", "d", "c");
  put("SISTEMAS.DIR", bytes);
  put("A.SIS", "");
  // One <Enter> ends the name, one answers the size warning and one chooses the entry. The empty
  // A.SIS exists, so no message about a missing file asks for another key.
  command(borrar, "a<Enter><Enter><Enter>");
  const std::string left = contents_of("SISTEMAS.DIR");
  // Both A entries go, the unlisted one too: 753 - 2 = 751 remain, and C moves down from 752 to
  // 750.
  ASSERT_EQ(left.size(), 751 * sizeof(systems::system_directory_entry));
  EXPECT_EQ(left.substr(750 * sizeof(systems::system_directory_entry)), entry_bytes("C       .SIS", "d", "c"));
}

TEST_F(SystemDialog, NamesFromTheDirectoryFileNeverLeaveItsDirectory) {
  std::filesystem::create_directory(at("sub"));
  // This file lies one level above the listed directory, just where "../OUT" would lead if the
  // name were followed as a path.
  put_system("OUT.SIS", designed_low_pass(), "outside");
  std::string bytes;
  for (const char* name : {"../OUT  .SIS", "/tmp/OUT.SIS", "..\\OUT.SIS", "OUT/X   .SIS"})
    bytes += entry_bytes(name, "Lunes 1-7-2024", "bad");
  put("sub/SISTEMAS.DIR", bytes);
  const tipo_ficha_filtro before = state.current;
  // Pass k moves down k entries, so the four names are tried one by one. They are listed like
  // others, but choosing one reports a file not found.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    shots.clear();
    std::string keys = "sub<Enter>";
    for (int down = 0; down < k; ++down) keys += "<Down>";
    command(leer, keys + "<Enter><CtrlAlt><Enter>");
    ASSERT_EQ(shots.size(), 1U);
    EXPECT_TRUE(shows(message_text(shots[0]), "Fichero desconocido o no encontrado"));
    EXPECT_TRUE(same_bytes(state.current, before, 0, sizeof before));
  }
  // Deleting such an entry takes it out of the directory file and touches no other file.
  command(borrar, "sub<Enter><Enter><Enter>");
  // Only the chosen first entry has gone; the other three keep their order.
  EXPECT_EQ(names_of(directory_entries("sub/")), (std::vector<std::string>{"/tmp/OUT.SIS", "..\\OUT.SIS", "OUT/X   .SIS"}));
  EXPECT_TRUE(exists("OUT.SIS"));
}

TEST_F(SystemDialog, DeletingRemovesTheEntryAndTheFile) {
  directory_of_systems(3);
  // The entry of S2 is there twice (a damaged directory file): both go with the file.
  put("SISTEMAS.DIR", contents_of("SISTEMAS.DIR") + entry_bytes("s2.sis", "d", "again"));
  // There is no confirmation to answer: <Enter> on S2 deletes at once. The added "s2.sis" goes
  // too, so entries are compared without regard to case or padding.
  command(borrar, "<Enter><Down><Enter>");
  EXPECT_EQ(names_of(directory_entries()), (std::vector<std::string>{"S1      .SIS", "S3      .SIS"}));
  EXPECT_EQ(files(), (std::vector<std::string>{"S1.SIS", "S3.SIS", "SISTEMAS.DIR"}));
  // An entry whose file has gone: the entry goes, the missing file is reported.
  std::filesystem::remove(at("S3.SIS"));
  // The last <Enter> answers the message about the missing file, which does not keep the entry
  // from being removed.
  command(borrar, "s3<Enter><Enter><CtrlAlt><Enter>");
  EXPECT_TRUE(any_shot_shows("Fichero desconocido o no encontrado"));
  EXPECT_EQ(names_of(directory_entries()), (std::vector<std::string>{"S1      .SIS"}));
  // Esc in the list deletes nothing.
  command(borrar, "<Enter><Esc>");
  EXPECT_TRUE(exists("S1.SIS"));
  EXPECT_EQ(directory_entries().size(), 1U);
}

TEST_F(SystemDialog, APickReadsBesideTheCurrentSystemAndReportsHowItEnded) {
  directory_of_systems(2);
  state.current = busy_record(systems::tipo_paso_banda, systems::aprox_eliptica, systems::datos_paso_y_atenuada);
  const tipo_ficha_filtro before = state.current;

  shots.clear();
  // The screen is caught before anything is typed, to show the title. A plain name is then read
  // directly, without opening the list.
  systems::system_pick picked = pick("<CtrlAlt>s2<Enter>");
  EXPECT_FALSE(picked.cancelled);
  EXPECT_EQ(picked.record.ok, 1);
  EXPECT_EQ(static_cast<long double>(picked.record.K), 2.0L);
  EXPECT_EQ(picked.record.nombre.str(), root + "/S2.SIS");
  EXPECT_TRUE(same_bytes(state.current, before, 0, sizeof before));
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(cells(shots[0], 12, 23, 80), "┌─ Conexión en cascada: 2 ─"));

  picked = pick("*<Enter><Down><Enter>");
  EXPECT_EQ(static_cast<long double>(picked.record.K), 2.0L);

  // Esc counts as cancelling in the name entry and in the list alike.
  for (const char* keys : {"<Esc>", "*<Enter><Esc>"}) {
    SCOPED_TRACE(keys);
    picked = pick(keys);
    EXPECT_TRUE(picked.cancelled);
    EXPECT_EQ(picked.record.ok, 0);
  }
  // A name that is not found ends differently from Esc: the message is answered and the pick
  // returns uncancelled with `ok` 0.
  picked = pick("nada<Enter><Enter>");
  EXPECT_FALSE(picked.cancelled);
  EXPECT_EQ(picked.record.ok, 0);
  EXPECT_TRUE(same_bytes(state.current, before, 0, sizeof before));
  // Picks, successful or not, leave the current system alone and so never ask for the bar to be
  // rebuilt.
  EXPECT_TRUE(bar_rebuilds.empty());

  // The other two dialogs differ in their titles only.
  shots.clear();
  run_keys("<CtrlAlt><Esc>", [&] { systems::pick_parallel_system(ctx, 3); });
  run_keys("<CtrlAlt><Esc>", [&] { systems::pick_comparison_system(ctx, 4); });
  ASSERT_EQ(shots.size(), 2U);
  EXPECT_TRUE(shows(shots[0], "Conexión en paralelo: 3 "));
  EXPECT_TRUE(shows(shots[1], "Sistema a comparar: 4 "));
}

TEST_F(SystemDialog, EscapeInTheNameEntryLeavesEverythingAsItWas) {
  directory_of_systems(1);
  const tipo_ficha_filtro before = state.current;
  const std::string mask_before = directory_mask;
  for (int item : {leer, directorio, borrar}) command(item, "xyz<Esc>");
  EXPECT_TRUE(same_bytes(state.current, before, 0, sizeof before));
  // Typed text becomes the next starting mask only when it is accepted; "xyz" is dropped with the
  // Esc.
  EXPECT_EQ(directory_mask, mask_before);
  EXPECT_TRUE(exists("S1.SIS"));
  EXPECT_EQ(directory_entries().size(), 1U);
  // A cancelled command still redraws, once for each of the three.
  EXPECT_EQ(redraws, 3);
}

}  // namespace
