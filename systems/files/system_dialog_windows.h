// Where the system file dialogs put their one-line windows.
#pragma once

#include "ui/dialog_windows.h"

namespace systems {

// The one-line window of the name entries and the save dialog (58 columns: room for a name
// of 54 characters from column 2).
inline constexpr ui::window_box name_box{23, 12, 80, 14};
// The rescue save's, clear of the fault window.
inline constexpr ui::window_box rescue_box{12, 12, 69, 14};

}  // namespace systems
