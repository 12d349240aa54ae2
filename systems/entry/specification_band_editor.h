// The band editor of the FIR-only types (multiband, Hilbert transformer, differentiator):
// one page per band of the table, with the filter length on every page.
#pragma once

#include "systems/design/system_record.h"
#include "systems/system_context.h"
#include "ui/toolkit.h"

namespace systems {

// Edits the band table and the length L = n + 1: PgUp and PgDn page, Ins appends a band
// (up to 10), Del removes the one shown. Space accepts: the design becomes FIR (datos 5,
// aproximacion 4), the bands are ordered by their lower edge, checked and designed with new
// plot limits. Escape, or deleting the last band, puts the table and n back as they were.
void edit_bands(system_context& ctx);

// The same pages, only paged, until Escape.
void show_bands(ui::Toolkit& tk, const tipo_ficha_filtro& record);

}  // namespace systems
