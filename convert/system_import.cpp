/*
 * Reads a system from CSV text and hands it to the laboratory's own construction routines, which
 * produce the finished record. The header selects one of three readers: coefficients go in
 * directly, sections are first multiplied out into one numerator and denominator, and roots are
 * first reduced to one member of each conjugate pair. Each path starts from given_record and
 * accepts the result only when no failure was noted and the record is marked ok; otherwise
 * failure_text words the refusal.
 */
#include "convert/system_import.h"

#include <cmath>
#include <complex>
#include <vector>

#include "convert/csv_table.h"
#include "systems/design/polynomial.h"

namespace convert {
namespace {

using result = outcome<systems::tipo_ficha_filtro>;
using root = std::complex<long double>;

// Members of a pair may differ from exact conjugates by what a text of 17 digits loses.
constexpr long double pairing_tolerance = 1e-9L;

// Columns b and a may differ in length, so empty cells are allowed below a column's last value:
// cells 1, 0.5, empty give two coefficients.
outcome<std::vector<long double>> column_values(const csv_table& table, std::size_t column) {
  std::vector<long double> values;
  bool ended = false;
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    const std::string& cell = table.rows[row][column];
    if (cell.empty()) {
      ended = true;
      continue;
    }
    // A value after a gap is refused, because skipping the gap would move the coefficient to a
    // lower power.
    if (ended) return outcome<std::vector<long double>>::failed(cell_place(table, row, column) + "a value after an empty cell");
    const std::optional<long double> v = csv_number(cell);
    if (!v) return outcome<std::vector<long double>>::failed(cell_place(table, row, column) + "not a number");
    values.push_back(*v);
  }
  if (values.empty()) return outcome<std::vector<long double>>::failed("column " + table.header[column] + " is empty");
  if (values.size() > systems::max_coefficients)
    return outcome<std::vector<long double>>::failed("column " + table.header[column] + " has " +
                                                     std::to_string(values.size()) + " coefficients; at most " +
                                                     std::to_string(systems::max_coefficients) + " are allowed");
  return values;
}

// A record as the transfer-function mode holds a given system before it is made.
systems::tipo_ficha_filtro given_record() {
  systems::tipo_ficha_filtro record = systems::initial_system();
  record.tipo = systems::tipo_funcion_transferencia;
  record.aproximacion = systems::aprox_funcion_transferencia;
  record.datos = systems::datos_ceros_y_polos;
  return record;
}

// The gain is passed separately from b. Both table forms that come here pass 1, since their
// numerators already contain it.
result from_coefficients(long double K, const std::vector<long double>& b, const std::vector<long double>& a) {
  systems::tipo_ficha_filtro record = given_record();
  systems::quiet_system_steps steps;
  systems::make_coefficient_system(steps, record, K, b, a);
  // Both tests are needed: a record may be left not ok with no failure noted, and failure_text
  // then gives its general message.
  if (steps.failure != systems::given_system_failure::none || !record.ok) return result::failed(failure_text(steps));
  return record;
}

result coefficient_table(const csv_table& table) {
  const auto b = column_values(table, 0);
  if (!b.ok()) return result::failed(b.error);
  const auto a = column_values(table, 1);
  if (!a.ok()) return result::failed(a.error);
  return from_coefficients(1, *b.value, *a.value);
}

// Products of the sections' polynomials in z^-1, each section's den divided by its a0.
result section_table(const csv_table& table) {
  // Both products start as the polynomial 1, so the first section passes through unchanged apart
  // from its scaling.
  std::vector<long double> num{1}, den{1};
  // Multiplies by three coefficients, index i + j being the power of z^-1: {1, 0.5} times {1, 0.5,
  // 0} gives {1, 1, 0.25, 0}.
  const auto times = [](const std::vector<long double>& p, const long double (&q)[3]) {
    std::vector<long double> out(p.size() + 2, 0.0L);
    for (std::size_t i = 0; i < p.size(); ++i)
      for (std::size_t j = 0; j < 3; ++j) out[i + j] += p[i] * q[j];
    return out;
  };
  // Drops exact zeros at the high end only, so first-order sections do not inflate the order;
  // zeros at the front are a delay and stay. One element is always left, so an all-zero product
  // becomes {0}.
  const auto trimmed = [](std::vector<long double> p) {
    while (p.size() > 1 && p.back() == 0) p.pop_back();
    return p;
  };
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    long double v[6];
    for (std::size_t c = 0; c < 6; ++c) {
      const std::optional<long double> x = csv_number(table.rows[row][c]);
      if (!x) return result::failed(cell_place(table, row, c) + "not a number");
      v[c] = *x;
    }
    if (v[3] == 0) return result::failed(cell_place(table, row, 3) + "a0 must not be 0");
    // Dividing both halves by a0 leaves the section's ratio as it was: b = 2, 1, 0 with a = 2, 0,
    // -0.5 becomes 1, 0.5, 0 and 1, 0, -0.25.
    const long double b[3] = {v[0] / v[3], v[1] / v[3], v[2] / v[3]};
    const long double a[3] = {1, v[4] / v[3], v[5] / v[3]};
    num = trimmed(times(num, b));
    den = trimmed(times(den, a));
    // Tested after each row, so a long table is refused as soon as it passes the limit and not
    // after all its products.
    if (num.size() > systems::max_coefficients || den.size() > systems::max_coefficients)
      return result::failed("the sections make a system of more than order 32");
  }
  if (table.rows.empty()) return result::failed("the table has no sections");
  return from_coefficients(1, num, den);
}

// The root lists of the table with each complex root's conjugate found; only the upper
// members are kept, the laboratory puts their conjugates back.
problem upper_members(const csv_table& table, const std::vector<root>& roots, const std::vector<std::size_t>& rows,
                      std::vector<common::complex>& entries) {
  // Marks roots already placed, so that one conjugate cannot serve two roots; a double complex
  // pair needs all four rows.
  std::vector<bool> used(roots.size(), false);
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (used[i]) continue;
    used[i] = true;
    // Only an imaginary part of exactly 0 makes a root real; a tiny nonzero one still needs a
    // partner.
    if (roots[i].imag() == 0) {
      entries.push_back({common::real6(roots[i].real()), common::real6(0.0L)});
      continue;
    }
    std::size_t partner = roots.size();
    // Searching forward is enough, as every earlier root is already used. The tolerance is
    // absolute up to magnitude 1 and relative above it: 1e-9 for a root of size 0.5, 2e-9 for one
    // of size 2.
    for (std::size_t j = i + 1; j < roots.size() && partner == roots.size(); ++j)
      if (!used[j] && std::abs(roots[j] - std::conj(roots[i])) <= pairing_tolerance * std::max(1.0L, std::abs(roots[i])))
        partner = j;
    // The list of rows leads from the root's position among the zeros or poles back to its line in
    // the text.
    if (partner == roots.size())
      return "line " + std::to_string(table.lines[rows[i]]) + ": a complex root without its conjugate";
    used[partner] = true;
    // The pair may be listed in either order; the member with the positive imaginary part is the
    // one kept.
    const root upper = roots[i].imag() > 0 ? roots[i] : roots[partner];
    entries.push_back({common::real6(upper.real()), common::real6(upper.imag())});
  }
  return std::nullopt;
}

result root_table(const csv_table& table) {
  std::vector<root> zeros, poles;
  // Each list runs parallel to its roots and is kept only so that an unpaired root can be reported
  // by line.
  std::vector<std::size_t> zero_rows, pole_rows;
  std::optional<long double> k;
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    const std::string& kind = table.rows[row][0];
    // Both numbers are read before the kind is looked at, so they must be valid in every row,
    // including the gain's im cell.
    const std::optional<long double> re = csv_number(table.rows[row][1]);
    const std::optional<long double> im = csv_number(table.rows[row][2]);
    if (!re) return result::failed(cell_place(table, row, 1) + "not a number");
    if (!im) return result::failed(cell_place(table, row, 2) + "not a number");
    if (kind == "z" || kind == "Z") {
      zeros.emplace_back(*re, *im);
      zero_rows.push_back(row);
    } else if (kind == "p" || kind == "P") {
      poles.emplace_back(*re, *im);
      pole_rows.push_back(row);
    } else if (kind == "k" || kind == "K") {
      // The optional tells a gain not yet seen from one given as 0, which has its own message
      // below.
      if (k) return result::failed(cell_place(table, row, 0) + "a second k");
      if (*im != 0) return result::failed(cell_place(table, row, 2) + "the gain k must be real");
      k = *re;
    } else {
      return result::failed(cell_place(table, row, 0) + "kind must be z, p or k");
    }
  }
  if (!k) return result::failed("the table has no k row");
  if (*k == 0) return result::failed("the gain k must not be 0");
  // Counted before pairing, so both members of a conjugate pair count towards the limit.
  if (zeros.size() > systems::max_roots || poles.size() > systems::max_roots)
    return result::failed("at most " + std::to_string(systems::max_roots) + " zeros and " +
                          std::to_string(systems::max_roots) + " poles are allowed");
  std::vector<common::complex> zero_entries, pole_entries;
  // Zeros and poles are paired separately; a zero never serves as the conjugate of a pole.
  if (const problem p = upper_members(table, zeros, zero_rows, zero_entries)) return result::failed(*p);
  if (const problem p = upper_members(table, poles, pole_rows, pole_entries)) return result::failed(*p);

  systems::tipo_ficha_filtro record = given_record();
  systems::quiet_system_steps steps;
  systems::make_root_system(steps, record, *k, zero_entries, pole_entries);
  if (steps.failure != systems::given_system_failure::none || !record.ok) return result::failed(failure_text(steps));
  return record;
}

}  // namespace

// Parsing errors come back as they are; a table that parses but has none of the three headers is
// refused with the list of accepted ones.
outcome<systems::tipo_ficha_filtro> read_system_table(std::string_view text) {
  const outcome<csv_table> parsed = parse_csv(text);
  if (!parsed.ok()) return result::failed(parsed.error);
  const csv_table& table = *parsed.value;
  if (has_columns(table, {"b", "a"})) return coefficient_table(table);
  if (has_columns(table, {"kind", "re", "im"})) return root_table(table);
  if (has_columns(table, {"b0", "b1", "b2", "a0", "a1", "a2"})) return section_table(table);
  return result::failed("a system table has the header b,a or kind,re,im or b0,b1,b2,a0,a1,a2");
}

std::string failure_text(const systems::quiet_system_steps& steps) {
  using systems::given_system_failure;
  switch (steps.failure) {
    case given_system_failure::null_denominator: return "the denominator cannot be null";
    case given_system_failure::not_causal: return "the given system is not causal (a[0] is 0)";
    case given_system_failure::null_numerator: return "the numerator cannot be null";
    case given_system_failure::poles_not_found:
      // The search code is added to the text for the two root searches only.
      return "the poles could not be computed (" + std::to_string(steps.search_code) + ")";
    case given_system_failure::zeros_not_found:
      return "the zeros could not be computed (" + std::to_string(steps.search_code) + ")";
    case given_system_failure::order_too_high: return "the order of the system is too high (n<=32)";
    case given_system_failure::unpaired_root: return "incorrect data: a complex root without its conjugate";
    case given_system_failure::unstable: return "the system is unstable";
    // No failure noted still leads to the general message below, since callers also come here when
    // the record is not ok.
    case given_system_failure::none: break;
  }
  return "the data are incorrect: no valid system";
}

}  // namespace convert
