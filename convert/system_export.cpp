/*
 * Renders a system record as CSV text, going through the coefficient arrays, the root arrays or
 * the second-order sections according to the layout. The headers written match those that
 * read_system_table recognises.
 */
#include "convert/system_export.h"

#include "convert/csv_table.h"
#include "convert/second_order_sections.h"
#include "convert/system_arrays.h"

namespace convert {

outcome<std::string> system_table(const systems::tipo_ficha_filtro& record, system_layout layout) {
  std::string text;
  switch (layout) {
    case system_layout::ba: {
      const coefficient_arrays c = coefficients_of(record);
      text = csv_row({"b", "a"});
      // The longer array sets the number of rows: with two b and three a, the third row is an
      // empty cell and a[2].
      for (std::size_t i = 0; i < std::max(c.b.size(), c.a.size()); ++i)
        text += csv_row({i < c.b.size() ? csv_value(c.b[i]) : "", i < c.a.size() ? csv_value(c.a[i]) : ""});
      return text;
    }
    case system_layout::zpk: {
      const root_arrays r = roots_of(record);
      text = csv_row({"kind", "re", "im"});
      for (const auto& z : r.zeros) text += csv_row({"z", csv_value(z.real()), csv_value(z.imag())});
      for (const auto& p : r.poles) text += csv_row({"p", csv_value(p.real()), csv_value(p.imag())});
      // The gain is one row with imaginary part 0, which the import requires.
      text += csv_row({"k", csv_value(r.k), csv_value(0)});
      return text;
    }
    case system_layout::sos: {
      const auto sections = second_order_sections(record);
      // Only this layout can refuse a valid record, so its error is passed on unchanged.
      if (!sections.ok()) return outcome<std::string>::failed(sections.error);
      text = csv_row({"b0", "b1", "b2", "a0", "a1", "a2"});
      for (const section& s : *sections.value)
        text += csv_row({csv_value(s[0]), csv_value(s[1]), csv_value(s[2]), csv_value(s[3]), csv_value(s[4]),
                         csv_value(s[5])});
      return text;
    }
  }
  return outcome<std::string>::failed("unknown layout");
}

}  // namespace convert
