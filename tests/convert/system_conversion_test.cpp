// Systems out to tables and back: the same H(z) on the unit circle whatever the layout, the
// sections multiplying to H(z), and tables the transfer-function mode would refuse refused
// with its reasons.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "convert/c_header.h"
#include "convert/laboratory_files.h"
#include "convert/second_order_sections.h"
#include "convert/system_export.h"
#include "convert/system_import.h"
#include "platform/clock.h"
#include "platform/dos_test_directory.h"
#include "support/headless_machine.h"
#include "systems/design/iir_design.h"
#include "systems/design/system_response.h"
#include "systems/design_steps.h"
#include "systems/files/system_directory.h"
#include "ui/toolkit.h"

namespace {

using platform::DosTestDirectory;
using systems::tipo_ficha_filtro;
// Systems are read from literal tables or designed by the laboratory's own routine, converted to
// another form and judged mainly by their frequency response, since the same H(z) can be written
// with different numbers. The response helpers sample the upper half of the unit circle. Refusals
// are matched by a fragment of their message, and the save tests also check the file's bytes and
// its directory entry.
constexpr long double pi = std::numbers::pi_v<long double>;

// Uses the numerator and denominator coefficients, not the zeros and poles, so a table read as
// roots is also tested on the coefficients made from them.
std::complex<long double> response(const tipo_ficha_filtro& r, long double w) {
  const common::xcomplex h = systems::evaluate_coefficients(r, w);
  return {h.R, h.I};
}

// Largest |H1 - H2| / max(1, |H1|) over 640 frequencies from 0 to pi.
long double response_difference(const tipo_ficha_filtro& a, const tipo_ficha_filtro& b) {
  // The error is relative where |H1| exceeds 1 and absolute below, because a plain ratio would
  // blow up near the zeros of the stopband, where H1 is almost 0.
  long double worst = 0;
  for (int k = 0; k < 640; ++k) {
    const long double w = pi * k / 640;
    const auto ha = response(a, w);
    worst = std::max(worst, std::abs(ha - response(b, w)) / std::max(1.0L, std::abs(ha)));
  }
  return worst;
}

// An elliptic band-pass designed as the laboratory designs it (order 8, zeros and poles
// in conjugate pairs, K fixed at the passband).
tipo_ficha_filtro designed_band_pass() {
  // design_iir takes a toolkit, and the toolkit needs a machine, so a headless one is built first
  // and outlives it.
  test_support::HeadlessMachine machine;
  ui::Toolkit tk(machine.machine);
  tipo_ficha_filtro r = systems::initial_system();
  r.tipo = systems::tipo_paso_banda;
  r.aproximacion = systems::aprox_eliptica;
  r.datos = systems::datos_paso_y_atenuada;
  // Each edge is stored twice, as an angle and as a fraction of the sampling rate, and the two
  // must agree: 0.3 pi gives 0.15.
  const auto edge = [](common::real6& w, common::real6& f, long double value) {
    w = value;
    f = value / (2 * pi);
  };
  edge(r.wp1, r.fp1, 0.3L * pi);
  edge(r.wp2, r.fp2, 0.5L * pi);
  edge(r.wa1, r.fa1, 0.25L * pi);
  edge(r.wa2, r.fa2, 0.55L * pi);
  r.ap1 = 1;
  r.aa1 = 40;
  r.aa2 = 40;
  systems::iir_edge_marks marks;
  systems::design_iir(tk, r, marks);
  EXPECT_EQ(r.ok, 1);
  return r;
}

// On a failed read the failure is recorded and the initial system returned, so the calling test
// goes on without reading an empty value.
tipo_ficha_filtro read_table(const std::string& text) {
  auto r = convert::read_system_table(text);
  EXPECT_TRUE(r.ok()) << r.error << "\n" << text;
  return r.ok() ? *r.value : systems::initial_system();
}

class SystemConversion : public DosTestDirectory {};

// The bound of 1e-9 leaves room for the rounding of each layout. The pole count must also survive,
// so the way through a table may neither lose nor cancel a root.
TEST_F(SystemConversion, EveryLayoutGivesTheSameResponseBack) {
  const tipo_ficha_filtro designed = designed_band_pass();
  ASSERT_GE(designed.npolos, 8);
  for (const auto layout : {convert::system_layout::ba, convert::system_layout::zpk, convert::system_layout::sos}) {
    const auto table = convert::system_table(designed, layout);
    ASSERT_TRUE(table.ok()) << table.error;
    const tipo_ficha_filtro back = read_table(*table.value);
    EXPECT_EQ(back.ok, 1);
    EXPECT_EQ(back.tipo, systems::tipo_funcion_transferencia);
    EXPECT_LE(response_difference(designed, back), 1e-9L) << static_cast<int>(layout);
    EXPECT_EQ(back.npolos, designed.npolos);
  }
}

TEST_F(SystemConversion, SectionsMultiplyToTheSystem) {
  // Three real poles and a pair, one zero pair and a real zero: padded with a zero at the
  // origin, paired into three sections (one of a single root each).
  const tipo_ficha_filtro r = read_table(
      "kind,re,im\nz,-1,0\nz,0.2,0.9\nz,0.2,-0.9\np,0.5,0\np,-0.3,0\np,0.1,0\np,0.4,0.5\np,0.4,-0.5\nk,0.75,0\n");
  // Five poles need three sections, two with a pair of poles and one with a single pole.
  const auto sections = convert::second_order_sections(r);
  ASSERT_TRUE(sections.ok()) << sections.error;
  ASSERT_EQ(sections.value->size(), 3u);
  for (int k = 0; k < 640; ++k) {
    const long double w = pi * k / 640;
    // The sections are polynomials in z^-1, which on the unit circle is e^(-jw), hence the
    // negative angle.
    const std::complex<long double> z1 = std::polar(1.0L, -w);
    std::complex<long double> h = 1;
    for (const convert::section& s : *sections.value) {
      // A section holds b0, b1, b2, a0, a1, a2, and its a0 is already divided out to 1.
      EXPECT_EQ(s[3], 1);
      h *= (s[0] + s[1] * z1 + s[2] * z1 * z1) / (s[3] + s[4] * z1 + s[5] * z1 * z1);
    }
    // Against the zero-pole form the sections are made of (the coefficients are rounded).
    const common::xcomplex zp = systems::evaluate_zero_pole(r, w);
    ASSERT_LE(std::abs(h - std::complex<long double>(zp.R, zp.I)), 1e-15L * std::max(1.0L, std::abs(h))) << w;
  }
}

// With two zeros and one pole the numerator has the higher degree, so the output would depend on
// an input still to come, which sections in z^-1 cannot express.
TEST_F(SystemConversion, NoSectionsForASystemThatNeedsAnAdvance) {
  const tipo_ficha_filtro r = read_table("kind,re,im\nz,0.5,0\nz,-0.5,0\np,0.1,0\nk,1,0\n");
  const auto sections = convert::second_order_sections(r);
  ASSERT_FALSE(sections.ok());
  EXPECT_NE(sections.error.find("more zeros than poles"), std::string::npos);
}

TEST_F(SystemConversion, CoefficientTableIsNormalisedAsTheEditorDoes) {
  // num 2, 1 and den 4, 2: K 0.5, num 1, 0.5, den 1, 0.5 (and the common root cancelled).
  const tipo_ficha_filtro r = read_table("b,a\n2,4\n1,2\n");
  EXPECT_EQ(static_cast<long double>(r.K), 0.5L);
  EXPECT_EQ(r.datos, systems::datos_coeficientes);
  EXPECT_EQ(static_cast<long double>(r.den[0]), 1.0L);
  // Leading zeros of the numerator stay: a delay.
  const tipo_ficha_filtro delayed = read_table("b,a\n0,1\n0,-0.5\n3,\n");
  // The rows give 3 z^-2 over 1 - 0.5 z^-1. K is taken from the first non-zero coefficient,
  // leaving 1 at index 2, and nnum is that highest index, not the number of coefficients.
  EXPECT_EQ(static_cast<long double>(delayed.K), 3.0L);
  EXPECT_EQ(delayed.nnum, 2);
  EXPECT_EQ(static_cast<long double>(delayed.num[2]), 1.0L);
}

// A pole on the unit circle counts as unstable just as one outside does: the table with p = 1 is
// refused like the denominator 1, -1.5, whose pole is at 1.5. An empty cell may only end a column,
// so a value below one is refused.
TEST_F(SystemConversion, RefusesWhatTheTransferFunctionModeRefuses) {
  const struct {
    const char* table;
    const char* says;
  } cases[] = {
      {"b,a\n1,0\n0,0\n", "the denominator cannot be null"},
      {"b,a\n1,0\n0,1\n", "not causal"},
      {"b,a\n0,1\n0,0.5\n", "the numerator cannot be null"},
      {"b,a\n1,1\n0,-1.5\n", "unstable"},
      {"kind,re,im\np,1,0\nk,1,0\n", "unstable"},
      {"kind,re,im\nz,0.5,0.5\np,0.1,0\nk,1,0\n", "line 2: a complex root without its conjugate"},
      {"kind,re,im\np,0.5,0\n", "no k row"},
      {"kind,re,im\nk,1,0\nk,2,0\n", "a second k"},
      {"kind,re,im\nk,1,1\n", "must be real"},
      {"kind,re,im\nq,1,0\nk,1,0\n", "kind must be z, p or k"},
      {"b,a\n1,1\n,0.5\n2,\n", "a value after an empty cell"},
      {"b,a\nx,1\n", "not a number"},
      {"b0,b1,b2,a0,a1,a2\n1,0,0,0,0,0\n", "a0 must not be 0"},
      {"x,y\n1,2\n", "the header b,a or kind,re,im"},
  };
  for (const auto& c : cases) {
    const auto r = convert::read_system_table(c.table);
    ASSERT_FALSE(r.ok()) << c.table;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.table << " -> " << r.error;
  }
  std::string long_table = "b,a\n";
  for (int i = 0; i < 34; ++i) long_table += "1,1\n";
  const auto refused = convert::read_system_table(long_table);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error.find("34 coefficients"), std::string::npos) << refused.error;
}

TEST_F(SystemConversion, SavedSystemIsTheLaboratorysFile) {
  tipo_ficha_filtro r = read_table("kind,re,im\nz,-1,0\np,0.5,0.25\np,0.5,-0.25\nk,0.1,0\n");
  const platform::Clock clock(*platform::parse_clock("2026-01-15T10:30:00"));
  ASSERT_EQ(convert::save_laboratory_system(at("filtro.sis"), r, "de prueba", false, clock), std::nullopt);
  const std::string bytes = contents_of("FILTRO.SIS");
  ASSERT_EQ(bytes.size(), systems::short_image_size);
  // The literal is split because a hex escape takes all the hex digits that follow, and would
  // swallow the d and e of the comment. The length 12 is two bytes, nine letters and the end mark.
  EXPECT_EQ(bytes.substr(0, 12), std::string("\x0b\x08" "de prueba\x1a", 12));
  const auto back = convert::read_laboratory_system(at("FILTRO.SIS"));
  ASSERT_TRUE(back.ok()) << back.error;
  // The difference must be exactly zero: saving and reading may not round the system again.
  EXPECT_EQ(response_difference(r, *back.value), 0);
  // Without permission a second save is refused even though the name differs in case, and the
  // bytes on disk stay as they were.
  const auto again = convert::save_laboratory_system(at("FILTRO.sis"), r, "", false, clock);
  ASSERT_TRUE(again.has_value());
  EXPECT_NE(again->find("is listed in"), std::string::npos) << *again;
  EXPECT_EQ(contents_of("FILTRO.SIS"), bytes);

  // Renewed with --force, its entry moves behind the other's, as the laboratory's save does.
  ASSERT_EQ(convert::save_laboratory_system(at("otro.sis"), r, "otro", false, clock), std::nullopt);
  ASSERT_EQ(convert::save_laboratory_system(at("filtro.SIS"), r, "de nuevo", true, clock), std::nullopt);
  const systems::system_directory_contents listing = systems::load_system_directory(at("sistemas.dir"));
  ASSERT_EQ(listing.entries.size(), 2u);
  EXPECT_EQ(listing.entries[0].name.str(), "OTRO    .SIS");
  EXPECT_EQ(listing.entries[1].name.str(), "FILTRO  .SIS");
  EXPECT_EQ(listing.entries[1].date.str(), "Jueves 15-1-2026");
  EXPECT_EQ(listing.entries[1].comment.str(), "de nuevo");
  // Two systems and the directory file, so no temporary is left behind.
  EXPECT_EQ(entries().size(), 3u);
}

TEST_F(SystemConversion, HeaderHoldsTheArraysOfTheLayout) {
  const tipo_ficha_filtro r = read_table("b,a\n0.5,1\n0.5,-0.25\n");
  // The identifier comes from the file name without folder and extension. The hyphen becomes an
  // underscore, and one is put in front because a C name cannot begin with a digit: out/2lp-x.h
  // gives _2lp_x.
  const auto ba = convert::system_c_header(r, convert::system_layout::ba, convert::c_identifier("out/2lp-x.h"));
  ASSERT_TRUE(ba.ok());
  EXPECT_NE(ba.value->find("static const double _2lp_x_b[2] = {0.5, 0.5};"), std::string::npos) << *ba.value;
  EXPECT_NE(ba.value->find("static const double _2lp_x_a[2] = {1.0, -0.25};"), std::string::npos) << *ba.value;
  // A first-order system still fills a whole section of six, with 0.0 for the missing b2 and a2.
  const auto sos = convert::system_c_header(r, convert::system_layout::sos, "f");
  ASSERT_TRUE(sos.ok());
  EXPECT_NE(sos.value->find("static const double f_sos[1][6] = {\n  {0.5, 0.5, 0.0, 1.0, -0.25, 0.0},\n};"),
            std::string::npos)
      << *sos.value;
}

}  // namespace
