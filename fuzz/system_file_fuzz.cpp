// System files: reading any bytes must never trap, and the record read must keep the
// invariants the rest of the program indexes by, through a save and the evaluations.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "systems/design/system_response.h"
#include "systems/files/system_file.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  // Read over a record holding a multiband, so the kept bands and counts are exercised too.
  systems::tipo_ficha_filtro record = systems::initial_system();
  record.tipo = systems::tipo_multibanda;
  record.n_bandas = 4;
  record.nceros_at = 6;
  const systems::tipo_ficha_filtro before = record;
  const systems::read_outcome outcome = systems::read_system_image(bytes, record);

  // A refused file leaves the record whole; one that is read leaves codes the menus know.
  if (outcome.refused) {
    require(outcome.unrecognised_format && std::memcmp(&record, &before, sizeof record) == 0);
    return 0;
  }
  require(systems::has_known_codes(record));
  require(size >= systems::short_image_size || outcome.unrecognised_format);
  require(size >= systems::short_image_size || record.nceros_at == 0);
  require(systems::uses_band_table(record.tipo) || record.n_bandas == 0);
  require(record.npolos <= 32 && record.nceros <= 32 && record.nnum <= 32 && record.nden <= 32);
  require(record.nceros_at <= 32 && record.n_bandas <= 10);
  require(record.comentario.length <= 78);

  require(!systems::description_line(record).empty());
  for (const long double w : {0.0L, 1.0L, 3.14159L}) {
    static_cast<void>(systems::evaluate_zero_pole(record, w));
    static_cast<void>(systems::evaluate_coefficients(record, w));
  }

  // What was read saves and reads back to the same record, the comment aside.
  const auto image = systems::system_file_image(record, "fuzz");
  require(image.size() == (systems::uses_band_table(record.tipo) ? 1957u : 1647u));
  systems::tipo_ficha_filtro again = record;
  systems::read_system_image(image, again);
  systems::tipo_ficha_filtro expected = record;
  systems::clear_unused_specification(expected);
  require(std::memcmp(reinterpret_cast<const std::uint8_t*>(&again) + 79,
                      reinterpret_cast<const std::uint8_t*>(&expected) + 79, image.size() - 79) == 0);
  return 0;
}
