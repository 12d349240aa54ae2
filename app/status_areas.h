// The status areas below the menu bar, drawn by redraw_mode_screen on its off-screen copy.
// Positions are screen columns and rows unless a function says otherwise.
#pragma once

#include <cstdint>
#include <string_view>

#include "systems/design/system_record.h"
#include "ui/screen_text.h"
#include "ui/toolkit.h"

namespace app {

struct Ondaria;

// The four sequence panels, the current one highlighted, and the hint row.
void draw_sequence_status(Ondaria& app);
// The type, approximation and file lines, and the specification chart.
void draw_system_status(Ondaria& app);

// The chart of rows 4..23: axes, ticks and labels when the record's frequency limits are
// usable, and the template boxes of its bands when it holds a valid designed filter and no
// comparison of systems is running. Pre: rows 4..23 were cleared.
void draw_specification_chart(ui::Toolkit& tk, const systems::tipo_ficha_filtro& record,
                              bool comparing_systems);

// Text written at a screen position with its own attribute.
inline void put_screen_text(ui::Toolkit& tk, int column, int row, std::string_view text,
                            std::uint8_t attr) {
  ui::write_screen(tk, column, row, text);
  ui::paint_screen_row(tk, column, row, attr, static_cast<int>(text.size()));
}

}  // namespace app
