// One sequence (`tipo_secuencia`): a finite complex signal x[n], -512 <= n <= 512, kept in a
// store of its own, with the header fields that the status screen, the plots and the
// sequence files read. The operations below are the only way other code reads and writes
// samples by index.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/complex.h"
#include "common/pstring.h"
#include "common/real6.h"

namespace ui {
struct Toolkit;
}

namespace signals {

inline constexpr std::int32_t first_index = -512;
inline constexpr std::int32_t last_index = 512;
inline constexpr std::size_t store_length = 1025;

// The samples of indices -512..512 in increasing order, one contiguous block: index n lies
// at element n + 512 (byte offset n * 12 + 6144).
using sample_store = std::array<common::complex, store_length>;
static_assert(sizeof(sample_store) == 12300);

// Element of index n inside a store. Pre: first_index <= n <= last_index.
constexpr std::size_t store_position(std::int32_t n) { return static_cast<std::size_t>(n - first_index); }

// The file name of a sequence that came from no file.
inline constexpr std::string_view no_file_name = "NINGUNO";

struct tipo_secuencia {
  std::unique_ptr<sample_store> Muestras;  // owned; null only before allocate_samples
  common::pstring<78> comentario;          // code page 437
  std::int32_t nmuestras = 0;              // <= 0: the sequence is undefined
  std::int32_t inicial = 0;                // first defined index
  std::int32_t lim_ini = 0;                // stretch shown by the plots
  std::int32_t lim_fin = 0;
  bool lim_ini_indef = true;
  bool lim_fin_indef = true;
  // The last bounded access asked for an index outside inicial .. inicial + nmuestras (the
  // file operations reuse it: the last file operation failed).
  bool fuera = false;
  common::real6 lim_max_real;
  common::real6 lim_min_real;
  common::real6 lim_max_imag;
  common::real6 lim_min_imag;
  common::real6 lim_max_mod;
  common::pstring<75> nombre_fichero;  // base name without extension, code page 437
};

// sequences[0] is the working record (between commands a copy of the current slot);
// sequences[1..4] are the working sequences; current_slot is 1..4.
struct sequence_state {
  std::array<tipo_secuencia, 5> sequences;
  int current_slot = 1;
};

bool is_defined(const tipo_secuencia& seq);
// Neither limit flagged undefined and lim_fin >= lim_ini.
bool shown_stretch_defined(const tipo_secuencia& seq);

// n lies in inicial .. inicial + nmuestras (the bounded operations' range, one past the last
// defined sample included).
bool within_bounded_range(const tipo_secuencia& seq, std::int32_t n);
// n lies in inicial .. inicial + nmuestras - 1, the defined samples.
bool within_defined_stretch(const tipo_secuencia& seq, std::int32_t n);

// Index access. Pre (all of them): the store is allocated. Indices beyond +-512 are absorbed:
// stores are dropped, reads give 0 + 0j.
void store_sample(tipo_secuencia& seq, std::int32_t n, const common::complex& z);
common::complex fetch_sample(const tipo_secuencia& seq, std::int32_t n);
// As store_sample / fetch_sample, and fuera := n lies outside inicial .. inicial + nmuestras
// (one past the last defined sample counts as inside). get_sample gives 0 + 0j when fuera.
void put_sample(tipo_secuencia& seq, std::int32_t n, const common::complex& z);
common::complex get_sample(tipo_secuencia& seq, std::int32_t n);

// At window position (column, row): "<R> -j· <|I|>" or "<R> +j· <|I|>", the reals in
// exponent form of width 16. Same range rule and fuera as get_sample; outside it nothing
// is written.
void show_sample(ui::Toolkit& tk, tipo_secuencia& seq, std::int32_t n, int column, int row);
// Edits the sample in place, real part then imaginary part; true when both were confirmed.
// A part confirmed before an Escape keeps its new value. Only inicial .. inicial +
// nmuestras - 1 can be edited: otherwise fuera := true and the result is false.
bool edit_sample(ui::Toolkit& tk, tipo_secuencia& seq, std::int32_t n, int column, int row);

// A fresh all-zero store (any previous one is given back).
void allocate_samples(tipo_secuencia& seq);
void release_samples(tipo_secuencia& seq);
// All 1025 samples to 0 + 0j; the header is left alone.
void clear_samples(tipo_secuencia& seq);
// A fresh store and an undefined sequence without a file; lim_ini and lim_fin keep their
// values (they are flagged undefined).
void new_sequence(tipo_secuencia& seq);
// Every header field except fuera, and the whole store, into dst's own store.
void copy_sequence(const tipo_secuencia& src, tipo_secuencia& dst);

// new_sequence on sequences[0] to sequences[4], in that order.
void init_sequences(sequence_state& state);
// Gives back the five stores (the program's normal end).
void release_sequences(sequence_state& state);

}  // namespace signals
