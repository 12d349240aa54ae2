// Tables brought to the converter: any bytes are a table or a one-line refusal, and what is
// accepted as a system or a sequence is one the laboratory can hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "convert/csv_table.h"
#include "convert/sequence_import.h"
#include "convert/system_import.h"

namespace {

// Aborts rather than using assert, so a broken rule stops the run in builds with NDEBUG as well.
void require(bool condition) {
  if (!condition) std::abort();
}

void require_refusal(const std::string& why) { require(!why.empty() && why.find('\n') == std::string::npos); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const auto table = convert::parse_csv(text);
  if (table.ok()) {
    for (const auto& row : table.value->rows) require(row.size() == table.value->header.size());
    require(table.value->rows.size() == table.value->lines.size());
  } else {
    require_refusal(table.error);
  }

  // The same bytes go to this reader whether or not parse_csv accepted them, so it must refuse bad
  // input on its own.
  const auto system = convert::read_system_table(text);
  if (system.ok()) {
    const systems::tipo_ficha_filtro& r = *system.value;
    require(r.ok == 1 && r.npolos <= 32 && r.nceros <= 32 && r.nnum <= 32 && r.nden <= 32);
    require(r.tipo == systems::tipo_funcion_transferencia && systems::is_stable(r));
  } else {
    require_refusal(system.error);
  }

  const auto samples = convert::read_sequence_table(text, {});
  if (!samples.ok()) {
    require_refusal(samples.error);
    // sequence_of below needs the value, so a refusal ends the run here.
    return 0;
  }
  require(samples.value->samples.size() <= 1025);
  // Both parts must be finite, but the size limit is put on the real part alone.
  for (const auto& z : samples.value->samples)
    require(std::isfinite(z.real()) && std::isfinite(z.imag()) && std::fabs(z.real()) <= 1e38L);
  const auto seq = convert::sequence_of(*samples.value, std::nullopt, "fuzz");
  if (seq.ok()) {
    // Positions run from -512 to 512, 1025 in all: a start of -512 with 1025 samples ends exactly
    // at 512. The start is widened to 64 bits so that a large one cannot wrap round and pass.
    require(seq.value->inicial >= -512 && std::int64_t{seq.value->inicial} + seq.value->nmuestras - 1 <= 512);
  } else {
    require_refusal(seq.error);
  }
  return 0;
}
