// How typed coefficients or typed zeros and poles become the system, in the order the
// transfer-function editors take the steps. The steps report through an object: the editors'
// (given_system_messages.h) show their messages, the quiet one here keeps the first failure
// for programs without a screen.
#pragma once

#include <span>

#include "common/complex.h"
#include "systems/design/roots.h"
#include "systems/design/system_record.h"
#include "ui/toolkit.h"

namespace systems {

class given_system_steps {
 public:
  virtual ~given_system_steps() = default;
  // Each returns whether the system is still valid.
  virtual bool normalise(tipo_ficha_filtro& record) = 0;
  virtual bool find_roots(tipo_ficha_filtro& record) = 0;
  virtual bool compute_coefficients(tipo_ficha_filtro& record) = 0;  // sets ok
  virtual bool check_stability(tipo_ficha_filtro& record) = 0;       // ok = 0 when unstable
};

// K, num, nnum, den and nden := the values (1 to 33 coefficients each); the coefficients
// normalised; then, while ok, datos 4 and tipo 7, the roots of the system, common roots
// cancelled (the coefficients computed again when some were), the stability check.
// Rpta_Imp_Ini = Rpta_Imp_Fin = -1 in every case.
void make_coefficient_system(given_system_steps& steps, tipo_ficha_filtro& record, long double K,
                             std::span<const long double> num, std::span<const long double> den);

// K, ceros and polos := the entries (upper members of the pairs only, each list within 32
// roots with its conjugates); datos 3; common roots cancelled; the conjugates put back; the
// coefficients computed (which sets ok); while ok the stability check;
// Rpta_Imp_Ini = Rpta_Imp_Fin = -1; tipo 7.
void make_root_system(given_system_steps& steps, tipo_ficha_filtro& record, long double K,
                      std::span<const common::complex> zeros, std::span<const common::complex> poles);

enum class given_system_failure {
  none,
  null_denominator,  // "El denominador no puede ser nulo"
  not_causal,        // "El sistema dado no es causal"
  null_numerator,    // "El numerador no puede ser nulo"
  poles_not_found,   // "No se han podido calcular los polos (code)"
  zeros_not_found,   // "No se han podido calcular los ceros (code)"
  order_too_high,    // "Orden del sistema excesivo (n<=32)"
  unpaired_root,     // "Datos incorrectos o no existe sistema"
  unstable,          // "El sistema es inestable"
};

// The steps without messages: the first failure and, for a root search, its code.
class quiet_system_steps final : public given_system_steps {
 public:
  bool normalise(tipo_ficha_filtro& record) override;
  bool find_roots(tipo_ficha_filtro& record) override;
  bool compute_coefficients(tipo_ficha_filtro& record) override;
  bool check_stability(tipo_ficha_filtro& record) override;

  given_system_failure failure = given_system_failure::none;
  root_code search_code = roots_found;

 private:
  void fail(given_system_failure f) {
    if (failure == given_system_failure::none) failure = f;
  }
};

}  // namespace systems
