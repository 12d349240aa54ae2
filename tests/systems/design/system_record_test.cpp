/*
 * Checks the filter record as a file image and as a working object: byte offsets, integer byte
 * order, initial values, the description line, and the functions that clear or limit its fields.
 * Expected bytes are written out by hand or encoded with the record's own number types. Where a
 * function may change only some fields, the test compares the remaining bytes with a copy taken
 * before the call or with a known record. Offsets used for these comparisons are those of the file
 * layout, so moving a field affects several tests.
 */
#include "systems/design/system_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "systems/design/sample_systems.h"
#include "systems/files/system_file.h"

namespace {

using common::operator""_cp;
using systems::tipo_ficha_filtro;

// Gives the six bytes in which a real is stored, so that the offset table can state its
// expectations as plain numbers.
std::vector<std::uint8_t> bytes_of(long double real) {
  const common::real6 r(real);
  return {r.bytes.begin(), r.bytes.end()};
}

// Sets fields by name and looks for them by offset in the image. First and last array elements are
// used where possible, because a wrong element size shows most clearly at the far end.
TEST(SystemRecordImage, FieldsSetOneByOneLandAtTheirFileOffsets) {
  tipo_ficha_filtro r = systems::initial_system();
  r.tipo = systems::tipo_multibanda;  // full image, all specification fields cleared
  r.datos = systems::datos_fir;
  r.aproximacion = systems::aprox_fir;
  r.K = -3.0L;
  r.limf0 = 0.125L;
  r.semieje = 2.5L;
  r.Rpta_Imp_Ini = 0x01020304;
  r.Rpta_Imp_Fin = -2;
  r.npolos = 11;
  r.nceros = 12;
  r.nnum = 13;
  r.nden = 14;
  r.ncerosi = 15;
  r.polos[0].R = 0.75L;
  r.ceros[31].I = -0.5L;
  r.num[32] = 3.0L;
  r.den[1] = -1.5L;
  r.n = -300;
  r.nombre.assign("C:\\A.SIS");
  r.ok = 1;
  r.nceros_at = 2;
  r.ceros_at[31] = 0.25L;
  r.n_bandas = 10;
  r.bandesp[0].kind = 1;
  r.bandesp[9].a = -60.0L;

  // The comment text is an argument of its own. It appears at offset 0 behind a length byte of 4,
  // which counts the bytes 8 and 26 around the two letters.
  const std::vector<std::uint8_t> image = systems::system_file_image(r, "xy");
  ASSERT_EQ(image.size(), 1957u);
  // K is the one extended real in this table: it takes ten bytes, from 79 up to the first
  // specification field at 89.
  const std::vector<std::uint8_t> k_bytes(std::begin(r.K.bytes), std::end(r.K.bytes));
  struct expectation {
    const char* field;
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
  };
  // Labels count array elements from 1 where the offsets start from 1, so ceros[32].I is
  // ceros[31].I in the code: 31 complex values of 12 bytes, then 6 for the real part. A band takes
  // 31 bytes, one for kind and five reals of 6, so its last real starts at 1 + 4 * 6 = 25. For the
  // tenth band that is 1951, and its six bytes end the image at 1957. The order -300 is 0xFED4 and
  // is stored low byte first.
  const expectation cases[] = {
      {"comentario", 0, {4, 8, 'x', 'y', 26}},
      {"K", 79, k_bytes},
      {"wp1 cleared", 89, bytes_of(-1.0L)},
      {"aa2 cleared", 155, bytes_of(-1.0L)},
      {"limf0", 161, bytes_of(0.125L)},
      {"limf", 167, bytes_of(0.5L)},
      {"semieje", 203, bytes_of(2.5L)},
      {"Rpta_Imp_Ini", 209, {0x04, 0x03, 0x02, 0x01}},
      {"Rpta_Imp_Fin", 213, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"counts", 217, {11, 12, 13, 14, 15}},
      {"polos[1].R", 222, bytes_of(0.75L)},
      {"ceros[32].I", 606 + 31 * 12 + 6, bytes_of(-0.5L)},
      {"num[0]", 990, bytes_of(1.0L)},
      {"num[32]", 990 + 32 * 6, bytes_of(3.0L)},
      {"den[1]", 1188 + 6, bytes_of(-1.5L)},
      {"n", 1386, {0xD4, 0xFE}},
      {"codes", 1388, {4, 4, 5}},
      {"nombre", 1391, {8, 'C', ':', '\\', 'A', '.', 'S', 'I', 'S'}},
      {"ok, nceros_at", 1452, {1, 2}},
      {"ceros_at[32]", 1454 + 31 * 6, bytes_of(0.25L)},
      {"n_bandas", 1646, {10}},
      {"bandesp[1].kind", 1647, {1}},
      {"bandesp[10].a", 1647 + 9 * 31 + 25, bytes_of(-60.0L)},
  };
  for (const auto& c : cases) {
    // The slice is as long as the expected bytes, so a string field is checked only up to the end
    // of its text, not over its whole reserved length.
    const std::vector<std::uint8_t> found(image.begin() + static_cast<long>(c.offset),
                                          image.begin() + static_cast<long>(c.offset + c.bytes.size()));
    EXPECT_EQ(found, c.bytes) << c.field;
  }
}

TEST(LittleEndianInteger, KeepsEveryValueOfItsRangeThroughItsBytes) {
  // The smallest value is written as a subtraction because the literal 0x80000000 does not fit a
  // signed int and would have an unsigned type.
  for (const std::int32_t v : {0, 1, -1, 255, 256, -256, 0x7FFFFFFF, -0x7FFFFFFF - 1}) {
    const systems::le_int32 stored(v);
    EXPECT_EQ(static_cast<std::int32_t>(stored), v);
  }
  for (const std::int16_t v : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{32767},
                               std::int16_t{-32768}, std::int16_t{0x1234}}) {
    const systems::le_int16 stored(v);
    EXPECT_EQ(static_cast<std::int16_t>(stored), v);
  }
  // A round trip would succeed with any byte order, as long as reading and writing agree. Only a
  // look at the bytes themselves fixes the low byte first.
  const systems::le_int16 order(0x1234);
  EXPECT_EQ(order.bytes[0], 0x34);
  EXPECT_EQ(order.bytes[1], 0x12);
}

// Checks the listed defaults one by one, then shows that there are no others. A new default other
// than zero has to be added to both halves.
TEST(InitialSystem, IsAnUndefinedLowPassWithoutFileAndOnlyTheListedFieldsSet) {
  const tipo_ficha_filtro r = systems::initial_system();
  EXPECT_EQ(r.comentario.size(), 0u);
  EXPECT_EQ(static_cast<long double>(r.K), 1.0L);
  for (const common::real6* f : {&r.wp1, &r.fp1, &r.ap1, &r.wp2, &r.fp2, &r.ap2, &r.wa1, &r.fa1,
                                 &r.aa1, &r.wa2, &r.fa2, &r.aa2, &r.limaa, &r.limap, &r.limma,
                                 &r.limmp, &r.semieje}) {
    EXPECT_EQ(static_cast<long double>(*f), -1.0L);
  }
  EXPECT_EQ(static_cast<long double>(r.limf0), 0.0L);
  EXPECT_EQ(static_cast<long double>(r.limf), 0.5L);
  EXPECT_EQ(static_cast<long double>(r.lima0), 1.0L);
  EXPECT_EQ(static_cast<std::int32_t>(r.Rpta_Imp_Ini), -1);
  EXPECT_EQ(static_cast<std::int32_t>(r.Rpta_Imp_Fin), -1);
  EXPECT_EQ(static_cast<std::int16_t>(r.n), -1);
  EXPECT_EQ(r.tipo, 0);
  EXPECT_EQ(r.aproximacion, 0);
  EXPECT_EQ(r.datos, 1);
  EXPECT_EQ(r.nombre.view(), "NINGUNO");
  EXPECT_EQ(r.ok, 0);

  // Everything not named above is zero, num[0] and den[0] apart.
  tipo_ficha_filtro zeros = r;
  // Sets every field with a nonzero default back to zero. What remains must equal a
  // value-initialized record in all its bytes, so a stray value in an unlisted field is caught.
  for (common::real6* f : {&zeros.wp1, &zeros.fp1, &zeros.ap1, &zeros.wp2, &zeros.fp2,
                           &zeros.ap2, &zeros.wa1, &zeros.fa1, &zeros.aa1, &zeros.wa2,
                           &zeros.fa2, &zeros.aa2, &zeros.limf, &zeros.lima0, &zeros.limaa,
                           &zeros.limap, &zeros.limma, &zeros.limmp, &zeros.semieje,
                           &zeros.num[0], &zeros.den[0]}) {
    *f = common::real6();
  }
  zeros.K = common::extended80();
  zeros.Rpta_Imp_Ini = 0;
  zeros.Rpta_Imp_Fin = 0;
  zeros.n = 0;
  zeros.datos = 0;
  zeros.nombre = common::pstring<60>();
  EXPECT_TRUE(systems_test::same_bytes(zeros, tipo_ficha_filtro{}, 0, sizeof zeros));
  EXPECT_EQ(static_cast<long double>(r.num[0]), 1.0L);
  EXPECT_EQ(static_cast<long double>(r.den[0]), 1.0L);
}

// Both records start out full of values, and different ones, so a field that the call failed to
// reset would show.
TEST(InitSystems, PutsTheInitialSystemInBothRecords) {
  systems::system_state state;
  state.current = systems_test::busy_record(4, 4, 5);
  state.saved_spec = systems_test::busy_record(1, 2, 0);
  systems::init_systems(state);
  const tipo_ficha_filtro initial = systems::initial_system();
  EXPECT_TRUE(systems_test::same_bytes(state.saved_spec, initial, 0, sizeof initial));
  EXPECT_TRUE(systems_test::same_bytes(state.current, initial, 0, sizeof initial));
}

TEST(DescriptionLine, NamesHowTheSystemIsDefinedAndItsOrder) {
  struct row {
    std::uint8_t tipo, aproximacion, datos, nnum, nden;
    std::string expected;  // code page 437
  };
  // The order shown is the larger of nnum and nden: 4 and 2 give 4, 1 and 9 give 9. Data codes 3,
  // 4 and 6 choose a fixed sentence, whatever the type. Otherwise the text is put together from
  // type and approximation, and a code without a name adds no words, which is why the last row
  // keeps only the order.
  const row rows[] = {
      {7, 5, 3, 4, 2, "Sistema dado por ceros y polos, orden 4."},
      {7, 5, 4, 1, 9, "Sistema dado por coeficientes, orden 9."},
      {0, 4, 6, 31, 0, "Sistema dado por respuesta impulsional, orden 31."},
      {0, 0, 0, 3, 3, "Filtro paso bajo de Butterworth, orden 3."},
      {1, 0, 1, 6, 6, "Filtro paso banda de Butterworth, orden 6."},
      {2, 1, 2, 5, 5, "Filtro paso alto de Chebychev, orden 5."},
      {3, 2, 1, 8, 8, "Filtro elimina banda inverso Chebychev, orden 8."},
      {0, 3, 0, 4, 4, "Filtro paso bajo elíptico, orden 4."_cp},
      {0, 4, 5, 20, 0, "Filtro FIR paso bajo, orden 20."},
      {4, 4, 5, 30, 0, "Filtro FIR multibanda, orden 30."},
      {5, 4, 5, 31, 0, "Filtro FIR transformador de Hilbert, orden 31."},
      {6, 4, 5, 12, 0, "Filtro FIR derivador, orden 12."},
      {1, 5, 1, 2, 2, "Filtro paso banda, orden 2."},
      {7, 5, 1, 2, 2, "Filtro , orden 2."},  // transfer-function codes add no words
      {200, 200, 200, 32, 32, ", orden 32."},   // codes from a damaged file
  };
  for (const auto& r : rows) {
    tipo_ficha_filtro record = systems::initial_system();
    record.tipo = r.tipo;
    record.aproximacion = r.aproximacion;
    record.datos = r.datos;
    record.nnum = r.nnum;
    record.nden = r.nden;
    EXPECT_EQ(systems::description_line(record), r.expected)
        << int(r.tipo) << "/" << int(r.aproximacion) << "/" << int(r.datos);
  }
  // The initial record has n = -1, yet the line says 0, because the order is taken from the two
  // counts.
  EXPECT_EQ(systems::description_line(systems::initial_system()),
            "Filtro paso bajo de Butterworth, orden 0.");
}

// The twelve specification fields by name, for the clearing table.
struct spec_field {
  const char* name;
  // A pointer to member lets one table entry read the same field from the record before and after
  // the call.
  common::real6 tipo_ficha_filtro::*member;
};
const spec_field spec_fields[] = {
    {"wp1", &tipo_ficha_filtro::wp1}, {"fp1", &tipo_ficha_filtro::fp1},
    {"ap1", &tipo_ficha_filtro::ap1}, {"wp2", &tipo_ficha_filtro::wp2},
    {"fp2", &tipo_ficha_filtro::fp2}, {"ap2", &tipo_ficha_filtro::ap2},
    {"wa1", &tipo_ficha_filtro::wa1}, {"fa1", &tipo_ficha_filtro::fa1},
    {"aa1", &tipo_ficha_filtro::aa1}, {"wa2", &tipo_ficha_filtro::wa2},
    {"fa2", &tipo_ficha_filtro::fa2}, {"aa2", &tipo_ficha_filtro::aa2},
};

// Both the list and the name are padded with blanks, so a match is a whole name and the first and
// last entries need no special case. An empty list matches nothing.
bool listed(const std::string& names, const char* name) {
  return (" " + names + " ").find(std::string(" ") + name + " ") != std::string::npos;
}

// Each row names the fields that become -1; all the other specification fields must keep the value
// they had.
TEST(ClearUnusedSpecification, UndefinesExactlyTheFieldsTheSystemDoesNotUse) {
  struct row {
    std::uint8_t tipo, aproximacion, datos, ok;
    const char* cleared;  // blank-separated names
    std::int16_t n_after;
  };
  const char* second_band = "wp2 fp2 ap2 wa2 fa2 aa2";
  const char* all = "wp1 fp1 ap1 wp2 fp2 ap2 wa1 fa1 aa1 wa2 fa2 aa2";
  // Types with one transition lose the whole second band, and types with a band table lose all
  // twelve fields. With data code 0 the attenuations go and in most rows the attenuated edges too,
  // but the inverse Chebychev band-pass keeps its edges. Code 2 does the same for the pass band,
  // where the Chebychev and elliptic band-stops keep theirs. The order becomes -1 only in the row
  // with data code 1 and ok 0; with code 0 it is an input and stays 6.
  const row rows[] = {
      {0, 0, 1, 1, second_band, 6},
      {2, 3, 1, 1, second_band, 6},
      {1, 0, 1, 1, "ap2", 6},
      {1, 1, 1, 1, "ap2", 6},
      {1, 2, 1, 1, "ap2 aa2", 6},
      {1, 3, 1, 1, "ap2 aa2", 6},
      {3, 0, 1, 1, "aa2", 6},
      {3, 1, 1, 1, "aa2 ap2", 6},
      {3, 2, 1, 1, "aa2", 6},
      {3, 3, 1, 1, "aa2 ap2", 6},
      {4, 4, 5, 1, all, 6},
      {5, 4, 5, 1, all, 6},
      {6, 4, 5, 1, all, 6},
      {0, 4, 5, 1, second_band, 6},
      {1, 0, 0, 1, "ap2 aa1 aa2 wa1 fa1 wa2 fa2", 6},
      {1, 1, 0, 1, "ap2 aa1 aa2 wa1 fa1 wa2 fa2", 6},
      {1, 2, 0, 1, "ap2 aa1 aa2", 6},
      {0, 3, 0, 1, "wp2 fp2 ap2 wa2 fa2 aa2 aa1", 6},
      {3, 0, 2, 1, "aa2 ap1 ap2 wp1 fp1 wp2 fp2", 6},
      {3, 2, 2, 1, "aa2 ap1 ap2 wp1 fp1 wp2 fp2", 6},
      {3, 1, 2, 1, "aa2 ap2 ap1", 6},
      {3, 3, 2, 1, "aa2 ap2 ap1", 6},
      {1, 0, 1, 0, "ap2", -1},  // order to be computed again
      {1, 0, 0, 0, "ap2 aa1 aa2 wa1 fa1 wa2 fa2", 6},
      {7, 5, 3, 1, all, 6},
      {7, 5, 4, 1, all, 6},
      {7, 5, 6, 1, "", 6},
  };
  for (const auto& r : rows) {
    // The sample record holds a different positive number in each specification field, so neither
    // a cleared field nor one copied from a neighbour can pass for an unchanged one.
    tipo_ficha_filtro record = systems_test::busy_record(r.tipo, r.aproximacion, r.datos);
    record.ok = r.ok;
    const tipo_ficha_filtro before = record;
    systems::clear_unused_specification(record);
    for (const auto& f : spec_fields) {
      const long double expected =
          listed(r.cleared, f.name) ? -1.0L : static_cast<long double>(before.*f.member);
      EXPECT_EQ(static_cast<long double>(record.*f.member), expected)
          << f.name << " for " << int(r.tipo) << "/" << int(r.aproximacion) << "/"
          << int(r.datos) << " ok " << int(r.ok);
    }
    EXPECT_EQ(static_cast<std::int16_t>(record.n), r.n_after) << int(r.datos);
    // Nothing outside the specification and n changes.
    EXPECT_TRUE(systems_test::same_bytes(record, before, 161, 1386));
    // The specification is twelve reals of six bytes from offset 89, so it ends at 89 + 72 = 161,
    // where the first range starts. The gap between the two ranges, bytes 1386 and 1387, is n,
    // checked just above.
    EXPECT_TRUE(systems_test::same_bytes(record, before, 1388, sizeof record));
  }
}

// The root counts are limited to 32 and the bands to 10. nnum and nden are degrees, so their limit
// of 32 goes with arrays of 33 coefficients.
TEST(ClampCounts, BringsDamagedCountsWithinTheirArraysAndKeepsGoodOnes) {
  tipo_ficha_filtro r = systems::initial_system();
  r.npolos = 33;
  r.nceros = 255;
  r.nnum = 32;
  r.nden = 40;
  r.nceros_at = 200;
  r.n_bandas = 11;
  systems::clamp_counts(r);
  EXPECT_EQ(r.npolos, 32);
  EXPECT_EQ(r.nceros, 32);
  EXPECT_EQ(r.nnum, 32);
  EXPECT_EQ(r.nden, 32);
  EXPECT_EQ(r.nceros_at, 32);
  EXPECT_EQ(r.n_bandas, 10);

  // A count below the limit and one exactly at it must both pass unchanged.
  r.npolos = 5;
  r.n_bandas = 10;
  systems::clamp_counts(r);
  EXPECT_EQ(r.npolos, 5);
  EXPECT_EQ(r.n_bandas, 10);
}

TEST(CodeGroups, SplitTheCodesAsTheCommandsTestThem) {
  // The counter is an int because a one-byte one would wrap from 255 to 0 and never end the loop.
  // Going through all 256 values also fixes the answer for codes that only a damaged file can
  // hold.
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    EXPECT_EQ(systems::is_standard_type(c), code <= 3) << code;
    // The first two functions take type codes, the last two data codes. Type 7 belongs to neither
    // type group. Data codes 0, 1, 2 and 5 mean a designed filter and 3, 4 and 6 a given system,
    // so the codes from 0 to 6 are split without overlap and higher ones belong to neither.
    EXPECT_EQ(systems::uses_band_table(c), code >= 4 && code <= 6) << code;
    EXPECT_EQ(systems::is_designed_filter(c), code == 0 || code == 1 || code == 2 || code == 5) << code;
    EXPECT_EQ(systems::is_given_system(c), code == 3 || code == 4 || code == 6) << code;
  }
}

}  // namespace
