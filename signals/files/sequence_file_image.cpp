/*
 * Converts a sequence record to the bytes of its file and back. The header struct is copied as it
 * lies in memory, with file_int32 fixing the byte order of the integers, and the samples follow as
 * raw 12-byte values. Reading makes every check before it changes the record, so a refused file
 * leaves no half-filled sequence.
 */
#include "signals/files/sequence_file_image.h"

#include <algorithm>
#include <cstring>

#include "common/file_comment.h"

namespace signals {
namespace {

// Samples are copied byte for byte between store and file, so padding in the type would shift
// every one after the first.
static_assert(sizeof(common::complex) == 12);

// Takes 64 bits so that callers can test the sum of two 32-bit header values without overflow.
bool in_store(std::int64_t n) { return n >= first_index && n <= last_index; }

}  // namespace

file_int32::file_int32(std::int32_t value) {
  // Unsigned, so that shifting is well defined for negative values: 300 gives 2C 01 00 00, and -2
  // gives FE FF FF FF.
  auto bits = static_cast<std::uint32_t>(value);
  for (std::uint8_t& byte : bytes) {
    byte = static_cast<std::uint8_t>(bits & 0xFFu);
    bits >>= 8;
  }
}

file_int32::operator std::int32_t() const {
  std::uint32_t bits = 0;
  // Goes from the most significant byte down; the decrement inside the test ends the loop at index
  // 0 without wrapping the unsigned counter.
  for (std::size_t i = bytes.size(); i-- > 0;) bits = (bits << 8) | bytes[i];
  return static_cast<std::int32_t>(bits);  // two's complement
}

std::string wrapped_comment(std::string_view comment) {
  std::string wrapped;
  wrapped += comment_opening_mark;
  wrapped += comment;
  wrapped += comment_closing_mark;
  // A comment of 76 characters just fits. One of 78 makes 80 and loses its last character and the
  // closing mark; unwrapping then drops one more, giving back 76.
  wrapped.resize(std::min(wrapped.size(), comment_capacity));
  return wrapped;
}

std::string unwrapped_comment(const common::pstring<78>& stored) { return common::unwrapped_comment(stored.view()); }

sequence_file_header sequence_header_of(const tipo_secuencia& seq) {
  sequence_file_header header;
  // Copied whole first for the bytes past the text, then given the wrapped text; the other order
  // would undo the wrapping.
  header.comentario = seq.comentario;
  header.comentario.assign(wrapped_comment(seq.comentario.view()));
  header.nmuestras = seq.nmuestras;
  header.inicial = seq.inicial;
  header.lim_ini = seq.lim_ini;
  header.lim_ini_indef = seq.lim_ini_indef ? 1 : 0;
  header.lim_fin = seq.lim_fin;
  header.lim_fin_indef = seq.lim_fin_indef ? 1 : 0;
  header.lim_max_real = seq.lim_max_real;
  header.lim_min_real = seq.lim_min_real;
  header.lim_max_imag = seq.lim_max_imag;
  header.lim_min_imag = seq.lim_min_imag;
  header.lim_max_mod = seq.lim_max_mod;
  header.nombre_fichero = seq.nombre_fichero;
  return header;
}

std::vector<std::uint8_t> sequence_file_image(const tipo_secuencia& seq) {
  const sequence_file_header header = sequence_header_of(seq);
  const auto* header_bytes = reinterpret_cast<const std::uint8_t*>(&header);
  std::vector<std::uint8_t> image(header_bytes, header_bytes + sizeof header);
  const std::int64_t count = std::max(seq.nmuestras, std::int32_t{0});
  image.reserve(image.size() + static_cast<std::size_t>(count) * sample_image_size);
  for (std::int64_t k = 0; k < count; ++k) {
    const std::int64_t n = std::int64_t{seq.inicial} + k;
    // With inicial 510 and nmuestras 5, indices 510 to 512 are fetched and 513 and 514 become
    // zeros, so the image still has the announced length.
    const common::complex z =
        in_store(n) ? fetch_sample(seq, static_cast<std::int32_t>(n)) : common::complex{};
    const auto* sample = reinterpret_cast<const std::uint8_t*>(&z);
    image.insert(image.end(), sample, sample + sizeof z);
  }
  return image;
}

bool header_fits_store(const sequence_file_header& header) {
  const std::int64_t count = std::int32_t{header.nmuestras};
  const std::int64_t first = std::int32_t{header.inicial};
  if (count < 0 || !in_store(first)) return false;
  // An empty sequence must be let through first: starting at -512, its last index would come out
  // as -513. With inicial 510, three samples end at 512 and fit, while four do not.
  return count == 0 || in_store(first + count - 1);
}

bool read_sequence_image(std::span<const std::uint8_t> bytes, std::string_view name, tipo_secuencia& seq) {
  if (bytes.size() < sequence_header_size) return false;
  sequence_file_header header;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (!header_fits_store(header)) return false;
  const auto count = static_cast<std::size_t>(std::int32_t{header.nmuestras});
  // The size test above keeps this subtraction from wrapping, and the header check bounds count,
  // so the product stays small.
  if (bytes.size() - sequence_header_size < count * sample_image_size) return false;

  // Nothing can be refused from here on. Clearing removes old samples that lie outside the new
  // range.
  clear_samples(seq);
  const std::size_t first = store_position(header.inicial);
  std::memcpy(seq.Muestras->data() + first, bytes.data() + sequence_header_size, count * sample_image_size);
  seq.comentario = header.comentario;
  seq.comentario.assign(unwrapped_comment(header.comentario));
  seq.nmuestras = header.nmuestras;
  seq.inicial = header.inicial;
  seq.lim_ini = header.lim_ini;
  seq.lim_ini_indef = header.lim_ini_indef != 0;
  seq.lim_fin = header.lim_fin;
  seq.lim_fin_indef = header.lim_fin_indef != 0;
  seq.lim_max_real = header.lim_max_real;
  seq.lim_min_real = header.lim_min_real;
  seq.lim_max_imag = header.lim_max_imag;
  seq.lim_min_imag = header.lim_min_imag;
  seq.lim_max_mod = header.lim_max_mod;
  // The name comes from the caller, not from the header, so a renamed file is known by its present
  // name.
  seq.nombre_fichero = name;
  seq.fuera = false;
  return true;
}

}  // namespace signals
