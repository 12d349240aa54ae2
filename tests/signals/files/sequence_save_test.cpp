// "Guardar secuencia", its rescue form and "Editar comentario".
#include <gtest/gtest.h>

#include "signals/files/sequence_file_fixture.h"
#include "signals/files/sequence_file_image.h"
#include "signals/files/sequence_file_names.h"

namespace {

using namespace sequence_file_test;
using signals::directory_record;

constexpr int save_item = 4, comment_item = 5;
// Date text expected in the records written here, in code page 437 like the rest of the directory
// file. The comparisons hold only while the program's clock gives this day.
const std::string wednesday = "Miércoles 3-7-2024"_cp;

// Turns the image into a string, so that it compares directly with contents_of.
std::string image_of(const signals::tipo_secuencia& seq) {
  const bytes image = signals::sequence_file_image(seq);
  return std::string(image.begin(), image.end());
}

class SequenceSave : public SequenceFileFixture {
 protected:
  // A directory file with OTRO, then EJEMPLO, and an old EJEMPLO.SEC.
  void put_listed_example() {
    put("SECUENS.DIR", other_entry + old_entry);
    put_sequence("EJEMPLO.SEC", "antiguo");
    // Kept as the bytes found on disk, so a later comparison shows whether the old file was
    // touched.
    old_file = contents_of("EJEMPLO.SEC");
  }
  // at() throws for a screen that was not caught, instead of reading past the list.
  std::string error_text(std::size_t shot) const { return cells(shots.at(shot), 21, 2, 60); }

  const std::string other_entry = entry_bytes("OTRO    .SEC", "Lunes 1-7-2024", "otro");
  const std::string old_entry = entry_bytes("EJEMPLO .SEC", "Martes 2-7-2024", "antiguo");
  std::string old_file;
};

TEST_F(SequenceSave, WritesTheFileAndAppendsItsRecordToTheDirectoryFile) {
  make_directory("DATOS");
  make_sequence(2, -1, 3, "un pulso");
  // The typed extension is dropped for .SEC, the base name is upper-cased and the backslash works
  // as a separator. The first <Enter> takes the name, the second the proposed comment.
  run(save_item, "<CtrlAlt>DATOS\\ejemplo.xyz<Enter><Enter>");

  const std::string file = contents_of("DATOS/EJEMPLO.SEC");
  ASSERT_EQ(file.size(), 203u + 36u);
  // 0x0A is 10: eight letters and the two marks.
  EXPECT_EQ(file.substr(0, 11), "\x0A\x08un pulso\x1A");
  // The sample count 3 at offset 79 and the first index -1 at 83, lowest byte first.
  EXPECT_EQ(file.substr(79, 8), std::string("\x03\0\0\0\xFF\xFF\xFF\xFF", 8));
  const std::string full_name = root + "/DATOS/EJEMPLO.SEC";
  // A length byte and the full name. The file holds the name with its extension, while the slot
  // keeps it without one, as checked below.
  EXPECT_EQ(file.substr(127, 1 + full_name.size()), static_cast<char>(full_name.size()) + full_name);
  // x[-1] = -1 - 0.5j
  EXPECT_EQ(file.substr(203, 12), std::string("\x81\0\0\0\0\x80\x80\0\0\0\0\x80", 12));
  EXPECT_EQ(contents_of("DATOS/SECUENS.DIR"), entry_bytes("EJEMPLO .SEC", wednesday, "un pulso"));

  EXPECT_EQ(state.sequences[2].nombre_fichero.str(), root + "/DATOS/EJEMPLO");
  // The saved slot takes the new name; the working record at 0 still has its own.
  EXPECT_EQ(state.sequences[0].nombre_fichero.str(), "NINGUNO");
  EXPECT_FALSE(state.sequences[0].fuera);
  EXPECT_EQ(redraws, 1);

  // What the user saw before typing: the proposed comment under the name window.
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(cells(shots[0], 9, 3, 22), " Nombre del fichero ");
  EXPECT_EQ(cells(shots[0], 10, 3, 9), "NINGUNO");
  EXPECT_EQ(cells(shots[0], 12, 3, 14), " Comentario ");
  EXPECT_EQ(cells(shots[0], 13, 3, 10), "un pulso");
}

TEST_F(SequenceSave, TheTypedCommentIsSavedAndBecomesTheSlotsComment) {
  make_sequence(1, 0, 2, "propuesto");
  run(save_item, "uno<Enter>otro comentario<Enter>");
  EXPECT_EQ(contents_of("SECUENS.DIR"), entry_bytes("UNO     .SEC", wednesday, "otro comentario"));
  // 15 letters and 2 marks give 0x11 = 17, so with the length byte the field starts with 18 known
  // bytes.
  EXPECT_EQ(contents_of("UNO.SEC").substr(0, 18), "\x11\x08otro comentario\x1A");
  EXPECT_EQ(state.sequences[1].comentario.str(), "otro comentario");
}

TEST_F(SequenceSave, TheRenewalQuestionDecidesWhetherTheListedFileIsReplaced) {
  // Either case of the letter counts. Keys that are no answer, such as x or <F1>, don't settle the
  // question: it goes on until S or N comes.
  const struct {
    const char* answer;
    bool renewed;
  } cases[] = {{"N", false}, {"x<Del>n", false}, {"s", true}, {"<F1>1S", true}};
  for (const auto& c : cases) {
    // Puts the old file and both records back on each turn, since a renewed case has changed them.
    put_listed_example();
    make_sequence(1, 0, 2, "nuevo");
    shots.clear();
    run(save_item, std::string("ejemplo<Enter><Enter><CtrlAlt>") + c.answer);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(cells(shots[0], 10, 24, 75), "   El fichero ya existe ... ¿quiere renovarlo? (S/N)");
    if (c.renewed) {
      signals::tipo_secuencia saved;
      signals::new_sequence(saved);
      signals::copy_sequence(state.sequences[0], saved);
      saved.nombre_fichero.assign(root + "/EJEMPLO.SEC");  // the full name, while it was written
      EXPECT_EQ(contents_of("EJEMPLO.SEC"), image_of(saved)) << c.answer;
      // Still two records: the new one takes the place of the old EJEMPLO entry and stands behind
      // OTRO.
      EXPECT_EQ(contents_of("SECUENS.DIR"), other_entry + entry_bytes("EJEMPLO .SEC", wednesday, "nuevo"))
          << c.answer;
    } else {
      // The file stays, and its record moves to the end.
      EXPECT_EQ(contents_of("EJEMPLO.SEC"), old_file) << c.answer;
      EXPECT_EQ(contents_of("SECUENS.DIR"), other_entry + old_entry) << c.answer;
    }
    // The slot takes the name after either answer, even when the file on disk was kept.
    EXPECT_EQ(state.sequences[1].nombre_fichero.str(), root + "/EJEMPLO") << c.answer;
  }
}

// The second save proposes the path of the first; only its DOS name is upper-cased, the
// directories keep their case (the fixture's own folder has lower-case letters too).
TEST_F(SequenceSave, SavingAgainKeepsTheCaseOfTheDirectories) {
  make_directory("datos");
  make_sequence(1, 0, 2, "filtro");
  run(save_item, "datos/filt1<Enter><Enter>");
  ASSERT_EQ(state.sequences[1].nombre_fichero.str(), root + "/datos/FILT1");
  // The name window already holds the path from the first save, so <Enter> accepts it and the
  // comment too; s then answers the renewal question.
  run(save_item, "<Enter><Enter>s");
  EXPECT_EQ(state.sequences[1].nombre_fichero.str(), root + "/datos/FILT1");
  // One record after two saves of the same name.
  EXPECT_EQ(contents_of("datos/SECUENS.DIR"), entry_bytes("FILT1   .SEC", wednesday, "filtro"));
  // The literal is split because the f of filtro would be taken as another digit of \x08.
  EXPECT_EQ(contents_of("datos/FILT1.SEC").substr(0, 9), "\x08\x08" "filtro\x1A");
  // 0xA4 and 0xA5 are ñ and Ñ in code page 437, so folding has to know more than the ASCII
  // letters. The directory part stays as it is, and in the next line a backslash ends it just as a
  // slash does.
  EXPECT_EQ(signals::fold_base_name("/datos/ca\xA4" "on"), "/datos/CA\xA5" "ON");
  EXPECT_EQ(signals::fold_base_name("c:\\datos\\uno"), "c:\\datos\\UNO");
}

TEST_F(SequenceSave, NothingIsWrittenForAnUndefinedSequenceOrAnEscape) {
  // The undefined case must come first: it needs the slots as the fixture leaves them, and the
  // later cases fill slot 1.
  const struct {
    bool defined;
    const char* keys;
    const char* message;  // nullptr: none
  } cases[] = {
      {false, "<CtrlAlt><Esc>", "Datos incorrectos o secuencia indefinida"},
      {true, "nuevo<Esc>", nullptr},
      {true, "nuevo<Enter>otro<Esc>", nullptr},
  };
  for (const auto& c : cases) {
    if (c.defined) make_sequence(1, 0, 4, "sin cambios");
    shots.clear();
    run(save_item, c.keys);
    // No sequence file, and no SECUENS.DIR either.
    EXPECT_TRUE(entries().empty()) << c.keys;
    // In the last case "otro" had been typed into the comment window; <Esc> throws it away and the
    // record keeps its comment.
    EXPECT_EQ(state.sequences[1].comentario.str(), c.defined ? "sin cambios" : "") << c.keys;
    if (c.message) {
      ASSERT_EQ(shots.size(), 1u);
      EXPECT_NE(error_text(0).find(c.message), std::string::npos) << error_text(0);
    }
  }
}

TEST_F(SequenceSave, AFullDirectoryFileRefusesTheSave) {
  std::string records;
  // 750 records of 114 bytes fill the directory file to its limit.
  for (int k = 0; k < 750; ++k) records += entry_bytes("F" + std::to_string(k), "", "");
  put("SECUENS.DIR", records);
  make_sequence(1, 0, 4, "no cabe");
  run(save_item, "nuevo<Enter><Enter><CtrlAlt><Esc>");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(error_text(0).find("Directorio demasiado grande"), std::string::npos);
  EXPECT_EQ(contents_of("SECUENS.DIR"), records);
  // The refusal leaves no sequence file behind that the directory would not list.
  EXPECT_FALSE(exists("NUEVO.SEC"));

  // Cutting off the first 114 bytes removes exactly one record, which puts the file just under the
  // limit.
  put("SECUENS.DIR", records.substr(114));  // 749: one more fits
  run(save_item, "nuevo<Enter><Enter>");
  EXPECT_EQ(contents_of("SECUENS.DIR").size(), 750u * 114u);
  EXPECT_TRUE(exists("NUEVO.SEC"));
}

TEST_F(SequenceSave, AFailedSaveKeepsTheOldFileAndTheOldDirectoryFile) {
  const struct {
    const char* what;
    const char* name;
    const char* message;
  } cases[] = {
      {"illegal name", "a+b", "Carácter ilegal en nombre"},
      {"name of a directory", "carpeta", "Acceso a fichero denegado"},
      {"missing directory", "nada/x", "Directorio inválido"},
  };
  // "carpeta" becomes CARPETA.SEC, so a directory of that name stands where the file should go.
  make_directory("CARPETA.SEC");
  for (const auto& c : cases) {
    put("SECUENS.DIR", other_entry);
    make_sequence(1, 0, 4, "falla");
    shots.clear();
    run(save_item, std::string(c.name) + "<Enter><Enter><CtrlAlt><Esc>");
    ASSERT_EQ(shots.size(), 1u) << c.what;
    EXPECT_NE(error_text(0).find(c.message), std::string::npos) << c.what << ": " << error_text(0);
    EXPECT_EQ(contents_of("SECUENS.DIR"), other_entry) << c.what;
    // The listing also shows that a failed save leaves no partial file next to the old entries.
    EXPECT_EQ(entries(), (std::vector<std::string>{"CARPETA.SEC", "SECUENS.DIR"})) << c.what;
  }

  // The disk fills while the renewed file is written.
  std::filesystem::remove(at("CARPETA.SEC"));
  // From here the save gets as far as the renewal question, since EJEMPLO is both listed and on
  // disk.
  put_listed_example();
  make_sequence(1, 0, 100, "demasiado grande");
  // The sequence needs 203 + 1200 = 1403 bytes and fails at 500, whereas a directory file of two
  // records has only 228. S agrees to the renewal, and <Esc> closes the error window.
  with_file_size_limit(500, [&] { run(save_item, "ejemplo<Enter><Enter>S<Esc>"); });
  EXPECT_EQ(contents_of("EJEMPLO.SEC"), old_file);
  EXPECT_EQ(contents_of("SECUENS.DIR"), other_entry + old_entry);
  EXPECT_EQ(entries(), (std::vector<std::string>{"EJEMPLO.SEC", "SECUENS.DIR"}));
}

TEST_F(SequenceSave, TheRescueSaveProposesItsCommentInWindowsClearOfTheFaultWindow) {
  make_sequence(3, 0, 2, "lo que se estaba haciendo");
  // The command is called directly here, so the keys are queued by hand. The two <CtrlAlt> catch
  // one screen at the name window and one at the comment window.
  hm.type("<CtrlAlt>ejemplo<Enter><CtrlAlt><Enter>");
  signals::sequence_file_command(ctx, directory_mask, print_memory, signals::rescue_save_item);
  EXPECT_FALSE(hm.frontend->keys_left());
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(cells(shots[0], 9, 12, 12), "┌");
  EXPECT_EQ(cells(shots[0], 9, 69, 69), "┐");
  EXPECT_EQ(cells(shots[0], 9, 1, 1), " ");
  EXPECT_EQ(cells(shots[0], 13, 3, 37), "Secuencia que da error en ejecución");
  EXPECT_EQ(cells(shots[1], 13, 1, 1), "┌");  // the comment is edited one row lower
  EXPECT_EQ(cells(shots[1], 14, 3, 37), "Secuencia que da error en ejecución");

  const std::string comment = "Secuencia que da error en ejecución"_cp;
  // Starts behind the length byte and takes the comment with its two marks.
  EXPECT_EQ(contents_of("EJEMPLO.SEC").substr(1, comment.size() + 2), "\x08" + comment + "\x1A");
  EXPECT_EQ(contents_of("SECUENS.DIR"), entry_bytes("EJEMPLO .SEC", wednesday, comment));
  EXPECT_EQ(state.sequences[0].nombre_fichero.str(), "NINGUNO");
  EXPECT_EQ(redraws, 0);
  // Each window opened by the rescue form has been closed again.
  EXPECT_EQ(tk.window_depth, 0);
}

TEST_F(SequenceSave, EditCommentChangesTheWorkingRecordAndTheSlot) {
  const struct {
    bool defined;
    const char* keys;
    const char* comment;
  } cases[] = {
      {true, "nuevo comentario<Enter>", "nuevo comentario"},
      {true, "nuevo<Esc>", "viejo"},
      {false, "<Esc>", ""},  // the message's key
  };
  for (const auto& c : cases) {
    // An earlier case leaves a defined sequence behind, so the undefined one has to reset the
    // slots first.
    if (c.defined) {
      make_sequence(3, 0, 2, "viejo");
    } else {
      signals::init_sequences(state);
    }
    run(comment_item, c.keys);
    EXPECT_EQ(state.sequences[0].comentario.str(), c.comment) << c.keys;
    // The working record and the current slot are separate copies, and an edit has to reach both
    // of them or neither.
    EXPECT_EQ(state.sequences[state.current_slot].comentario.str(), c.comment) << c.keys;
  }
  EXPECT_TRUE(entries().empty());
}

}  // namespace
