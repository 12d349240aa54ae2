// Shared by the FIR tests: specifications as records, the response of a finished record
// computed from its coefficients, and a toolkit whose message windows are read off the
// screen, in order, while they wait for their key.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "support/headless_machine.h"
#include "systems/design/system_record.h"
#include "systems/design/system_response.h"
#include "ui/toolkit.h"

namespace fir_test {

constexpr long double two_pi = 2 * std::numbers::pi_v<long double>;

// A band of a multiband, Hilbert or differentiator table.
struct band_row {
  bool pass;
  long double low, high;  // normalised frequency
  long double alpha;      // dB
};

// A design that passed the validity check: datos 5, aproximacion 4, ok set, the edges given
// as normalised frequencies with their pulsations beside them.
inline systems::tipo_ficha_filtro fir_record(std::uint8_t tipo, int length) {
  systems::tipo_ficha_filtro r = systems::initial_system();
  r.tipo = tipo;
  r.aproximacion = systems::aprox_fir;
  r.datos = systems::datos_fir;
  r.n = static_cast<std::int16_t>(length - 1);
  r.ok = 1;
  return r;
}

inline void set_edge(common::real6& w, common::real6& f, long double value) {
  f = value;
  w = value * two_pi;
}

// Standard types; -1 for the fields the type does not use.
struct standard_row {
  std::uint8_t tipo;
  int length;
  long double fp1, fp2, fa1, fa2;
  long double ap1, ap2, aa1, aa2;
};

inline systems::tipo_ficha_filtro standard_record(const standard_row& s) {
  systems::tipo_ficha_filtro r = fir_record(s.tipo, s.length);
  set_edge(r.wp1, r.fp1, s.fp1);
  set_edge(r.wp2, r.fp2, s.fp2);
  set_edge(r.wa1, r.fa1, s.fa1);
  set_edge(r.wa2, r.fa2, s.fa2);
  r.ap1 = s.ap1;
  r.ap2 = s.ap2;
  r.aa1 = s.aa1;
  r.aa2 = s.aa2;
  return r;
}

inline systems::tipo_ficha_filtro band_record(std::uint8_t tipo, int length,
                                              std::initializer_list<band_row> bands) {
  systems::tipo_ficha_filtro r = fir_record(tipo, length);
  for (const band_row& b : bands) {
    systems::tipo_banda& t = r.bandesp[r.n_bandas++];
    t.kind = b.pass ? 0 : 1;
    set_edge(t.wci, t.fci, b.low);
    set_edge(t.wcs, t.fcs, b.high);
    t.a = b.alpha;
  }
  return r;
}

// |H| at normalised frequency f from K and the coefficients.
inline long double magnitude_at(const systems::tipo_ficha_filtro& r, long double f) {
  return common::c_modulus(systems::evaluate_coefficients(r, two_pi * f));
}

// The message windows a design shows, each as the text of its middle row (code page 437,
// blanks trimmed), read while it waits for its key. More messages than allowed end the
// program, which the test sees as an exception.
class MessageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    hm.machine.keyboard.ctrl_alt_hook = [this] {
      const std::string row = hm.row_text(21);
      const std::string margin(" \0\xB3", 3);  // blanks, empty cells and the frame's sides
      const std::size_t first = row.find_first_not_of(margin);
      const std::size_t last = row.find_last_not_of(margin);
      messages.push_back(first == std::string::npos ? "" : row.substr(first, last - first + 1));
    };
    allow_messages(0);
  }

  void allow_messages(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += "<CtrlAlt>x";
    hm.type(keys);
    messages.clear();
  }

  static std::string cp(const char* utf8) { return common::utf8_to_cp437(utf8); }

  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
  std::vector<std::string> messages;
};

}  // namespace fir_test
