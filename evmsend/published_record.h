// The filter record ondaria publishes for the sender (board/block_publication.h): a file
// whose path ONDARIA_BOARD_BLOCK gives, holding the 1957-byte image of a tipo_ficha_filtro.
#pragma once

#include <optional>
#include <string>

#include "systems/design/system_record.h"

namespace evmsend {

inline constexpr const char* published_block_variable = "ONDARIA_BOARD_BLOCK";

// Reads the record at path (nothing: the variable is unset). Refused, with the reason: no
// path, a file that is not a regular file of this user's readable by nobody else, or whose
// size is not the record's. The counts are kept as found: readers bound them
// (numerator_degree, denominator_degree).
std::optional<systems::tipo_ficha_filtro> read_published_record(const std::optional<std::string>& path,
                                                                 std::string& reason);

}  // namespace evmsend
