// The five board commands: their forms and read-outs, refused inputs, what they publish and
// the batch runs they make.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "board/board_data.h"
#include "board_fixture.h"

namespace {

using namespace board_test;
using test_support::cells_of;

// Covers the whole structure, including the unused samples after the last one, so a comparison
// also requires that tail to match.
std::string block_text(const board_block& block) {
  return std::string(reinterpret_cast<const char*>(&block), sizeof block);
}
std::string record_text(const systems::tipo_ficha_filtro& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// In the key scripts, CtrlAlt takes a screenshot at that moment, so the number of shots equals the
// number of times it appears.
TEST_F(BoardFixture, TestDaOffersThirteenAndThirtySixAndShowsBothFrequencies) {
  run(test_da, "<CtrlAlt><Space>");
  ASSERT_EQ(shots.size(), 1u);
  const std::string& shot = shots[0];
  EXPECT_EQ(cells_of(shot, 13, 49, 66), "┌────────────────┐");
  EXPECT_EQ(cells_of(shot, 14, 51, 56), "a : 13");
  EXPECT_EQ(cells_of(shot, 15, 51, 56), "b : 36");
  EXPECT_EQ(cells_of(shot, 16, 51, 64), "Fc= 3.606 KHz ");
  // The read-outs in these tests fit Fm = 3 750 000 / (a * b): 13 * 36 is 468, which gives 8012.8
  // Hz, shown as 8.013 KHz.
  EXPECT_EQ(cells_of(shot, 17, 51, 64), "Fm= 8.013 KHz ");
  EXPECT_EQ(cells_of(shot, 18, 51, 65), " <SPC> Aceptar ");
  EXPECT_EQ(test_support::attribute_at(attribute_shots[0], 51, 18), 15);
  EXPECT_EQ(test_support::attribute_at(attribute_shots[0], 60, 17), 7);

  EXPECT_EQ(settings.board_a, 13);
  EXPECT_EQ(settings.board_b, 36);
  const std::vector<child_run> made = runs();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].arguments, (std::vector<std::string>{batch.comspec.value(), "/opt/ondaria/APL.BAT", "GEN"}));
  board_block expected;
  // The count is the number of samples plus two. Here 6 means four samples, 2047, 0, -2047 and 0,
  // and the two zeros are left at their initial value.
  expected.count = 6;
  expected.a = 13;
  expected.b = 36;
  expected.samples[0] = 2047;
  expected.samples[2] = -2047;
  EXPECT_EQ(made[0].block, block_text(expected));
  // Spelling out the leading bytes fixes the layout the board programs read, which a comparison
  // between two copies of the same structure could not do.
  EXPECT_EQ(made[0].block.substr(0, 12), std::string("\x06\x00\x0d\x00\x24\x00\xff\x07\x00\x00\x01\xf8", 12));
  // Only the owner may read the block file or enter its directory.
  EXPECT_EQ(made[0].file_mode, "600\n");
  EXPECT_EQ(made[0].directory_mode, "700\n");
  EXPECT_NE(made[0].variable, "/stale/block") << "the program's own variable replaces any inherited one";
  EXPECT_FALSE(std::filesystem::exists(made[0].variable)) << "the block is removed after the run";
  EXPECT_EQ(settings.board_state, sample_player);
  // The work area was cleared for the board programs: the form is gone with it.
  EXPECT_EQ(cells_of(hm.screen_text(), 16, 1, 80), std::string(80, ' '));
}

TEST_F(BoardFixture, ReadOutsFollowEveryEditedField) {
  // The first shot follows a = 1; Up then returns to the same field for 14, and the second shot
  // shows the read-outs recomputed. With a = 14, 3 750 000 / 504 gives 7440 Hz.
  run(test_da, "1<Enter><CtrlAlt><Up>14<Enter><CtrlAlt><Esc>");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(cells_of(shots[0], 16, 51, 65), "Fc= 46.875 KHz ");
  EXPECT_EQ(cells_of(shots[0], 17, 51, 64), "Fm= indefinido") << "a = 1, b = 36 is 104 kHz, above 19.2";
  // The shorter text leaves no character of the longer one behind.
  EXPECT_EQ(cells_of(shots[1], 16, 51, 65), "Fc= 3.348 KHz  ");
  EXPECT_EQ(cells_of(shots[1], 17, 51, 64), "Fm= 7.440 KHz ");
  EXPECT_TRUE(runs().empty()) << "Escape runs nothing";
  EXPECT_EQ(settings.board_a, 14) << "typed values are kept";
  EXPECT_EQ(settings.board_b, 36);
  EXPECT_EQ(settings.board_state, no_program);
}

TEST_F(BoardFixture, ConversionShowsUndefinedFieldsAndAnEmptiedFieldStoresMinusOne) {
  settings.board_b = 36;
  make_sequence(0, {1.0L});
  // Field a is left undefined from the start, while Tab empties b, which held 36. Space then tries
  // to accept the form, the third shot catches the message, and the last Enter dismisses it.
  run(convert_da, "<CtrlAlt><Down><Enter><Tab><Enter><CtrlAlt><Space><CtrlAlt><Enter>");
  ASSERT_EQ(shots.size(), 3u);
  // Window 49..66 x 14..19.
  EXPECT_EQ(cells_of(shots[0], 15, 51, 64), "a : indefinido");
  EXPECT_EQ(cells_of(shots[0], 17, 51, 64), "Fc= indefinido");
  EXPECT_EQ(cells_of(shots[0], 18, 51, 64), "Fm= indefinido");
  EXPECT_EQ(cells_of(shots[1], 16, 51, 64), "b : indefinido");
  EXPECT_NE(shots[2].find("Hay datos necesarios indefinidos"), std::string::npos);
  EXPECT_EQ(settings.board_a, -1);
  EXPECT_EQ(settings.board_b, -1);
  EXPECT_TRUE(runs().empty());
}

// One refused input: the command, its two parameters, whether the sequence has no samples, and the
// message expected.
struct refusal {
  void (*command)(board_context&);
  std::int16_t a, b;
  bool empty_sequence;
  const char* message;
};

TEST_F(BoardFixture, RefusedParametersShowTheirMessageAndRunNothing) {
  const char* sequence_data = "Datos incorrectos o secuencia indefinida";
  const char* system_data = "Datos incorrectos o no existe sistema";
  // The frequency limit alone does not explain every row. Values of 32 and 36 give 3255 Hz, and 13
  // and 64 give 4507 Hz, both well below 19.2 kHz, yet they are refused for the parameters
  // themselves. Zero is refused too, although no frequency can be computed from it.
  const refusal rows[] = {
      {test_da, 1, 1, false, sequence_data},     // 3 750 000 Hz
      {test_da, 32, 36, false, sequence_data},
      {test_da, 13, 0, false, sequence_data},
      {test_da, 13, 15, false, sequence_data},   // 19 231 Hz, just above
      {convert_da, 13, 36, true, sequence_data},
      {convert_da, -1, 36, true, "Hay datos necesarios indefinidos"},  // undefined comes first
      {test_filter, 0, 36, false, system_data},
      {analog_filter, 13, 64, false, system_data},
  };
  // A valid system must exist here, otherwise the analog filter row would be refused for lacking
  // one before its parameters were looked at.
  sys.current.ok = 1;
  for (const refusal& r : rows) {
    // Conversión and Filtrado analógico offer undefined fields as undefined.
    settings.board_a = r.a;
    settings.board_b = r.b;
    seq.sequences[1].nmuestras = r.empty_sequence ? 0 : 1;
    shots.clear();
    run(r.command, "<Space><CtrlAlt><Enter>");
    ASSERT_EQ(shots.size(), 1u) << r.message;
    EXPECT_NE(shots[0].find(r.message), std::string::npos) << r.a << " " << r.b << "\n" << shots[0];
  }
  EXPECT_TRUE(runs().empty());
  EXPECT_EQ(settings.board_state, no_program);
}

// The same undefined fields that make the conversion report missing data give the general
// incorrect-data message here, so the two modes differ in wording.
TEST_F(BoardFixture, UndefinedFieldsInSystemModeAreIncorrectData) {
  sys.current.ok = 1;
  run(analog_filter, "<Space><CtrlAlt><Enter>");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(shots[0].find("Datos incorrectos o no existe sistema"), std::string::npos);
  EXPECT_TRUE(runs().empty());
}

TEST_F(BoardFixture, AnalogFilteringWithoutASystemRefusesBeforeTheForm) {
  run(analog_filter, "<CtrlAlt><Enter>");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_NE(shots[0].find("Datos incorrectos o no existe sistema"), std::string::npos);
  // The form's accept line is absent, which shows that the refusal came before the form was drawn.
  EXPECT_EQ(shots[0].find("Aceptar"), std::string::npos);
}

TEST_F(BoardFixture, ConversionScalesRealPartsTo2047AndDropsImaginaryParts) {
  settings.board_a = 13;
  settings.board_b = 36;
  // The largest magnitude, 2, maps to 2047, so the factor is 1023.5. The starting index of -2 does
  // not appear in the block; the four samples give a count of 6.
  make_sequence(-2, {1.0L, -2.0L, 0.5L, 0.001L});
  run(convert_da, "<Space>");
  const std::vector<child_run> made = runs();
  ASSERT_EQ(made.size(), 1u);
  board_block expected;
  expected.count = 6;
  expected.a = 13;
  expected.b = 36;
  // 1023.5 and 511.75 round half away from zero; 0.001 * 1023.5 is 1.02.
  const std::int16_t samples[] = {1024, -2047, 512, 1};
  for (std::size_t k = 0; k < 4; ++k) expected.samples[k] = samples[k];
  EXPECT_EQ(made[0].block, block_text(expected));
}

// The board holds one program at a time. GEN and FIL load the player or the filter program along
// with the data, while SEQ and COEFS send new data to a program already loaded. The last test_da
// therefore needs GEN again, since the filter program has taken the player's place.
TEST_F(BoardFixture, PlayerAndFilterProgramAreLoadedOnceAndReplacedByEachOther) {
  settings.board_a = 13;
  settings.board_b = 36;
  make_sequence(0, {1.0L, 2.0L});
  sys.current.ok = 1;
  run(convert_da, "<Space>");
  run(convert_da, "<Space>");
  run(test_filter, "<Space>");
  run(test_filter, "<Space>");
  run(analog_filter, "<Space>");
  run(test_da, "<Space>");
  EXPECT_EQ(arguments_run(), (std::vector<std::string>{"GEN", "SEQ", "FIL", "COEFS", "COEFS", "GEN"}));
  EXPECT_EQ(settings.board_state, sample_player);
}

TEST_F(BoardFixture, FilterTestPublishesAPassThroughRecordWithTheParameters) {
  run(test_filter, "<CtrlAlt><Space>");
  ASSERT_EQ(shots.size(), 1u);
  // Window 52..69 x 12..17.
  EXPECT_EQ(cells_of(shots[0], 13, 54, 59), "a : 13");
  EXPECT_EQ(cells_of(shots[0], 15, 54, 67), "Fc= 3.606 KHz ");
  EXPECT_EQ(cells_of(shots[0], 17, 54, 68), " <SPC> Aceptar ");
  const std::vector<child_run> made = runs();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].arguments.at(2), "FIL");
  EXPECT_EQ(made[0].block, record_text(pass_through_filter(13, 36)));
  // The size is part of the format: padding added to the record would change what the board side
  // reads.
  EXPECT_EQ(made[0].block.size(), 1957u);
  EXPECT_EQ(settings.board_state, filter_program);
}

TEST_F(BoardFixture, AnalogFilteringStampsTheParametersAndPutsTheCommentBack) {
  systems::tipo_ficha_filtro& system = sys.current;
  system.comentario = std::string_view("Filtro de prueba");
  system.ok = 1;
  system.nnum = 2;
  system.num[2] = 0.25L;
  const systems::tipo_ficha_filtro before = system;
  // These values are accepted: 3 750 000 / 200 is 18 750 Hz, just under the limit.
  settings.board_a = 20;
  settings.board_b = 10;
  run(analog_filter, "<CtrlAlt><Space>");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(cells_of(shots[0], 14, 54, 59), "a : 20") << "window 52..69 x 13..18";
  const std::vector<child_run> made = runs();
  ASSERT_EQ(made.size(), 1u);
  systems::tipo_ficha_filtro sent = before;
  // The parameters travel in the first two bytes of the record, which belong to the comment. The
  // command has to restore them after the run, or the user's comment would be damaged; the last
  // check compares the whole record for that reason.
  reinterpret_cast<std::uint8_t*>(&sent)[0] = 20;
  reinterpret_cast<std::uint8_t*>(&sent)[1] = 10;
  EXPECT_EQ(made[0].block, record_text(sent));
  EXPECT_EQ(record_text(system), record_text(before)) << "the comment reads as before";
}

TEST_F(BoardFixture, DemonstrationRunsItsArgumentWithoutABlock) {
  // Two steps down from the first entry select the third, hence the argument DEMO3.
  run(demonstrations, "<Down><Down><CtrlAlt><Enter>");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(cells_of(shots[0], 14, 52, 61), "┌────────┐");
  EXPECT_EQ(cells_of(shots[0], 17, 54, 59), "Demo 3");
  const std::vector<child_run> made = runs();
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].arguments.at(2), "DEMO3");
  EXPECT_EQ(made[0].variable, "unset") << "no block, and the inherited variable is not passed on";
  EXPECT_EQ(settings.board_state, 5);
  // Leaving with Escape adds no run, so the total stays at one.
  run(demonstrations, "<Esc>");
  EXPECT_EQ(runs().size(), 1u);
}

TEST_F(BoardFixture, InterpreterThatCannotStartShowsItsDosCode) {
  struct row {
    std::string interpreter;
    const char* message;
  };
  // The three files fail in different ways: one does not exist, one lacks execute permission, and
  // one has contents that the system cannot run. They map to the DOS codes 2 (file not found), 5
  // (access denied) and 11 (invalid format).
  write_script(root / "not-a-program", "\x7f\x01garbage");
  std::ofstream(root / "not-executable") << "#!/bin/sh\n";
  const row rows[] = {
      {(root / "missing").string(), "No se puede usar la placa 2"},
      {(root / "not-executable").string(), "No se puede usar la placa 5"},
      {(root / "not-a-program").string(), "No se puede usar la placa 11"},
  };
  settings.board_a = 13;
  settings.board_b = 36;
  for (const row& r : rows) {
    batch.comspec = r.interpreter;
    // Resetting the state makes every round begin with nothing loaded, so the final check cannot
    // pass on a value left by the previous round.
    settings.board_state = no_program;
    shots.clear();
    run(test_da, "<Space><CtrlAlt><Enter>");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NE(shots[0].find(r.message), std::string::npos) << r.interpreter << "\n" << shots[0];
    EXPECT_EQ(settings.board_state, sample_player) << "set before the attempt";
  }
}

TEST_F(BoardFixture, ConsoleIsGivenToTheChildAndTakenBack) {
  std::vector<std::string> events;
  // Each event records how many runs exist at that moment: 0 at release shows the child has not
  // run yet, and 1 at retake shows it has already done its work.
  batch.release_console = [&] { events.push_back("release:" + std::to_string(runs().size())); };
  batch.retake_console = [&] { events.push_back("retake:" + std::to_string(runs().size())); };
  run(test_filter, "<Space>");
  EXPECT_EQ(events, (std::vector<std::string>{"release:0", "retake:1"}));
}

}  // namespace
