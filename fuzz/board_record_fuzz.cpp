// What evmsend takes from outside: the record ondaria published (any bytes of its size) and
// the D_OPTIONS text. Neither may fault; the port is one of the four or none.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "evmsend/evm_protocol.h"
#include "fuzz/fuzz_support.h"
#include "systems/design/system_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto port = evmsend::get_iobase(text))
    fuzz_support::require(*port == 0x240 || *port == 0x280 || *port == 0x320 || *port == 0x340);

  systems::tipo_ficha_filtro record;
  std::memset(&record, 0, sizeof record);
  std::memcpy(&record, data, std::min(size, sizeof record));
  static_cast<void>(evmsend::filter_buffer(record));
  static_cast<void>(evmsend::filter_frame(record));
  return 0;
}
