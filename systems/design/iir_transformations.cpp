#include "systems/design/iir_transformations.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace systems {
namespace {

using common::xcomplex;

// The roots of s^2 - p s + Omega_0^2 = 0, r1 = (p + sqrt(p^2 - 4 Omega_0^2)) / 2 (principal
// root) and r2 = p - r1, each complex one followed by its conjugate. With p in the left
// half-plane p + sqrt(...) cancels, so the larger root is formed as (p - sqrt(...)) / 2 and
// the smaller as Omega_0^2 over it: the same two roots without the loss of digits. A real p
// gives two real roots or an exact conjugate pair p/2 +- j sqrt(4 Omega_0^2 - p^2) / 2.
void band_roots(xcomplex p, long double centre, std::vector<xcomplex>& out) {
  const long double square = centre * centre;
  const xcomplex discriminant = common::c_sub(common::c_square(p), {4 * square, 0});
  if (p.I == 0 && discriminant.R < 0) {
    const xcomplex r1{p.R / 2, std::sqrt(-discriminant.R) / 2};
    out.push_back(r1);
    out.push_back(common::c_conj(r1));
    return;
  }
  const xcomplex larger = common::c_scale(common::c_sub(p, common::c_sqrt(discriminant)), 0.5L);
  if (p.I == 0) {
    out.push_back({square / larger.R, 0});
    out.push_back({larger.R, 0});
    return;
  }
  const xcomplex smaller = common::c_div({square, 0}, larger);
  out.push_back(smaller);
  out.push_back(common::c_conj(smaller));
  out.push_back(larger);
  out.push_back(common::c_conj(larger));
}

// The band-pass image of the frequency w: (w + sqrt(w^2 + 4 Omega_0^2)) / 2.
long double band_frequency(long double w, long double centre) {
  return (w + std::sqrt(w * w + 4 * centre * centre)) / 2;
}

// Calls each(root) for every root, once per conjugate pair (at its first member).
template <class Each>
void for_each_pair_leader(const std::vector<xcomplex>& roots, Each each) {
  for (std::size_t i = 0; i < roots.size(); ++i) {
    each(roots[i]);
    if (roots[i].I != 0) ++i;  // its conjugate follows
  }
}

analog_system band_transform(const analog_system& prototype, long double centre, bool stop) {
  analog_system s;
  auto source = [stop](xcomplex p) { return stop ? common::c_reciprocal(p) : p; };
  for_each_pair_leader(prototype.poles, [&](xcomplex p) { band_roots(source(p), centre, s.poles); });
  for (const xcomplex& zero : prototype.zeros) {
    const long double w = stop ? 1 / zero.I : zero.I;
    const long double image = band_frequency(w, centre);
    s.zeros.push_back({0, image});
    s.zeros.push_back({0, -image});
  }
  for (int i = 0; i < prototype.zeros_at_infinity; ++i) {
    if (stop) {
      s.zeros.push_back({0, centre});
      s.zeros.push_back({0, -centre});
    } else {
      s.zeros.push_back({0, 0});
    }
  }
  s.zeros_at_infinity = stop ? 0 : prototype.zeros_at_infinity;
  for (const long double w : prototype.attenuation_zeros) {
    if (stop && w == 0) {
      s.attenuation_zeros.push_back(0);
      continue;
    }
    s.attenuation_zeros.push_back(std::fabs(band_frequency(stop ? 1 / w : w, centre)));
  }
  return s;
}

}  // namespace

analog_system to_low_pass(analog_system prototype) {
  std::erase_if(prototype.attenuation_zeros, [](long double w) { return w < 0; });
  return prototype;
}

analog_system to_high_pass(const analog_system& prototype) {
  analog_system s;
  for (const xcomplex& p : prototype.poles) s.poles.push_back(common::c_reciprocal(p));
  for (const xcomplex& z : prototype.zeros) s.zeros.push_back(common::c_reciprocal(z));
  s.zeros.insert(s.zeros.end(), static_cast<std::size_t>(prototype.zeros_at_infinity), xcomplex{0, 0});
  s.zeros_at_infinity = 0;  // they are the zeros at the origin now
  for (const long double w : prototype.attenuation_zeros) {
    if (w > 0) s.attenuation_zeros.push_back(1 / w);
  }
  return s;
}

analog_system to_band_pass(const analog_system& prototype, long double centre) {
  return band_transform(prototype, centre, false);
}

analog_system to_band_stop(const analog_system& prototype, long double centre) {
  return band_transform(prototype, centre, true);
}

analog_system transform_prototype(std::uint8_t tipo, analog_system prototype, long double centre) {
  switch (tipo) {
    case tipo_paso_banda: return to_band_pass(prototype, centre);
    case tipo_paso_alto: return to_high_pass(prototype);
    case tipo_elimina_banda: return to_band_stop(prototype, centre);
    default: return to_low_pass(std::move(prototype));
  }
}

}  // namespace systems
