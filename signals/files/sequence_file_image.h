// The bytes of a sequence file (".SEC") and of a record of the directory file "secuens.dir".
// Both structs are the images themselves: every member has alignment 1, so there is no
// padding and the offsets below are the file's.
//
// Sequence file: the 203-byte header, then the samples inicial .. inicial + nmuestras - 1,
// 12 bytes each (R then I, 6-byte reals). In the file the comment travels wrapped as
// character 8, the comment and character 26, cut to 78 characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/pstring.h"
#include "common/real6.h"
#include "signals/dsp/sequence_record.h"

namespace signals {

// A signed 32-bit integer as the files hold it: four bytes, least significant first.
struct file_int32 {
  std::array<std::uint8_t, 4> bytes{};

  file_int32() = default;
  file_int32(std::int32_t value);  // NOLINT(google-explicit-constructor): image fields
  operator std::int32_t() const;   // NOLINT(google-explicit-constructor)
};
static_assert(sizeof(file_int32) == 4 && alignof(file_int32) == 1);

struct sequence_file_header {
  common::pstring<78> comentario;  // wrapped in the markers
  file_int32 nmuestras;
  file_int32 inicial;
  file_int32 lim_ini;
  std::uint8_t lim_ini_indef = 0;  // 0 or 1
  file_int32 lim_fin;
  std::uint8_t lim_fin_indef = 0;
  common::real6 lim_max_real;
  common::real6 lim_min_real;
  common::real6 lim_max_imag;
  common::real6 lim_min_imag;
  common::real6 lim_max_mod;
  common::pstring<75> nombre_fichero;
};

static_assert(sizeof(sequence_file_header) == 203 && alignof(sequence_file_header) == 1);
static_assert(offsetof(sequence_file_header, comentario) == 0);
static_assert(offsetof(sequence_file_header, nmuestras) == 79);
static_assert(offsetof(sequence_file_header, inicial) == 83);
static_assert(offsetof(sequence_file_header, lim_ini) == 87);
static_assert(offsetof(sequence_file_header, lim_ini_indef) == 91);
static_assert(offsetof(sequence_file_header, lim_fin) == 92);
static_assert(offsetof(sequence_file_header, lim_fin_indef) == 96);
static_assert(offsetof(sequence_file_header, lim_max_real) == 97);
static_assert(offsetof(sequence_file_header, lim_min_real) == 103);
static_assert(offsetof(sequence_file_header, lim_max_imag) == 109);
static_assert(offsetof(sequence_file_header, lim_min_imag) == 115);
static_assert(offsetof(sequence_file_header, lim_max_mod) == 121);
static_assert(offsetof(sequence_file_header, nombre_fichero) == 127);

struct directory_record {
  common::pstring<13> name;     // base name padded to 8, then ".SEC": "EJEMPLO .SEC"
  common::pstring<20> date;     // "Lunes 3-7-2024" on saving, "3-7-2024" when rebuilt
  common::pstring<78> comment;  // without the markers
};

static_assert(sizeof(directory_record) == 114 && alignof(directory_record) == 1);
static_assert(offsetof(directory_record, name) == 0);
static_assert(offsetof(directory_record, date) == 14);
static_assert(offsetof(directory_record, comment) == 35);

inline constexpr std::size_t sequence_header_size = sizeof(sequence_file_header);
inline constexpr std::size_t sample_image_size = sizeof(common::complex);
// The most a sequence file can say: a header and a sample for every index of the store.
inline constexpr std::size_t largest_sequence_file = sequence_header_size + sample_image_size * store_length;
// A file shorter than this counts as unreadable when the directory is rebuilt.
inline constexpr std::size_t shortest_listed_file = 208;

inline constexpr char comment_opening_mark = 8;   // backspace
inline constexpr char comment_closing_mark = 26;  // Ctrl-Z: typing the file shows the comment
inline constexpr std::size_t comment_capacity = 78;
inline constexpr std::size_t typed_comment_capacity = 76;  // room for the two markers

// Character 8, the comment and character 26, cut to 78 characters.
std::string wrapped_comment(std::string_view comment);
// The stored text without its first and last characters; empty when it has fewer than two.
std::string unwrapped_comment(const common::pstring<78>& stored);

// The header of seq as saved: its fields, the comment wrapped (the bytes of comentario past
// the wrapped text are the record's own) and nombre_fichero as the record holds it.
sequence_file_header sequence_header_of(const tipo_secuencia& seq);
// The header, then the samples inicial .. inicial + nmuestras - 1; indices beyond the store
// give zeros (fetch_sample). Pre: seq is defined and has its store.
std::vector<std::uint8_t> sequence_file_image(const tipo_secuencia& seq);

// Whether the header describes samples the store can hold: nmuestras >= 0 and, for a
// non-empty sequence, every index inicial .. inicial + nmuestras - 1 within -512..512 (an
// empty one must still start within them).
bool header_fits_store(const sequence_file_header& header);

// Reads a file's bytes into seq when they are a whole sequence file: a header that fits the
// store and every sample it announces (bytes beyond them are ignored). Then the store is
// cleared and filled, the header fields taken (comentario unwrapped), nombre_fichero :=
// name and fuera := false. Otherwise false, and seq is left as it was. Any bytes are safe.
bool read_sequence_image(std::span<const std::uint8_t> bytes, std::string_view name, tipo_secuencia& seq);

}  // namespace signals
