// Records with a distinct value in every field a file keeps, for the file and record tests.
#pragma once

#include <cstdint>
#include <cstring>

#include "systems/design/system_record.h"

namespace systems_test {

// Every byte of the record set to fill: what a record holds after unrelated use.
inline systems::tipo_ficha_filtro filled_with(std::uint8_t fill) {
  systems::tipo_ficha_filtro r;
  std::memset(static_cast<void*>(&r), fill, sizeof r);
  return r;
}

// Distinct values everywhere, bands included; codes chosen by the caller.
inline systems::tipo_ficha_filtro busy_record(std::uint8_t tipo, std::uint8_t aproximacion,
                                              std::uint8_t datos) {
  systems::tipo_ficha_filtro r = systems::initial_system();
  r.comentario.assign("Ensayo de grabado");
  r.K = 0.123456789012345678L;
  long double v = 0.01L;
  for (common::real6* f : {&r.wp1, &r.fp1, &r.ap1, &r.wp2, &r.fp2, &r.ap2, &r.wa1, &r.fa1,
                           &r.aa1, &r.wa2, &r.fa2, &r.aa2, &r.limf0, &r.limf, &r.lima0,
                           &r.limaa, &r.limap, &r.limma, &r.limmp, &r.semieje}) {
    *f = v;
    v += 0.37L;
  }
  r.Rpta_Imp_Ini = -7;
  r.Rpta_Imp_Fin = 300000;
  r.npolos = 4;
  r.nceros = 5;
  r.nnum = 6;
  r.nden = 3;
  for (std::size_t i = 0; i < systems::max_roots; ++i) {
    const long double x = static_cast<long double>(i);
    r.polos[i] = {common::real6(0.5L + x / 100), common::real6(-0.25L - x / 64)};
    r.ceros[i] = {common::real6(-1.0L + x / 50), common::real6(x / 3)};
    r.ceros_at[i] = 0.02L * x;
  }
  for (std::size_t i = 0; i <= systems::max_degree; ++i) {
    r.num[i] = 1.0L / (1.0L + static_cast<long double>(i));
    r.den[i] = -2.0L + static_cast<long double>(i) / 7;
  }
  r.n = 6;
  r.tipo = tipo;
  r.aproximacion = aproximacion;
  r.datos = datos;
  r.nombre.assign("/DATOS/FILTRO.SIS");
  r.ok = 1;
  r.nceros_at = 3;
  r.n_bandas = 3;
  for (std::size_t b = 0; b < systems::max_bands; ++b) {
    const long double x = static_cast<long double>(b);
    r.bandesp[b] = {static_cast<std::uint8_t>(b % 2), common::real6(x / 20),
                    common::real6(x / 3), common::real6(x / 19), common::real6(x / 2.9L),
                    common::real6(-40 - x)};
  }
  return r;
}

// The bytes [from, to) of two records are equal.
inline bool same_bytes(const systems::tipo_ficha_filtro& a, const systems::tipo_ficha_filtro& b,
                       std::size_t from, std::size_t to) {
  return std::memcmp(reinterpret_cast<const std::uint8_t*>(&a) + from,
                     reinterpret_cast<const std::uint8_t*>(&b) + from, to - from) == 0;
}

}  // namespace systems_test
