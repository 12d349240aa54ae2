// One discrete system (`tipo_ficha_filtro`): the filter specification, the designed or given
// system in zero-pole and coefficient form, the plot limits and the band table of FIR-only
// types. The struct is the image of a system file and of the record the board sender reads,
// byte for byte (every member has alignment 1: no padding, no unaligned access); copying a
// system is copying the struct.
//
// Arrays: `polos`, `ceros`, `ceros_at` and `bandesp` hold the entries 1..N at elements
// 0..N-1 (entry i is polos[i - 1]); `num` and `den` are indexed by the power of z^-1 itself.
//
// Invariant kept by every reader of outside bytes (read_system_image, clamp_counts): the
// counts lie within their arrays (npolos, nceros, nceros_at <= 32, nnum, nden <= 32,
// n_bandas <= 10). The count accessors below clamp as well, for code that meets a record of
// unknown origin. The codes `tipo`, `aproximacion` and `datos` are kept as stored: code that
// indexes a table by them must bound the index.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/complex.h"
#include "common/extended80.h"
#include "common/pstring.h"
#include "common/real6.h"
#include "systems/design/le_integer.h"

namespace systems {

inline constexpr std::size_t max_roots = 32;        // polos, ceros, ceros_at
inline constexpr std::size_t max_degree = 32;       // num[0..32], den[0..32]
inline constexpr std::size_t max_bands = 10;        // bandesp
inline constexpr std::uint8_t rescue_mark = 255;    // ncerosi of a file saved after a fault
inline constexpr std::string_view no_system_file = "NINGUNO";

// One band of a multiband, Hilbert or differentiator specification.
struct tipo_banda {
  std::uint8_t kind = 0;  // 0 passband ("Banda de paso"), 1 stopband ("Banda atenuada")
  common::real6 fci;      // lower edge, normalised frequency
  common::real6 wci;      // lower edge, rad
  common::real6 fcs;      // upper edge, normalised frequency
  common::real6 wcs;      // upper edge, rad
  common::real6 a;        // ripple of a passband or attenuation of a stopband, dB
};

struct tipo_ficha_filtro {
  common::pstring<78> comentario;
  common::extended80 K;  // constant factor of H(z)
  // Specification: edges in rad (w) and as normalised frequency (f = w / 2pi), attenuations
  // in dB; -1.0 is undefined.
  common::real6 wp1, fp1, ap1;
  common::real6 wp2, fp2, ap2;
  common::real6 wa1, fa1, aa1;
  common::real6 wa2, fa2, aa2;
  // Plot limits: limf0, limf normalised frequency; lima0 (> 0 undefined), limaa, limap dB;
  // limma, limmp modulus; semieje half-axis of the pole-zero diagram. -1 lets the plots choose.
  common::real6 limf0, limf, lima0, limaa, limap, limma, limmp, semieje;
  le_int32 Rpta_Imp_Ini;  // plotted impulse response, first and last index; -1 undefined
  le_int32 Rpta_Imp_Fin;
  std::uint8_t npolos = 0;
  std::uint8_t nceros = 0;
  std::uint8_t nnum = 0;     // num[0..nnum] valid
  std::uint8_t nden = 0;     // den[0..nden] valid
  std::uint8_t ncerosi = 0;  // prototype zeros at infinity during a design; rescue_mark
  std::array<common::complex, max_roots> polos;  // conjugate pairs adjacent
  std::array<common::complex, max_roots> ceros;
  std::array<common::real6, max_degree + 1> num;  // num[i] multiplies z^-i
  std::array<common::real6, max_degree + 1> den;
  le_int16 n;                 // order of the design (FIR: length - 1); -1 not determined
  std::uint8_t tipo = 0;          // see the codes below
  std::uint8_t aproximacion = 0;
  std::uint8_t datos = 0;
  common::pstring<60> nombre;  // full path of the file last read or written
  std::uint8_t ok = 0;         // 1: a valid computed system
  std::uint8_t nceros_at = 0;
  std::array<common::real6, max_roots> ceros_at;  // attenuation zeros, stored as w / 2
  std::uint8_t n_bandas = 0;
  std::array<tipo_banda, max_bands> bandesp;
};

// Bytes always present in a system file; the band table follows only for tipo 4..6.
inline constexpr std::size_t short_image_size = 1647;
inline constexpr std::size_t full_image_size = 1957;

static_assert(sizeof(tipo_banda) == 31 && alignof(tipo_banda) == 1);
static_assert(offsetof(tipo_banda, kind) == 0);
static_assert(offsetof(tipo_banda, fci) == 1);
static_assert(offsetof(tipo_banda, wci) == 7);
static_assert(offsetof(tipo_banda, fcs) == 13);
static_assert(offsetof(tipo_banda, wcs) == 19);
static_assert(offsetof(tipo_banda, a) == 25);

static_assert(sizeof(tipo_ficha_filtro) == full_image_size && alignof(tipo_ficha_filtro) == 1);
static_assert(offsetof(tipo_ficha_filtro, comentario) == 0);
static_assert(offsetof(tipo_ficha_filtro, K) == 79);
static_assert(offsetof(tipo_ficha_filtro, wp1) == 89);
static_assert(offsetof(tipo_ficha_filtro, fp1) == 95);
static_assert(offsetof(tipo_ficha_filtro, ap1) == 101);
static_assert(offsetof(tipo_ficha_filtro, wp2) == 107);
static_assert(offsetof(tipo_ficha_filtro, fp2) == 113);
static_assert(offsetof(tipo_ficha_filtro, ap2) == 119);
static_assert(offsetof(tipo_ficha_filtro, wa1) == 125);
static_assert(offsetof(tipo_ficha_filtro, fa1) == 131);
static_assert(offsetof(tipo_ficha_filtro, aa1) == 137);
static_assert(offsetof(tipo_ficha_filtro, wa2) == 143);
static_assert(offsetof(tipo_ficha_filtro, fa2) == 149);
static_assert(offsetof(tipo_ficha_filtro, aa2) == 155);
static_assert(offsetof(tipo_ficha_filtro, limf0) == 161);
static_assert(offsetof(tipo_ficha_filtro, limf) == 167);
static_assert(offsetof(tipo_ficha_filtro, lima0) == 173);
static_assert(offsetof(tipo_ficha_filtro, limaa) == 179);
static_assert(offsetof(tipo_ficha_filtro, limap) == 185);
static_assert(offsetof(tipo_ficha_filtro, limma) == 191);
static_assert(offsetof(tipo_ficha_filtro, limmp) == 197);
static_assert(offsetof(tipo_ficha_filtro, semieje) == 203);
static_assert(offsetof(tipo_ficha_filtro, Rpta_Imp_Ini) == 209);
static_assert(offsetof(tipo_ficha_filtro, Rpta_Imp_Fin) == 213);
static_assert(offsetof(tipo_ficha_filtro, npolos) == 217);
static_assert(offsetof(tipo_ficha_filtro, nceros) == 218);
static_assert(offsetof(tipo_ficha_filtro, nnum) == 219);
static_assert(offsetof(tipo_ficha_filtro, nden) == 220);
static_assert(offsetof(tipo_ficha_filtro, ncerosi) == 221);
static_assert(offsetof(tipo_ficha_filtro, polos) == 222);
static_assert(offsetof(tipo_ficha_filtro, ceros) == 606);
static_assert(offsetof(tipo_ficha_filtro, num) == 990);
static_assert(offsetof(tipo_ficha_filtro, den) == 1188);
static_assert(offsetof(tipo_ficha_filtro, n) == 1386);
static_assert(offsetof(tipo_ficha_filtro, tipo) == 1388);
static_assert(offsetof(tipo_ficha_filtro, aproximacion) == 1389);
static_assert(offsetof(tipo_ficha_filtro, datos) == 1390);
static_assert(offsetof(tipo_ficha_filtro, nombre) == 1391);
static_assert(offsetof(tipo_ficha_filtro, ok) == 1452);
static_assert(offsetof(tipo_ficha_filtro, nceros_at) == 1453);
static_assert(offsetof(tipo_ficha_filtro, ceros_at) == 1454);
static_assert(offsetof(tipo_ficha_filtro, n_bandas) == 1646);
static_assert(offsetof(tipo_ficha_filtro, bandesp) == short_image_size);

// Codes of `tipo`.
inline constexpr std::uint8_t tipo_paso_bajo = 0;
inline constexpr std::uint8_t tipo_paso_banda = 1;
inline constexpr std::uint8_t tipo_paso_alto = 2;
inline constexpr std::uint8_t tipo_elimina_banda = 3;
inline constexpr std::uint8_t tipo_multibanda = 4;
inline constexpr std::uint8_t tipo_hilbert = 5;
inline constexpr std::uint8_t tipo_derivador = 6;
inline constexpr std::uint8_t tipo_funcion_transferencia = 7;
// Codes of `aproximacion`.
inline constexpr std::uint8_t aprox_butterworth = 0;
inline constexpr std::uint8_t aprox_chebychev = 1;
inline constexpr std::uint8_t aprox_chebychev_inverso = 2;
inline constexpr std::uint8_t aprox_eliptica = 3;
inline constexpr std::uint8_t aprox_fir = 4;
inline constexpr std::uint8_t aprox_funcion_transferencia = 5;
// Codes of `datos`.
inline constexpr std::uint8_t datos_orden_y_paso = 0;
inline constexpr std::uint8_t datos_paso_y_atenuada = 1;
inline constexpr std::uint8_t datos_orden_y_atenuada = 2;
inline constexpr std::uint8_t datos_ceros_y_polos = 3;
inline constexpr std::uint8_t datos_coeficientes = 4;
inline constexpr std::uint8_t datos_fir = 5;
inline constexpr std::uint8_t datos_respuesta_impulsional = 6;

// The code groups the program tests as sets.
constexpr bool is_standard_type(std::uint8_t tipo) { return tipo <= 3; }  // has IIR designs
constexpr bool uses_band_table(std::uint8_t tipo) { return tipo >= 4 && tipo <= 6; }
constexpr bool is_designed_filter(std::uint8_t datos) {
  return datos <= 2 || datos == datos_fir;
}
constexpr bool is_given_system(std::uint8_t datos) {
  return datos == 3 || datos == 4 || datos == 6;
}
// Whether tipo, aproximacion and datos are codes the menus and commands know; the record of
// a file that fails this is refused on reading.
constexpr bool has_known_codes(const tipo_ficha_filtro& r) {
  return r.tipo <= tipo_funcion_transferencia && r.aproximacion <= aprox_funcion_transferencia &&
         (is_designed_filter(r.datos) || is_given_system(r.datos));
}

// Counts bounded by their arrays (a record that keeps the invariant gives them unchanged).
constexpr std::size_t pole_count(const tipo_ficha_filtro& r) { return std::min<std::size_t>(r.npolos, max_roots); }
constexpr std::size_t zero_count(const tipo_ficha_filtro& r) { return std::min<std::size_t>(r.nceros, max_roots); }
constexpr std::size_t numerator_degree(const tipo_ficha_filtro& r) { return std::min<std::size_t>(r.nnum, max_degree); }
constexpr std::size_t denominator_degree(const tipo_ficha_filtro& r) { return std::min<std::size_t>(r.nden, max_degree); }
constexpr std::size_t attenuation_zero_count(const tipo_ficha_filtro& r) { return std::min<std::size_t>(r.nceros_at, max_roots); }
constexpr std::size_t band_count(const tipo_ficha_filtro& r) { return std::min<std::size_t>(r.n_bandas, max_bands); }

// Brings every count within its array; nothing else changes.
void clamp_counts(tipo_ficha_filtro& record);

// The current system and the saved specification, owned by the program for the whole run.
struct system_state {
  tipo_ficha_filtro current;
  tipo_ficha_filtro saved_spec;
  // The combination store: slots 1..4 at [0..3], filled by the cascade and parallel
  // connections (slot 1 accumulates the result) and by the comparison of systems.
  std::array<tipo_ficha_filtro, 4> combination;
};

// The record of a fresh start: no system, an undefined low-pass Butterworth specification
// given by passband and stopband, the plots choosing their limits, no file ("NINGUNO").
tipo_ficha_filtro initial_system();
// The saved specification := the initial system, then copied whole into the current one.
void init_systems(system_state& state);

// The one-line description (code page 437) of the default comment, the directory entry and
// the check on loading, e.g. "Filtro paso banda de Butterworth, orden 6.". Codes outside the
// known ones contribute no words.
std::string description_line(const tipo_ficha_filtro& record);

// The specification fields that tipo, aproximacion and datos do not use := -1.0, and n := -1
// for datos 1 without a computed system; the save does this so that a file never carries
// stale values. The save itself keeps the in-memory n (see system_file.h).
void clear_unused_specification(tipo_ficha_filtro& record);

// One entry of the directory file "sistemas.dir" (86 bytes).
struct system_directory_entry {
  common::pstring<13> name;     // base name padded with blanks to 8, then ".SIS"
  common::pstring<20> date;     // "Lunes 3-2-1997" when saved, "3-2-1997" when rebuilt
  common::pstring<50> comment;  // the comment given when saving
};
static_assert(sizeof(system_directory_entry) == 86 && alignof(system_directory_entry) == 1);
static_assert(offsetof(system_directory_entry, name) == 0);
static_assert(offsetof(system_directory_entry, date) == 14);
static_assert(offsetof(system_directory_entry, comment) == 35);

inline constexpr std::string_view system_directory_file = "sistemas.dir";
inline constexpr std::size_t max_directory_entries = 750;

}  // namespace systems
