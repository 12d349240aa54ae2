// Properties every IIR design must have, over designs of every standard type, approximation
// and way of giving the specification: the response meets the specification and meets it
// exactly at the edge that defined it, 0 dB is never exceeded and is reached at every
// attenuation zero, the poles lie inside the unit circle, and the two forms of the record
// agree. The response is computed from the record alone, not by the design's own code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "systems/design/iir_design.h"
#include "systems/design/iir_test_support.h"
#include "systems/design_steps.h"

namespace {

using iir_test::pi;
using iir_test::filter_row;
using systems::tipo_ficha_filtro;

constexpr long double edge_tolerance_db = 1e-7L;
constexpr long double band_tolerance_db = 1e-7L;
constexpr int samples_per_band = 64;

// One filter shape per row: edges, attenuations and the order used where it is given.
struct geometry {
  const char* name;
  std::uint8_t tipo;
  long double wp1, wp2, wa1, wa2;  // fractions of pi
  long double ap1, ap2, aa1, aa2;
  int n;
};

const geometry geometries[] = {
    {"low-pass", systems::tipo_paso_bajo, 0.3L, -1, 0.4L, -1, 1, -1, 40, -1, 6},
    {"narrow odd low-pass", systems::tipo_paso_bajo, 0.05L, -1, 0.08L, -1, 0.5L, -1, 60, -1, 9},
    {"odd high-pass", systems::tipo_paso_alto, 0.45L, -1, 0.3L, -1, 1, -1, 40, -1, 5},
    {"high-pass near pi", systems::tipo_paso_alto, 0.8L, -1, 0.7L, -1, 0.1L, -1, 50, -1, 8},
    {"band-pass, lower stopband harder", systems::tipo_paso_banda, 0.3L, 0.5L, 0.2L, 0.65L, 1, -1, 40, 30, 8},
    {"narrow band-pass, upper harder", systems::tipo_paso_banda, 0.15L, 0.2L, 0.1L, 0.3L, 0.5L, -1, 30, 45, 10},
    {"band-stop, upper passband tighter", systems::tipo_elimina_banda, 0.2L, 0.65L, 0.3L, 0.5L, 1, 0.5L, 40, -1, 8},
    {"band-stop, lower passband tighter", systems::tipo_elimina_banda, 0.4L, 0.7L, 0.45L, 0.6L, 0.2L, 0.8L, 30, -1, 6},
};

struct design_case {
  const geometry* shape;
  std::uint8_t aproximacion, datos;
  std::string label() const {
    return std::string(shape->name) + ", aproximacion " + std::to_string(aproximacion) + ", datos " +
           std::to_string(datos);
  }
};

std::vector<design_case> all_cases() {
  std::vector<design_case> cases;
  for (const geometry& g : geometries)
    for (std::uint8_t a = 0; a <= 3; ++a)
      for (std::uint8_t d = 0; d <= 2; ++d) cases.push_back({&g, a, d});
  return cases;
}

// The record as the specification screen leaves it: the fields the codes do not use are
// undefined.
tipo_ficha_filtro specified(const design_case& c) {
  const geometry& g = *c.shape;
  auto rad = [](long double fraction) { return fraction < 0 ? fraction : fraction * pi; };
  tipo_ficha_filtro r = iir_test::record_of(filter_row{g.tipo, c.aproximacion, c.datos, rad(g.wp1), rad(g.wp2),
                                                     rad(g.wa1), rad(g.wa2), g.ap1, g.ap2, g.aa1, g.aa2, g.n});
  systems::clear_unused_specification(r);
  return r;
}

bool defined(const common::real6& field) { return static_cast<long double>(field) >= 0; }

// An interval of frequencies and the attenuation bound that holds over it.
struct band {
  long double from, to, alpha;
};

// Passbands (bound from above) when the passband attenuation is given, stopbands (bound from
// below) when the stopband attenuation is given. A band-pass uses aa2 for its upper
// stopband and a band-stop ap2 for its upper passband where they are defined; ap1 and aa1
// otherwise.
std::vector<band> passbands(const tipo_ficha_filtro& r) {
  if (r.datos == systems::datos_orden_y_atenuada) return {};
  const long double ap1 = r.ap1, ap2 = defined(r.ap2) ? static_cast<long double>(r.ap2) : ap1;
  switch (r.tipo) {
    case systems::tipo_paso_bajo: return {{0, r.wp1, ap1}};
    case systems::tipo_paso_alto: return {{r.wp1, pi, ap1}};
    case systems::tipo_paso_banda: return {{r.wp1, r.wp2, ap1}};
    default: return {{0, r.wp1, ap1}, {r.wp2, pi, ap2}};
  }
}

std::vector<band> stopbands(const tipo_ficha_filtro& r) {
  if (r.datos == systems::datos_orden_y_paso) return {};
  const long double aa1 = r.aa1, aa2 = defined(r.aa2) ? static_cast<long double>(r.aa2) : aa1;
  switch (r.tipo) {
    case systems::tipo_paso_bajo: return {{r.wa1, pi, aa1}};
    case systems::tipo_paso_alto: return {{0, r.wa1, aa1}};
    case systems::tipo_paso_banda: return {{0, r.wa1, aa1}, {r.wa2, pi, aa2}};
    default: return {{r.wa1, r.wa2, aa1}};
  }
}

template <class Each>
void sample(const band& b, Each each) {
  for (int i = 0; i <= samples_per_band; ++i) each(b.from + (b.to - b.from) * i / samples_per_band);
}

// The smallest distance between the attenuation at an edge of the defining band and an
// attenuation given for that band: the gain K is fixed there, so one of them is exact.
long double defining_edge_miss(const tipo_ficha_filtro& r) {
  const std::vector<band> bands = r.datos == systems::datos_orden_y_atenuada ? stopbands(r) : passbands(r);
  std::vector<long double> edges, alphas;
  for (const band& b : bands) {
    for (const long double w : {b.from, b.to})
      if (w > 0 && w < pi) edges.push_back(w);
    alphas.push_back(b.alpha);
  }
  long double miss = INFINITY;
  for (const long double w : edges)
    for (const long double alpha : alphas) miss = std::min(miss, std::fabs(iir_test::attenuation_at(r, w) - alpha));
  return miss;
}

class IirDesignProperties : public iir_test::DesignFixture {};

TEST_F(IirDesignProperties, EveryDesignMeetsItsSpecificationExactlyAtTheDefiningEdge) {
  for (const design_case& c : all_cases()) {
    SCOPED_TRACE(c.label());
    tipo_ficha_filtro r = specified(c);
    const tipo_ficha_filtro before = r;
    allow_messages(0);
    systems::design_iir(tk, r, marks);
    ASSERT_EQ(r.ok, 1);

    if (c.datos != systems::datos_paso_y_atenuada) {
      EXPECT_EQ(static_cast<int>(r.n), c.shape->n);
    }
    EXPECT_GT(static_cast<int>(r.n), 0);
    EXPECT_EQ(r.npolos, r.n);
    EXPECT_EQ(r.nceros, r.n);
    EXPECT_EQ(r.ncerosi, 0);

    EXPECT_LT(defining_edge_miss(r), edge_tolerance_db);
    for (const band& b : passbands(r))
      sample(b, [&](long double w) { EXPECT_LE(iir_test::attenuation_at(r, w), b.alpha + band_tolerance_db) << w; });
    for (const band& b : stopbands(r))
      sample(b, [&](long double w) { EXPECT_GE(iir_test::attenuation_at(r, w), b.alpha - band_tolerance_db) << w; });

    // The specification's edges are the user's again.
    EXPECT_TRUE(iir_test::same_specification(r, before));
  }
}

TEST_F(IirDesignProperties, GainNeverPassesZeroDecibelsAndReachesItAtEveryAttenuationZero) {
  for (const design_case& c : all_cases()) {
    SCOPED_TRACE(c.label());
    tipo_ficha_filtro r = specified(c);
    allow_messages(0);
    systems::design_iir(tk, r, marks);
    ASSERT_EQ(r.ok, 1);
    for (int i = 0; i <= 1024; ++i) {
      const long double w = pi * i / 1024;
      EXPECT_GE(iir_test::attenuation_at(r, w), -band_tolerance_db) << w;
    }
    ASSERT_LE(r.nceros_at, r.n);
    for (std::size_t k = 0; k < r.nceros_at; ++k) {
      const long double half_w = r.ceros_at[k];
      EXPECT_GE(half_w, 0);
      EXPECT_LE(half_w, pi / 2);
      EXPECT_NEAR(static_cast<double>(iir_test::attenuation_at(r, 2 * half_w)), 0.0, 1e-6) << half_w;
    }
  }
}

TEST_F(IirDesignProperties, PolesInsideTheCircleInExactPairsAndRootsRebuildTheCoefficients) {
  for (const design_case& d : all_cases()) {
    SCOPED_TRACE(d.label());
    tipo_ficha_filtro r = specified(d);
    allow_messages(0);
    systems::design_iir(tk, r, marks);
    ASSERT_EQ(r.ok, 1);

    for (std::size_t i = 0; i < r.npolos; ++i) EXPECT_LT(common::c_modulus(common::widen(r.polos[i])), 1.0L) << i;
    for (const auto& [roots, count] : {std::pair{&r.polos, r.npolos}, std::pair{&r.ceros, r.nceros}}) {
      for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<long double>((*roots)[i].I) == 0) continue;
        ASSERT_LT(i + 1, count);
        EXPECT_TRUE((*roots)[i + 1].R == (*roots)[i].R) << i;
        EXPECT_EQ(static_cast<long double>((*roots)[i + 1].I), -static_cast<long double>((*roots)[i].I)) << i;
        ++i;
      }
    }

    ASSERT_EQ(r.nnum, r.nceros);
    ASSERT_EQ(r.nden, r.npolos);
    const auto num = iir_test::expand(r.ceros, r.nceros);
    const auto den = iir_test::expand(r.polos, r.npolos);
    auto scale = [](const std::vector<common::xcomplex>& c) {
      long double s = 1;
      for (const auto& x : c) s = std::max(s, common::c_modulus(x));
      return s;
    };
    for (std::size_t i = 0; i <= r.nnum; ++i) {
      EXPECT_NEAR(static_cast<double>(r.num[i]), static_cast<double>(num[i].R), 1e-10 * scale(num)) << i;
      EXPECT_NEAR(static_cast<double>(num[i].I), 0.0, 1e-10 * scale(num)) << i;
    }
    for (std::size_t i = 0; i <= r.nden; ++i) {
      EXPECT_NEAR(static_cast<double>(r.den[i]), static_cast<double>(den[i].R), 1e-10 * scale(den)) << i;
    }
  }
}

}  // namespace
