// The frequency response of a system record, from its gain, zeros and poles, at one angular
// frequency w (rad): what the response plots draw, column by column.
#pragma once

#include "systems/design/system_record.h"
#include <array>
#include <cstddef>
#include <span>

namespace systems {

enum class response_kind : int { attenuation = 0, modulus = 1 };

// |H(e^jw)| (modulus) or -20 log10 |H(e^jw)| in dB (attenuation). A pole at e^jw, or a
// modulus beyond 1e38, gives limmp + 10; a modulus of 1e-37 or less has the attenuation
// limaa + 10; both lie off the top of the plot. A result beyond 1e38 becomes 1e30.
long double response_at(const tipo_ficha_filtro& record, long double w, response_kind kind);

// An interval sure to hold magnitude_response::at's value at one frequency; when nothing is
// proven, only at() gives the value there.
struct response_enclosure {
  double low = 0;
  double high = 0;
  bool proven = false;
};

// response_at over many frequencies of one record: the gain, roots and limits are read from
// the record once, not at every frequency. The values are those of response_at.
class magnitude_response {
 public:
  explicit magnitude_response(const tipo_ficha_filtro& record);
  long double at(long double w, response_kind kind) const;
  // Enclosures of at(w[i], kind) for many frequencies, computed in double: several times
  // faster than at(), and proven everywhere but near a root, a special value or a threshold
  // that decides one. Pre: out.size() == w.size().
  void enclose(std::span<const long double> w, response_kind kind, std::span<response_enclosure> out) const;

 private:
  // Every stored 6-byte value is exactly a double.
  std::array<double, systems::max_roots> zero_re_{}, zero_im_{}, pole_re_{}, pole_im_{};
  std::size_t zeros_ = 0, poles_ = 0;
  long double gain_ = 0, pole_value_ = 0, floor_value_ = 0;
};

// arg H(e^jw) in -pi .. pi, summed root by root.
long double phase_at(const tipo_ficha_filtro& record, long double w);

// -d arg H / dw in samples. A root on the unit circle at w contributes nothing and marks the
// value infinite.
struct group_delay {
  long double samples = 0;
  bool infinite = false;
};
group_delay group_delay_at(const tipo_ficha_filtro& record, long double w);

}  // namespace systems
