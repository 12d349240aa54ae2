// Value types of the IIR design pipeline. Every stage is a plain function from some of these
// to another; nothing here touches the system record except `specification_of`.
//
// Frequencies: `w` is a digital edge in rad (0..pi) as the user gave it; `Omega` an analog
// frequency after pre-warping (Omega = tan(w / 2)). Attenuations are in dB.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "common/complex.h"
#include "common/extended_bits.h"
#include "systems/design/system_record.h"

namespace systems {

// What a stage reports; the command turns it into its message window.
enum class iir_status {
  ok,
  order_too_high,  // a prototype beyond 32 (low-pass, high-pass) or 16 (band types)
  degenerate,      // a value the arithmetic cannot take (an edge at pi, an overflow)
};

// The specification fields a design reads, widened to extended precision.
struct iir_specification {
  std::uint8_t tipo = tipo_paso_bajo;
  std::uint8_t aproximacion = aprox_butterworth;
  std::uint8_t datos = datos_paso_y_atenuada;
  long double wp1 = -1, wp2 = -1, wa1 = -1, wa2 = -1;
  long double ap1 = -1, ap2 = -1, aa1 = -1, aa2 = -1;
  int n = -1;  // the order given (datos 0 and 2); the full order, not the prototype's
};

iir_specification specification_of(const tipo_ficha_filtro& record);

// A standard type with an IIR approximation, given in one of the three IIR ways.
constexpr bool is_iir_specification(const iir_specification& s) {
  return is_standard_type(s.tipo) && s.aproximacion <= aprox_eliptica && s.datos <= datos_orden_y_atenuada;
}

constexpr bool is_band_type(std::uint8_t tipo) {
  return tipo == tipo_paso_banda || tipo == tipo_elimina_banda;
}
// The passband edges take part in the design (pre-warped, mapped): given with the order,
// given with the stopband, or needed by the approximation (Chebychev, elliptic).
constexpr bool passband_used(const iir_specification& s) {
  return s.datos == datos_orden_y_paso || s.datos == datos_paso_y_atenuada ||
         s.aproximacion == aprox_chebychev || s.aproximacion == aprox_eliptica;
}
constexpr bool stopband_used(const iir_specification& s) {
  return s.datos == datos_paso_y_atenuada || s.datos == datos_orden_y_atenuada ||
         s.aproximacion == aprox_chebychev_inverso || s.aproximacion == aprox_eliptica;
}
// The approximations fix their free constant from the passband attenuation when it is
// given, from the stopband attenuation otherwise.
constexpr bool passband_given(const iir_specification& s) {
  return s.datos == datos_orden_y_paso || s.datos == datos_paso_y_atenuada;
}

// The four band edges of a design after pre-warping (Omega), or as given (w) where noted.
struct band_edges {
  long double p1 = -1, p2 = -1, a1 = -1, a2 = -1;
};

enum class edge_name : std::uint8_t { p1, p2, a1, a2 };

constexpr long double edge_value(const band_edges& e, edge_name which) {
  switch (which) {
    case edge_name::p1: return e.p1;
    case edge_name::p2: return e.p2;
    case edge_name::a1: return e.a1;
    case edge_name::a2: return e.a2;
  }
  return e.p1;
}

// The two flags a design leaves for the listings (both outlive the design that set them).
struct iir_edge_marks {
  // Which attenuation finally defined a band-pass (Butterworth, Chebychev, stopband given)
  // or band-stop (Butterworth, inverse Chebychev, passband given) design: 1 the lower
  // edge's (aa1 or ap1), 0 the upper edge's.
  std::uint8_t marca_borde = 0;
  // 1 when the lower edge of the geometrically mapped band was the more restrictive one.
  std::uint8_t borde_inferior = 0;
};

// An analog system in the s-plane without its gain: conjugate pairs adjacent, real roots
// with an imaginary part of exactly 0. Zeros at infinity are only counted. Attenuation
// zeros are the frequencies Omega of 0 dB; a prototype's may be negative (the mirror image
// of a positive one).
//
// The pairs of a Butterworth circle can be left unformed (`circle`) where nothing but their
// z-plane images is stored (a low-pass design): they come before `poles` in the order.
struct pole_circle {
  long double radius = 0;
  int n = 0;  // pairs at pole_angle(i, n), i = 1 .. n / 2
};
struct analog_system {
  std::vector<common::xcomplex> poles;
  std::vector<common::xcomplex> zeros;
  int zeros_at_infinity = 0;  // `ncerosi` of the design
  std::vector<long double> attenuation_zeros;
  std::optional<pole_circle> circle;
};

// The z-plane system a design ends with, before its coefficients and gain: zeros at
// infinity have become zeros at z = -1, attenuation zeros are kept as w / 2.
struct digital_system {
  std::vector<common::xcomplex> poles;
  std::vector<common::xcomplex> zeros;
  std::vector<long double> attenuation_zeros;
};

// std::isfinite(v), read from the bits of the x87 format where long double is that format:
// the FPU load the test would otherwise need is slow. Not finite: an exponent of all ones,
// and an unnormal (integer bit clear under a non-zero exponent), which the FPU refuses as
// an operand.
inline bool is_finite_value(const long double& v) {
  if constexpr (common::extended_is_x87) {
    const common::extended_parts p = common::parts_of(v);
    const unsigned exponent = p.sign_and_exponent & 0x7FFFu;
    return exponent != 0x7FFFu && (exponent == 0 || (p.significand >> 63) != 0);
  } else {
    return std::isfinite(v);
  }
}

// Every root and every attenuation zero is a finite number: what a stage checks before
// handing its result on, so that no infinity or NaN reaches the record.
inline bool all_finite(const std::vector<common::xcomplex>& roots) {
  return std::all_of(roots.begin(), roots.end(),
                     [](const common::xcomplex& z) { return is_finite_value(z.R) && is_finite_value(z.I); });
}
inline bool all_finite(const std::vector<long double>& values) {
  return std::all_of(values.begin(), values.end(), [](const long double& v) { return is_finite_value(v); });
}
// The pairs of a circle are finite exactly when its radius is (no cosine or sine is 0).
inline bool all_finite(const analog_system& s) {
  return all_finite(s.poles) && all_finite(s.zeros) && all_finite(s.attenuation_zeros) &&
         (!s.circle || is_finite_value(s.circle->radius));
}
inline bool all_finite(const digital_system& s) {
  return all_finite(s.poles) && all_finite(s.zeros) && all_finite(s.attenuation_zeros);
}

}  // namespace systems
