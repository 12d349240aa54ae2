/*
 * Keeps the samples and header of each sequence and guards access to them by index. Two ranges
 * work together: the fixed store of indices -512 to 512, which the raw accessors check, and the
 * stretch given by inicial and nmuestras, which the bounded accessors check as well and report
 * through fuera. Sample access needs a store, so allocation, directly or through new_sequence or
 * copy_sequence, comes first.
 */
#include "signals/dsp/sequence_record.h"

namespace signals {
namespace {

bool in_stored_range(std::int32_t n) { return n >= first_index && n <= last_index; }

// 64-bit arithmetic: inicial + nmuestras of a damaged record may not fit in 32 bits.
bool within(std::int32_t n, std::int32_t first, std::int64_t last) { return n >= first && n <= last; }

}  // namespace

bool within_bounded_range(const tipo_secuencia& seq, std::int32_t n) {
  // With inicial 0 and nmuestras 4 this accepts 0 to 4; with nmuestras 0 it still accepts inicial
  // itself.
  return within(n, seq.inicial, std::int64_t{seq.inicial} + seq.nmuestras);
}

bool within_defined_stretch(const tipo_secuencia& seq, std::int32_t n) {
  return within(n, seq.inicial, std::int64_t{seq.inicial} + seq.nmuestras - 1);
}

bool is_defined(const tipo_secuencia& seq) { return seq.nmuestras > 0; }

bool shown_stretch_defined(const tipo_secuencia& seq) {
  return !seq.lim_ini_indef && !seq.lim_fin_indef && seq.lim_fin >= seq.lim_ini;
}

void store_sample(tipo_secuencia& seq, std::int32_t n, const common::complex& z) {
  if (in_stored_range(n)) (*seq.Muestras)[store_position(n)] = z;
}

common::complex fetch_sample(const tipo_secuencia& seq, std::int32_t n) {
  if (!in_stored_range(n)) return {};
  return (*seq.Muestras)[store_position(n)];
}

void put_sample(tipo_secuencia& seq, std::int32_t n, const common::complex& z) {
  // The write does not depend on the range test below: a sample beyond the stretch but inside the
  // store is kept, and get_sample reads it as zero until the header changes to cover it.
  store_sample(seq, n, z);
  seq.fuera = !within_bounded_range(seq, n);
}

common::complex get_sample(tipo_secuencia& seq, std::int32_t n) {
  const common::complex z = fetch_sample(seq, n);
  seq.fuera = !within_bounded_range(seq, n);
  return seq.fuera ? common::complex{} : z;
}

void allocate_samples(tipo_secuencia& seq) { seq.Muestras = std::make_unique<sample_store>(); }

void release_samples(tipo_secuencia& seq) { seq.Muestras.reset(); }

void clear_samples(tipo_secuencia& seq) { seq.Muestras->fill(common::complex{}); }

void new_sequence(tipo_secuencia& seq) {
  allocate_samples(seq);
  seq.comentario = common::pstring<78>{};
  seq.nmuestras = 0;
  seq.inicial = 0;
  seq.lim_ini_indef = true;
  seq.lim_fin_indef = true;
  seq.fuera = false;
  // Each maximum starts below its minimum and the modulus limit is negative, so these values
  // cannot be mistaken for a valid range.
  seq.lim_max_real = -1.0L;
  seq.lim_min_real = 1.0L;
  seq.lim_max_imag = -1.0L;
  seq.lim_min_imag = 1.0L;
  seq.lim_max_mod = -1.0L;
  seq.nombre_fichero = no_file_name;
}

void copy_sequence(const tipo_secuencia& src, tipo_secuencia& dst) {
  if (&src == &dst) return;
  dst.comentario = src.comentario;
  dst.nmuestras = src.nmuestras;
  dst.inicial = src.inicial;
  dst.lim_ini = src.lim_ini;
  dst.lim_fin = src.lim_fin;
  dst.lim_ini_indef = src.lim_ini_indef;
  dst.lim_fin_indef = src.lim_fin_indef;
  dst.lim_max_real = src.lim_max_real;
  dst.lim_min_real = src.lim_min_real;
  dst.lim_max_imag = src.lim_max_imag;
  dst.lim_min_imag = src.lim_min_imag;
  dst.lim_max_mod = src.lim_max_mod;
  dst.nombre_fichero = src.nombre_fichero;
  // The samples are copied by value into dst's own block, so a later edit of one sequence leaves
  // the other alone.
  if (!dst.Muestras) allocate_samples(dst);
  *dst.Muestras = *src.Muestras;
}

void init_sequences(sequence_state& state) {
  for (tipo_secuencia& seq : state.sequences) new_sequence(seq);
}

void release_sequences(sequence_state& state) {
  for (tipo_secuencia& seq : state.sequences) release_samples(seq);
}

}  // namespace signals
