#include "convert/second_order_sections.h"

#include <algorithm>
#include <complex>
#include <cmath>
#include <limits>

namespace convert {
namespace {

using root = std::complex<long double>;

// One factor of a section's polynomial in z^-1: 1 - r z^-1 for a root r, or z^-1 for a
// root at infinity (the delay of a system with fewer zeros than poles).
struct factor {
  root r;
  bool delay = false;
};

// One or two factors of a section: a conjugate pair (its upper member kept), two reals or one.
struct root_group {
  factor first;
  factor second;
  int size = 1;
  bool pair = false;
};

std::array<long double, 2> linear(const factor& f) {
  return f.delay ? std::array<long double, 2>{0.0L, 1.0L} : std::array<long double, 2>{1.0L, -f.r.real()};
}

// Coefficients of z^0, z^-1, z^-2 of the group's product.
std::array<long double, 3> expanded(const root_group& g) {
  if (g.pair) return {1.0L, -2 * g.first.r.real(), std::norm(g.first.r)};
  const auto p = linear(g.first);
  if (g.size == 1) return {p[0], p[1], 0.0L};
  const auto q = linear(g.second);
  return {p[0] * q[0], p[0] * q[1] + p[1] * q[0], p[1] * q[1]};
}

// The record promises conjugate pairs in adjacent entries; a design may have rounded the two
// members apart in their last digits.
bool conjugates(const root& a, const root& b) {
  return std::abs(b - std::conj(a)) <= 1e-9L * std::max(1.0L, std::abs(a));
}

// Pairs first (in the record's order), then the real roots two by two, those nearest the
// unit circle together. False when a complex entry has no conjugate after it.
bool grouped(const std::vector<factor>& factors, std::vector<root_group>& groups) {
  std::vector<factor> reals;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const factor& f = factors[i];
    if (f.delay || f.r.imag() == 0) {
      reals.push_back(f);
      continue;
    }
    if (i + 1 >= factors.size() || factors[i + 1].delay || !conjugates(f.r, factors[i + 1].r)) return false;
    const root upper = f.r.imag() > 0 ? f.r : factors[i + 1].r;
    groups.push_back({{upper}, {std::conj(upper)}, 2, true});
    ++i;
  }
  std::stable_sort(reals.begin(), reals.end(), [](const factor& a, const factor& b) {
    if (a.delay != b.delay) return b.delay;
    return std::abs(a.r) > std::abs(b.r);
  });
  for (std::size_t i = 0; i < reals.size(); i += 2) {
    if (i + 1 < reals.size()) {
      groups.push_back({reals[i], reals[i + 1], 2, false});
    } else {
      groups.push_back({reals[i], {}, 1, false});
    }
  }
  return true;
}

// Delays are as far from any pole as can be: they are taken last.
long double distance(const root_group& a, const root_group& b) {
  if (a.first.delay || b.first.delay) return std::numeric_limits<long double>::max();
  return std::abs(a.first.r - b.first.r);
}

std::vector<factor> factors_of(const std::array<common::complex, systems::max_roots>& list, std::size_t count) {
  std::vector<factor> factors;
  for (std::size_t i = 0; i < count; ++i) factors.push_back({root(list[i].R, list[i].I)});
  return factors;
}

}  // namespace

outcome<std::vector<section>> second_order_sections(const systems::tipo_ficha_filtro& record) {
  using result = outcome<std::vector<section>>;
  std::vector<factor> zeros = factors_of(record.ceros, systems::zero_count(record));
  const std::vector<factor> poles = factors_of(record.polos, systems::pole_count(record));
  if (zeros.size() > poles.size())
    return result::failed("the system has more zeros than poles (it needs an advance); second-order sections cannot hold it");
  // 1 / (z - p) = z^-1 / (1 - p z^-1): each missing zero is a delay.
  zeros.resize(poles.size(), factor{root(0, 0), true});

  std::vector<root_group> pole_groups, zero_groups;
  if (!grouped(poles, pole_groups) || !grouped(zeros, zero_groups))
    return result::failed("the system's complex roots are not stored in conjugate pairs");
  // The group counts of both sides agree: as many roots, and an odd real root on each side
  // exactly when their count is odd. Groups of one root stay with groups of one.
  std::stable_sort(pole_groups.begin(), pole_groups.end(), [](const root_group& a, const root_group& b) {
    return std::abs(a.first.r) > std::abs(b.first.r);
  });

  std::vector<section> sections;
  std::vector<bool> used(zero_groups.size(), false);
  for (const root_group& p : pole_groups) {
    std::size_t best = zero_groups.size();
    long double best_distance = std::numeric_limits<long double>::infinity();
    for (std::size_t z = 0; z < zero_groups.size(); ++z) {
      if (used[z] || zero_groups[z].size != p.size) continue;
      if (best == zero_groups.size() || distance(zero_groups[z], p) < best_distance) {
        best = z;
        best_distance = distance(zero_groups[z], p);
      }
    }
    if (best == zero_groups.size()) return result::failed("the system's zeros and poles cannot be paired into sections");
    used[best] = true;
    const auto b = expanded(zero_groups[best]);
    const auto a = expanded(p);
    sections.push_back({b[0], b[1], b[2], a[0], a[1], a[2]});
  }
  const long double K = record.K;
  if (sections.empty()) sections.push_back({1, 0, 0, 1, 0, 0});
  for (std::size_t i = 0; i < 3; ++i) sections.front()[i] *= K;
  return sections;
}

}  // namespace convert
