// The IIR design on the system record: the classical examples, the order limits and their
// message, the flags it leaves, and specifications the arithmetic cannot take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "systems/design/iir_design.h"
#include "systems/design/iir_test_support.h"
#include "systems/design_steps.h"

namespace {

using common::operator""_cp;
using iir_test::attenuation_at;
using iir_test::pi;
using iir_test::record_of;
using iir_test::filter_row;
using systems::tipo_ficha_filtro;

constexpr std::uint8_t LP = systems::tipo_paso_bajo, BP = systems::tipo_paso_banda,
                       HP = systems::tipo_paso_alto, BS = systems::tipo_elimina_banda;
constexpr std::uint8_t BUTTER = systems::aprox_butterworth, CHEB = systems::aprox_chebychev,
                       INVCHEB = systems::aprox_chebychev_inverso, ELLIP = systems::aprox_eliptica;
constexpr std::uint8_t ORDER_PASS = systems::datos_orden_y_paso, BOTH = systems::datos_paso_y_atenuada,
                       ORDER_STOP = systems::datos_orden_y_atenuada;

class IirDesign : public iir_test::DesignFixture {
 protected:
  // Designs r expecting no message.
  void design(tipo_ficha_filtro& r) {
    allow_messages(0);
    systems::design_iir(tk, r, marks);
  }
  // Designs r expecting exactly one message.
  void design_refused(tipo_ficha_filtro& r) {
    allow_messages(1);
    systems::design_iir(tk, r, marks);
  }
};

long double largest_attenuation(const tipo_ficha_filtro& r, long double from, long double to) {
  long double a = -INFINITY;
  for (int i = 0; i <= 400; ++i) a = std::max(a, attenuation_at(r, from + (to - from) * i / 400));
  return a;
}
long double smallest_attenuation(const tipo_ficha_filtro& r, long double from, long double to) {
  long double a = INFINITY;
  for (int i = 0; i <= 400; ++i) a = std::min(a, attenuation_at(r, from + (to - from) * i / 400));
  return a;
}

bool same_roots(const tipo_ficha_filtro& a, const tipo_ficha_filtro& b) {
  return a.npolos == b.npolos && a.nceros == b.nceros && a.nnum == b.nnum && a.nden == b.nden &&
         std::memcmp(&a.polos, &b.polos, sizeof a.polos) == 0 && std::memcmp(&a.ceros, &b.ceros, sizeof a.ceros) == 0 &&
         std::memcmp(&a.num, &b.num, sizeof a.num) == 0 && std::memcmp(&a.den, &b.den, sizeof a.den) == 0 && a.K == b.K;
}

bool is_at(const common::complex& z, long double re) {
  return static_cast<long double>(z.R) == re && static_cast<long double>(z.I) == 0;
}

TEST_F(IirDesign, ButterworthLowPassFromBothBandsHasOrderTwelveAndOneDecibelAtItsEdge) {
  tipo_ficha_filtro r = record_of({LP, BUTTER, BOTH, 0.2L * pi, -1, 0.3L * pi, -1, 1, -1, 40, -1, -1});
  design(r);
  ASSERT_EQ(r.ok, 1);
  EXPECT_EQ(r.n, 12);
  EXPECT_NEAR(static_cast<double>(attenuation_at(r, 0.2L * pi)), 1.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(attenuation_at(r, 0)), 0.0, 1e-9);
  EXPECT_GE(attenuation_at(r, 0.3L * pi), 40);

  // One order less, with the same passband, misses the stopband: 12 is the smallest.
  tipo_ficha_filtro eleven = record_of({LP, BUTTER, ORDER_PASS, 0.2L * pi, -1, -1, -1, 1, -1, -1, -1, 11});
  design(eleven);
  ASSERT_EQ(eleven.ok, 1);
  EXPECT_LT(attenuation_at(eleven, 0.3L * pi), 40);
}

TEST_F(IirDesign, EllipticLowPassOfOrderFiveWithItsAttenuationZeros) {
  // Pre-warped edges 1 and 1.5.
  const long double wp1 = 2 * std::atan(1.0L), wa1 = 2 * std::atan(1.5L);
  tipo_ficha_filtro r = record_of({LP, ELLIP, BOTH, wp1, -1, wa1, -1, 1, -1, 40, -1, -1});
  design(r);
  ASSERT_EQ(r.ok, 1);
  EXPECT_EQ(r.n, 5);
  EXPECT_NEAR(static_cast<double>(largest_attenuation(r, 0, wp1)), 1.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(smallest_attenuation(r, 0, wp1)), 0.0, 1e-6);
  EXPECT_GE(smallest_attenuation(r, wa1, pi), 40);

  // Stored as w/2, so tan gives back the prototype frequency (the low-pass maps 1:1).
  ASSERT_EQ(r.nceros_at, 3);
  std::vector<long double> omega;
  for (std::size_t k = 0; k < r.nceros_at; ++k) omega.push_back(std::tan(static_cast<long double>(r.ceros_at[k])));
  std::sort(omega.begin(), omega.end());
  EXPECT_EQ(omega[0], 0);
  EXPECT_NEAR(static_cast<double>(omega[1]), 0.643, 5e-4);
  EXPECT_NEAR(static_cast<double>(omega[2]), 0.963, 5e-4);
  // Four zeros on the unit circle in the stopband, one at z = -1.
  ASSERT_EQ(r.nceros, 5);
  EXPECT_EQ(std::count_if(r.ceros.begin(), r.ceros.begin() + 5, [](const common::complex& z) { return is_at(z, -1); }), 1);
}

TEST_F(IirDesign, BandPassOfOrderFourEndsWithTwoZerosAtOneAndTwoAtMinusOne) {
  for (const std::uint8_t a : {BUTTER, CHEB}) {
    SCOPED_TRACE(int(a));
    tipo_ficha_filtro r = record_of({BP, a, ORDER_PASS, 0.3L * pi, 0.5L * pi, -1, -1, 3, -1, -1, -1, 4});
    design(r);
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(r.n, 4);
    ASSERT_EQ(r.npolos, 4);
    ASSERT_EQ(r.nceros, 4);
    const auto zeros = r.ceros.begin();
    EXPECT_EQ(std::count_if(zeros, zeros + 4, [](const common::complex& z) { return is_at(z, 1); }), 2);
    EXPECT_EQ(std::count_if(zeros, zeros + 4, [](const common::complex& z) { return is_at(z, -1); }), 2);
    EXPECT_NEAR(static_cast<double>(attenuation_at(r, 0.3L * pi)), 3.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(attenuation_at(r, 0.5L * pi)), 3.0, 1e-9);
  }
}

TEST_F(IirDesign, OrdersBeyondThirtyTwoAreRefusedAndLeaveTheSystemAsItWas) {
  struct row {
    const char* what;
    filter_row filter;
    bool accepted;
    int n;  // the order the record shows afterwards; 0: an estimate beyond the limit
  };
  const row rows[] = {
      {"high-pass 33", {HP, BUTTER, ORDER_PASS, 0.5L * pi, -1, -1, -1, 1, -1, -1, -1, 33}, false, 33},
      {"high-pass 32", {HP, BUTTER, ORDER_PASS, 0.5L * pi, -1, -1, -1, 1, -1, -1, -1, 32}, true, 32},
      {"low-pass 33", {LP, ELLIP, ORDER_PASS, 0.3L * pi, -1, 0.35L * pi, -1, 1, -1, -1, -1, 33}, false, 33},
      {"band-pass 34", {BP, BUTTER, ORDER_PASS, 0.3L * pi, 0.5L * pi, -1, -1, 1, -1, -1, -1, 34}, false, 34},
      {"band-pass 32", {BP, BUTTER, ORDER_PASS, 0.3L * pi, 0.5L * pi, -1, -1, 1, -1, -1, -1, 32}, true, 32},
      {"band-stop 34", {BS, INVCHEB, ORDER_STOP, -1, -1, 0.3L * pi, 0.5L * pi, -1, -1, 40, -1, 34}, false, 34},
      // Estimated beyond the limits.
      {"estimated low-pass", {LP, BUTTER, BOTH, 0.3L * pi, -1, 0.32L * pi, -1, 1, -1, 40, -1, -1}, false, 0},
      {"estimated band-pass", {BP, CHEB, BOTH, 0.3L * pi, 0.5L * pi, 0.297L * pi, 0.503L * pi, 0.1L, -1, 60, 60, -1}, false, 0},
  };
  for (const row& c : rows) {
    SCOPED_TRACE(c.what);
    // A record that already holds a design.
    tipo_ficha_filtro r = record_of({LP, BUTTER, ORDER_PASS, 0.4L * pi, -1, -1, -1, 1, -1, -1, -1, 3});
    design(r);
    ASSERT_EQ(r.ok, 1);
    const tipo_ficha_filtro earlier = r;
    const tipo_ficha_filtro specified = record_of(c.filter);
    r.tipo = specified.tipo;
    r.aproximacion = specified.aproximacion;
    r.datos = specified.datos;
    r.wp1 = specified.wp1, r.fp1 = specified.fp1, r.ap1 = specified.ap1, r.wp2 = specified.wp2, r.fp2 = specified.fp2;
    r.wa1 = specified.wa1, r.fa1 = specified.fa1, r.aa1 = specified.aa1, r.wa2 = specified.wa2, r.fa2 = specified.fa2;
    r.aa2 = specified.aa2;
    r.n = specified.n;

    if (c.accepted) {
      design(r);
      EXPECT_EQ(r.ok, 1);
      EXPECT_EQ(r.n, c.n);
      EXPECT_EQ(r.npolos, c.n);
      continue;
    }
    design_refused(r);
    EXPECT_EQ(r.ok, 0);
    EXPECT_TRUE(showed("Orden del sistema excesivo (n≤32)"_cp)) << shown;
    if (c.n > 0) {
      EXPECT_EQ(r.n, c.n);
    } else {
      EXPECT_GT(r.n, 32);
      if (systems::is_band_type(c.filter.tipo)) {
        EXPECT_EQ(r.n % 2, 0);
      }
    }
    EXPECT_TRUE(same_roots(r, earlier));
    EXPECT_EQ(r.nceros_at, earlier.nceros_at);
  }
}

TEST_F(IirDesign, TheUserEdgesAreKeptAfterEveryDesign) {
  const filter_row rows[] = {
      {LP, BUTTER, ORDER_PASS, 1, -1, -1, -1, 3, -1, -1, -1, 4},
      {BS, ELLIP, BOTH, 0.2L * pi, 0.8L * pi, 0.3L * pi, 0.6L * pi, 0.5L, -1, 50, -1, -1},
      {BP, CHEB, ORDER_STOP, 0.3L * pi, 0.4L * pi, 0.25L * pi, 0.5L * pi, -1, -1, 30, 35, 6},
      {HP, BUTTER, ORDER_PASS, 1, -1, -1, -1, 3, -1, -1, -1, 33},  // refused
  };
  for (const filter_row& s : rows) {
    tipo_ficha_filtro r = record_of(s);
    const tipo_ficha_filtro before = r;
    allow_messages(1);
    systems::design_iir(tk, r, marks);
    // wp1 shows the value typed, not tan(wp1 / 2); every edge and attenuation likewise.
    EXPECT_TRUE(iir_test::same_specification(r, before)) << int(s.tipo);
  }
  tipo_ficha_filtro r = record_of(rows[0]);
  design(r);
  EXPECT_EQ(static_cast<long double>(r.wp1), 1.0L);
  EXPECT_NEAR(static_cast<double>(r.fp1), 1 / (2 * 3.14159265358979), 1e-11);
}

// Band-pass, Chebychev, order and stopband given: the design meets the stopband attenuation
// of one edge exactly, the other at least; K is fixed at that edge (borde_inferior), which
// is also the one the listing marks (marca_borde).
TEST_F(IirDesign, BandPassFromTheStopbandIsExactAtTheEdgeThatDefinedIt) {
  for (int k = 0; k < 12; ++k) {
    const long double wa1 = (0.1L + 0.013L * k) * pi, wp1 = wa1 + 0.05L * pi, wp2 = wp1 + (0.1L + 0.01L * k) * pi,
                      wa2 = wp2 + 0.07L * pi;
    for (const auto& [aa1, aa2] : {std::pair{40.0L, 30.0L}, std::pair{30.0L, 40.0L}, std::pair{35.0L, 35.0L}}) {
      for (const std::uint8_t a : {BUTTER, CHEB}) {
        SCOPED_TRACE(::testing::Message() << "k " << k << " aa1 " << double(aa1) << " aa2 " << double(aa2) << " aprox " << int(a));
        tipo_ficha_filtro r = record_of({BP, a, ORDER_STOP, wp1, wp2, wa1, wa2, -1, -1, aa1, aa2, 8});
        design(r);
        ASSERT_EQ(r.ok, 1);
        const bool lower = marks.marca_borde == 1;
        const long double at_defining = attenuation_at(r, lower ? wa1 : wa2);
        const long double at_other = attenuation_at(r, lower ? wa2 : wa1);
        EXPECT_NEAR(static_cast<double>(at_defining), static_cast<double>(lower ? aa1 : aa2), 1e-7);
        EXPECT_GE(at_other, (lower ? aa2 : aa1) - 1e-7L);
        if (a == CHEB) {
          EXPECT_EQ(marks.borde_inferior, marks.marca_borde);
        }
      }
    }
  }
}

// Band-stop, Butterworth and inverse Chebychev, order and passband given: the smaller
// passband attenuation is met at both edges, and marca_borde names it.
TEST_F(IirDesign, BandStopFromThePassbandMeetsTheTighterEdge) {
  struct row {
    long double ap1, ap2;
    std::uint8_t marca;
  };
  const row rows[] = {{1, 3, 1}, {3, 1, 0}, {0.2L, 2.5L, 1}, {0.8L, 0.1L, 0}};
  for (const std::uint8_t a : {BUTTER, INVCHEB}) {
    for (const row& c : rows) {
      SCOPED_TRACE(::testing::Message() << int(a) << " " << double(c.ap1) << "/" << double(c.ap2));
      tipo_ficha_filtro r = record_of({BS, a, ORDER_PASS, 0.2L * pi, 0.7L * pi, 0.3L * pi, 0.5L * pi, c.ap1, c.ap2, -1, -1, 8});
      design(r);
      ASSERT_EQ(r.ok, 1);
      EXPECT_EQ(marks.marca_borde, c.marca);
      const long double tighter = std::min(c.ap1, c.ap2);
      EXPECT_NEAR(static_cast<double>(attenuation_at(r, 0.2L * pi)), static_cast<double>(tighter), 1e-7);
      EXPECT_NEAR(static_cast<double>(attenuation_at(r, 0.7L * pi)), static_cast<double>(tighter), 1e-7);
    }
  }
}

// Odd-order Chebychev: the prototype's attenuation zero at its centre is exactly 0, so the
// low-pass keeps it at 0, the high-pass leaves it out and the band-stop keeps it at 0, none
// of them with a stray one near pi.
TEST_F(IirDesign, OddChebychevAttenuationZeroAtTheCentreIsExact) {
  struct row {
    std::uint8_t tipo;
    filter_row filter;
    int count;
    bool has_zero_frequency;
  };
  const row rows[] = {
      {LP, {LP, CHEB, ORDER_PASS, 0.4L * pi, -1, -1, -1, 1, -1, -1, -1, 5}, 3, true},
      {LP, {LP, CHEB, ORDER_PASS, 0.3L * pi, -1, -1, -1, 0.2L, -1, -1, -1, 7}, 4, true},
      {HP, {HP, CHEB, ORDER_PASS, 0.4L * pi, -1, -1, -1, 1, -1, -1, -1, 5}, 2, false},
      {HP, {HP, CHEB, ORDER_PASS, 0.6L * pi, -1, -1, -1, 0.2L, -1, -1, -1, 7}, 3, false},
      {BS, {BS, CHEB, ORDER_PASS, 0.2L * pi, 0.7L * pi, -1, -1, 1, -1, -1, -1, 10}, 5, true},
      {BS, {BS, CHEB, ORDER_PASS, 0.3L * pi, 0.5L * pi, -1, -1, 0.5L, -1, -1, -1, 6}, 3, true},
      {BP, {BP, CHEB, ORDER_PASS, 0.3L * pi, 0.5L * pi, -1, -1, 1, -1, -1, -1, 10}, 5, false},
  };
  for (const row& c : rows) {
    SCOPED_TRACE(::testing::Message() << int(c.tipo) << " n " << c.filter.n);
    tipo_ficha_filtro r = record_of(c.filter);
    design(r);
    ASSERT_EQ(r.ok, 1);
    ASSERT_EQ(r.nceros_at, c.count);
    int exact_zeros = 0;
    for (std::size_t k = 0; k < r.nceros_at; ++k) {
      const long double half_w = r.ceros_at[k];
      if (r.ceros_at[k] == common::real6()) ++exact_zeros;
      EXPECT_LT(half_w, 0.49L * pi);
      EXPECT_NEAR(static_cast<double>(attenuation_at(r, 2 * half_w)), 0.0, 1e-6);
    }
    EXPECT_EQ(exact_zeros, c.has_zero_frequency ? 1 : 0);
  }
}

// High-pass: the prototype's zeros at infinity become zeros at z = 1 and none at z = -1.
TEST_F(IirDesign, HighPassHasItsZerosAtInfinityOnlyAtOne) {
  struct row {
    std::uint8_t aproximacion;
    int n, at_one;
  };
  const row rows[] = {{BUTTER, 5, 5}, {CHEB, 6, 6}, {INVCHEB, 5, 1}, {ELLIP, 5, 1}, {INVCHEB, 6, 0}};
  for (const row& c : rows) {
    SCOPED_TRACE(::testing::Message() << int(c.aproximacion) << " n " << c.n);
    tipo_ficha_filtro r = record_of({HP, c.aproximacion, ORDER_PASS, 0.5L * pi, -1, 0.4L * pi, -1, 1, -1, -1, -1, c.n});
    design(r);
    ASSERT_EQ(r.ok, 1);
    EXPECT_EQ(r.nceros, c.n);
    EXPECT_EQ(r.ncerosi, 0);
    const auto zeros = r.ceros.begin();
    const auto end = zeros + r.nceros;
    EXPECT_EQ(std::count_if(zeros, end, [](const common::complex& z) { return is_at(z, 1); }), c.at_one);
    EXPECT_EQ(std::count_if(zeros, end, [](const common::complex& z) { return static_cast<long double>(z.R) < 0 && static_cast<long double>(z.I) == 0; }), 0);
    EXPECT_NEAR(static_cast<double>(attenuation_at(r, 0.5L * pi)), 1.0, 1e-9);
  }
}

// Specifications that pass the validity check but that the arithmetic cannot take end with
// ok = 0, a message and no value that is not a number.
TEST_F(IirDesign, DegenerateSpecificationsEndWithAMessage) {
  const long double stored_pi = common::real6(pi);
  struct row {
    const char* what;
    filter_row filter;
    const char* message;  // UTF-8
  };
  const row rows[] = {
      // The poles round onto z = 1 when stored.
      {"edge far below the resolution", {LP, BUTTER, ORDER_PASS, 1e-30L, -1, -1, -1, 1, -1, -1, -1, 4}, "El sistema es inestable"},
      // Edges one unit apart: no order reaches the stopband.
      {"edges that touch", {LP, BUTTER, BOTH, 1, -1, 1.0000000001L, -1, 1, -1, 40, -1, -1}, "Orden del sistema excesivo (n≤32)"},
      // The elliptic modulus chain overflows even the extended range.
      {"elliptic beyond range", {LP, ELLIP, ORDER_PASS, 1e-30L, -1, stored_pi, -1, 1, -1, -1, -1, 32}, "Especificaciones del filtro incorrectas"},
      // Not an IIR specification at all: a multiband type, a system given by its zeros.
      {"multiband", {systems::tipo_multibanda, BUTTER, BOTH, 1, -1, 2, -1, 1, -1, 40, -1, -1}, "Especificaciones del filtro incorrectas"},
      {"zeros and poles", {LP, BUTTER, systems::datos_ceros_y_polos, 1, -1, 2, -1, 1, -1, 40, -1, 4}, "Especificaciones del filtro incorrectas"},
  };
  for (const row& c : rows) {
    SCOPED_TRACE(c.what);
    tipo_ficha_filtro r = record_of(c.filter);
    design_refused(r);
    EXPECT_EQ(r.ok, 0);
    EXPECT_TRUE(showed(common::utf8_to_cp437(c.message))) << shown;
    EXPECT_TRUE(std::isfinite(static_cast<long double>(r.K)));
    for (std::size_t i = 0; i < r.npolos; ++i) {
      EXPECT_TRUE(std::isfinite(static_cast<long double>(r.polos[i].R)));
    }
  }
}

// Edges at half the sampling rate are allowed for some bands and still give a design.
TEST_F(IirDesign, EdgesAtPiStillDesign) {
  const long double stored_pi = common::real6(pi);
  const filter_row rows[] = {
      {BP, BUTTER, BOTH, 1, 2, 0.5L, stored_pi, 1, -1, 40, 30, -1},
      {BP, CHEB, BOTH, 1, 2, 0.5L, stored_pi, 1, -1, 30, 40, -1},
      {BP, ELLIP, BOTH, 1, 2, 0.5L, stored_pi, 1, -1, 40, -1, -1},
      {BS, BUTTER, BOTH, 1, stored_pi, 1.5L, 2, 1, 0.5L, 40, -1, -1},
      {BS, INVCHEB, BOTH, 1, stored_pi, 1.5L, 2, 1, 2, 40, -1, -1},
  };
  for (const filter_row& s : rows) {
    SCOPED_TRACE(::testing::Message() << int(s.tipo) << " " << int(s.aproximacion));
    tipo_ficha_filtro r = record_of(s);
    design(r);
    ASSERT_EQ(r.ok, 1);
    if (s.tipo == BP) {
      EXPECT_NEAR(static_cast<double>(attenuation_at(r, 1)), 1.0, 1e-7);
      EXPECT_GE(attenuation_at(r, 0.5L), s.aa1 - 1e-7L);
      EXPECT_GE(attenuation_at(r, stored_pi), 30 - 1e-7L);
    } else {
      EXPECT_LE(attenuation_at(r, 1), 1 + 1e-7L);
      EXPECT_LE(attenuation_at(r, stored_pi), s.ap2 + 1e-7L);
      EXPECT_GE(smallest_attenuation(r, 1.5L, 2), 40 - 1e-7L);
    }
  }
}

}  // namespace
