// Shared by the IIR design tests: specifications as records, the response of a finished
// record computed independently of the design (systems/system_response.h), and a toolkit
// whose message windows are read off the screen while they wait for their key.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "support/headless_machine.h"
#include "systems/design/iir_types.h"
#include "systems/design/system_record.h"
#include "systems/design/system_response.h"
#include "ui/toolkit.h"

namespace iir_test {

constexpr long double pi = std::numbers::pi_v<long double>;

// A standard specification; edges in rad, -1 where unused.
struct filter_row {
  std::uint8_t tipo, aproximacion, datos;
  long double wp1, wp2, wa1, wa2;
  long double ap1, ap2, aa1, aa2;
  int n;
};

inline systems::tipo_ficha_filtro record_of(const filter_row& s) {
  systems::tipo_ficha_filtro r = systems::initial_system();
  r.tipo = s.tipo;
  r.aproximacion = s.aproximacion;
  r.datos = s.datos;
  // As the specification screen sets them: the normalised frequency from the stored edge.
  auto edge = [](common::real6& w, common::real6& f, long double value) {
    w = value;
    f = value < 0 ? value : static_cast<long double>(w) / (2 * pi);
  };
  edge(r.wp1, r.fp1, s.wp1);
  edge(r.wp2, r.fp2, s.wp2);
  edge(r.wa1, r.fa1, s.wa1);
  edge(r.wa2, r.fa2, s.wa2);
  r.ap1 = s.ap1;
  r.ap2 = s.ap2;
  r.aa1 = s.aa1;
  r.aa2 = s.aa2;
  r.n = static_cast<std::int16_t>(s.n);
  r.ok = 1;
  return r;
}

// The twelve specification fields hold the same bytes.
inline bool same_specification(const systems::tipo_ficha_filtro& a, const systems::tipo_ficha_filtro& b) {
  using r = systems::tipo_ficha_filtro;
  for (const auto field : {&r::wp1, &r::fp1, &r::ap1, &r::wp2, &r::fp2, &r::ap2, &r::wa1, &r::fa1, &r::aa1, &r::wa2,
                           &r::fa2, &r::aa2}) {
    if (!(a.*field == b.*field)) return false;
  }
  return true;
}

// -20 log10 |H(e^jw)| from the record's gain, zeros and poles.
inline long double attenuation_at(const systems::tipo_ficha_filtro& r, long double w) {
  return -20 * std::log10(common::c_modulus(systems::evaluate_zero_pole(r, w)));
}

// The monic expansion of a stored root list, c[i] multiplying z^-i, computed factor by
// factor in complex arithmetic (so it trusts no pairing of the list).
inline std::vector<common::xcomplex> expand(const std::array<common::complex, systems::max_roots>& roots,
                                            std::size_t count) {
  std::vector<common::xcomplex> c{{1, 0}};
  for (std::size_t k = 0; k < count; ++k) {
    const common::xcomplex root = common::widen(roots[k]);
    std::vector<common::xcomplex> next(c.size() + 1);
    for (std::size_t i = 0; i < c.size(); ++i) {
      next[i] = common::c_add(next[i], c[i]);
      next[i + 1] = common::c_sub(next[i + 1], common::c_mul(c[i], root));
    }
    c = next;
  }
  return c;
}

// A toolkit on a headless machine. Every message window that opens is read off the screen
// (its rows) while it waits for its key; a design that shows more messages than the script
// has keys for ends the program, which the test sees as an exception.
class DesignFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    hm.machine.keyboard.ctrl_alt_hook = [this] {
      for (int row = 19; row <= 23; ++row) shown += hm.row_text(row);
    };
  }

  // Expects at most `messages` message windows from what follows.
  void allow_messages(int messages) {
    std::string keys;
    for (int i = 0; i < messages; ++i) keys += "<CtrlAlt>x";
    hm.type(keys);
    shown.clear();
  }

  bool showed(const std::string& cp437_text) const { return shown.find(cp437_text) != std::string::npos; }

  test_support::HeadlessMachine hm;
  ui::Toolkit tk{hm.machine};
  systems::iir_edge_marks marks;
  std::string shown;  // code page 437 rows of every message window seen
};

}  // namespace iir_test
