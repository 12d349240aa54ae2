/*
 * Pins down the byte layout of a saved system and the rules for reading one back, first on images
 * in memory and then on real files. A record goes through system_file_image, the bytes may be cut,
 * lengthened or altered, and read_system_image loads them into a record prefilled with other
 * values, so that bytes left alone can be told from bytes read. Comparisons by byte range mostly
 * start at 79, past the comment, because that field is wrapped on saving and unwrapped on reading.
 * The last tests cover the changes a save makes to the record, the warnings shown after a read and
 * the refusal of unknown codes.
 */
#include "systems/files/system_file.h"
#include "systems/files/system_file_names.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/dos_test_directory.h"
#include "support/headless_machine.h"
#include "systems/design/sample_systems.h"
#include "ui/toolkit.h"

namespace {

using systems::tipo_ficha_filtro;
using systems_test::busy_record;
using systems_test::filled_with;
using systems_test::same_bytes;

// The fixed part ends with n_bandas at byte 1646. The band table follows with 10 bands of 31
// bytes, which gives the full 1957.
constexpr std::size_t bands_offset = 1647;

// What a save of record with comment leaves in the file: the record cleared for saving and
// the wrapped comment.
tipo_ficha_filtro as_saved(tipo_ficha_filtro record) {
  // The record came in by value, so the caller's copy keeps its unused fields. The comment is not
  // wrapped here, which is why comparisons with this result leave out the first 79 bytes.
  systems::clear_unused_specification(record);
  return record;
}

TEST(SystemFileImage, LowPassIsTheShortImageAndMultibandTheFullOne) {
  struct row {
    std::uint8_t tipo, aproximacion, datos;
    std::size_t size;
  };
  // Only the types 4, 5 and 6 carry the band table. Type 7 stays short whether its data code is 3
  // or 4.
  const row rows[] = {
      {0, 0, 1, 1647}, {1, 3, 0, 1647}, {3, 2, 2, 1647}, {7, 5, 3, 1647}, {7, 5, 4, 1647},
      {4, 4, 5, 1957}, {5, 4, 5, 1957}, {6, 4, 5, 1957},
  };
  for (const auto& r : rows) {
    const auto image = systems::system_file_image(busy_record(r.tipo, r.aproximacion, r.datos), "c");
    // The cast prints the code as a number; a std::uint8_t would go to the stream as a character.
    EXPECT_EQ(image.size(), r.size) << int(r.tipo);
  }
}

TEST(SystemFileImage, WrapsTheCommentBetweenBackspaceAndEndOfFile) {
  // For the 16 characters of "Filtro de prueba" the length byte is 18, the text stands at 2 to 17
  // and the end mark at 18.
  for (const std::string& comment : {std::string(), std::string("Filtro de prueba"), std::string(51, 'x')}) {
    const auto image = systems::system_file_image(busy_record(0, 0, 1), comment);
    ASSERT_EQ(image[0], comment.size() + 2);
    EXPECT_EQ(image[1], 8);
    EXPECT_EQ(std::string(image.begin() + 2, image.begin() + 2 + static_cast<long>(comment.size())),
              comment);
    EXPECT_EQ(image[2 + comment.size()], 26);
  }
  // Cut to 78 characters: a comment of 77 loses the closing mark.
  const auto image = systems::system_file_image(busy_record(0, 0, 1), std::string(77, 'y'));
  // 77 characters and two marks would need 79, one more than the field holds, so the last place,
  // byte 78, has the final character of the text instead of the end mark.
  EXPECT_EQ(image[0], 78);
  EXPECT_EQ(image[78], 'y');
}

TEST(SystemFileImage, ClearsTheUnusedSpecificationInTheFileOnlyAndKeepsTheRecord) {
  tipo_ficha_filtro band_pass = busy_record(systems::tipo_paso_banda, systems::aprox_butterworth,
                                            systems::datos_paso_y_atenuada);
  band_pass.ok = 0;  // datos 1 without a system: the file says the order is to be computed
  const tipo_ficha_filtro before = band_pass;
  const auto image = systems::system_file_image(band_pass, "bp");

  tipo_ficha_filtro read = systems::initial_system();
  systems::read_system_image(image, read);
  // A Butterworth band-pass uses one passband and two stopband attenuations, so ap2 is the unused
  // one and is stored as -1, while ap1 and aa2 pass through unchanged.
  EXPECT_EQ(static_cast<long double>(read.ap2), -1.0L);
  EXPECT_EQ(static_cast<long double>(read.aa2), static_cast<long double>(before.aa2));
  EXPECT_EQ(static_cast<long double>(read.ap1), static_cast<long double>(before.ap1));
  EXPECT_EQ(static_cast<std::int16_t>(read.n), -1);
  // Building the image must not touch its argument. Clearing the record itself is left to
  // record_saved, tested further down.
  EXPECT_TRUE(same_bytes(band_pass, before, 0, sizeof before));
}

TEST(ReadSystemImage, RestoresEveryFieldOfALowPassAndDropsItsBands) {
  const tipo_ficha_filtro saved = busy_record(0, 1, 0);
  const auto image = systems::system_file_image(saved, "Paso bajo de ensayo");
  // The fill pattern differs from the saved values, so a field the reader skipped would show up in
  // the comparison.
  tipo_ficha_filtro read = filled_with(0x5A);
  const auto outcome = systems::read_system_image(image, read);
  EXPECT_FALSE(outcome.unrecognised_format);
  EXPECT_FALSE(outcome.risky_system);
  EXPECT_EQ(read.comentario.view(), "Paso bajo de ensayo");
  // The end of the range is exclusive: it stops before n_bandas at 1646, which is checked apart
  // because a low-pass reads back with no bands.
  EXPECT_TRUE(same_bytes(read, as_saved(saved), 79, 1646));
  EXPECT_EQ(read.n_bandas, 0);
}

TEST(ReadSystemImage, RestoresEveryFieldOfAMultibandBandsIncluded) {
  const tipo_ficha_filtro saved = busy_record(4, 4, 5);
  const auto image = systems::system_file_image(saved, "Multibanda");
  tipo_ficha_filtro read = filled_with(0xA5);
  const auto outcome = systems::read_system_image(image, read);
  EXPECT_FALSE(outcome.unrecognised_format);
  EXPECT_EQ(read.comentario.view(), "Multibanda");
  // For a multiband the range runs to the end of the record and so takes in n_bandas and the whole
  // band table.
  EXPECT_TRUE(same_bytes(read, as_saved(saved), 79, sizeof read));
  EXPECT_EQ(read.n_bandas, 3);
}

TEST(ReadSystemImage, ACommentEqualToTheDescriptionReadsBackEmpty) {
  const tipo_ficha_filtro saved = busy_record(1, 0, 1);
  // A comment equal to the generated description counts as no comment of the user's own. Reading
  // it back as empty keeps an automatic text from being taken for one that was typed.
  const auto image = systems::system_file_image(saved, systems::description_line(saved));
  tipo_ficha_filtro read = filled_with(0);
  systems::read_system_image(image, read);
  EXPECT_EQ(read.comentario.size(), 0u);

  // Only the whole line counts.
  const auto near = systems::system_file_image(saved, systems::description_line(saved) + " ");
  systems::read_system_image(near, read);
  EXPECT_EQ(read.comentario.view(), systems::description_line(saved) + " ");
}

TEST(ReadSystemImage, UnwrapsWhateverTheStoredCommentHolds) {
  struct row {
    std::string stored;
    std::string expected;
  };
  // The first and last characters are dropped by position, whatever they are: "xyz" gives "y", and
  // 78 characters give 76. With fewer than three characters nothing is left between them.
  const row rows[] = {
      {"", ""}, {"a", ""}, {"ab", ""}, {"\x08hola\x1A", "hola"}, {"xyz", "y"},
      {std::string(78, 'q'), std::string(76, 'q')},
  };
  for (const auto& r : rows) {
    // The image starts out valid and only the length byte and the characters after it are
    // replaced, so the rest of the file cannot cause the result.
    auto image = systems::system_file_image(busy_record(0, 0, 1), "");
    image[0] = static_cast<std::uint8_t>(r.stored.size());
    std::copy(r.stored.begin(), r.stored.end(), image.begin() + 1);
    tipo_ficha_filtro read = filled_with(0x20);
    systems::read_system_image(image, read);
    EXPECT_EQ(read.comentario.view(), r.expected) << r.stored;
  }
  // A length byte beyond the capacity reads as the capacity.
  auto image = systems::system_file_image(busy_record(0, 0, 1), std::string(76, 'w'));
  image[0] = 200;
  tipo_ficha_filtro read;
  systems::read_system_image(image, read);
  EXPECT_EQ(read.comentario.view(), std::string(76, 'w'));
}

TEST(ReadSystemImage, AShortFileWarnsReadsWhatItHoldsAndDropsTheAttenuationZeros) {
  const tipo_ficha_filtro saved = busy_record(0, 0, 1);
  auto image = systems::system_file_image(saved, "corto");
  image.resize(1453);  // up to and with ok
  tipo_ficha_filtro read = busy_record(2, 3, 2);
  // A count of 7 in the record beforehand makes the reset visible. The file ends just before
  // nceros_at, and keeping the 7 would join the attenuation zeros of the earlier system to the one
  // just read.
  read.nceros_at = 7;
  const tipo_ficha_filtro before = read;
  const auto outcome = systems::read_system_image(image, read);
  EXPECT_TRUE(outcome.unrecognised_format);
  EXPECT_EQ(read.nceros_at, 0);
  // The two ranges meet around byte 1453, the count that was reset: what comes before it is from
  // the file, what comes after is still the earlier record.
  EXPECT_TRUE(same_bytes(read, as_saved(saved), 79, 1453));
  EXPECT_TRUE(same_bytes(read, before, 1454, 1646));  // ceros_at as it was
  EXPECT_EQ(read.n_bandas, 0);                          // a low-pass has no bands
}

TEST(ReadSystemImage, AMultibandWithoutItsBandTableWarnsAndKeepsTheMissingBands) {
  const tipo_ficha_filtro saved = busy_record(4, 4, 5);
  auto image = systems::system_file_image(saved, "m");
  // 40 bytes are the 31 of the first band and 9 of the second, so the file stops in the middle of
  // an entry.
  image.resize(bands_offset + 40);  // the first band and part of the second
  tipo_ficha_filtro read = filled_with(0x11);
  const tipo_ficha_filtro before = read;
  const auto outcome = systems::read_system_image(image, read);
  EXPECT_TRUE(outcome.unrecognised_format);
  // Unlike in the shorter file above, the count was present here, so it is taken from the file and
  // not reset.
  EXPECT_EQ(read.nceros_at, 3);  // the whole fixed part was there
  EXPECT_TRUE(same_bytes(read, as_saved(saved), 79, bands_offset + 40));
  // The missing bands are not zeroed. They keep the 0x11 bytes the record had before the read.
  EXPECT_TRUE(same_bytes(read, before, bands_offset + 40, sizeof read));
}

TEST(ReadSystemImage, BytesBeyondTheFullImageAreIgnored) {
  const tipo_ficha_filtro saved = busy_record(5, 4, 5);
  auto image = systems::system_file_image(saved, "h");
  // Added bytes follow offset 1957 and give no warning: for a file with known codes the warning is
  // about too few bytes, not too many.
  image.resize(5000, 0xEE);
  tipo_ficha_filtro read;
  const auto outcome = systems::read_system_image(image, read);
  EXPECT_FALSE(outcome.unrecognised_format);
  EXPECT_TRUE(same_bytes(read, as_saved(saved), 79, sizeof read));
}

TEST(ReadSystemImage, TheRescueMarkIsReportedAndKept) {
  // The mark is 255 alone. Its neighbour 254 shows that large values in general do not count as
  // risky.
  for (const std::uint8_t mark : {std::uint8_t{0}, std::uint8_t{3}, std::uint8_t{254},
                                  std::uint8_t{255}}) {
    tipo_ficha_filtro saved = busy_record(0, 0, 1);
    saved.ncerosi = mark;
    tipo_ficha_filtro read;
    const auto outcome = systems::read_system_image(systems::system_file_image(saved, "r"), read);
    EXPECT_EQ(outcome.risky_system, mark == 255) << int(mark);
    EXPECT_EQ(read.ncerosi, mark);
  }
}

TEST(ReadSystemImage, CountsBeyondTheArraysAreClampedAndTheRestKept) {
  // The counts say how far the fixed arrays are walked, so one above the capacity would lead past
  // their end. The values tried include one just over the limit, 33 for 32 and 11 for 10, and the
  // largest a byte can hold.
  const tipo_ficha_filtro saved = busy_record(6, 4, 5);
  auto image = systems::system_file_image(saved, "d");
  image[217] = 33;   // npolos
  image[218] = 255;  // nceros
  image[219] = 40;   // nnum
  image[220] = 33;   // nden
  image[1453] = 99;  // nceros_at
  image[1646] = 11;  // n_bandas
  tipo_ficha_filtro read;
  systems::read_system_image(image, read);
  EXPECT_EQ(read.npolos, 32);
  EXPECT_EQ(read.nceros, 32);
  EXPECT_EQ(read.nnum, 32);
  EXPECT_EQ(read.nden, 32);
  EXPECT_EQ(read.nceros_at, 32);
  EXPECT_EQ(read.n_bandas, 10);
  // These ranges leave out the counts that were clamped, at 217 to 220, 1453 and 1646. Clamping a
  // count must not disturb the array contents beside it.
  EXPECT_TRUE(same_bytes(read, as_saved(saved), 222, 1453));
  EXPECT_TRUE(same_bytes(read, as_saved(saved), 1454, 1646));
}

TEST(ReadSystemImage, EmptyAndRandomBytesNeverFault) {
  tipo_ficha_filtro read = busy_record(4, 4, 5);
  const tipo_ficha_filtro before = read;
  // With no bytes at all the file is refused and not merely reported as short, so the record stays
  // as it was.
  const auto outcome = systems::read_system_image({}, read);
  EXPECT_TRUE(outcome.unrecognised_format);
  EXPECT_TRUE(outcome.refused);  // an empty file holds nothing to read
  EXPECT_TRUE(same_bytes(read, before, 0, sizeof read));

  // A fixed seed gives the same bytes on every run, so a failing trial can be repeated.
  std::mt19937 random(1957);
  for (int trial = 0; trial < 300; ++trial) {
    // Lengths run from 0 to 2099 and so fall on both sides of the limits 1647 and 1957.
    std::vector<std::uint8_t> bytes(random() % 2100);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    tipo_ficha_filtro any = filled_with(static_cast<std::uint8_t>(random()));
    const tipo_ficha_filtro given = any;
    const auto result = systems::read_system_image(bytes, any);
    if (bytes.size() < 1647) {
      EXPECT_TRUE(result.unrecognised_format);
    }
    // From 1957 bytes on nothing can be missing, so a warning must come from a refusal. Between
    // 1647 and 1956 it depends on the type read whether the band table is missed, and nothing is
    // claimed about the warning there.
    if (bytes.size() >= 1957) {
      EXPECT_EQ(result.unrecognised_format, result.refused);
    }
    if (result.refused) {  // the record as it was given, however odd
      EXPECT_TRUE(result.unrecognised_format);
      EXPECT_TRUE(same_bytes(any, given, 0, sizeof any));
      continue;
    }
    // An accepted record must be usable whatever the bytes were: codes the tables know, and counts
    // within their arrays.
    EXPECT_TRUE(systems::has_known_codes(any));
    EXPECT_LE(any.npolos, 32);
    EXPECT_LE(any.nceros, 32);
    EXPECT_LE(any.nnum, 32);
    EXPECT_LE(any.nden, 32);
    EXPECT_LE(any.nceros_at, 32);
    EXPECT_LE(any.n_bandas, 10);
    EXPECT_LE(any.comentario.length, 78);
    // The text does not matter. The call shows that a description can be made from any record the
    // reader accepts.
    static_cast<void>(systems::description_line(any));
  }
}

TEST(RecordSaved, TakesThePlainCommentUnlessTheRecordHadNone) {
  tipo_ficha_filtro with_comment = busy_record(0, 0, 1);
  systems::record_saved(with_comment, "Nuevo");
  EXPECT_EQ(with_comment.comentario.view(), "Nuevo");

  tipo_ficha_filtro without = busy_record(0, 0, 1);
  // A record without a comment stays without one after saving. The text passed in is then the
  // generated description, which must not turn into a comment of the user's.
  without.comentario.assign("");
  systems::record_saved(without, "Filtro paso bajo de Butterworth, orden 6.");
  EXPECT_EQ(without.comentario.size(), 0u);
}

TEST(RecordSaved, ClearsTheUnusedSpecificationButKeepsTheOrder) {
  tipo_ficha_filtro record = busy_record(0, 0, 1);
  record.ok = 0;
  systems::record_saved(record, "x");
  EXPECT_EQ(static_cast<long double>(record.wp2), -1.0L);
  // In the file the same case, ok 0, stores n as -1. The record in memory keeps its order of 6.
  EXPECT_EQ(static_cast<std::int16_t>(record.n), 6);
}

class SystemFiles : public platform::DosTestDirectory {};

TEST_F(SystemFiles, AWrittenSystemReadsBackWithItsPathAndCommentRule) {
  tipo_ficha_filtro record = busy_record(4, 4, 5);
  const std::string path = root_ + "/MULTI.SIS";
  ASSERT_EQ(systems::write_system_file(path, record, "Multibanda de prueba"), platform::dos_ok);
  EXPECT_EQ(contents_of("MULTI.SIS").size(), 1957u);
  EXPECT_EQ(record.comentario.view(), "Multibanda de prueba");
  // The path field holds 60 characters, so a test directory with a long name gives a cut path
  // here.
  EXPECT_EQ(record.nombre.view(), path.substr(0, 60));
  EXPECT_EQ(static_cast<long double>(record.wp1), -1.0L);

  tipo_ficha_filtro read = systems::initial_system();
  // The record starts as a fresh system, so agreement with the written one can only come from the
  // file.
  const auto result = systems::read_system_file(path, read);
  ASSERT_EQ(result.code, platform::dos_ok);
  EXPECT_FALSE(result.outcome.unrecognised_format);
  EXPECT_EQ(read.comentario.view(), "Multibanda de prueba");
  // The two ranges leave out the comment and the 61 bytes from 1391 to 1451, which stand just
  // before ok at 1452.
  EXPECT_TRUE(same_bytes(read, record, 79, 1391));
  EXPECT_TRUE(same_bytes(read, record, 1452, sizeof read));
}

// The dialogs open a file by its padded directory name; the record keeps the plain path, as
// a sequence read the same way does.
TEST_F(SystemFiles, AFileOpenedByItsPaddedNameKeepsThePlainPath) {
  tipo_ficha_filtro record = busy_record(0, 0, 1);
  // The file is written under its plain name, so opening it with blanks before the dot succeeds
  // only if the padding is removed on the way.
  ASSERT_EQ(systems::write_system_file(root_ + "/ELIP5.SIS", record, "x"), platform::dos_ok);
  const struct {
    std::string opened, kept;
  } cases[] = {
      {"/ELIP5   .SIS", "/ELIP5.SIS"},
      {"/ELIP5.SIS", "/ELIP5.SIS"},
  };
  for (const auto& c : cases) {
    tipo_ficha_filtro read = systems::initial_system();
    ASSERT_EQ(systems::read_system_file(root_ + c.opened, read).code, platform::dos_ok) << c.opened;
    EXPECT_EQ(read.nombre.view(), (root_ + c.kept).substr(0, 60)) << c.opened;
  }
  // Backslashes become slashes as well. The next two cases cover a name without an extension and a
  // dot in a directory's name, which must not be taken for the start of an extension.
  EXPECT_EQ(systems::unpadded_path("C:\\DATOS\\AB      .SIS"), "C:/DATOS/AB.SIS");
  EXPECT_EQ(systems::unpadded_path("/DATOS/AB  "), "/DATOS/AB");
  EXPECT_EQ(systems::unpadded_path("/mis.datos/AB"), "/mis.datos/AB");
}

TEST_F(SystemFiles, ReadingAShortFileGivesTheWarningAndNoAttenuationZeros) {
  // Zero bytes are known codes, so this file is short but not refused. It is also opened in lower
  // case, which has to find the upper-case name.
  put("CORTO.SIS", std::string(1453, '\0'));
  tipo_ficha_filtro read = busy_record(0, 0, 1);
  const auto result = systems::read_system_file(root_ + "/corto.sis", read);
  ASSERT_EQ(result.code, platform::dos_ok);
  EXPECT_TRUE(result.outcome.unrecognised_format);
  EXPECT_EQ(read.nceros_at, 0);
}

TEST_F(SystemFiles, AMissingFileIsAnErrorThatLeavesTheRecordAlone) {
  tipo_ficha_filtro read = busy_record(1, 1, 1);
  const tipo_ficha_filtro before = read;
  const auto result = systems::read_system_file(root_ + "/NADA.SIS", read);
  EXPECT_EQ(result.code, platform::dos_file_not_found);
  EXPECT_TRUE(same_bytes(read, before, 0, sizeof read));
}

TEST_F(SystemFiles, AFailedWriteKeepsTheOldFileAndTheRecord) {
  tipo_ficha_filtro record = busy_record(0, 0, 1);
  record.nombre.assign("C:/VIEJO.SIS");
  const tipo_ficha_filtro before = record;
  const std::string missing_directory = root_ + "/NO/FILTRO.SIS";
  EXPECT_NE(systems::write_system_file(missing_directory, record, "x"), platform::dos_ok);
  // The comment, the path and the cleared fields are set only once the write has succeeded, so
  // after a failure the record does not claim a file that was never written.
  EXPECT_TRUE(same_bytes(record, before, 0, sizeof record));

  put("VIEJO.SIS", "antiguo");
  ASSERT_EQ(chmod(at("VIEJO.SIS").c_str(), 0444), 0);
  // Refused for the superuser as well: the file's mode says read-only.
  EXPECT_EQ(systems::write_system_file(root_ + "/VIEJO.SIS", record, "x"), platform::dos_access_denied);
  EXPECT_EQ(contents_of("VIEJO.SIS"), "antiguo");
  EXPECT_TRUE(same_bytes(record, before, 0, sizeof record));
}

TEST(ShowReadWarnings, ShowsTheUnrecognisedFormatThenTheRiskySystem) {
  struct row {
    systems::read_outcome outcome;
    std::vector<std::string> texts;
  };
  // The braces give unrecognised_format and then risky_system; refused keeps its default.
  const row rows[] = {
      {{false, false}, {}},
      {{true, false}, {"Formato de fichero no reconocido"}},
      {{false, true}, {"El sistema cargado puede provocar error"}},
      {{true, true}, {"Formato de fichero no reconocido", "El sistema cargado puede provocar error"}},
  };
  for (const auto& r : rows) {
    // Each <CtrlAlt> runs the hook while a message waits, and the letter after it closes that
    // message. Without warnings no key is read and the hook stays silent.
    test_support::HeadlessMachine hm("<CtrlAlt>a<CtrlAlt>b");
    ui::Toolkit tk{hm.machine};
    std::vector<std::string> seen;
    // The hook looks for both texts each time. If the first message were still on the screen
    // beside the second, its text would be recorded twice and the lists would differ.
    hm.machine.keyboard.ctrl_alt_hook = [&] {
      std::string screen;
      for (int row_number = 1; row_number <= 25; ++row_number) screen += hm.row_text(row_number);
      for (const char* text : {"Formato de fichero no reconocido",
                               "El sistema cargado puede provocar error"}) {
        if (screen.find(text) != std::string::npos) seen.emplace_back(text);
      }
    };
    systems::show_read_warnings(tk, r.outcome);
    EXPECT_EQ(seen, r.texts);
  }
}

// A code no menu knows, in a whole file or in the part a short one holds, refuses the file:
// the record stays byte for byte as it was. Known codes at their limits read.
TEST(ReadSystemImage, UnknownCodesRefuseTheFileAndKeepTheRecord) {
  struct row {
    std::uint8_t tipo, aproximacion, datos;
    std::size_t length;
    bool refused;
  };
  // The highest known codes are 7 for tipo, 5 for aproximacion and 6 for datos. The rows with 1500
  // bytes show that a short file is refused for an unknown code but otherwise read with what it
  // has.
  const row rows[] = {
      {0, 0, 7, 1647, true},   {0, 0, 255, 1957, true}, {8, 0, 1, 1647, true}, {255, 5, 3, 1647, true},
      {0, 6, 1, 1647, true},   {0, 0, 9, 1500, true},   {7, 5, 6, 1647, false}, {6, 4, 5, 1957, false},
      {0, 3, 0, 1500, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::Message() << int(r.tipo) << " " << int(r.aproximacion) << " " << int(r.datos));
    tipo_ficha_filtro file = busy_record(0, 0, 1);
    file.tipo = r.tipo;
    file.aproximacion = r.aproximacion;
    file.datos = r.datos;
    // The bytes are taken straight from the record and not through system_file_image, so the odd
    // codes reach the reader just as they were set.
    const auto* first = reinterpret_cast<const std::uint8_t*>(&file);
    const std::vector<std::uint8_t> bytes(first, first + r.length);
    tipo_ficha_filtro read = busy_record(1, 2, 0);
    const tipo_ficha_filtro before = read;
    const auto outcome = systems::read_system_image(bytes, read);
    EXPECT_EQ(outcome.refused, r.refused);
    if (r.refused) {
      EXPECT_TRUE(outcome.unrecognised_format);
      EXPECT_TRUE(same_bytes(read, before, 0, sizeof read));
    } else {
      EXPECT_EQ(read.datos, r.datos);
    }
  }
}

// A comment whose length byte says 255 shows the comment alone, not the end mark and the
// bytes after it.
TEST(ReadSystemImage, ACommentLengthOf255ShowsTheCommentAlone) {
  // "breve" stands at bytes 2 to 6 and its end mark at 7. The Q at 30 lies within the 78 places a
  // length of 255 is cut to, so it would appear if the length alone decided where the comment
  // ends.
  std::vector<std::uint8_t> image = systems::system_file_image(busy_record(0, 0, 1), "breve");
  image[0] = 255;
  image[30] = 'Q';
  tipo_ficha_filtro read = busy_record(1, 2, 0);
  systems::read_system_image(image, read);
  EXPECT_EQ(read.comentario.str(), "breve");
}

}  // namespace
