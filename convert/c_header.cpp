/*
 * Builds the text of a C header from a system record: a heading, then constant arrays whose names
 * start with the given prefix. system_c_header gets the numbers for the chosen layout from
 * coefficients_of, roots_of or second_order_sections and joins the declarations made by the
 * helpers. All of them print their numbers through c_number, so one place sets the precision.
 * Nothing is written to disk here; the caller receives the text.
 */
#include "convert/c_header.h"

#include <cstdio>

#include "convert/second_order_sections.h"
#include "convert/system_arrays.h"

namespace convert {
namespace {

// 17 significant digits are enough to restore a double exactly. A value of 1 prints as "1" and
// becomes "1.0", while 1e+20 has its "e" and stays as it is.
std::string c_number(long double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.17Lg", value);
  std::string s = text;
  // A bare integer is written as a double literal.
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  return s;
}

// The declared size comes from the same container as the values, so the two cannot disagree.
template <class Values>
std::string c_array(const std::string& name, const Values& values) {
  std::string text = "static const double " + name + "[" + std::to_string(values.size()) + "] = {";
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + c_number(values[i]);
  return text + "};\n";
}

// Called once for each part over the same roots, so element i of the _re and _im arrays belongs to
// one root.
std::string root_part(const std::vector<std::complex<long double>>& roots, bool imaginary) {
  std::string text;
  for (std::size_t i = 0; i < roots.size(); ++i)
    text += (i ? ", " : "") + c_number(imaginary ? roots[i].imag() : roots[i].real());
  return text;
}

// An empty array is no C; a count of 0 and no array stand for it.
std::string root_arrays_text(const std::string& name, const std::vector<std::complex<long double>>& roots) {
  // The count is a macro and is written even when there are no roots, so a program can test it
  // before naming the arrays.
  std::string text = "#define " + name + "_count " + std::to_string(roots.size()) + "\n";
  if (roots.empty()) return text;
  const std::string size = "[" + std::to_string(roots.size()) + "]";
  text += "static const double " + name + "_re" + size + " = {" + root_part(roots, false) + "};\n";
  text += "static const double " + name + "_im" + size + " = {" + root_part(roots, true) + "};\n";
  return text;
}

}  // namespace

// "out/3-band.low.csv" loses its directory, then everything from the first dot, and "3-band"
// becomes "_3_band". A name such as ".csv" leaves nothing and gives "_".
std::string c_identifier(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view base = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
  base = base.substr(0, base.find('.'));
  std::string id;
  for (const char c : base) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    id += letter || (c >= '0' && c <= '9') ? c : '_';
  }
  if (id.empty() || (id[0] >= '0' && id[0] <= '9')) id.insert(0, "_");
  return id;
}

outcome<std::string> system_c_header(const systems::tipo_ficha_filtro& record, system_layout layout,
                                     std::string_view prefix) {
  const std::string p(prefix);
  std::string text = "/* H(z) of " + p + ", written by ondaria-convert. */\n#pragma once\n\n";
  switch (layout) {
    case system_layout::ba: {
      const coefficient_arrays c = coefficients_of(record);
      text += "/* H(z) = (b[0] + b[1] z^-1 + ...) / (a[0] + a[1] z^-1 + ...) */\n";
      return text + c_array(p + "_b", c.b) + c_array(p + "_a", c.a);
    }
    case system_layout::zpk: {
      const root_arrays r = roots_of(record);
      text += "/* H(z) = k (z - z0)(z - z1)... / ((z - p0)(z - p1)...) */\n";
      return text + root_arrays_text(p + "_zeros", r.zeros) + root_arrays_text(p + "_poles", r.poles) +
             "static const double " + p + "_k = " + c_number(r.k) + ";\n";
    }
    case system_layout::sos: {
      // The one layout that can be refused: the error of the factoring is passed on and no text is
      // returned.
      const auto sections = second_order_sections(record);
      if (!sections.ok()) return outcome<std::string>::failed(sections.error);
      text += "/* One section a row: b0, b1, b2, a0, a1, a2; H(z) is their product. */\n";
      text += "static const double " + p + "_sos[" + std::to_string(sections.value->size()) + "][6] = {\n";
      for (const section& s : *sections.value) {
        text += "  {";
        for (std::size_t i = 0; i < 6; ++i) text += (i ? ", " : "") + c_number(s[i]);
        text += "},\n";
      }
      return text + "};\n";
    }
  }
  // Each case above returns, so this is reached only by a layout value outside the three.
  return outcome<std::string>::failed("unknown layout");
}

}  // namespace convert
