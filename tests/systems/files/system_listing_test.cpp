/*
 * Checks the two ways of listing a designed or given system: text lines framed for a 130-column
 * printer, and pages on the 80-column screen. The first tests call the formatting functions
 * directly on records whose numbers have known texts. The later ones run the print and show
 * commands through the dialog fixture and compare the printer's output file or caught screens.
 * Both commands need a valid system, and the show command sends one given by zeros and poles to
 * the printer instead of the screen. Expected texts are written in UTF-8 while the listing uses
 * code page 437, so columns are counted after conversion.
 */
#include "systems/files/system_listing.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "systems/files/system_dialog_fixture.h"
#include "systems/files/system_file_commands.h"
#include "systems/files/system_listing_format.h"
#include "systems/files/system_print.h"

namespace {

using namespace system_dialog_test;
using systems::tipo_ficha_filtro;

// The option number that makes system_file_command print the current system.
constexpr int imprimir = 6;
constexpr char alpha = '\xE0';  // α in code page 437

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// A designed filter of the codes given, its edges and attenuations all set.
tipo_ficha_filtro designed(std::uint8_t tipo, std::uint8_t aproximacion, std::uint8_t datos) {
  tipo_ficha_filtro r = designed_low_pass();
  r.tipo = tipo;
  r.aproximacion = aproximacion;
  r.datos = datos;
  r.wp2 = 2.0L;
  // The frequencies are the angular values divided by 2π: 2.0 gives 0.3183 and 2.5 gives 0.3979.
  // The listings print both fields, so they are set together.
  r.fp2 = 2.0L / (2 * std::numbers::pi_v<long double>);
  r.ap2 = 1.5L;
  r.wa2 = 2.5L;
  r.fa2 = 2.5L / (2 * std::numbers::pi_v<long double>);
  r.aa2 = 50;
  return r;
}

// The edge lines of a printed specification in short: each edge's label and, when its
// attenuation is shown, the mark in front of it and the attenuation's label ("a" for α).
std::string edge_summary(const std::vector<std::string>& lines) {
  std::string summary;
  // The first two lines name the type and the approximation. The edges begin with the third, which
  // also carries the heading of the specification.
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // The label is the three characters before the first " = ", the "fp1" of "fp1 = 7.957E-02".
    const std::size_t edge = line.find(" = ") - 3;
    if (!summary.empty()) summary += ";";
    summary += line.substr(edge, 3);
    const std::size_t a = line.find(alpha);
    // The character before α is "*" or a blank, and the two after it tell the attenuation. A
    // marked αp2 thus gives "*ap2", which follows its edge as "fp2*ap2".
    if (a != std::string::npos) summary += line.substr(a - 1, 1) + "a" + line.substr(a + 1, 2);
  }
  return summary;
}

// 3 zeros (a double one at -1 and one at 0) and 5 poles, with numbers whose texts are known.
tipo_ficha_filtro three_zeros_five_poles(std::uint8_t datos) {
  // The root counts and the coefficient orders are set apart from each other, since the listing
  // prints each table by its own count.
  tipo_ficha_filtro r = designed_low_pass();
  r.datos = datos;
  r.nceros = 3;
  r.ceros[0] = {common::real6(-1.0L), common::real6(0.0L)};
  r.ceros[1] = {common::real6(-1.0L), common::real6(0.0L)};
  r.ceros[2] = {common::real6(0.0L), common::real6(0.0L)};
  r.npolos = 5;
  // The pair 0.5 ± 0.5i has modulus 0.7071 and an angle of π/4, which is 1/8 of 2π. A root on the
  // negative axis has an angle of half a turn, and one at 0 prints zeros for both.
  r.polos[0] = {common::real6(0.5L), common::real6(0.5L)};
  r.polos[1] = {common::real6(0.5L), common::real6(-0.5L)};
  r.polos[2] = {common::real6(0.5L), common::real6(0.0L)};
  r.polos[3] = {common::real6(-0.25L), common::real6(0.0L)};
  r.polos[4] = {common::real6(0.0L), common::real6(0.0L)};
  r.nnum = 2;
  r.nden = 4;
  // The coefficients are 1, 0.5, 0.25, 0.125 and 0.0625, which binary numbers hold exactly, so
  // their printed digits are certain.
  for (int i = 0; i <= 4; ++i) r.den[static_cast<std::size_t>(i)] = 1.0L / (1 << i);
  r.nceros_at = 2;
  r.ceros_at[0] = 0;
  r.ceros_at[1] = 0.5L;
  return r;
}

// The first place is for the sign, a blank when positive, so each text is equally wide and the
// columns stay aligned.
const std::string one = " 1.00000000000000E+0000", half = " 5.00000000000000E-0001",
                  zero = " 0.00000000000000E+0000", root_half = " 7.07106781186548E-0001",
                  eighth = " 1.25000000000000E-0001", minus_eighth = "-1.25000000000000E-0001",
                  quarter = " 2.50000000000000E-0001";

TEST(SystemNumberForms, CutTheExponentFormAndRoundTheFixedOne) {
  struct row {
    long double x;
    int decimals;
    std::string exponent;
  };
  // The exponent form drops the digits beyond those asked for: 0.0795774 with three decimals gives
  // 7.957E-02, where rounding would give 7.958E-02. The fixed form below rounds, so -40.255 gives
  // -40.26.
  const row rows[] = {
      {0.125L, 3, "1.250E-01"}, {-0.125L, 3, "-1.250E-01"}, {1234.5678L, 7, "1.2345678E+03"},
      {0, 3, "0.000E+00"},      {-1.0L, 8, "-1.00000000E+00"}, {0.0795774715459477L, 3, "7.957E-02"},
  };
  for (const row& r : rows) EXPECT_EQ(systems::exponent_digits(r.x, r.decimals), r.exponent) << r.exponent;
  EXPECT_EQ(systems::fixed_two(3), "3.00");
  EXPECT_EQ(systems::fixed_two(-40.255L), "-40.26");
  EXPECT_EQ(systems::fixed_two(0.004L), "0.00");
  EXPECT_EQ(systems::type_name(3), "Elimina banda");
  // Codes past the end of the name tables give an empty text, so a record with an odd code can
  // still be listed.
  EXPECT_EQ(systems::type_name(8), "");
  EXPECT_EQ(systems::approximation_name(3), "Elíptica"_cp);
  EXPECT_EQ(systems::approximation_name(200), "");
}

TEST(SystemPrintedListing, ShowsTheEdgesAndAttenuationsEachDesignUses) {
  struct row {
    std::uint8_t tipo, aproximacion, datos, marca_borde;
    const char* summary;
  };
  // With marca_borde 0 the mark goes to the second attenuation of the pair, with 1 to the first.
  // The pair is αp1 and αp2 for type 3 and αa1 and αa2 for type 1, because a band-stop has two
  // passbands and a band-pass two stopbands.
  const row rows[] = {
      // The attenuation that defined a band design carries "*".
      {3, 0, 1, 0, "fp1 ap1;fp2*ap2;fa1 aa1;fa2"},
      {3, 0, 0, 1, "fp1*ap1;fp2 ap2"},
      {3, 2, 1, 1, "fp1*ap1;fp2 ap2;fa1 aa1;fa2"},
      {1, 1, 1, 1, "fp1 ap1;fp2;fa1*aa1;fa2 aa2"},
      {1, 0, 2, 0, "fa1 aa1;fa2*aa2"},
      // No mark where the approximation leaves nothing to choose.
      {1, 3, 2, 0, "fp1;fp2;fa1 aa1;fa2"},
      {3, 1, 0, 0, "fp1 ap1;fp2"},
      {1, 4, 5, 0, "fp1 ap1;fp2;fa1 aa1;fa2 aa2"},
      {3, 4, 5, 1, "fp1 ap1;fp2 ap2;fa1 aa1;fa2"},
      // Low-pass and high-pass: the lines of the data given, or the approximation needs.
      {0, 0, 0, 0, "fp1 ap1"},
      {0, 4, 5, 0, "fp1 ap1;fa1 aa1"},
      {2, 1, 2, 0, "fp1;fa1 aa1"},
      {2, 2, 0, 0, "fp1 ap1;fa1"},
      {0, 3, 1, 0, "fp1 ap1;fa1 aa1"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.summary);
    systems::iir_edge_marks marks;
    marks.marca_borde = r.marca_borde;
    const auto lines = systems::printed_specification(designed(r.tipo, r.aproximacion, r.datos), marks);
    EXPECT_EQ(edge_summary(lines), r.summary);
    // The edge lines stand in one column.
    for (std::size_t i = 3; i < lines.size(); ++i) EXPECT_EQ(lines[i].substr(0, 37), blanks(37));
  }
}

TEST(SystemPrintedListing, WritesTheSpecificationLinesInTheirForms) {
  const auto lines = systems::printed_specification(designed_low_pass(), {});
  // wp1 of 0.5 rad divided by 2π gives 0.0795774, cut to 7.957E-02, and 1.5 rad gives 2.387E-01. A
  // low-pass has no second edge to choose from, so no "*" appears.
  const std::vector<std::string> expected = {
      "     Tipo de sistema : Paso bajo",
      "     Aproximación    : Butterworth"_cp,
      "     Especificaciones del sistema :  fp1 = 7.957E-02        wp1 = 5.000E-01 rad        αp1 = 3.00 dB"_cp,
      blanks(37) + "fa1 = 2.387E-01        wa1 = 1.500E+00 rad        αa1 = 40.00 dB"_cp,
  };
  EXPECT_EQ(lines, expected);
}

TEST(SystemPrintedListing, ListsTheBandsOfTheFirOnlyTypes) {
  tipo_ficha_filtro r = designed(systems::tipo_multibanda, systems::aprox_fir, systems::datos_fir);
  r.n_bandas = 2;
  // The fields are the kind of band, the lower frequency and its angular value, the upper pair,
  // and the attenuation. Each is printed as stored: 0.125 stands beside 0.25 and neither is worked
  // out from the other. Kind 0 lists a passband with α, kind 1 a stopband with αa.
  r.bandesp[0] = {0, common::real6(0.0L), common::real6(0.0L), common::real6(0.125L), common::real6(0.25L),
                  common::real6(1.0L)};
  r.bandesp[1] = {1, common::real6(0.25L), common::real6(0.5L), common::real6(0.5L), common::real6(1.0L),
                  common::real6(0.5L)};
  const std::vector<std::string> expected = {
      "  Tipo de sistema : Multibanda",
      "  Aproximación    : Rizado constante (FIR)"_cp,
      "  Nº de bandas    : 2"_cp,
      std::string(130, '\xC4'),
      "  Banda nº :1"_cp,
      "     Banda de paso",
      "     Frecuencia inferior:  fci = " + zero + "           wci = " + zero + " rads",
      "     Frecuencia superior:  fcs = " + eighth + "           wcs = " + quarter + " rads",
      "     Rizado             :    α = "_cp + one + " dB",
      "",
      "  Banda nº :2"_cp,
      "     Banda atenuada",
      "     Frecuencia inferior:  fci = " + quarter + "           wci = " + half + " rads",
      "     Frecuencia superior:  fcs = " + half + "           wcs = " + one + " rads",
      "     Atenuación         :   αa = "_cp + half + " dB",
      "",
  };
  EXPECT_EQ(systems::printed_specification(r, {}), expected);
}

TEST(SystemPrintedListing, ThreeZerosAndFivePolesMakeFiveRootLines) {
  // The two kinds of listing differ in the dot before 2π and in the blanks after it. A system
  // given by the user has one blank more, so its poles stand one column further right on the lines
  // that also show a zero.
  const std::string designed_zero_end = "·2π"_cp + blanks(16), given_zero_end = "∙2π"_cp + blanks(17);
  for (const std::uint8_t datos : {systems::datos_paso_y_atenuada, systems::datos_ceros_y_polos}) {
    SCOPED_TRACE(int{datos});
    const bool given = datos == systems::datos_ceros_y_polos;
    const auto lines = systems::printed_data(three_zeros_five_poles(datos));
    const std::string& zero_end = given ? given_zero_end : designed_zero_end;
    // There are as many root lines as the longer list needs, here five, and the last two leave the
    // place of the zeros blank. The order printed for a given system is the 4 of nden, for a
    // design the stored order 2. The coefficient rows likewise run on to 4 after the numerator
    // ends at 2.
    const std::vector<std::string> head = {
        "     Factor constante de la función H(z)  K =  6.25000000000000E-0002"_cp,
        given ? "     Orden del sistema : 4" : "     Orden del sistema : 2",
        "",
        "     Ceros :  3" + blanks(58) + "Polos : 5",
        blanks(7) + one + "   " + half + zero_end + root_half + "   " + eighth + "·2π"_cp,
        blanks(7) + one + "   " + half + zero_end + root_half + "   " + minus_eighth + "·2π"_cp,
        blanks(7) + zero + "   " + zero + zero_end + half + "   " + zero + "·2π"_cp,
        blanks(75) + quarter + "   " + half + "·2π"_cp,
        blanks(75) + zero + "   " + zero + "·2π"_cp,
        "",
        "     Coeficientes de la función H(z) :"_cp,
        "",
        "     Numerador :                                                         Denominador : ",
        blanks(7) + " 0:  " + one + blanks(38) + "   0:  " + one,
        blanks(7) + " 1:  " + " 2.00000000000000E+0000" + blanks(38) + "   1:  " + half,
        blanks(7) + " 2:  " + one + blanks(38) + "   2:  " + quarter,
        blanks(73) + "   3:  " + eighth,
        blanks(73) + "   4:  " + " 6.25000000000000E-0002",
    };
    // Stops the test before the iterators below would step past the end of a listing that is too
    // short.
    ASSERT_GE(lines.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(head.size())), head);
    std::vector<std::string> tail(lines.begin() + static_cast<long>(head.size()), lines.end());
    std::vector<std::string> expected_tail;
    if (!given) {  // the attenuation zeros of a design
      // A zero at 0 has no mirror image and is printed without ±. The other prints as 0.5 / π =
      // 0.159154943091895.
      expected_tail = {"", "     Ceros de atenuación del sistema:2"_cp,
                       blanks(7) + " 1:  " + zero + "·2π rads"_cp,
                       blanks(7) + " 2: ±"_cp + " 1.59154943091895E-0001" + "·2π rads"_cp};
    }
    expected_tail.push_back(std::string(130, '\xCD'));
    EXPECT_EQ(tail, expected_tail);
  }
}

TEST(SystemPrintedListing, IsFramedForCondensedPrint) {
  const std::string rule(130, '\xCD');
  for (const std::uint8_t datos : {systems::datos_paso_y_atenuada, systems::datos_coeficientes}) {
    const tipo_ficha_filtro r = three_zeros_five_poles(datos);
    const std::string bytes = systems::printed_listing(r, {});
    // The control character, the rule of 130 and the line end make 133 bytes, so the first line of
    // the listing proper starts at offset 133.
    EXPECT_EQ(bytes.substr(0, 133), "\x0f" + rule + "\r\n");
    const std::string end = rule + "\r\n\n\r\r\n\r\n";
    ASSERT_GE(bytes.size(), end.size());
    EXPECT_EQ(bytes.substr(bytes.size() - end.size()), end);
    // A system given by its coefficients has no specification to print, so one heading line and an
    // empty line take its place.
    const std::string first = datos == systems::datos_coeficientes ? "     Tipo de sistema : ESPECIFICADO MEDIANTE H(z)\r\n\r\n"
                                                                   : "     Tipo de sistema : Paso bajo\r\n";
    EXPECT_EQ(bytes.substr(133, first.size()), first);
  }
  EXPECT_EQ(systems::printed_header(three_zeros_five_poles(systems::datos_ceros_y_polos)).front(),
            "     Tipo de sistema : ESPECIFICADO MEDIANTE CEROS Y POLOS");
}

class SystemListing : public SystemDialogFixture {
 protected:
  // The row of a caught screen holds utf8 from column on.
  static bool row_has(const std::string& shot, int row, int column, const std::string& utf8) {
    // Counts screen columns and not UTF-8 bytes: "──" takes six bytes but two columns. The last
    // column is inclusive, hence the - 1.
    const int length = static_cast<int>(common::utf8_to_cp437(utf8).size());
    return cells(shot, row, column, column + length - 1) == utf8;
  }
  static std::string message_text(const std::string& shot) { return cells(shot, 21, 18, 58); }
};

TEST_F(SystemListing, PrintsToThePrinterDevice) {
  // The data code is that of a design, and the print command takes it without a question, as the
  // empty key list shows.
  state.current = three_zeros_five_poles(systems::datos_fir);
  put("printer.out", "antes\r\n");  // the device is appended to
  run_keys("", [&] { systems::system_file_command(ctx, imprimir); });
  EXPECT_EQ(contents_of("printer.out"), "antes\r\n" + systems::printed_listing(state.current, marks));
  EXPECT_EQ(redraws, 1);
}

TEST_F(SystemListing, APrinterThatCannotBeOpenedPrintsNothing) {
  // The variable names the printer's file. Here it lies in a directory that does not exist, so
  // opening it fails, and the check below makes sure the directory is not created on the way.
  setenv("ONDARIA_PRN", at("falta/prn").c_str(), 1);
  state.current = designed_low_pass();
  run_keys("<CtrlAlt><Enter>", [&] { systems::system_file_command(ctx, imprimir); });
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(message_text(shots[0]), "Impresora no preparada para el listado"));
  EXPECT_FALSE(exists("falta"));

  // A printer command that fails ends the listing with the same message.
  setenv("ONDARIA_PRN", "|exit 3", 1);
  shots.clear();
  run_keys("<CtrlAlt><Enter>", [&] { systems::system_file_command(ctx, imprimir); });
  ASSERT_EQ(shots.size(), 1U);
  EXPECT_TRUE(shows(message_text(shots[0]), "Impresora no preparada para el listado"));
}

TEST_F(SystemListing, NothingIsListedWithoutAValidSystem) {
  state.current = designed_low_pass();
  // ok 0 marks the system as not valid although its numbers are still there. Both commands must
  // stop at that flag before they print or draw anything.
  state.current.ok = 0;
  run_keys("<CtrlAlt><Enter>", [&] { systems::system_file_command(ctx, imprimir); });
  run_keys("<CtrlAlt><Enter>", [&] { systems::show_system_data(ctx); });
  ASSERT_EQ(shots.size(), 2U);
  for (const std::string& shot : shots) EXPECT_TRUE(shows(message_text(shot), "Datos incorrectos o no existe sistema"));
  EXPECT_FALSE(exists("printer.out"));
}

TEST_F(SystemListing, AGivenSystemIsShownOnThePrinter) {
  state.current = three_zeros_five_poles(systems::datos_ceros_y_polos);
  // No keys are supplied: this route to the printer has no pages and so no prompt to answer.
  run_keys("", [&] { systems::show_system_data(ctx); });
  EXPECT_EQ(contents_of("printer.out"), systems::printed_listing(state.current, marks));
  EXPECT_EQ(redraws, 1);
}

TEST_F(SystemListing, TheScreenShowsTheSpecificationWithTheDefiningAttenuationBright) {
  state.current = designed(systems::tipo_paso_banda, systems::aprox_butterworth, systems::datos_paso_y_atenuada);
  marks.marca_borde = 0;  // αa2 defined the design
  // Only the first page is caught. The other keys answer the prompts that follow, so the command
  // runs to its end.
  run_keys("<CtrlAlt><Enter><Enter>", [&] { systems::show_system_data(ctx); });
  ASSERT_EQ(shots.size(), 1U);
  const std::string& shot = shots[0];
  EXPECT_EQ(cells(shot, 2, 1, 3), "┌──");
  EXPECT_EQ(cells(shot, 3, 2, 31), "  Tipo de sistema : Paso banda");
  EXPECT_EQ(cells(shot, 4, 2, 32), "  Aproximación    : Butterworth");
  std::string rule;
  for (int k = 0; k < 78; ++k) rule += "─";
  // The rule fills columns 2 to 79, the 78 places between the sides of the frame.
  EXPECT_EQ(cells(shot, 5, 2, 79), rule);
  EXPECT_TRUE(row_has(shot, 6, 2, "  Especificaciones del sistema :  "));
  EXPECT_EQ(cells(shot, 10, 2, 79), rule);
  const std::string passband = "  fp1 = 7.957E-02      fp2 = 3.183E-01      αp1 = 3.00 dB   ";
  const std::string stopband = "  fa1 = 2.387E-01      fa2 = 3.978E-01      αa1 = 40.00 dB   αa2 = 50.00 dB";
  EXPECT_TRUE(row_has(shot, 8, 2, passband));
  EXPECT_TRUE(row_has(shot, 9, 2, stopband));
  // The literal is split because the a would otherwise be read as another digit of the hexadecimal
  // escape. The converted text has one byte per column and starts at column 2, so the offset found
  // plus 2 is the screen column.
  const int aa2_column = 2 + static_cast<int>(common::utf8_to_cp437(stopband).find("\xE0" "a2"));
  const int aa1_column = 2 + static_cast<int>(common::utf8_to_cp437(stopband).find("\xE0" "a1"));
  // "αa2 = 50.00 dB" is 14 characters long. Those cells are bright, 15, and the cell after them is
  // back at 7, so the highlight must not run on.
  for (int k = 0; k < 14; ++k) EXPECT_EQ(attribute(attribute_shots[0], aa2_column + k, 9), 15) << k;
  EXPECT_EQ(attribute(attribute_shots[0], aa2_column + 14, 9), 7);
  EXPECT_EQ(attribute(attribute_shots[0], aa1_column, 9), 7);
  EXPECT_TRUE(row_has(shot, 11, 2, "  Factor constante de la función H(z)  K =  6.25000000000000E-0002"));
  EXPECT_TRUE(row_has(shot, 12, 2, "  Orden del sistema : 2"));
  EXPECT_TRUE(row_has(shot, 14, 2, "    Ceros :  2                               Polos : 2"));
  const std::string root_line = "   1.0000000E+00    5.0000000E-01·2π : 1:  5.5901699E-01    7.3791808E-02·2π";
  EXPECT_TRUE(row_has(shot, 15, 2, root_line));
  EXPECT_TRUE(row_has(shot, 16, 2, "   1.0000000E+00    5.0000000E-01·2π : 2:  5.5901699E-01   -7.3791808E-02·2π"));
  EXPECT_TRUE(row_has(shot, 24, 36, " Una tecla para más, <ESC> para parar ... "));
}

// A designed filter with n real zeros and poles at -k/16 and k/16, k = 1 .. n.
tipo_ficha_filtro with_roots(std::uint8_t tipo, int n) {
  tipo_ficha_filtro r = designed(tipo, systems::aprox_fir, systems::datos_fir);
  r.nceros = static_cast<std::uint8_t>(n);
  r.npolos = static_cast<std::uint8_t>(n);
  for (int k = 1; k <= n; ++k) {
    // Multiples of 1/16 are exact, and each k gives a different modulus, so a line shows which
    // root it holds. The zeros have an angle of half a turn and the poles an angle of 0.
    r.ceros[static_cast<std::size_t>(k - 1)] = {common::real6(-k / 16.0L), common::real6(0.0L)};
    r.polos[static_cast<std::size_t>(k - 1)] = {common::real6(k / 16.0L), common::real6(0.0L)};
  }
  return r;
}

TEST_F(SystemListing, TheScreenPagesTheRootsThenTheCoefficientsThenTheAttenuationZeros) {
  state.current = with_roots(systems::tipo_paso_bajo, 12);
  state.current.nceros_at = 2;
  // The order is the reverse of the printed test's: 0.25 comes first and shows as ± 0.25 / π =
  // 0.0795774715, and the 0 after it has no sign pair.
  state.current.ceros_at[0] = 0.25L;
  state.current.ceros_at[1] = 0;
  // Twelve roots take two pages, and the coefficients and the attenuation zeros one each. Every
  // <CtrlAlt> catches a page before its <Enter> moves on.
  run_keys("<CtrlAlt><Enter><CtrlAlt><Enter><CtrlAlt><Enter><CtrlAlt><Enter>", [&] { systems::show_system_data(ctx); });
  ASSERT_EQ(shots.size(), 4U);
  const std::string more = " Una tecla para más, <ESC> para parar ... ";
  // Nine root lines a page below the heading, the index of each at columns 40 and 41.
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(cells(shots[0], 14 + k, 40, 41), systems::two_columns(k)) << k;
  EXPECT_TRUE(row_has(shots[0], 24, 36, more));
  // The second page starts again at row 15, so root 10 is at 5 + 10. The blank row 18 checked next
  // shows that the lines of the first page were wiped.
  for (int k = 10; k <= 12; ++k) EXPECT_EQ(cells(shots[1], 5 + k, 40, 41), systems::two_columns(k)) << k;
  EXPECT_EQ(cells(shots[1], 18, 2, 79), blanks(78));
  EXPECT_TRUE(row_has(shots[1], 24, 36, more));
  EXPECT_TRUE(row_has(shots[1], 14, 2, "    Ceros : 12"));
  EXPECT_TRUE(row_has(shots[1], 15, 2, "   6.2500000E-01    5.0000000E-01·2π :10:  6.2500000E-01    0.0000000E+00·2π"));

  EXPECT_TRUE(row_has(shots[2], 14, 2, "    Numerador :                              Denominador :"));
  EXPECT_TRUE(row_has(shots[2], 15, 2, "     0:  1.00000000E+00" + blanks(20) + "   0:  1.00000000E+00"));
  EXPECT_TRUE(row_has(shots[2], 16, 2, "     1:  2.00000000E+00" + blanks(20) + "   1: -1.00000000E+00"));
  EXPECT_TRUE(row_has(shots[2], 24, 36, more));

  EXPECT_TRUE(row_has(shots[3], 14, 2, "    Ceros de atenuación: 2" + blanks(49)));
  EXPECT_TRUE(row_has(shots[3], 15, 2, "     1:± 7.95774715E-02·2π  rads"));
  EXPECT_TRUE(row_has(shots[3], 16, 2, "     2:  0.00000000E+00·2π  rads"));
  // The last prompt offers no way to go on and is shorter, so the frame line has to be drawn again
  // over what the longer prompt covered.
  EXPECT_TRUE(row_has(shots[3], 24, 36, " Una tecla para acabar ... ───────────────"));
  EXPECT_EQ(redraws, 1);
}

TEST_F(SystemListing, EscapeAtAPromptEndsTheScreenListing) {
  state.current = with_roots(systems::tipo_paso_bajo, 12);
  run_keys("<Esc>", [&] { systems::show_system_data(ctx); });
  // The second run leaves at the second prompt, in the middle of the roots. Stopping early still
  // redraws the screen behind, which gives one redraw a run.
  run_keys("<Enter><Esc>", [&] { systems::show_system_data(ctx); });
  EXPECT_EQ(redraws, 2);
  EXPECT_FALSE(exists("printer.out"));
}

TEST_F(SystemListing, TheFirOnlyTypesLeaveMoreRowsForThePages) {
  state.current = with_roots(systems::tipo_multibanda, 14);
  // A multiband shows its number of bands on one line and no edges. The heading of the roots thus
  // moves up from row 14 to row 10, and 13 roots fit on rows 11 to 23. With 14 roots one is left
  // for a second page.
  state.current.n_bandas = 3;
  run_keys("<CtrlAlt><Enter><Enter><Enter>", [&] { systems::show_system_data(ctx); });
  ASSERT_EQ(shots.size(), 1U);
  const std::string& shot = shots[0];
  EXPECT_TRUE(row_has(shot, 5, 2, "  Nº de bandas    : 3"));
  EXPECT_TRUE(row_has(shot, 6, 2, "──"));
  EXPECT_TRUE(row_has(shot, 7, 2, "  Factor constante de la función H(z)  K = "));
  EXPECT_TRUE(row_has(shot, 10, 2, "    Ceros : 14"));
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(cells(shot, 10 + k, 40, 41), systems::two_columns(k)) << k;
  EXPECT_TRUE(row_has(shot, 24, 36, " Una tecla para más"));
}

}  // namespace
