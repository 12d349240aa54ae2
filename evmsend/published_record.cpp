/*
 * Turns the published path into a filter record by copying the file's bytes straight over the
 * struct, once the private-file checks have passed.
 */
#include "evmsend/published_record.h"

#include <cstring>

#include "evmsend/private_file.h"

namespace evmsend {

std::optional<systems::tipo_ficha_filtro> read_published_record(const std::optional<std::string>& path,
                                                                 std::string& reason) {
  if (!path || path->empty()) {
    reason = std::string("No filter was published (") + published_block_variable + " is not set).";
    return std::nullopt;
  }
  systems::tipo_ficha_filtro record;
  const auto bytes = read_private_file(*path, sizeof record, "published filter", reason);
  if (!bytes) return std::nullopt;
  // In bounds because read_private_file hands back exactly sizeof record bytes.
  std::memcpy(&record, bytes->data(), sizeof record);
  return record;
}

}  // namespace evmsend
