// Sequence files: any bytes are either a whole sequence that fits the store, read in and
// saved back to the same bytes, or refused with the record left exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "signals/dsp/sequence_record.h"
#include "signals/files/sequence_file_image.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

bool same_store(const signals::tipo_secuencia& a, const signals::tipo_secuencia& b) {
  return std::memcmp(a.Muestras->data(), b.Muestras->data(), sizeof(signals::sample_store)) == 0;
}

bool same_header(const signals::tipo_secuencia& a, const signals::tipo_secuencia& b) {
  return std::memcmp(&a.comentario, &b.comentario, sizeof a.comentario) == 0 && a.nmuestras == b.nmuestras &&
         a.inicial == b.inicial && a.lim_ini == b.lim_ini && a.lim_fin == b.lim_fin &&
         a.lim_ini_indef == b.lim_ini_indef && a.lim_fin_indef == b.lim_fin_indef && a.fuera == b.fuera &&
         a.lim_max_real == b.lim_max_real && a.lim_min_real == b.lim_min_real &&
         a.lim_max_imag == b.lim_max_imag && a.lim_min_imag == b.lim_min_imag &&
         a.lim_max_mod == b.lim_max_mod &&
         std::memcmp(&a.nombre_fichero, &b.nombre_fichero, sizeof a.nombre_fichero) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  // A record holding something else, so a refused read that touched it shows.
  signals::tipo_secuencia seq;
  signals::new_sequence(seq);
  seq.nmuestras = 3;
  seq.inicial = -1;
  seq.comentario.assign("antes");
  for (std::int32_t n = -512; n <= 512; ++n)
    signals::store_sample(seq, n, {common::real6(n), common::real6(1)});
  signals::tipo_secuencia before;
  signals::new_sequence(before);
  signals::copy_sequence(seq, before);
  before.fuera = seq.fuera;

  if (!signals::read_sequence_image(bytes, "FUZZ", seq)) {
    require(same_header(seq, before) && same_store(seq, before));
    return 0;
  }

  require(seq.nmuestras >= 0 && seq.inicial >= signals::first_index && seq.inicial <= signals::last_index);
  require(std::int64_t{seq.inicial} + seq.nmuestras - 1 <= signals::last_index);
  require(seq.comentario.size() <= 76 && !seq.fuera && seq.nombre_fichero.str() == "FUZZ");
  for (std::int32_t n = signals::first_index; n <= signals::last_index; ++n) {
    if (signals::within_defined_stretch(seq, n)) continue;
    const common::complex z = signals::fetch_sample(seq, n);
    require(z.R == common::real6() && z.I == common::real6());
  }

  // Saved again, the header's numbers and the samples are the bytes that were read.
  const auto image = signals::sequence_file_image(seq);
  const std::size_t used = signals::sequence_header_size + 12 * static_cast<std::size_t>(seq.nmuestras);
  require(image.size() == used && size >= used);
  require(std::memcmp(image.data() + 79, data + 79, 12) == 0);  // nmuestras, inicial, lim_ini
  require(std::memcmp(image.data() + 92, data + 92, 4) == 0);   // lim_fin
  require(std::memcmp(image.data() + 97, data + 97, 30) == 0);  // the plot limits
  require(std::memcmp(image.data() + 203, data + 203, used - 203) == 0);
  return 0;
}
