// What a plot of system mode works with: the toolkit, the current system, the card and
// printer settings, the drawing kernel's state, the colours and cursor table of the plot on
// the screen, and the shell's services that live above this folder.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "graphics/graphics_settings.h"
#include "graphics/hard_copy/grab.h"
#include "graphics/kernel/graphics_state.h"
#include "systems/design/system_record.h"
#include "ui/toolkit.h"

namespace graphics {

// The colours of a system plot: the curve, the two colours of the tolerance scheme, the grid
// (c3) and the axes and labels (c4).
struct system_plot_colours {
  std::uint8_t curve_colour = 1;
  std::uint8_t colour_1 = 1;
  std::uint8_t colour_2 = 2;
  std::uint8_t grid = 3;
  std::uint8_t axis = 4;
};

// One point of the curve as the cursor reads it: normalised frequency and plotted value (dB,
// modulus, radians or samples).
struct cursor_point {
  long double abscissa = 0;
  long double ordinate = 0;
  // Set when the ordinate is only an estimate, to the angular frequency it must be computed
  // at before a cursor reads it.
  std::optional<long double> unsettled_at;
};

// Kept by the program; the cursor table belongs to the plot last drawn.
struct system_plot_state {
  system_plot_colours colours;
  // Entry k is plot column 50 + k (of the plot's offset), k = 0 .. screen_width - 100.
  std::vector<cursor_point> cursor_table;
};

// Whether "Comparar sistemas" is open. Made from the program's flag it reads and sets that
// flag (the mode screen and the fault handler look at it too); made without one it keeps its
// own.
class comparison_flag {
 public:
  comparison_flag() = default;
  comparison_flag(bool& program_flag) : shared_(&program_flag) {}  // NOLINT(google-explicit-constructor)
  operator bool() const { return shared_ != nullptr ? *shared_ : own_; }  // NOLINT(google-explicit-constructor)
  comparison_flag& operator=(bool open) {
    (shared_ != nullptr ? *shared_ : own_) = open;
    return *this;
  }

 private:
  bool* shared_ = nullptr;
  bool own_ = false;
};

struct system_plot_context {
  ui::Toolkit& tk;
  systems::system_state& sys;
  graphics_settings& settings;
  graphics_state& state;
  system_plot_state& plots;
  // The shell's redraw of the system-mode screen, after every plot.
  std::function<void()> redraw_mode_screen = {};
  // Items 9 ("Tarjeta ...") and 10 ("Impresión ..."), which the shell owns.
  std::function<void(int item)> settings_item = {};
  // The screen grab's switch and numbering; without it Print Screen prints.
  grab_files* grabs = nullptr;
  // While "Comparar sistemas" is open: no tolerance scheme, coarse expanded scales, no cursor.
  comparison_flag comparing = {};
  // The starting mask of the file dialogs, shared with the other dialogs, for the comparison's
  // picks; without it the comparison starts from "*" in the current directory.
  std::string* directory_mask = nullptr;
};

}  // namespace graphics
