#include "convert/second_order_sections.h"

#include <algorithm>
#include <complex>
#include <cmath>
#include <limits>

namespace convert {
namespace {

using root = std::complex<long double>;

// One or two roots of a section: a conjugate pair (its upper member kept), two reals or one.
struct root_group {
  root first;
  root second;
  int size = 1;
  bool pair = false;
};

// Coefficients of z^0, z^-1, z^-2 of prod(1 - r z^-1) over the group.
std::array<long double, 3> expanded(const root_group& g) {
  if (g.pair) return {1.0L, -2 * g.first.real(), std::norm(g.first)};
  if (g.size == 2) return {1.0L, -(g.first.real() + g.second.real()), g.first.real() * g.second.real()};
  return {1.0L, -g.first.real(), 0.0L};
}

// The record promises conjugate pairs in adjacent entries; a design may have rounded the two
// members apart in their last digits.
bool conjugates(const root& a, const root& b) {
  return std::abs(b - std::conj(a)) <= 1e-9L * std::max(1.0L, std::abs(a));
}

// Pairs first (in the record's order), then the real roots two by two, those nearest the
// unit circle together. False when a complex entry has no conjugate after it.
bool grouped(std::vector<root> roots, std::vector<root_group>& groups) {
  std::vector<long double> reals;
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (roots[i].imag() == 0) {
      reals.push_back(roots[i].real());
      continue;
    }
    if (i + 1 >= roots.size() || !conjugates(roots[i], roots[i + 1])) return false;
    const root upper = roots[i].imag() > 0 ? roots[i] : roots[i + 1];
    groups.push_back({upper, std::conj(upper), 2, true});
    ++i;
  }
  std::sort(reals.begin(), reals.end(), [](long double a, long double b) { return std::fabs(a) > std::fabs(b); });
  for (std::size_t i = 0; i < reals.size(); i += 2) {
    if (i + 1 < reals.size()) {
      groups.push_back({reals[i], reals[i + 1], 2, false});
    } else {
      groups.push_back({reals[i], 0, 1, false});
    }
  }
  return true;
}

long double distance(const root_group& a, const root_group& b) { return std::abs(a.first - b.first); }

std::vector<root> roots_of(const std::array<common::complex, systems::max_roots>& list, std::size_t count) {
  std::vector<root> roots;
  for (std::size_t i = 0; i < count; ++i) roots.emplace_back(list[i].R, list[i].I);
  return roots;
}

}  // namespace

outcome<std::vector<section>> second_order_sections(const systems::tipo_ficha_filtro& record) {
  using result = outcome<std::vector<section>>;
  std::vector<root> zeros = roots_of(record.ceros, systems::zero_count(record));
  const std::vector<root> poles = roots_of(record.polos, systems::pole_count(record));
  if (zeros.size() > poles.size())
    return result::failed("the system has more zeros than poles (it needs an advance); second-order sections cannot hold it");
  // z / (z - p) = 1 / (1 - p z^-1): the zeros at the origin that make the counts equal.
  zeros.resize(poles.size(), root(0, 0));

  std::vector<root_group> pole_groups, zero_groups;
  if (!grouped(poles, pole_groups) || !grouped(zeros, zero_groups))
    return result::failed("the system's complex roots are not stored in conjugate pairs");
  // The group counts of both sides agree: as many roots, and an odd real root on each side
  // exactly when their count is odd. Groups of one root stay with groups of one.
  std::stable_sort(pole_groups.begin(), pole_groups.end(), [](const root_group& a, const root_group& b) {
    return std::abs(a.first) > std::abs(b.first);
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
