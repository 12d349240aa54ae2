#include <algorithm>
#include <span>

#include "common/extended_bits.h"
#include "systems/design/polynomial.h"

namespace systems {
namespace {

std::size_t count_at_origin(std::span<const common::complex> roots) {
  return static_cast<std::size_t>(std::count_if(roots.begin(), roots.end(), [](const common::complex& r) {
    return common::reads_as_zero(r.R) && common::reads_as_zero(r.I);
  }));
}

// Multiplies the series by z^-places: c[0..places-1] become 0.
void delay(polynomial& p, std::size_t places) {
  for (std::size_t i = p.degree + 1; i-- > 0;) p.c[i + places] = p.c[i];
  std::fill_n(p.c.begin(), places, 0.0L);
  p.degree += places;
}

// A coefficient with the bits of its mirror image (the symmetric numerators of roots at +-1)
// takes the mirror's stored image instead of being rounded again.
void store(const polynomial& p, std::array<common::real6, max_coefficients>& out, std::uint8_t& degree) {
  for (std::size_t i = 0; i < max_coefficients; ++i) {
    const std::size_t mirror = p.degree - i;
    if (common::extended_is_x87 && i <= p.degree && mirror < i && common::same_bits(p.c[i], p.c[mirror])) {
      out[i] = out[mirror];
    } else {
      out[i] = i <= p.degree ? p.c[i] : 0.0L;
    }
  }
  degree = static_cast<std::uint8_t>(p.degree);
}

}  // namespace

expansion_status compute_coefficients(tipo_ficha_filtro& record) {
  const std::span<const common::complex> poles(record.polos.data(), pole_count(record));
  const std::span<const common::complex> zeros(record.ceros.data(), zero_count(record));
  polynomial den, num;
  if (const expansion_status s = expand_roots(poles, den); s != expansion_status::ok) return s;
  if (const expansion_status s = expand_roots(zeros, num); s != expansion_status::ok) return s;

  // Each root at the origin contributes a trailing zero coefficient; dropping it leaves the
  // series unchanged. Poles at the origin are dropped only when no zero lies there, so that
  // a zero and a pole at the origin never both vanish from the count of the shift below.
  if (const std::size_t origin_zeros = count_at_origin(zeros); origin_zeros > 0) {
    num.degree -= origin_zeros;
  } else {
    den.degree -= count_at_origin(poles);
  }
  // H(z) = K z^(nz - np) N(z^-1) / D(z^-1): the power of z goes into the shorter side.
  if (zeros.size() > poles.size()) delay(den, zeros.size() - poles.size());
  if (poles.size() > zeros.size()) delay(num, poles.size() - zeros.size());

  store(num, record.num, record.nnum);
  store(den, record.den, record.nden);
  return expansion_status::ok;
}

}  // namespace systems
