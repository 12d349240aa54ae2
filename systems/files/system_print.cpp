/*
 * Builds the whole printer listing as one byte string and sends it in a single write. The listing
 * starts with the specification of a designed filter or a short header for a system given
 * directly, and goes on with the data: constant factor, order, roots, coefficients and, for
 * designed filters, attenuation zeros. The line builders return text without line ends, which are
 * added in one place when the lines are joined. Only the last function touches the printer and the
 * screen.
 */
#include "systems/files/system_print.h"

#include <algorithm>
#include <numbers>
#include <string_view>

#include "common/cp437.h"
#include "platform/printer.h"
#include "systems/files/system_listing_format.h"
#include "ui/messages.h"
#include "ui/numbers.h"
#include "ui/screen_text.h"

namespace systems {
namespace {

using common::operator""_cp;

constexpr int printed_width = 130;
constexpr char condensed_print = 15;
constexpr std::string_view line_end = "\r\n";
constexpr std::uint8_t double_rule = 205, single_rule = 196;
constexpr long double pi = std::numbers::pi_v<long double>;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

std::string edge_line(std::string_view f_label, long double f, std::string_view w_label, long double w,
                      bool attenuation_shown, bool marked, std::string_view a_label, long double a) {
  std::string line = std::string(f_label) + exponent_digits(f, 3) + std::string(w_label) + exponent_digits(w, 3) +
                     " rad       ";
  // The mark and the blank each take one character, so marking an attenuation does not shift its
  // label.
  if (attenuation_shown) line += (marked ? "*" : " ") + std::string(a_label) + fixed_two(a) + " dB";
  return line;
}

std::vector<std::string> standard_specification(const tipo_ficha_filtro& r, const iir_edge_marks& marks) {
  const listed_specification parts = listed_parts(r);
  const attenuation_field defining = defining_attenuation(r, marks);
  // The edges are collected first because the first one shares the heading's line, and which one
  // that is depends on the parts shown.
  std::vector<std::string> edges;
  if (parts.fp1_line)
    edges.push_back(edge_line("fp1 = ", r.fp1, "        wp1 = ", r.wp1, parts.ap1,
                              defining == attenuation_field::ap1, "αp1 = "_cp, r.ap1));
  if (parts.fp2_line)
    edges.push_back(edge_line("fp2 = ", r.fp2, "        wp2 = ", r.wp2, parts.ap2,
                              defining == attenuation_field::ap2, "αp2 = "_cp, r.ap2));
  if (parts.fa1_line)
    edges.push_back(edge_line("fa1 = ", r.fa1, "        wa1 = ", r.wa1, parts.aa1,
                              defining == attenuation_field::aa1, "αa1 = "_cp, r.aa1));
  if (parts.fa2_line)
    edges.push_back(edge_line("fa2 = ", r.fa2, "        wa2 = ", r.wa2, parts.aa2,
                              defining == attenuation_field::aa2, "αa2 = "_cp, r.aa2));

  std::vector<std::string> lines = {"     Tipo de sistema : " + type_name(r.tipo),
                                    "     Aproximación    : "_cp + approximation_name(r.aproximacion)};
  const std::string heading = "     Especificaciones del sistema :  ";
  // With no edge the heading stands alone, and front() is not called on an empty vector.
  lines.push_back(heading + (edges.empty() ? std::string() : edges.front()));
  // Further edges are indented by the heading's length and line up under the first: with fp1 and
  // fa1 shown, fp1 stands beside the heading and fa1 below it.
  for (std::size_t i = 1; i < edges.size(); ++i) lines.push_back(blanks(heading.size()) + edges[i]);
  return lines;
}

std::vector<std::string> band_specification(const tipo_ficha_filtro& r) {
  std::vector<std::string> lines = {"  Tipo de sistema : " + type_name(r.tipo),
                                    "  Aproximación    : "_cp + approximation_name(r.aproximacion),
                                    "  Nº de bandas    : "_cp + ui::int_text(r.n_bandas),
                                    ui::replicate(single_rule, printed_width)};
  for (std::size_t b = 0; b < band_count(r); ++b) {
    const tipo_banda& band = r.bandesp[b];
    // Kind 0 is a passband, whose a is printed as a ripple; every other kind is a stopband, whose
    // a is printed as an attenuation.
    const bool passband = band.kind == 0;
    lines.push_back("  Banda nº :"_cp + ui::int_text(static_cast<long long>(b + 1)));
    lines.push_back(passband ? "     Banda de paso" : "     Banda atenuada");
    lines.push_back("     Frecuencia inferior:  fci = " + ui::scientific_text(band.fci) + "           wci = " +
                    ui::scientific_text(band.wci) + " rads");
    lines.push_back("     Frecuencia superior:  fcs = " + ui::scientific_text(band.fcs) + "           wcs = " +
                    ui::scientific_text(band.wcs) + " rads");
    lines.push_back((passband ? "     Rizado             :    α = "_cp : "     Atenuación         :   αa = "_cp) +
                    ui::scientific_text(band.a) + " dB");
    lines.emplace_back();
  }
  return lines;
}

std::string root_text(const common::complex& root) {
  return ui::scientific_text(root_modulus(root)) + "   " + ui::scientific_text(root_turns(root));
}

}  // namespace

std::vector<std::string> printed_specification(const tipo_ficha_filtro& record, const iir_edge_marks& marks) {
  // Types that are not standard are listed band by band, and marks plays no part for them.
  return is_standard_type(record.tipo) ? standard_specification(record, marks) : band_specification(record);
}

std::vector<std::string> printed_header(const tipo_ficha_filtro& record) {
  // Any datos other than datos_ceros_y_polos gets the H(z) text, so the caller must keep designed
  // filters away from here.
  return {"     Tipo de sistema : " + std::string(record.datos == datos_ceros_y_polos
                                                      ? "ESPECIFICADO MEDIANTE CEROS Y POLOS"
                                                      : "ESPECIFICADO MEDIANTE H(z)"),
          ""};
}

std::vector<std::string> printed_data(const tipo_ficha_filtro& r) {
  const bool given = !is_designed_filter(r.datos);
  const std::string zero_turns_end = given ? "∙2π"_cp + blanks(17) : "·2π"_cp + blanks(16);
  const std::size_t zeros = zero_count(r), poles = pole_count(r);
  std::vector<std::string> lines = {
      "     Factor constante de la función H(z)  K = "_cp + ui::scientific_text(r.K),
      "     Orden del sistema : " + ui::int_text(listed_order(r)),
      "",
      "     Ceros : " + two_columns(r.nceros) + blanks(58) + "Polos : " + ui::int_text(r.npolos)};
  // Zeros and poles share rows up to the larger count: with 2 zeros and 4 poles, the last two rows
  // have blanks in place of the zero.
  for (std::size_t i = 0; i < std::max(zeros, poles); ++i) {
    std::string line = i < zeros ? blanks(7) + root_text(r.ceros[i]) + zero_turns_end : blanks(75);
    if (i < poles) line += root_text(r.polos[i]) + "·2π"_cp;
    lines.push_back(line);
  }

  lines.emplace_back();
  lines.push_back("     Coeficientes de la función H(z) :"_cp);
  lines.emplace_back();
  lines.push_back("     Numerador :                                                         Denominador : ");
  const std::size_t nnum = numerator_degree(r), nden = denominator_degree(r);
  // The limit is inclusive because a polynomial of degree 2 has three coefficients, 0 to 2. Past
  // its degree the numerator leaves blanks, and the denominator just ends the line early.
  for (std::size_t i = 0; i <= std::max(nnum, nden); ++i) {
    const auto index = static_cast<long long>(i);
    std::string line = i <= nnum ? blanks(7) + two_columns(index) + ":  " + ui::scientific_text(r.num[i]) + blanks(38)
                                 : blanks(73);
    if (i <= nden) line += blanks(2) + two_columns(index) + ":  " + ui::scientific_text(r.den[i]);
    lines.push_back(line);
  }

  if (!given && r.nceros_at > 0) {
    lines.emplace_back();
    lines.push_back("     Ceros de atenuación del sistema:"_cp + ui::int_text(r.n));
    for (std::size_t i = 0; i < attenuation_zero_count(r); ++i) {
      const long double stored = r.ceros_at[i];
      // A zero at 0 is its own mirror image, so it gets no plus-minus sign.
      lines.push_back(blanks(7) + two_columns(static_cast<long long>(i + 1)) + (stored == 0 ? ":  " : ": ±"_cp) +
                      ui::scientific_text(stored / pi) + "·2π rads"_cp);
    }
  }
  lines.push_back(ui::replicate(double_rule, printed_width));
  return lines;
}

std::string printed_listing(const tipo_ficha_filtro& record, const iir_edge_marks& marks) {
  // The parentheses make a string of one character, the control code that must come before any
  // text.
  std::string bytes(1, condensed_print);
  const auto put = [&bytes](const std::string& line) { bytes += line + std::string(line_end); };
  put(ui::replicate(double_rule, printed_width));
  // The conditional yields a temporary vector, which the range-for keeps alive until the loop
  // ends.
  for (const std::string& line : is_designed_filter(record.datos) ? printed_specification(record, marks)
                                                                    : printed_header(record))
    put(line);
  for (const std::string& line : printed_data(record)) put(line);
  bytes += "\n\r";
  bytes += line_end;
  bytes += line_end;
  return bytes;
}

void print_system(system_context& ctx) {
  const tipo_ficha_filtro& record = ctx.sys.current;
  if (!record.ok) {
    ui::show_message(ctx.tk, ui::message::no_system_data);
    return;
  }
  platform::printer printer;
  if (printer.open() != platform::dos_ok) {
    ui::show_message(ctx.tk, ui::message::printer_not_ready);
    return;
  }
  platform::dos_code code = printer.write(printed_listing(record, ctx.marks));
  // The printer is closed even after a failed write, and the close code counts only when the write
  // succeeded; whichever fails, one message is shown.
  const platform::dos_code closed = printer.close();
  if (code == platform::dos_ok) code = closed;
  if (code != platform::dos_ok) ui::show_message(ctx.tk, ui::message::printer_not_ready);
}

}  // namespace systems
