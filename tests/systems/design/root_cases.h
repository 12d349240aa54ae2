// Shared by the polynomial and root tests: polynomials and root sets built from short lists,
// random root sets with their conjugates adjacent, and a record holding given roots.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <vector>

#include "common/complex.h"
#include "systems/design/polynomial.h"
#include "systems/design/system_record.h"

namespace root_cases {

using common::xcomplex;

inline systems::polynomial poly(std::initializer_list<long double> c) {
  systems::polynomial p;
  p.degree = c.size() - 1;
  std::copy(c.begin(), c.end(), p.c.begin());
  return p;
}

// The largest coefficient difference, relative to the largest coefficient of want.
inline long double relative_error(const systems::polynomial& got, const systems::polynomial& want) {
  long double scale = 0, error = 0;
  for (std::size_t i = 0; i <= want.degree; ++i) scale = std::max(scale, std::fabs(want.c[i]));
  for (std::size_t i = 0; i <= std::max(got.degree, want.degree); ++i)
    error = std::max(error, std::fabs(got.c[i] - want.c[i]));
  return error / scale;
}

// `count` roots (a pair counts two) of moduli 0.2 to 1.5, about a third of them real; the
// values are rounded to 6-byte reals so that a record can hold them exactly.
inline std::vector<xcomplex> random_roots(std::mt19937& rng, std::size_t count) {
  std::uniform_real_distribution<double> modulus(0.2, 1.5), angle(0.05, 3.09), coin(0, 1);
  std::vector<xcomplex> roots;
  while (roots.size() < count) {
    const long double m = modulus(rng);
    if (roots.size() + 1 == count || coin(rng) < 0.33) {
      roots.push_back({common::round_to_real6(coin(rng) < 0.5 ? m : -m), 0});
      continue;
    }
    const long double a = angle(rng);
    const xcomplex r{common::round_to_real6(m * std::cos(a)), common::round_to_real6(m * std::sin(a))};
    roots.push_back(r);
    roots.push_back(common::c_conj(r));
  }
  return roots;
}

inline systems::tipo_ficha_filtro record_with_roots(const std::vector<xcomplex>& zeros,
                                                    const std::vector<xcomplex>& poles) {
  systems::tipo_ficha_filtro r = systems::initial_system();
  r.nceros = static_cast<std::uint8_t>(zeros.size());
  r.npolos = static_cast<std::uint8_t>(poles.size());
  for (std::size_t i = 0; i < zeros.size(); ++i) r.ceros[i] = common::narrow(zeros[i]);
  for (std::size_t i = 0; i < poles.size(); ++i) r.polos[i] = common::narrow(poles[i]);
  return r;
}

}  // namespace root_cases
