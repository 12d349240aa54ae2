/*
 * Builds the starting record, bounds stored counts, words the one-line description and blanks
 * specification fields that do not apply. The functions share no state beyond the record passed
 * in, and nearly all of them work from its code fields or counts. Undefined specification values
 * are written through one helper, so they carry the same mark.
 */
#include "systems/design/system_record.h"

#include <initializer_list>

#include "common/cp437.h"

namespace systems {
namespace {

using common::literals::operator""_cp;

constexpr long double undefined = -1.0L;

void set_undefined(std::initializer_list<common::real6*> fields) {
  for (common::real6* field : fields) *field = undefined;
}

void clear_all_specification(tipo_ficha_filtro& r) {
  set_undefined({&r.wp1, &r.fp1, &r.ap1, &r.wp2, &r.fp2, &r.ap2,
                 &r.wa1, &r.fa1, &r.aa1, &r.wa2, &r.fa2, &r.aa2});
}

// A code without a word, such as tipo_funcion_transferencia, gives an empty string.
std::string type_word(std::uint8_t tipo) {
  switch (tipo) {
    case tipo_paso_bajo: return "paso bajo";
    case tipo_paso_banda: return "paso banda";
    case tipo_paso_alto: return "paso alto";
    case tipo_elimina_banda: return "elimina banda";
    case tipo_multibanda: return "multibanda";
    case tipo_hilbert: return "transformador de Hilbert";
    case tipo_derivador: return "derivador";
    default: return {};
  }
}

// Each suffix brings its own leading blank, so it can be appended directly and an empty one leaves
// no gap.
std::string approximation_suffix(std::uint8_t aproximacion) {
  switch (aproximacion) {
    case aprox_butterworth: return " de Butterworth";
    case aprox_chebychev: return " de Chebychev";
    case aprox_chebychev_inverso: return " inverso Chebychev";
    case aprox_eliptica: return " elíptico"_cp;
    default: return {};
  }
}

}  // namespace

// Each count is read through its bounding accessor and written back: npolos 200 becomes 32, while
// 6 stays 6.
void clamp_counts(tipo_ficha_filtro& r) {
  r.npolos = static_cast<std::uint8_t>(pole_count(r));
  r.nceros = static_cast<std::uint8_t>(zero_count(r));
  r.nnum = static_cast<std::uint8_t>(numerator_degree(r));
  r.nden = static_cast<std::uint8_t>(denominator_degree(r));
  r.nceros_at = static_cast<std::uint8_t>(attenuation_zero_count(r));
  r.n_bandas = static_cast<std::uint8_t>(band_count(r));
}

tipo_ficha_filtro initial_system() {
  tipo_ficha_filtro r;  // every field zero
  r.K = 1.0L;
  clear_all_specification(r);
  r.limf0 = 0.0L;
  r.limf = 0.5L;
  // lima0 is undefined when above 0, hence 1 here and not -1.
  r.lima0 = 1.0L;
  set_undefined({&r.limaa, &r.limap, &r.limma, &r.limmp, &r.semieje});
  r.Rpta_Imp_Ini = -1;
  r.Rpta_Imp_Fin = -1;
  // With both degrees 0 and K = 1 this makes H(z) = 1.
  r.num[0] = 1.0L;
  r.den[0] = 1.0L;
  r.n = -1;
  r.tipo = tipo_paso_bajo;
  r.aproximacion = aprox_butterworth;
  r.datos = datos_paso_y_atenuada;
  r.nombre = no_system_file;
  return r;
}

void init_systems(system_state& state) {
  state.saved_spec = initial_system();
  state.current = state.saved_spec;
}

std::string description_line(const tipo_ficha_filtro& r) {
  std::string line;
  switch (r.datos) {
    case datos_ceros_y_polos: line = "Sistema dado por ceros y polos"; break;
    case datos_coeficientes: line = "Sistema dado por coeficientes"; break;
    case datos_respuesta_impulsional: line = "Sistema dado por respuesta impulsional"; break;
    default:
      if (is_designed_filter(r.datos)) {
        line = "Filtro ";
        if (r.datos == datos_fir) line += "FIR ";
        line += type_word(r.tipo);
        line += approximation_suffix(r.aproximacion);
      }
      break;
  }
  line += ", orden ";
  // The order shown is the larger coefficient degree, not the field n. An FIR Hilbert record with
  // nnum 20 and nden 0 reads "Filtro FIR transformador de Hilbert, orden 20."
  line += std::to_string(std::max(r.nnum, r.nden));
  line += '.';
  return line;
}

void clear_unused_specification(tipo_ficha_filtro& r) {
  const std::uint8_t approx = r.aproximacion;
  // Two passes, by type and then by kind of data; the second can only blank more, never restore.
  switch (r.tipo) {
    case tipo_paso_bajo:
    case tipo_paso_alto:
      set_undefined({&r.wp2, &r.fp2, &r.ap2, &r.wa2, &r.fa2, &r.aa2});
      break;
    case tipo_paso_banda:
      set_undefined({&r.ap2});
      // For a band-pass, Butterworth keeps aa2 while elliptic loses both ap2 and aa2. The
      // band-stop case mirrors this with the two fields exchanged.
      if (approx == aprox_chebychev_inverso || approx == aprox_eliptica) set_undefined({&r.aa2});
      break;
    case tipo_elimina_banda:
      set_undefined({&r.aa2});
      if (approx == aprox_chebychev || approx == aprox_eliptica) set_undefined({&r.ap2});
      break;
    case tipo_multibanda:
    case tipo_hilbert:
    case tipo_derivador:
      clear_all_specification(r);
      break;
    default:
      break;
  }
  switch (r.datos) {
    case datos_orden_y_paso:
      set_undefined({&r.aa1, &r.aa2});
      // The stopband edges survive for the inverse Chebychev and elliptic approximations.
      if (approx == aprox_butterworth || approx == aprox_chebychev) {
        set_undefined({&r.wa1, &r.fa1, &r.wa2, &r.fa2});
      }
      break;
    case datos_paso_y_atenuada:
      // A computed system keeps its order.
      if (r.ok == 0) r.n = -1;
      break;
    case datos_orden_y_atenuada:
      set_undefined({&r.ap1, &r.ap2});
      // Mirror of the order-and-passband case: here Chebychev and elliptic keep their passband
      // edges.
      if (approx == aprox_butterworth || approx == aprox_chebychev_inverso) {
        set_undefined({&r.wp1, &r.fp1, &r.wp2, &r.fp2});
      }
      break;
    case datos_ceros_y_polos:
    case datos_coeficientes:
      clear_all_specification(r);
      break;
    default:
      break;
  }
}

}  // namespace systems
